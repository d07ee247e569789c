/*
 * Paints two stacked sections. The first shows marker types 0..51 in labelled cells, then six
 * character markers drawn on red crosses. The second shows one sample of each frame style. Each
 * painter returns the y below its section so the caller can place the next one.
 */
#include "base/ZYL_zylbase.h"
#include "platform/graphics/Canvas.h"
#include "samples/gallery/Sections.h"

#include <array>
#include <string>

namespace zyl {

namespace {
// Width of one marker cell; 26 cells per row span 10 + 26·37 = 972 pixels.
constexpr int Cell = 37;
}

int PaintMarkers(TCanvas& C, int Top) {
  Top = PaintHeading(C, Top, "Markers 0..51 and character markers");
  C.Font().SetName("DejaVu Sans");
  C.Font().SetHeight(9);
  for (int Type = 0; Type <= 51; ++Type) {
    // Two rows of 26: type 30 lands in column 4 of row 1, at x = 10 + 4·37 = 158.
    const int X = 10 + (Type % 26) * Cell, Y = Top + (Type / 26) * 38;
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clWhite);
    C.Pen().SetColor(clSilver);
    C.Rectangle(X, Y, X + Cell - 2, Y + 36);
    C.Pen().SetColor(clNavy);
    // The marker is centred horizontally in its cell at 12 pixels down, leaving room for the
    // number below it.
    DrawMarker(C, static_cast<std::uint8_t>(Type), X + Cell / 2 - 1, Y + 12);
    const std::string Label = std::to_string(Type);
    C.Brush().SetStyle(bsClear);
    C.Font().SetColor(clGray);
    C.TextOut(X + (Cell - 2 - C.TextWidth(Label)) / 2, Y + 22, Label);
  }
  // Advances past the two 38-pixel rows plus a 6-pixel gap.
  Top += 2 * 38 + 6;
  // Character markers write their character centred on the point, in the canvas font.
  constexpr std::array<int, 6> Chars{65, 120, 64, 169, 176, 215};
  C.Font().SetHeight(16);
  C.Font().SetColor(clMaroon);
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    // Character cells are twice as wide as marker cells, so longer glyphs fit.
    const int X = 10 + static_cast<int>(I) * 2 * Cell, Y = Top;
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clWhite);
    C.Pen().SetColor(clSilver);
    C.Rectangle(X, Y, X + 2 * Cell - 2, Y + 30);
    C.Pen().SetColor(clRed);
    // The red cross is centred on X + Cell − 1 (36 pixels into the cell), at the same point the
    // character marker below is drawn on, so any offset shows.
    C.MoveTo(X + Cell - 4, Y + 15);
    C.LineTo(X + Cell + 3, Y + 15);
    C.MoveTo(X + Cell - 1, Y + 12);
    C.LineTo(X + Cell - 1, Y + 19);
    C.Brush().SetStyle(bsClear);
    DrawMarker(C, static_cast<std::uint8_t>(Chars[I]), X + Cell - 1, Y + 15);
  }
  C.Font().SetHeight(11);
  C.Font().SetColor(clBlack);
  C.TextOut(10 + static_cast<int>(Chars.size()) * 2 * Cell + 8, Top + 8,
            "types 65, 120, 64, 169, 176, 215 centred on the red cross");
  return Top + 38;
}

int PaintFrames(TCanvas& C, int Top) {
  Top = PaintHeading(C, Top, "Frame styles");
  static const char* const Names[] = {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
  C.Font().SetHeight(11);
  // S indexes Names, so this loop relies on the frame style values running from fsNone to
  // fsEngraved consecutively from 0, in the same order as Names.
  for (int S = fsNone; S <= fsEngraved; ++S) {
    // Samples are 160 pixels apart; the six of them span 10 + 5·160 + 150 = 960 pixels.
    const int X = 10 + S * 160;
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clSilver);
    C.Pen().SetColor(clSilver);
    C.Rectangle(X, Top, X + 150, Top + 44);
    // The frame is inset 6 pixels inside its silver box on every side.
    DrawFrame(C, static_cast<TFrameStyle>(S), X + 6, Top + 6, X + 144, Top + 38, clWhite, clSilver, clGray, clBlack,
              clBlack);
    C.Brush().SetStyle(bsClear);
    C.Font().SetColor(clBlack);
    C.TextOut(X + (150 - C.TextWidth(Names[S])) / 2, Top + 16, Names[S]);
  }
  return Top + 52;
}

}  // namespace zyl
