#pragma once
// Small value types shared by every layer.

#include <functional>

namespace zyl {

class TObject;

/// A pixel position; y grows downwards.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A pixel rectangle. Right and Bottom are exclusive: the rectangle covers the columns
/// Left..Right-1 and the rows Top..Bottom-1.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TPoint Point(int X, int Y) { return {X, Y}; }

/// Horizontal alignment of text in a control or label.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

/// An event without arguments beyond its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace zyl
