/*
 * Forwards each clipboard call to the application's backend. The class keeps no state of its own.
 */
#include "platform/ui/TClipboard.h"

#include "platform/ui/Backend.h"
#include "platform/ui/TApplication.h"

namespace zyl {

void TClipboard::Assign(const TBitmap& Bitmap) { Application().Backend().SetClipboardBitmap(Bitmap); }
bool TClipboard::HasBitmap() const { return Application().Backend().ClipboardHasBitmap(); }
bool TClipboard::GetBitmap(TBitmap& Bitmap) const { return Application().Backend().ClipboardBitmap(Bitmap); }
void TClipboard::Clear() { Application().Backend().ClearClipboard(); }

}  // namespace zyl
