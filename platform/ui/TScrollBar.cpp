/*
 * Implements a scroll bar whose state (Min, Max, Position, PageSize) all passes through SetParams.
 * SetParams keeps Position within Min..LastPosition and raises Change on every actual move. Thumb
 * turns that state into pixels along the bar. Paint and MouseDown use it, and MouseMove maps a
 * pixel back to a position. Length and Thickness read width or height according to Kind, so the
 * same code serves both orientations.
 */
#include "platform/ui/TScrollBar.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 17);
  SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  // Swapping width and height turns a 121 × 17 bar into a 17 × 121 bar.
  SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetPageSize(int Value) {
  // The page size is clamped to 0..Max-Min+1. SetParams then re-clamps the position, because
  // LastPosition depends on PageSize.
  FPageSize = std::clamp(Value, 0, std::max(FMax - FMin + 1, 0));
  SetParams(FPosition, FMin, FMax);
  Invalidate();
}

// With Min 0, Max 100 and PageSize 10 this gives 91; a PageSize of 0 or 1 gives Max.
int TScrollBar::LastPosition() const { return std::max(FMin, FMax - std::max(FPageSize - 1, 0)); }

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  // A Max below Min is raised to Min before the range is compared.
  AMax = std::max(AMax, AMin);
  const bool RangeChanged = AMin != FMin || AMax != FMax;
  FMin = AMin;
  FMax = AMax;
  APosition = std::clamp(APosition, FMin, LastPosition());
  // A range change repaints even when the position stays the same.
  if (RangeChanged) Invalidate();
  if (APosition == FPosition) return;
  FPosition = APosition;
  Invalidate();
  Change();
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

// Arrows are as long as the bar is thick, but never more than half the length, so both always fit.
int TScrollBar::ArrowSize() const { return std::min(Thickness(), Length() / 2); }

std::pair<int, int> TScrollBar::Thumb() const {
  const int Track = Length() - 2 * ArrowSize();
  const long long Span = static_cast<long long>(FMax) - FMin + 1;
  // The thumb takes the share of the track that PageSize has of the span. With no page size it is
  // as long as the bar is thick. Example: track 87, range 0..100 (span 101), page 10 gives
  // 87*10/101 = 8. The clamp keeps it at 8 pixels or more unless the track is smaller.
  int Size = FPageSize > 0 ? static_cast<int>(Track * std::min<long long>(FPageSize, Span) / Span) : Thickness();
  Size = std::clamp(Size, std::min(8, Track), std::max(Track, 0));
  const long long Steps = static_cast<long long>(LastPosition()) - FMin;
  const int Free = Track - Size;
  // The offset is proportional to the position within Min..LastPosition. 64-bit products avoid
  // overflow on wide ranges.
  const int Offset = Steps > 0 ? static_cast<int>(Free * (static_cast<long long>(FPosition) - FMin) / Steps) : 0;
  return {ArrowSize() + Offset, Size};
}

void TScrollBar::Paint() {
  TCanvas& C = Canvas();
  C.Brush().SetColor(clScrollBar);
  C.FillRect(ClientRect());
  const int A = ArrowSize();
  // Box maps a span along the bar to a rectangle across the bar's full thickness.
  auto Box = [this](int From, int Size) {
    return FKind == sbHorizontal ? TRect{From, 0, From + Size, Height()} : TRect{0, From, Width(), From + Size};
  };
  C.Brush().SetColor(clBtnFace);
  const TRect First = Box(0, A), Last = Box(Length() - A, A);
  const auto [ThumbAt, ThumbSize] = Thumb();
  for (const TRect& R : {First, Last, Box(ThumbAt, ThumbSize)}) {
    C.FillRect(R);
    DrawEdge3D(C, R, true);
  }
  // Arrow heads pointing away from the track.
  C.Pen().SetColor(Enabled() ? clBtnText : clGrayText);
  for (int Side = 0; Side < 2; ++Side) {
    const TRect& R = Side == 0 ? First : Last;
    const int Cx = (R.Left + R.Right) / 2, Cy = (R.Top + R.Bottom) / 2;
    for (int I = 0; I < 4; ++I) {
      // Each arrow is four lines of 1, 3, 5 and 7 pixels. The shortest line lies farthest from the
      // track, so the tip points outward.
      const int Along = Side == 0 ? -2 + I : 2 - I;
      if (FKind == sbHorizontal) {
        C.MoveTo(Cx + Along, Cy - I);
        C.LineTo(Cx + Along, Cy + I + 1);
      } else {
        C.MoveTo(Cx - I, Cy + Along);
        C.LineTo(Cx + I + 1, Cy + Along);
      }
    }
  }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const int P = FKind == sbHorizontal ? X : Y;
  const auto [ThumbAt, ThumbSize] = Thumb();
  // The arrow zones are tested first, then the track on either side of the thumb. A hit on the
  // thumb itself starts a drag and remembers where it was grabbed.
  if (P < ArrowSize()) {
    SetPosition(FPosition - FSmallChange);
  } else if (P >= Length() - ArrowSize()) {
    SetPosition(FPosition + FSmallChange);
  } else if (P < ThumbAt) {
    SetPosition(FPosition - FLargeChange);
  } else if (P >= ThumbAt + ThumbSize) {
    SetPosition(FPosition + FLargeChange);
  } else {
    FDragging = true;
    FDragOffset = P - ThumbAt;
  }
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TWinControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const auto [ThumbAt, ThumbSize] = Thumb();
  // Free is how many pixels the thumb can travel. When the thumb fills the track it is 0 or less,
  // and dragging is ignored.
  const int Free = Length() - 2 * ArrowSize() - ThumbSize;
  if (Free <= 0) return;
  const int At = std::clamp((FKind == sbHorizontal ? X : Y) - FDragOffset - ArrowSize(), 0, Free);
  const long long Steps = static_cast<long long>(LastPosition()) - FMin;
  // Maps the pixel offset to a position, rounded to the nearest step by adding Free/2. With Steps
  // 91, Free 40 and At 20: (1820 + 20) / 40 = 46.
  SetPosition(FMin + static_cast<int>((Steps * At + Free / 2) / Free));
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only a left-button release ends the drag.
  if (Button == mbLeft) FDragging = false;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  switch (Key) {
    case vkLeft: case vkUp: SetPosition(FPosition - FSmallChange); break;
    case vkRight: case vkDown: SetPosition(FPosition + FSmallChange); break;
    case vkPrior: SetPosition(FPosition - FLargeChange); break;
    case vkNext: SetPosition(FPosition + FLargeChange); break;
    case vkHome: SetPosition(FMin); break;
    // End asks for Max, and SetParams clamps it to LastPosition.
    case vkEnd: SetPosition(FMax); break;
    default: return;
  }
  // Key is cleared only for the keys handled above; the default branch returns and leaves Key as
  // it was.
  Key = 0;
}

}  // namespace zyl
