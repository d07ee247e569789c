#pragma once
// The screen: its forms, resolution and cursors.

#include "platform/ui/Backend.h"
#include "platform/ui/UITypes.h"

#include <map>
#include <vector>

namespace zyl {

class TForm;

/// The display the forms are shown on.
class TScreen {
public:
  /// Logical pixels per inch of the display (96 without a window system).
  int PixelsPerInch() const;
  int Width() const;
  int Height() const;

  /// The cursor shown over every form; crDefault lets each control show its own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  /// Registers a program cursor under Index (> 0; other indexes are ignored), replacing
  /// an earlier one of that number. Controls then use it as their Cursor.
  void SetCursors(int Index, const TCursorImage& Image);
  /// The program cursor registered under Index, or nullptr.
  const TCursorImage* Cursors(int Index) const;

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TForm* Forms(int Index) const;

private:
  friend class TForm;
  void AddForm(TForm& Form);
  void RemoveForm(TForm& Form);

  TCursor FCursor = crDefault;
  std::map<int, TCursorImage> FCursors;
  std::vector<TForm*> FForms;
};

/// The screen of the program's application.
TScreen& Screen();

}  // namespace zyl
