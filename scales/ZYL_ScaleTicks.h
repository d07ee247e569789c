#pragma once
// Tick positions and tick label texts of an axis scale.
//
// A scale shows a value range along a line with long ticks, short ticks between them and
// a text label at each long tick. WalkTicks decides which positions a scale shows and
// what the labels say; the drawing routines of ZYL_Scale.h place them on a canvas.

#include "base/ZYL_zylbase.h"
#include "platform/ui/TControl.h"

#include <string>
#include <string_view>

namespace zyl {

/// The settings of a scale that decide its ticks and labels.
struct TTickSettings {
  /// Values at the start and at the end of the scale line; RangeHigh < RangeLow is a
  /// reversed scale. Date/time scales count days since 30 December 1899 (fractions are
  /// the time of day); duration scales count seconds.
  double RangeLow = 0;
  double RangeHigh = 100;
  /// Logarithmic numeric axis; needs both range ends ≥ 1e-100. Ignored by date/time
  /// scales.
  bool Logarithmic = false;
  /// Minimum number of long intervals; 0 asks numeric axes for one long tick per integer.
  int MinTicks = 3;
  /// Decimals of numeric labels, −3..12: −1 scientific notation, −2 automatic, −3
  /// automatic with exponent-only labels on logarithmic axes.
  int DecPlaces = -2;
  TFigType LabelType = ftNum;
  /// Short ticks between the long ones.
  bool ShortTicks = true;
  /// Label texts of ftUserText scales, separated by '|'.
  std::string_view UserTickText;
  /// Text put around numeric labels: the part before the first '&' goes before the number
  /// and the rest after it; without '&' the whole text goes before.
  std::string_view ScaleInscript;
  /// Date and time format of ftDateTime labels; a default format is used when null.
  const TDTLabel* DateFormat = nullptr;
  /// Length of the scale line in pixels (≥ 1). Positions closer together than a pixel
  /// fall on the same pixel, so a pass that would visit more positions than the line has
  /// pixels visits only every n-th of them, evenly over the whole range. The default is
  /// the longest line a control can hold.
  int LinePixels = MaxControlSize;
};

/// Which walk produced the ticks of a scale.
enum TTickWalkKind {
  twLinear,       ///< numbers on a linear axis
  twLogarithmic,  ///< numbers on a logarithmic axis spanning at least one decade
  twDuration,     ///< durations in seconds (ftTime)
  twDateTime      ///< calendar dates and times of day (ftDateTime)
};

/// Messages a date/time scale shows instead of ticks.
enum TScaleMessage {
  smInvalidDateTime,  ///< "invalid DateTime scale": reversed range or beyond years 1..9999
  smBelowOneSecond    ///< "DateTime range is below 1 second": spacing finer than the finest level
};

/// The text of a message.
std::string_view ScaleMessageText(TScaleMessage Message);

/// One drawn tick.
struct TTickMark {
  double Value = 0;
  bool Long = false;
  /// A long tick of the linear walk at a position its short-tick pass has already
  /// reported (horizontal scales record such a position only once).
  bool Repeated = false;
  /// Label of a long tick (may be empty); empty for short ticks.
  std::string_view Label;
  /// True when a long date/time tick carries a date line; DateLine is its text.
  bool HasDateLine = false;
  std::string_view DateLine;
};

/// Receives the ticks of a walk in the order in which they are drawn.
class TTickVisitor {
public:
  virtual ~TTickVisitor() = default;
  /// Called once, before the first tick, with the walk that was chosen.
  virtual void Walk(TTickWalkKind Kind) = 0;
  virtual void Tick(const TTickMark& Mark) = 0;
  /// A date/time scale that cannot be drawn; no ticks follow.
  virtual void Message(TScaleMessage Message) = 0;
};

/// Runs the tick walk for Settings and reports every drawn tick to Visitor.
///
/// The walk is chosen in this order: ftDateTime labels use the date/time walk (levels
/// hundredths — vertical scales only — seconds, minutes, hours, days, months, years);
/// ftTime uses the duration walk unless the range per tick is 1 ms or less or a day or
/// more; then a logarithmic axis spanning at least one decade uses the logarithmic walk;
/// everything else the linear walk. A zero range, and a range with an end that is not a
/// finite number, draws no numeric ticks. Never throws.
///
/// The work of a walk is bounded by Settings.LinePixels rather than by the range: a range
/// far too wide for its step (one tick per integer over millions) is thinned, not cut.
void WalkTicks(const TTickSettings& Settings, bool Vertical, TTickVisitor& Visitor);

// ---- Label texts ----

/// Decimals of linear numeric labels: DecPlaces itself, or for −2 and −3 a choice by the
/// width d = |High − Low|: −1 (scientific) when d ≥ 1e6 or d ≤ 1e-4, 0 when d ≥ 100,
/// otherwise 2 − round(ln d / 2.5) (d = 1 gives 2, d = 10 gives 1, d = 0.1 gives 3).
int AutoDecPlaces(int DecPlaces, long double Low, long double High);

/// Text of a tick value with Decimals decimals (≥ 0), or for a negative Decimals in
/// scientific notation with two significant digits: a blank or a minus sign, a digit, the
/// decimal separator, a digit, 'E', the exponent sign and two exponent digits (" 5.0E+05").
/// An exponent of three or more digits turns the whole text into as many asterisks.
std::string FormatTickNumber(long double Value, int Decimals);

/// Item Index (1-based) of a '|'-separated list; an empty item gives an empty text and an
/// index beyond the last item gives the last item.
std::string UserTickItem(std::string_view Items, int Index);

/// Puts Inscript around a non-empty label Text (see TTickSettings::ScaleInscript); an
/// empty Text stays empty.
std::string ApplyInscript(std::string_view Text, std::string_view Inscript);

}  // namespace zyl
