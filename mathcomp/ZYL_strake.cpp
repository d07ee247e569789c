#include "mathcomp/ZYL_strake.h"

#include "platform/core/Properties.h"

#include <cmath>

namespace zyl {

namespace {

constexpr long double InfSubstitute = 1e-100L;

}  // namespace

void TStrake::SetParA(double Value) {
  if (FParB == 0 && Value == 0) throw EZYLStrakeError("parameter A and B must not both be zero");
  FParA = Value;
}

void TStrake::SetParB(double Value) {
  if (FParA == 0 && Value == 0) throw EZYLStrakeError("parameter A and B must not both be zero");
  FParB = Value;
}

bool TStrake::LineFrom2Points(double X1, double Y1, double X2, double Y2) {
  if (X1 == X2 && Y1 == Y2) return false;
  FParA = static_cast<double>(static_cast<long double>(Y1) - Y2);
  FParB = static_cast<double>(static_cast<long double>(X2) - X1);
  FParC = static_cast<double>(static_cast<long double>(X1) * Y2 -
                              static_cast<long double>(X2) * Y1);
  return true;
}

void TStrake::LineFromPointAndAngle(double X0, double Y0, double Phi) {
  const long double A = -std::sin(static_cast<long double>(Phi));
  const long double B = std::cos(static_cast<long double>(Phi));
  FParA = static_cast<double>(A);
  FParB = static_cast<double>(B);
  FParC = static_cast<double>(-A * X0 - B * Y0);
}

void TStrake::Perpendicular(const TStrake& Line, double X0, double Y0) {
  const long double A = -static_cast<long double>(Line.FParB);
  const long double B = Line.FParA;
  FParA = static_cast<double>(A);
  FParB = static_cast<double>(B);
  FParC = static_cast<double>(-A * X0 - B * Y0);
}

bool TStrake::Intersection(const TStrake& Line, double& X, double& Y) const {
  const long double A = FParA, B = FParB, C = FParC;
  const long double Det = A * Line.FParB - Line.FParA * B;
  if (static_cast<double>(Det) == 0) return false;
  X = static_cast<double>((B * Line.FParC - Line.FParB * C) / Det);
  Y = static_cast<double>((C * Line.FParA - Line.FParC * A) / Det);
  return true;
}

double TStrake::CalcX(double Y) const {
  return Solve(-static_cast<long double>(Y) * FParB - FParC, FParA, "cannot calculate x");
}

double TStrake::CalcY(double X) const {
  return Solve(-static_cast<long double>(X) * FParA - FParC, FParB, "cannot calculate y");
}

double TStrake::Solve(long double Numerator, double Divisor, const char* Message) const {
  if (Divisor != 0) return static_cast<double>(Numerator / Divisor);
  if (!FSubstituteInf) throw EZYLStrakeError(Message);
  return static_cast<double>(Numerator / InfSubstitute);
}

bool TStrake::ClipBox(double XLo, double YLo, double XHi, double YHi, double& X1, double& Y1,
                      double& X2, double& Y2) const {
  // A vertical line has no y on the left and right edges (a horizontal one no x on the
  // bottom and top edges). A substitute division would give 0 there when the line lies on
  // that edge, which would pass as a hit and cut the segment short, so those candidates are
  // not tried and CalcX/CalcY never meet a zero divisor here.
  //
  // A line through a corner is found on both edges that meet there. Taking simply the
  // second hit as the other end would then give the corner twice and lose the segment
  // (a line from the lower left corner to the top edge), so the other end is the hit
  // farthest from the first; for a line crossing two edges away from the corners that is
  // the second hit.
  int Hits = 0;
  long double Farthest = 0;
  const auto Hit = [&](double X, double Y) {
    if (Hits++ == 0) {
      X1 = X2 = X;
      Y1 = Y2 = Y;
      return;
    }
    const long double Distance = std::hypot(static_cast<long double>(X) - X1,
                                            static_cast<long double>(Y) - Y1);
    if (Distance > Farthest) {
      Farthest = Distance;
      X2 = X;
      Y2 = Y;
    }
  };
  if (FParB != 0) {
    const double YAtLo = CalcY(XLo);
    if (YLo <= YAtLo && YAtLo <= YHi) Hit(XLo, YAtLo);
    const double YAtHi = CalcY(XHi);
    if (YLo <= YAtHi && YAtHi <= YHi) Hit(XHi, YAtHi);
  }
  if (FParA != 0) {
    const double XAtLo = CalcX(YLo);
    if (XLo <= XAtLo && XAtLo <= XHi) Hit(XAtLo, YLo);
    const double XAtHi = CalcX(YHi);
    if (XLo <= XAtHi && XAtHi <= XHi) Hit(XAtHi, YHi);
  }
  return Hits > 0;
}

void RegisterStrakeClasses() {
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TStrake>("TStrake", "TComponent")
        .Boolean("SubstituteInf", &TStrake::SubstituteInf, &TStrake::SetSubstituteInf, false)
        .Double("ParA", &TStrake::ParA, &TStrake::SetParA, 0.0)
        .Double("ParB", &TStrake::ParB, &TStrake::SetParB, 1.0)
        .Double("ParC", &TStrake::ParC, &TStrake::SetParC, 0.0);
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
