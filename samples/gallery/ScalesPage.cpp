/*
 * Builds the scales page of the gallery. NewScale creates one TScale on the page and sets its
 * margins and caption placement from its orientation; AddScalesPage then places a column of
 * horizontal scales and, to its right, a row of vertical ones, and tunes each scale's range, label
 * type or date format. The lambdas Row and Column capture the running Y and X, so each call puts
 * its scale after the previous one, and the call order fixes the layout. Every scale has the page
 * as owner and parent.
 */
#include "samples/gallery/ScalesPage.h"

#include "platform/rtl/DateTime.h"
#include "scales/ZYL_Scale.h"

#include <string>

namespace zyl {

namespace {

// The margins reserve room on the side where the labels and caption go. A caption offset such as
// -30 puts the caption above the line inside the 36-pixel top margin. The switch has no default,
// so a type not listed keeps the scale's own margins and caption settings.
TScale& NewScale(TWinControl& Page, int Left, int Top, int Width, int Height, TScaleType Type,
                 const std::string& Caption) {
  auto* S = new TScale(&Page);  // owned and freed by the page
  S->SetParent(&Page);
  S->SetBounds(Left, Top, Width, Height);
  S->SetScaleType(Type);
  S->SetCaption(Caption);
  switch (Type) {
    case sctXB:  // labels above the line, caption below it
      S->SetMarginBottom(22);
      S->SetCaptionAnchor(uaSclCenter);
      S->SetCaptionPosX(0);
      S->SetCaptionPosY(4);
      break;
    case sctXT:  // labels below the line, caption below them
      S->SetMarginTop(8);
      S->SetCaptionAnchor(uaSclCenter);
      S->SetCaptionPosX(0);
      S->SetCaptionPosY(28);
      break;
    case sctYL:  // labels right of the line, caption above it
      S->SetMarginLeft(6);
      S->SetMarginTop(36);
      S->SetCaptionAlignment(taLeftJustify);
      S->SetCaptionPosX(0);
      S->SetCaptionPosY(-30);
      break;
    case sctYR:  // labels left of the line, caption above it
      S->SetMarginRight(6);
      S->SetMarginTop(36);
      S->SetCaptionAlignment(taRightJustify);
      S->SetCaptionPosX(0);
      S->SetCaptionPosY(-30);
      break;
  }
  return *S;
}

}  // namespace

void AddScalesPage(TWinControl& Page) {
  // One fixed day is the base of the day, am/pm and hundredths scales, so their labels are the
  // same on every run.
  const double Day = EncodeDate(2024, 3, 10);
  constexpr int W = 450, H = 64, Step = 72;
  int Y = 8;
  const auto Row = [&](const std::string& Caption) -> TScale& {
    // Y / Step counts the rows placed so far, so the types alternate: row 0 (Y = 8) gets sctXB,
    // row 1 (Y = 80) sctXT, row 2 (Y = 152) sctXB again.
    TScale& S = NewScale(Page, 8, Y, W, H, Y / Step % 2 ? sctXT : sctXB, Caption);
    Y += Step;
    return S;
  };

  Row("numbers 0..100");

  TScale& Log = Row("logarithmic 1..10000, intermediates");
  Log.SetRangeLow(1);
  Log.SetRangeHigh(10000);
  Log.SetMinTicks(5);
  Log.SetLogarithmic(true);

  TScale& Wide = Row("automatic scientific labels");
  // Only the high end is set; the low end keeps the scale's default.
  Wide.SetRangeHigh(2000000);

  TScale& Dur = Row("durations 0..2 h");
  Dur.SetLabelType(ftTime);
  Dur.SetRangeHigh(7200);

  TScale& OneDay = Row("a day, date once a day");
  OneDay.SetLabelType(ftDateTime);
  OneDay.SetRangeLow(Day);
  OneDay.SetRangeHigh(Day + 1);
  OneDay.SetMinTicks(6);

  TScale& Month = Row("a month");
  Month.SetLabelType(ftDateTime);
  Month.SetRangeLow(EncodeDate(2024, 3, 1));
  Month.SetRangeHigh(EncodeDate(2024, 4, 1));
  Month.DateFormat().SetYearLength(ylNone);

  TScale& Decades = Row("decades");
  Decades.SetLabelType(ftDateTime);
  Decades.SetRangeLow(EncodeDate(1950, 1, 1));
  Decades.SetRangeHigh(EncodeDate(2030, 1, 1));

  TScale& Days = Row("user texts");
  Days.SetLabelType(ftUserText);
  Days.SetUserTickText("Mon|Tue|Wed|Thu|Fri|Sat|Sun");
  Days.SetMinTicks(0);
  Days.SetRangeHigh(6);

  TScale& Inscript = Row("inscript ca. &m");
  Inscript.SetScaleInscript("ca. &m");
  Inscript.SetRangeHigh(300);

  // Vertical scales on the right.
  constexpr int VW = 104, VH = 640;
  // The vertical scales start 8 pixels right of the 450-pixel horizontal column, at x = 466, and
  // each takes 104 pixels plus a 4-pixel gap.
  int X = 8 + W + 8;
  const auto Column = [&](const std::string& Caption, TScaleType Type) -> TScale& {
    TScale& S = NewScale(Page, X, 8, VW, VH, Type, Caption);
    X += VW + 4;
    return S;
  };

  TScale& Exp = Column("decades", sctYR);
  Exp.SetRangeLow(1e-3);
  Exp.SetRangeHigh(1e3);
  Exp.SetLogarithmic(true);
  Exp.SetDecPlaces(-3);

  TScale& Ms = Column("seconds", sctYL);
  Ms.SetLabelType(ftTime);
  Ms.SetRangeHigh(2.5);

  TScale& Clock = Column("am/pm", sctYR);
  Clock.SetLabelType(ftDateTime);
  // As the one-day scale runs from Day to Day + 1, a unit is one day here, so this range is 06:00
  // to 18:00 of that day.
  Clock.SetRangeLow(Day + 0.25);
  Clock.SetRangeHigh(Day + 0.75);
  Clock.DateFormat().SetTimeFormat(tfAMPM);

  TScale& Cents = Column("hundredths", sctYL);
  Cents.SetLabelType(ftDateTime);
  Cents.SetRangeLow(Day + 0.5);
  // 2.0 / 86400 is two seconds as a fraction of a day, so this scale spans only the two seconds
  // after noon.
  Cents.SetRangeHigh(Day + 0.5 + 2.0 / 86400);
  Cents.SetMinTicks(4);

  TScale& Money = Column("reversed, $", sctYR);
  Money.SetScaleInscript("$");
  Money.SetRangeLow(1000);
  // Low above high gives a range running from 1000 down to 0.
  Money.SetRangeHigh(0);
}

}  // namespace zyl
