#pragma once
// TStrake: a straight line of the plane, A * x + B * y + C = 0, with the usual
// constructions (through two points, through a point at an angle, perpendicular) and
// queries (intersection, x for y, y for x, the part inside a box).

#include "platform/core/Exception.h"
#include "platform/core/TComponent.h"

namespace zyl {

/// Raised by TStrake with one of the messages "parameter A and B must not both be zero",
/// "cannot calculate x", "cannot calculate y".
class EZYLStrakeError : public Exception {
public:
  using Exception::Exception;
};

/// One straight line A * x + B * y + C = 0. A and B are never both 0; a new line is the x
/// axis (A = 0, B = 1, C = 0). Intermediate results are computed in extended precision and
/// stored as doubles.
class TStrake : public TComponent {
public:
  explicit TStrake(TComponent* AOwner) : TComponent(AOwner) {}

  /// When true, CalcX with A = 0 (CalcY with B = 0) divides by 1e-100 instead of raising,
  /// giving a huge value, or 0 when the numerator is 0.
  bool SubstituteInf() const { return FSubstituteInf; }
  void SetSubstituteInf(bool Value) { FSubstituteInf = Value; }
  double ParA() const { return FParA; }
  /// Raises EZYLStrakeError "parameter A and B must not both be zero" (A unchanged) when
  /// Value and B are both 0.
  void SetParA(double Value);
  double ParB() const { return FParB; }
  /// Raises EZYLStrakeError "parameter A and B must not both be zero" (B unchanged) when
  /// Value and A are both 0.
  void SetParB(double Value);
  double ParC() const { return FParC; }
  void SetParC(double Value) { FParC = Value; }

  /// The line through (X1, Y1) and (X2, Y2): A = Y1 - Y2, B = X2 - X1, C = X1*Y2 - X2*Y1.
  /// Returns false and keeps the line when the points coincide.
  bool LineFrom2Points(double X1, double Y1, double X2, double Y2);
  /// The line through (X0, Y0) in direction (cos Phi, sin Phi); Phi in radians.
  void LineFromPointAndAngle(double X0, double Y0, double Phi);
  /// The line through (X0, Y0) at a right angle to Line.
  void Perpendicular(const TStrake& Line, double X0, double Y0);
  /// The crossing point with Line. Returns false and leaves X and Y unchanged when the
  /// lines are parallel or identical (determinant 0 in double precision).
  bool Intersection(const TStrake& Line, double& X, double& Y) const;
  /// x of the point with ordinate Y. With A = 0 raises EZYLStrakeError "cannot calculate x"
  /// unless SubstituteInf is set.
  double CalcX(double Y) const;
  /// y of the point with abscissa X. With B = 0 raises EZYLStrakeError "cannot calculate y"
  /// unless SubstituteInf is set.
  double CalcY(double X) const;
  /// End points (X1, Y1) and (X2, Y2) of the part of the line inside the box
  /// [XLo, XHi] x [YLo, YHi] (edges included; XLo <= XHi, YLo <= YHi). The edges are tried
  /// in the order left, right, bottom, top; the first hit gives (X1, Y1), the hit farthest
  /// from it (X2, Y2), so a line through a corner still yields its whole segment. Returns
  /// false when the line misses the box; with a single point (a line touching a corner)
  /// both ends are that point. Never raises.
  bool ClipBox(double XLo, double YLo, double XHi, double YHi, double& X1, double& Y1,
               double& X2, double& Y2) const;

private:
  // Numerator / Divisor; a zero divisor raises Message, or is replaced by 1e-100 when
  // SubstituteInf is set.
  double Solve(long double Numerator, double Divisor, const char* Message) const;

  bool FSubstituteInf = false;
  double FParA = 0;
  double FParB = 1;
  double FParC = 0;
};

/// Registers TStrake and its published properties (SubstituteInf, ParA, ParB, ParC) for
/// form descriptions; runs once however often it is called.
void RegisterStrakeClasses();

}  // namespace zyl
