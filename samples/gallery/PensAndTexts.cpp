/*
 * Paints two sections of the gallery's drawing page onto a TCanvas: one row per pen style with a
 * row of pen-mode squares beside it, and text samples in several fonts and sizes. Each Paint
 * function starts at row Top, draws its title through PaintHeading, and returns the next free row,
 * so a caller can stack sections by passing one result into the next call. The functions change
 * the canvas's font, brush and pen without restoring every setting, so later drawing must set what
 * it needs itself.
 */
#include "platform/graphics/Canvas.h"
#include "samples/gallery/Sections.h"

#include <array>

namespace zyl {

// Draws Title in 13-pixel bold black over a clear brush and returns Top plus the text height plus
// a 4-pixel gap; e.g. a text height of 16 at Top 100 gives 120. Only the bold style is reset
// before returning; the font name, height and colour stay set.
int PaintHeading(TCanvas& C, int Top, const char* Title) {
  C.Font().SetName("DejaVu Sans");
  C.Font().SetHeight(13);
  C.Font().SetStyle({fsBold});
  C.Font().SetColor(clBlack);
  C.Brush().SetStyle(bsClear);
  C.TextOut(10, Top, Title);
  C.Font().SetStyle({});
  return Top + C.TextHeight(Title) + 4;
}

int PaintPens(TCanvas& C, int Top) {
  Top = PaintHeading(C, Top, "Pen styles (gaps: yellow brush / clear brush) and pen modes over stripes");
  static const char* const Styles[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                       "psInsideFrame"};
  C.Font().SetHeight(11);
  // Styles is indexed by the enum value, so psSolid must be 0 and the values up to psInsideFrame
  // consecutive. Rows are 16 pixels apart; e.g. S = 2 at Top 40 puts the line at Y = 78 and its
  // label at 71.
  for (int S = psSolid; S <= psInsideFrame; ++S) {
    const int Y = Top + S * 16 + 6;
    C.Brush().SetStyle(bsClear);
    C.Font().SetColor(clBlack);
    C.TextOut(10, Y - 7, Styles[S]);
    // Each style is drawn twice: from x 110 to 270 over a solid yellow brush, then from 280 to 440
    // with a clear brush, so the two gap treatments sit side by side.
    for (int Clear = 0; Clear < 2; ++Clear) {
      C.Brush().SetColor(clYellow);
      C.Brush().SetStyle(Clear ? bsClear : bsSolid);
      C.Pen().SetStyle(static_cast<TPenStyle>(S));
      C.Pen().SetColor(clBlue);
      C.MoveTo(110 + Clear * 170, Y);
      C.LineTo(270 + Clear * 170, Y);
    }
  }
  // A 4-pixel solid green line, slanting from Top + 120 up to Top + 114, ends the pen rows; the
  // width goes back to 1 so the outlines of the mode squares stay thin.
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(4);
  C.Pen().SetColor(clGreen);
  C.MoveTo(110, Top + 7 * 16 + 8);
  C.LineTo(430, Top + 7 * 16 + 2);
  C.Pen().SetWidth(1);

  // Sixteen pen modes: each square is filled and outlined in lime over red and blue stripes.
  static const char* const Modes[] = {"Black", "White", "Nop", "Not", "Copy", "NotCopy", "MergePenNot", "MaskPenNot",
                                      "MergeNotPen", "MaskNotPen", "Merge", "NotMerge", "Mask", "NotMask", "Xor",
                                      "NotXor"};
  const int Left = 470;
  C.Brush().SetStyle(bsSolid);
  // Twelve 10-pixel stripes, red and blue in turn, 512 pixels wide (8 columns of 64), lie under
  // both rows of mode squares so each mode meets both colours.
  for (int Stripe = 0; Stripe < 12; ++Stripe) {
    C.Brush().SetColor(Stripe % 2 ? clBlue : clRed);
    C.FillRect({Left, Top + Stripe * 10, Left + 8 * 64, Top + Stripe * 10 + 10});
  }
  C.Font().SetHeight(9);
  // Eight modes per row: M % 8 picks the 64-pixel column and M / 8 the 60-pixel row; e.g. M = 10
  // lands at X = Left + 136, Y = Top + 66. Indexing Modes by M needs pmBlack to be 0 and the 16
  // values consecutive.
  for (int M = pmBlack; M <= pmNotXor; ++M) {
    const int X = Left + (M % 8) * 64 + 8, Y = Top + (M / 8) * 60 + 6;
    C.Pen().SetMode(static_cast<TPenMode>(M));
    C.Pen().SetColor(clLime);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clLime);
    C.Rectangle(X, Y, X + 48, Y + 34);
    // The mode goes back to pmCopy before the caption, so the label is drawn normally and no later
    // drawing inherits the last mode.
    C.Pen().SetMode(pmCopy);
    C.Brush().SetStyle(bsClear);
    C.Font().SetColor(clWhite);
    C.TextRect({X, Y + 36, X + 60, Y + 50}, X, Y + 36, Modes[M]);
  }
  // A fixed height of 128: the stripes take 120 pixels and the second row's labels end at Top +
  // 116.
  return Top + 128;
}

int PaintTexts(TCanvas& C, int Top) {
  Top = PaintHeading(C, Top, "Text in several fonts and sizes");
  struct Sample {
    const char* Face;
    int Height;
    TFontStyles Style;
    TColor Color;
  };
  static const std::array<Sample, 8> Samples{{
      {"DejaVu Sans", 9, {}, clBlack},
      {"DejaVu Sans", 12, {}, clBlack},
      {"DejaVu Sans", 16, {fsBold}, clNavy},
      {"DejaVu Sans", 24, {}, clMaroon},
      {"DejaVu Serif", 14, {fsItalic}, clBlack},
      {"DejaVu Sans Mono", 13, {fsBold}, clGreen},
      {"DejaVu Sans", 14, {fsUnderline}, clPurple},
      {"DejaVu Sans", 14, {fsStrikeOut}, clTeal},
  }};
  int X = 10, Y = Top;
  for (const Sample& S : Samples) {
    C.Font().SetName(S.Face);
    C.Font().SetHeight(S.Height);
    C.Font().SetStyle(S.Style);
    C.Font().SetColor(S.Color);
    const std::string Text = std::string(S.Face) + " " + std::to_string(S.Height) + " px";
    // The width is measured after the sample's font is set, so the wrap check uses that sample's
    // own size.
    if (X + C.TextWidth(Text) > 990) {
      X = 10;
      Y += 30;
    }
    C.Brush().SetStyle(bsClear);
    C.TextOut(X, Y, Text);
    X += C.TextWidth(Text) + 24;
  }
  // A fixed step below the last sample line, independent of the heights used on it.
  Y += 32;
  C.Font().SetName("DejaVu Sans");
  C.Font().SetHeight(13);
  C.Font().SetStyle({});
  C.Font().SetColor(clWhite);
  // The solid navy brush fills the box behind the white text, unlike the clear brush used for
  // every other text in this file.
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(clNavy);
  C.TextOut(10, Y, " opaque brush behind the text: \xC3\xA4\xC3\xB6\xC3\xBC \xC2\xB0 \xC2\xB5 ");
  C.Brush().SetColor(clYellow);
  C.Font().SetColor(clBlack);
  // The box spans x 420 to 560 and the text starts 4 pixels inside it; anything past x 560 is cut
  // off.
  C.TextRect({420, Y, 560, Y + 18}, 424, Y, "TextRect clips this text to its box");
  // Leaves room for the 18-pixel box plus an 8-pixel gap.
  return Y + 26;
}

}  // namespace zyl
