/*
 * Screen size and resolution are read from the application backend on each call. The screen also
 * holds the global cursor, a registry of program cursors and the list of forms. Forms add and
 * remove themselves through the friend methods, and SetCursor passes each change to every listed
 * form.
 */
#include "platform/ui/TScreen.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <algorithm>

namespace zyl {

int TScreen::PixelsPerInch() const { return Application().Backend().PixelsPerInch(); }
int TScreen::Width() const { return Application().Backend().ScreenSize().X; }
int TScreen::Height() const { return Application().Backend().ScreenSize().Y; }

void TScreen::SetCursor(TCursor Value) {
  // An unchanged value updates no form.
  if (Value == FCursor) return;
  FCursor = Value;
  for (TForm* F : FForms) F->UpdateCursor();
}

void TScreen::SetCursors(int Index, const TCursorImage& Image) {
  // An Index of 0 or below, or an image with no Image, is ignored. The backend is told only after
  // the entry is stored.
  if (Index <= 0 || !Image.Image) return;
  FCursors[Index] = Image;
  Application().Backend().CursorRegistered(Index, Image);
}

const TCursorImage* TScreen::Cursors(int Index) const {
  const auto It = FCursors.find(Index);
  return It == FCursors.end() ? nullptr : &It->second;
}

TForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount()) return nullptr;
  return FForms[static_cast<std::size_t>(Index)];
}

void TScreen::AddForm(TForm& Form) { FForms.push_back(&Form); }

// Every entry of the form is removed, so a duplicate add goes away with it.
void TScreen::RemoveForm(TForm& Form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), &Form), FForms.end()); }

}  // namespace zyl
