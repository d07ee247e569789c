// Walk selection and the two numeric walks, linear and logarithmic.

#include "base/ZYL_math1_ticks.h"
#include "platform/rtl/FormatSettings.h"
#include "scales/ScaleWalks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zyl {

using namespace scalewalks;

void WalkTicks(const TTickSettings& Settings, bool Vertical, TTickVisitor& Visitor) {
  if (Settings.LabelType == ftDateTime) {
    DateTimeWalk(Settings, Vertical, Visitor);
    return;
  }
  if (Settings.LabelType == ftTime && DurationWalk(Settings, Visitor)) return;
  if (Settings.Logarithmic) {
    LogarithmicWalk(Settings, Visitor);
    return;
  }
  LinearWalk(Settings, Visitor);
}

namespace scalewalks {

namespace {

// Label of a long tick of the linear walk with value P and label number N.
std::string LinearLabel(const TTickSettings& S, int Decimals, long double P, int N) {
  if (S.LabelType == ftNoFigs) return {};
  const long double L = S.RangeLow, H = S.RangeHigh;
  std::string Text;
  if (std::fabs(P / (H - L)) < 1e-14L) {
    // A position that is zero up to rounding noise reads as a clean zero.
    if (std::fabs(H - L) <= 100000) Text = FormatTickNumber(0, Decimals);
    else if (Decimals == 0) Text = "0";
    else Text = {'0', FormatSettings.DecimalSeparator, '0'};
  } else {
    Text = FormatTickNumber(P, Decimals);
  }
  if (Text.size() > 14) Text.resize(14);
  if (S.DecPlaces == 0 && std::fabs(P - std::nearbyint(P)) > 1e-6L) Text.clear();
  if (S.LabelType == ftUserText) return UserTickItem(S.UserTickText, N);
  return ApplyInscript(Text, S.ScaleInscript);
}

}  // namespace

long double PixelStride(long double Positions, const TTickSettings& S) {
  const long double Drawable = std::max(S.LinePixels, 1) + 1.0L;
  return Positions > Drawable ? std::ceil(Positions / Drawable) : 1;
}

void LinearWalk(const TTickSettings& S, TTickVisitor& V) {
  const long double L = S.RangeLow, H = S.RangeHigh;
  long double First, Step;
  std::int16_t N;
  CalcTickSpacing(S.MinTicks, L, H, First, Step, N);
  V.Walk(twLinear);
  if (Step == 0 || !std::isfinite(Step) || !std::isfinite(First)) return;
  const long double Dir = H > L ? 1 : -1;
  const long double Sh = Step / N;
  TTickMark Mark;
  // Long positions up to H; the short pass starts one long step earlier.
  const long double LongCount = std::max<long double>((H - First) / Step, 0) + 1;

  if (S.ShortTicks) {
    const long double Start = First - Step;
    const long double Stride = PixelStride((LongCount + 1) * N, S);
    // A thinned pass starts at First, so that it shows the start of the range.
    for (long double J = Stride > 1 ? N : 0;; J += Stride) {
      const long double P = Start + J * Sh;
      if (Dir * P >= Dir * L) {
        Mark.Value = static_cast<double>(P);
        V.Tick(Mark);
      }
      if ((Start + (J + Stride) * Sh - H) * Dir > 0.001L * std::fabs(Sh)) break;
    }
  }

  const int Decimals = AutoDecPlaces(S.DecPlaces, L, H);
  const long double Stride = PixelStride(LongCount, S);
  Mark.Long = true;
  for (long double K = 0;; K += Stride) {
    const long double P = First + K * Step;
    const std::string Label = LinearLabel(S, Decimals, P, static_cast<int>(std::min<long double>(K + 1, INT_MAX)));
    Mark.Value = static_cast<double>(P);
    Mark.Label = Label;
    // The short pass reported this position only if it lies inside the range; the first
    // long tick may lie just before it.
    Mark.Repeated = S.ShortTicks && Dir * P >= Dir * L;
    V.Tick(Mark);
    if ((First + (K + Stride) * Step - H) * Dir > 0.001L * std::fabs(Step)) break;
  }
}

namespace {

int LogDecimals(int DecPlaces, long double Lo, long double Hi) {
  if (DecPlaces != -2) return DecPlaces;
  if (Hi - Lo >= 1000000 || Hi - Lo <= 0.0001L) return -1;
  if (Lo >= 1) return 0;
  return 1 - static_cast<int>(std::nearbyint(std::log(std::fabs(Lo)) / std::log(10.0L)));
}

std::string LogLabel(const TTickSettings& S, int Decimals, long double V, int Factor, int N) {
  if (S.LabelType == ftNoFigs) return {};
  std::string Text;
  if (S.DecPlaces == -3) {
    if (Factor == 1)
      Text = FormatTickNumber(std::nearbyint(std::log(V) / std::log(10.0L)), 0);
  } else {
    Text = FormatTickNumber(V, Decimals);
  }
  if (Text.size() > 14) Text.resize(14);
  if (S.DecPlaces == -2 && Text.find_first_of("eE") == std::string::npos) {
    const std::size_t Point = Text.find(FormatSettings.DecimalSeparator);
    if (Point != std::string::npos) {
      Text.erase(Text.find_last_not_of('0') + 1);
      if (Text.back() == FormatSettings.DecimalSeparator) Text.pop_back();
    }
  }
  if (S.LabelType == ftUserText) return UserTickItem(S.UserTickText, N);
  return ApplyInscript(Text, S.ScaleInscript);
}

}  // namespace

void LogarithmicWalk(const TTickSettings& S, TTickVisitor& V) {
  const long double L = S.RangeLow, H = S.RangeHigh;
  const long double Ln10 = std::log(10.0L);
  const long double Q = std::fabs(std::log(H / L) / Ln10);
  // A ratio that is not a finite number (a NaN, infinite or zero end) or spans less than a
  // decade takes the linear walk, which draws nothing for an end that is not finite.
  if (!(Q >= 1) || !std::isfinite(Q)) {
    LinearWalk(S, V);
    return;
  }
  V.Walk(twLogarithmic);
  const long double Lo = std::min(L, H), Hi = std::max(L, H);
  const bool Intermediate = S.MinTicks > Q + 0.5L;
  const long double D = std::pow(10.0L, std::floor(std::log(Lo * C) / Ln10));
  const int Decimals = LogDecimals(S.DecPlaces, Lo, Hi);
  int Labelled = 0;
  TTickMark Mark;

  const auto Visit = [&](long double Value, int Factor, bool Long) {
    if (!(Lo * C < Value && Value < Hi / C)) return;
    if (!Long && !S.ShortTicks) return;
    Mark.Value = static_cast<double>(Value);
    Mark.Long = Long;
    std::string Label;
    if (Long) Label = LogLabel(S, Decimals, Value, Factor, ++Labelled);
    Mark.Label = Label;
    V.Tick(Mark);
  };

  // Finite double ends keep this to some 630 decades.
  long double M = 1;
  do {
    Visit(D * M, 1, true);
    if (Intermediate)
      for (int I = 2; I <= 9; ++I) Visit(I * D * M, I, I == 2 || I == 5);
    M *= 10;
  } while (Hi >= C * D * M);
}

}  // namespace scalewalks
}  // namespace zyl
