/*
 * Draws simple and 3-D rectangle frames and small marker symbols on a canvas. DrawFrame paints an
 * outer ring and, for the 3-D styles, an inner ring, taking four colours picked by the frame
 * style. DrawMarker clamps its point and then takes one of two paths. Codes 52 and up are printed
 * as a centred character. Codes below 52 go to DrawShapeMarker, which draws through a TMarkerPen
 * placed at the point; on screens a few types are stamped pixel by pixel from MarkerGlyphs, while
 * printers get the same shapes as lines. DrawFrame leaves the pen at its last colour, and
 * DrawMarker restores the brush colour but not its style.
 */
#include "base/ZYL_zylbase.h"

#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zyl {

namespace {

// 25 glyphs of 7 rows, top row first; bit b of a row sets the pixel (3 - b, row - 4).
// Only glyphs 1..6, 18 and 25 are stamped; the others show the shapes of their types.
constexpr std::array<std::uint8_t, 175> MarkerGlyphs{
    0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00,  //  1 small plus
    0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00,  //  2 medium plus
    0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08,  //  3 large plus
    0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00,  //  4 small diagonal cross
    0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00,  //  5 medium diagonal cross
    0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41,  //  6 large diagonal cross
    0x00, 0x00, 0x1C, 0x1C, 0x1C, 0x00, 0x00,  //  7
    0x00, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x00,  //  8
    0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,  //  9
    0x00, 0x00, 0x1C, 0x14, 0x1C, 0x00, 0x00,  // 10
    0x00, 0x3E, 0x22, 0x22, 0x22, 0x3E, 0x00,  // 11
    0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F,  // 12
    0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00,  // 13
    0x00, 0x08, 0x1C, 0x3E, 0x1C, 0x08, 0x00,  // 14
    0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08,  // 15
    0x00, 0x1C, 0x22, 0x22, 0x22, 0x1C, 0x00,  // 16
    0x1C, 0x22, 0x41, 0x41, 0x41, 0x22, 0x1C,  // 17
    0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55,  // 18 checkerboard
    0x08, 0x14, 0x22, 0x41, 0x22, 0x14, 0x08,  // 19
    0x00, 0x08, 0x14, 0x22, 0x00, 0x00, 0x00,  // 20
    0x08, 0x14, 0x22, 0x41, 0x00, 0x00, 0x00,  // 21
    0x00, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00,  // 22
    0x41, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00,  // 23
    0x1C, 0x3E, 0x7F, 0x7F, 0x7F, 0x3E, 0x1C,  // 24
    0x63, 0x77, 0x3E, 0x1C, 0x3E, 0x77, 0x63,  // 25 bold diagonal cross
};

// Coordinates are pulled into +-2^30 before offsets are added, so no sum can overflow; the
// pixels of any bitmap lie far inside that range, so nothing visible moves.
int Bounded(int V) { return std::clamp(V, -(1 << 30), 1 << 30); }

// Glyph is 1-based and must lie in 1..25. Row Row of glyph G is byte (G - 1) * 7 + Row - 1, so
// glyph 25 row 1 is byte 168. Pixels are set directly in the pen colour, so the brush plays no
// part.
void StampGlyph(TCanvas& C, int Glyph, int X, int Y) {
  const TColor Color = C.Pen().Color();
  for (int Row = 1; Row <= 7; ++Row) {
    const std::uint8_t Bits = MarkerGlyphs[static_cast<std::size_t>((Glyph - 1) * 7 + Row - 1)];
    // An empty row sets no pixel and is skipped.
    if (Bits == 0) continue;
    for (int B = 0; B < 7; ++B)
      if (Bits & (1 << B)) C.SetPixel(X + 3 - B, Y + Row - 4, Color);
  }
}

// Draws relative to the marker's centre.
class TMarkerPen {
public:
  // Holds a reference to the canvas, so the pen must not outlive it. X and Y are the centre,
  // already clamped by DrawMarker.
  TMarkerPen(TCanvas& C, int X, int Y) : FC(C), FX(X), FY(Y) {}

  // The canvas leaves the end pixel of a line unset. Line(-2, 0, 2, 0) therefore covers -2..1, as
  // the printer plus test shows.
  void Line(int X1, int Y1, int X2, int Y2) {
    FC.MoveTo(FX + X1, FY + Y1);
    FC.LineTo(FX + X2, FY + Y2);
  }
  // MoveTo the first point, LineTo each following one.
  void Path(std::initializer_list<TPoint> Points) {
    // Path never closes a shape itself, so the closed outlines in DrawShapeMarker list their first
    // point again at the end.
    bool First = true;
    for (const TPoint P : Points) {
      if (First) FC.MoveTo(FX + P.X, FY + P.Y);
      else FC.LineTo(FX + P.X, FY + P.Y);
      First = false;
    }
  }
  // Sets only the centre pixel, in the pen colour, whatever the brush is.
  void Dot() { FC.SetPixel(FX, FY, FC.Pen().Color()); }
  // Right and bottom are exclusive: (-3, -3, 4, 4) covers -3..3, the 49 pixels of type 9.
  void Rectangle(int X1, int Y1, int X2, int Y2) { FC.Rectangle(FX + X1, FY + Y1, FX + X2, FY + Y2); }
  void Ellipse(int X1, int Y1, int X2, int Y2) { FC.Ellipse(FX + X1, FY + Y1, FX + X2, FY + Y2); }
  // Copies the offset points into a fixed array of four; every call passes three or four points.
  // Filled or Hollow, called beforehand, decides whether the inside is painted.
  void Polygon(std::initializer_list<TPoint> Points) {
    std::array<TPoint, 4> P{};
    std::size_t N = 0;
    for (const TPoint Q : Points) P[N++] = Point(FX + Q.X, FY + Q.Y);
    FC.Polygon(std::span<const TPoint>(P.data(), N));
  }
  // Filled: the brush takes the pen colour and keeps its style.
  void Filled() { FC.Brush().SetColor(FC.Pen().Color()); }
  // Hollow shapes are drawn with a clear brush, which is solid again afterwards.
  template <class F>
  void Hollow(F Draw) {
    // The style is always set back to solid, not to what it was before, so after any hollow marker
    // the brush is solid.
    FC.Brush().SetStyle(bsClear);
    Draw();
    FC.Brush().SetStyle(bsSolid);
  }
  // Arms of A pixels each way, less the end pixel: Plus(2) covers -2..1 across and down.
  void Plus(int A) { Line(-A, 0, A, 0); Line(0, -A, 0, A); }
  void Diagonals(int A) { Line(-A, -A, A, A); Line(-A, A, A, -A); }

private:
  // Canvas every shape is drawn on.
  TCanvas& FC;
  // Centre added to every offset.
  int FX, FY;
};

// Draws marker Type 0..51 centred at (X, Y); any other Type falls to the default and draws
// nothing. On printer canvases types 1-6, 18 and 25 are drawn as lines instead of stamped pixels.
void DrawShapeMarker(TCanvas& C, int Type, int X, int Y) {
  TMarkerPen M(C, X, Y);
  const bool Printer = C.IsPrinter();
  switch (Type) {
    case 0: M.Dot(); break;
    case 1: case 2: case 3:
      // Arm length grows with the type: type 1 gives 2, type 3 gives 4.
      if (Printer) M.Plus(Type + 1);
      else StampGlyph(C, Type, X, Y);
      break;
    case 4: case 5: case 6:
      // Type 4 gives diagonals reaching 2 pixels out, type 6 reaching 4.
      if (Printer) M.Diagonals(Type - 2);
      else StampGlyph(C, Type, X, Y);
      break;
    // Filled squares: type 7 covers -1..1, type 8 covers -2..2 and type 9 covers -3..3, all in the
    // pen colour.
    case 7: M.Filled(); M.Rectangle(-1, -1, 2, 2); break;
    case 8: M.Filled(); M.Rectangle(-2, -2, 3, 3); break;
    case 9: M.Filled(); M.Rectangle(-3, -3, 4, 4); break;
    // Square outlines closed by repeating the first corner.
    case 10: M.Path({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}); break;
    case 11: M.Path({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}, {-2, -2}}); break;
    case 12: M.Path({{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}}); break;
    // Diamond outline with its centre dot; type 19 is the same outline without the dot.
    case 13: M.Path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}}); M.Dot(); break;
    case 14: M.Filled(); M.Polygon({{-2, 0}, {0, 2}, {2, 0}, {0, -2}}); break;
    case 15: M.Filled(); M.Polygon({{-3, 0}, {0, 3}, {3, 0}, {0, -3}}); break;
    // A hollow circle: the brush is cleared so the inside stays untouched.
    case 16: M.Hollow([&] { M.Ellipse(-2, -2, 3, 3); }); break;
    case 17: M.Hollow([&] { M.Ellipse(-3, -3, 4, 4); }); break;
    case 18:
      if (!Printer) {
        StampGlyph(C, 18, X, Y);
        break;
      }
      // A zero-length line leaves no mark, so each square is drawn as the one-pixel line
      // that covers exactly it.
      for (int Dy = -3; Dy <= 3; ++Dy)
        for (int Dx = -3; Dx <= 3; ++Dx)
          if ((Dx + Dy) % 2 == 0) M.Line(Dx, Dy, Dx + 1, Dy);
      break;
    case 19: M.Path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}}); break;
    case 20: M.Line(0, 0, -3, 3); M.Line(0, 0, 3, 3); break;
    case 21: M.Line(0, 0, -4, 4); M.Line(0, 0, 4, 4); break;
    case 22: M.Line(0, 0, -3, -3); M.Line(0, 0, 3, -3); break;
    case 23: M.Line(0, 0, -4, -4); M.Line(0, 0, 4, -4); break;
    case 24: M.Filled(); M.Ellipse(-3, -3, 4, 4); break;
    case 25:
      if (!Printer) {
        StampGlyph(C, 25, X, Y);
        break;
      }
      // Each diagonal is drawn with one line on each side, one pixel off, which makes the bold
      // cross.
      M.Line(-3, -3, 3, 3); M.Line(-3, -2, 2, 3); M.Line(-2, -3, 3, 2);
      M.Line(-3, 3, 3, -3); M.Line(-3, 2, 2, -3); M.Line(-2, 3, 3, -2);
      break;
    case 26: M.Filled(); M.Ellipse(-2, -2, 3, 3); break;
    case 27: M.Hollow([&] { M.Ellipse(-2, -2, 2, 2); }); break;
    case 28: M.Filled(); M.Ellipse(-2, -2, 2, 2); break;
    case 29: M.Filled(); M.Polygon({{-2, 0}, {0, 2}, {2, 0}}); break;
    case 30: M.Filled(); M.Polygon({{-3, 0}, {0, 3}, {3, 0}}); break;
    case 31: M.Hollow([&] { M.Polygon({{-2, 0}, {0, 2}, {2, 0}}); }); break;
    case 32: M.Hollow([&] { M.Polygon({{-3, 0}, {0, 3}, {3, 0}}); }); break;
    case 33: M.Hollow([&] { M.Polygon({{-4, -3}, {0, 4}, {4, -3}}); }); break;
    case 34: M.Filled(); M.Polygon({{-4, -3}, {0, 4}, {4, -3}}); break;
    case 35: M.Hollow([&] { M.Polygon({{-4, 3}, {0, -4}, {4, 3}}); }); break;
    case 36: M.Filled(); M.Polygon({{-4, 3}, {0, -4}, {4, 3}}); break;
    // An inverted T: a horizontal bar with a stem rising 8 pixels above the centre.
    case 37: M.Line(-3, 0, 4, 0); M.Line(0, 0, 0, -8); break;
    case 38: M.Line(-3, -2, 4, -2); M.Line(-3, 2, 4, 2); M.Line(0, -2, 0, 2); break;
    case 39:
      M.Hollow([&] { M.Ellipse(-3, -3, 4, 4); });
      M.Line(-3, 0, 4, 0); M.Line(0, -3, 0, 4);
      break;
    // Types 40-43 point left and 44-47 point right, each as an outline and a filled form.
    case 40: M.Hollow([&] { M.Polygon({{3, -2}, {-2, 0}, {3, 2}}); }); break;
    case 41: M.Filled(); M.Polygon({{3, -2}, {-2, 0}, {3, 2}}); break;
    case 42: M.Hollow([&] { M.Polygon({{4, -3}, {-3, 0}, {4, 3}}); }); break;
    case 43: M.Filled(); M.Polygon({{4, -3}, {-3, 0}, {4, 3}}); break;
    case 44: M.Hollow([&] { M.Polygon({{-3, -2}, {2, 0}, {-3, 2}}); }); break;
    case 45: M.Filled(); M.Polygon({{-3, -2}, {2, 0}, {-3, 2}}); break;
    case 46: M.Hollow([&] { M.Polygon({{-4, -3}, {3, 0}, {-4, 3}}); }); break;
    case 47: M.Filled(); M.Polygon({{-4, -3}, {3, 0}, {-4, 3}}); break;
    case 48:
      // Types 39, 48 and 49 are a circle or square outline crossed by a plus.
      M.Hollow([&] { M.Rectangle(-3, -3, 4, 4); });
      M.Line(-3, 0, 4, 0); M.Line(0, -3, 0, 4);
      break;
    case 49:
      M.Hollow([&] { M.Rectangle(-2, -2, 3, 3); });
      M.Line(-4, 0, 5, 0); M.Line(0, -4, 0, 5);
      break;
    case 50:
      // Only lines follow, so the solid brush only changes the state left behind; DrawMarker still
      // restores the brush colour.
      C.Brush().SetStyle(bsSolid);
      M.Line(-4, 0, 5, 0); M.Line(0, -4, 0, 5); M.Line(-3, -3, 4, 4); M.Line(-3, 3, 4, -4);
      break;
    case 51:
      C.Brush().SetStyle(bsSolid);
      M.Line(-4, 0, 5, 0); M.Line(0, -4, 0, 5);
      M.Line(-1, -3, 2, -3); M.Line(-1, 3, 2, 3); M.Line(-3, -1, -3, 2); M.Line(3, -1, 3, 2);
      break;
    default: break;
  }
}

// The UTF-8 text of one character code 0..255 (the Latin-1 range of Unicode).
std::string CharacterText(std::uint8_t Code) {
  // Codes below 0x80 are a single byte.
  if (Code < 0x80) return std::string(1, static_cast<char>(Code));
  // Two-byte UTF-8: code 176 gives 0xC0 | 2 = 0xC2, then 0x80 | 0x30 = 0xB0.
  return {static_cast<char>(0xC0 | (Code >> 6)), static_cast<char>(0x80 | (Code & 0x3F))};
}

}  // namespace

// Left, Top, Right and Bottom are inclusive pixel edges. fsSimple draws one ring in ColSimpleLine.
// The four 3-D styles draw an outer ring and a second ring one pixel inside it. Any other style
// returns before touching the pen.
void DrawFrame(TCanvas& Canvas, TFrameStyle FrameStyle, int Left, int Top, int Right, int Bottom,
               TColor ColWhiteLine, TColor ColSilverLine, TColor ColGrayLine, TColor ColBlackLine,
               TColor ColSimpleLine) {
  // Clamped first because the ring code adds and subtracts 1 and 2 from each edge.
  Left = Bounded(Left);
  Top = Bounded(Top);
  Right = Bounded(Right);
  Bottom = Bounded(Bottom);
  TPen& Pen = Canvas.Pen();
  if (FrameStyle == fsSimple) {
    Pen.SetColor(ColSimpleLine);
    Canvas.MoveTo(Left, Top);
    Canvas.LineTo(Left, Bottom);
    Canvas.LineTo(Right, Bottom);
    Canvas.LineTo(Right, Top);
    Canvas.LineTo(Left, Top);
    return;
  }
  // A and B colour the outer ring, C and D the inner ring. Embossed and engraved never use the
  // silver or black line.
  TColor A, B, C, D;
  switch (FrameStyle) {
    case fsLowered: A = ColGrayLine; B = ColWhiteLine; C = ColBlackLine; D = ColSilverLine; break;
    case fsRaised: A = ColWhiteLine; B = ColBlackLine; C = ColSilverLine; D = ColGrayLine; break;
    case fsEmbossed: A = ColWhiteLine; B = ColGrayLine; C = ColGrayLine; D = ColWhiteLine; break;
    case fsEngraved: A = ColGrayLine; B = ColWhiteLine; C = ColWhiteLine; D = ColGrayLine; break;
    default: return;
  }
  // Outer ring: top and left edge in A, right and bottom edge in B.
  Pen.SetColor(A);
  // Starts at the bottom left so the left edge runs upward. The end pixel is left out, hence Right
  // + 1 to include the top-right corner.
  Canvas.MoveTo(Left, Bottom);
  Canvas.LineTo(Left, Top);
  Canvas.LineTo(Right + 1, Top);
  // The right edge starts below the top row so A keeps its corner. Drawing B on to Left - 1
  // overwrites the bottom-left pixel of the left edge. For a 0..9 square, column 0 is A on rows
  // 0..8 and B on row 9.
  Canvas.MoveTo(Right, Top + 1);
  Pen.SetColor(B);
  Canvas.LineTo(Right, Bottom);
  Canvas.LineTo(Left - 1, Bottom);
  // Inner ring likewise in C and D.
  Pen.SetColor(C);
  // The same steps one pixel in. For that square C takes row 1 at columns 1..8 and column 1 at
  // rows 2..7; D takes column 8 at rows 2..8 and row 8 at columns 1..8.
  Canvas.MoveTo(Left + 1, Bottom - 1);
  Canvas.LineTo(Left + 1, Top + 1);
  Canvas.LineTo(Right, Top + 1);
  Canvas.MoveTo(Right - 1, Top + 2);
  Pen.SetColor(D);
  Canvas.LineTo(Right - 1, Bottom - 1);
  Canvas.LineTo(Left, Bottom - 1);
}

// Codes 0..51 are shapes; 52..255 are drawn as the character with that code.
void DrawMarker(TCanvas& Canvas, std::uint8_t MarkerType, int X, int Y) {
  X = Bounded(X);
  Y = Bounded(Y);
  // The text cell is centred by halving its size: width 9 and height 14 put its top left at (X -
  // 4, Y - 7). The brush fills the cell behind the text.
  if (MarkerType >= 52) {
    const std::string Text = CharacterText(MarkerType);
    const int W = Canvas.TextWidth(Text);
    const int H = Canvas.TextHeight(Text);
    Canvas.TextOut(X - W / 2, Y - H / 2, Text);
    return;
  }
  // Filled shapes turn the brush to the pen colour, so its colour is saved and put back. The brush
  // style is not saved, and hollow and some line markers leave it solid.
  const TColor SavedBrushColor = Canvas.Brush().Color();
  DrawShapeMarker(Canvas, MarkerType, X, Y);
  Canvas.Brush().SetColor(SavedBrushColor);
}

}  // namespace zyl
