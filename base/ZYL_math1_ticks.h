#pragma once
// Tick spacing of an axis: where the long ticks of a value range go and how many short
// intervals divide each long interval.

#include <cstdint>

namespace zyl {

/// Chooses the long-tick step of the value range Low..High (High < Low is a reversed axis)
/// so that the range holds at least MinTicks long intervals.
///
/// Step is 1, 2 or 5 times a power of ten, signed like High − Low: the largest such value
/// that does not exceed |High − Low| / MinTicks, where a quotient of exactly 2 or 5 times
/// a power of ten takes the next smaller candidate (0..6 with 3 ticks gives 1, 0..20 with
/// 4 ticks gives 2) and a quotient of exactly a power of ten keeps it (0..30 with 3 ticks
/// gives 10). First is the first multiple of Step that lies no more than 0.1 % of a step
/// before Low. ShortCount is the number of short intervals per long interval: 5 for the
/// mantissas 1 and 5, 4 for 2 (1 would mean no short ticks).
///
/// MinTicks = 0 asks for one long tick per integer value: Step is ±1 (following the
/// direction of the range), First the first integer at or just after Low, and ShortCount
/// is 1 when the range is wider than 10, else 5. MinTicks must not be negative.
/// High = Low gives First = Low, Step = 0 and ShortCount = 1.
///
/// Examples (MinTicks, Low, High → First, Step, ShortCount): (3, −1, 1 → −1, 0.5, 5);
/// (3, 0, 10 → 0, 2, 4); (3, 10, 0 → 10, −2, 4); (0, 0.5, 7.5 → 1, 1, 5).
void CalcTickSpacing(int MinTicks, long double Low, long double High, long double& First,
                     long double& Step, std::int16_t& ShortCount);

}  // namespace zyl
