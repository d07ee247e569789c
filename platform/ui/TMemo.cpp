/*
 * Extends the edit field to rows separated by '\n', keeping Text and FLines in step both ways,
 * with FSyncing stopping each update from echoing back. Caret movement between rows, clicks and
 * painting all find rows by scanning Text for line breaks through LineStart. Paint also scrolls
 * FTopLine so the caret row stays in view.
 */
#include "platform/ui/TMemo.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetBounds(0, 0, 185, 89);
  // SetText calls Change, which would write the text back into Lines; FSyncing stops that loop.
  FLines.OnChange = [this](TObject*) {
    if (FSyncing) return;
    FSyncing = true;
    SetText(FLines.Text());
    FSyncing = false;
  };
}

// The handler captures this, so it is cleared before the memo's members go away.
TMemo::~TMemo() { FLines.OnChange = nullptr; }

void TMemo::Change() {
  if (!FSyncing) {
    FSyncing = true;
    // Any change of Text, by the user or the program, is copied into Lines unless it came from
    // Lines.
    FLines.SetText(Text());
    FSyncing = false;
  }
  TCustomEdit::Change();
}

int TMemo::LineHeight() {
  TCanvas& C = Canvas();
  C.Font().Assign(&Font());
  // At least 1, because Paint and PositionAtPoint divide by it.
  return std::max(C.TextHeight("Xg"), 1);
}

// A row past the last line gives the length of Text; for "ab\ncd", row 1 gives 3 and row 5 gives
// 5.
int TMemo::LineStart(int Row) const {
  int Pos = 0;
  for (int R = 0; R < Row; ++R) {
    const auto Next = Text().find('\n', static_cast<std::size_t>(Pos));
    if (Next == std::string::npos) return static_cast<int>(Text().size());
    Pos = static_cast<int>(Next) + 1;
  }
  return Pos;
}

int TMemo::CaretPos() const { return SelStart() + SelLength(); }

int TMemo::PositionAtPoint(int X, int Y) {
  // The row is taken from Y with the line height and scroll position and is never below 0.
  const int Row = std::max(0, (Y - 2) / LineHeight() + FTopLine);
  const int Start = LineStart(Row);
  auto End = Text().find('\n', static_cast<std::size_t>(Start));
  if (End == std::string::npos) End = Text().size();
  TCanvas& C = Canvas();
  // Picks the character boundary whose text prefix width is closest to X-3, starting from the line
  // start; on a tie the earlier position wins.
  int Best = Start, BestDist = std::abs(X - 3);
  for (int Pos = Start; Pos < static_cast<int>(End);) {
    Pos = NextChar(Pos);
    const int W = C.TextWidth(std::string_view(Text()).substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Pos - Start)));
    if (std::abs(X - 3 - W) < BestDist) {
      BestDist = std::abs(X - 3 - W);
      Best = Pos;
    }
  }
  return Best;
}

void TMemo::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (Key == vkUp || Key == vkDown) {
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const int Caret = CaretPos();
    // The row is the count of line breaks before the caret, and the column is its byte offset
    // within that row.
    const int Row = static_cast<int>(std::count(Text().begin(), Text().begin() + Caret, '\n'));
    const int Column = Caret - LineStart(Row);
    const int Target = Key == vkUp ? Row - 1 : Row + 1;
    const int Rows = static_cast<int>(std::count(Text().begin(), Text().end(), '\n')) + 1;
    if (Target >= 0 && Target < Rows) {
      const int Start = LineStart(Target);
      auto End = Text().find('\n', static_cast<std::size_t>(Start));
      if (End == std::string::npos) End = Text().size();
      // The column is clamped to the target line's end: a caret at column 5 moving onto a 3-byte
      // line lands at byte 3 of that line.
      MoveCaret(std::min(Start + Column, static_cast<int>(End)), (Shift & ssShift) != 0);
    }
    // Key is consumed even on the first or last row, so the single-line edit never sees Up or
    // Down.
    Key = 0;
    return;
  }
  TCustomEdit::KeyDown(Key, Shift);
}

void TMemo::KeyPress(char& Key) {
  if (Key == '\r' || Key == '\n') {
    TWinControl::KeyPress(Key);
    // The break goes through TextInput, so it replaces the selection as typing does.
    if (Key != 0 && !ReadOnly()) TextInput("\n");
    return;
  }
  TCustomEdit::KeyPress(Key);
}

void TMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  // The second press of a double click leaves the caret alone, so the selection made by DblClick
  // stays.
  if (Button == mbLeft && (Shift & ssDouble) == 0) MoveCaret(PositionAtPoint(X, Y), (Shift & ssShift) != 0);
}

void TMemo::MouseMove(TShiftState Shift, int X, int Y) {
  TWinControl::MouseMove(Shift, X, Y);
  if ((Shift & ssLeft) != 0) MoveCaret(PositionAtPoint(X, Y), true);
}

void TMemo::Paint() {
  TCanvas& C = Canvas();
  const TRect Inner = DrawEdge3D(C, DrawEdge3D(C, ClientRect(), false), false);
  const int H = LineHeight();
  const int Visible = std::max(1, (Inner.Height() - 2) / H);
  const int Caret = CaretPos();
  const int CaretRow = static_cast<int>(std::count(Text().begin(), Text().begin() + Caret, '\n'));
  // Scrolls during painting so the caret row is on screen; with 4 visible rows and the caret on
  // row 9, FTopLine becomes 6.
  if (CaretRow < FTopLine) FTopLine = CaretRow;
  if (CaretRow >= FTopLine + Visible) FTopLine = CaretRow - Visible + 1;
  C.SetClipRect({Inner.Left + 1, Inner.Top + 1, Inner.Right - 1, Inner.Bottom - 1});
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  const std::string_view T(Text());
  int Start = LineStart(FTopLine);
  for (int Row = FTopLine; Row < FTopLine + Visible && Start <= static_cast<int>(T.size()); ++Row) {
    auto End = T.find('\n', static_cast<std::size_t>(Start));
    if (End == std::string_view::npos) End = T.size();
    const int Y = Inner.Top + 1 + (Row - FTopLine) * H;
    C.TextOut(Inner.Left + 2, Y, T.substr(static_cast<std::size_t>(Start), End - static_cast<std::size_t>(Start)));
    if (Focused() && Row == CaretRow) {
      const int X = Inner.Left + 2 + C.TextWidth(T.substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Caret - Start)));
      C.Pen().SetColor(Font().Color());
      C.MoveTo(X, Y);
      C.LineTo(X, Y + H);
    }
    // The last line has no line break after it, so the loop ends here.
    if (End == T.size()) break;
    Start = static_cast<int>(End) + 1;
  }
  C.ResetClipRect();
}

}  // namespace zyl
