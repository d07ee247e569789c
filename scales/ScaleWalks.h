#pragma once
// The individual tick walks behind WalkTicks (internal to the scale module).

#include "scales/ZYL_ScaleTicks.h"

namespace zyl::scalewalks {

/// The relative tolerance of the walks.
inline constexpr long double C = 0.999999999L;

/// How many positions of a pass to advance at a time so that a pass of Positions
/// positions visits no more than the line has pixels: 1, or more for a pass too dense to
/// draw.
long double PixelStride(long double Positions, const TTickSettings& S);

void LinearWalk(const TTickSettings& S, TTickVisitor& V);
/// Falls back to the linear walk when the range spans less than one decade.
void LogarithmicWalk(const TTickSettings& S, TTickVisitor& V);
/// Returns false (reporting nothing) when the range per tick lies outside the step table.
bool DurationWalk(const TTickSettings& S, TTickVisitor& V);
void DateTimeWalk(const TTickSettings& S, bool Vertical, TTickVisitor& V);

}  // namespace zyl::scalewalks
