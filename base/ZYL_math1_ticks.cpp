#include "base/ZYL_math1_ticks.h"

#include <cmath>

namespace zyl {

namespace {

constexpr long double Log2 = 0.3010299956639812L;
constexpr long double Log5 = 0.6989700043360189L;

// Moves First forward by whole steps until it is no more than 0.1 % of a step before Low.
// Stops as well when a step no longer changes First (a step below the resolution of a huge
// Low), which would otherwise never end.
void AdvanceToLow(long double Low, long double Step, long double Dir, long double& First) {
  while (0.001L * std::fabs(Step) < Dir * (Low - First)) {
    const long double Next = First + Step;
    if (Next == First) break;
    First = Next;
  }
}

}  // namespace

void CalcTickSpacing(int MinTicks, long double Low, long double High, long double& First,
                     long double& Step, std::int16_t& ShortCount) {
  if (High == Low) {
    First = Low;
    Step = 0;
    ShortCount = 1;
    return;
  }
  const long double Dir = Low < High ? 1.0L : -1.0L;
  const long double Range = std::fabs(High - Low);

  if (MinTicks == 0) {
    // One tick per integer, walking in the direction of the range; a step against the
    // direction would never reach High.
    Step = Dir;
    First = std::trunc(Low) - Dir;
    AdvanceToLow(Low, Step, Dir, First);
    ShortCount = Range > 10 ? 1 : 5;
    return;
  }

  long double G = std::log(Range / MinTicks) / std::log(10.0L);
  long double H = G - std::trunc(G);
  if (std::fabs(H) < 1e-10L || std::fabs(H) > 0.9999999999L) {
    H = 0;
    G = std::nearbyint(G);
  }
  if (G < 0 && H != 0) G -= 1;
  if (H < 0) H += 1;

  long double Mantissa;
  if (H < Log2 + 1e-10L) {
    Mantissa = 1;
    ShortCount = 5;
  } else if (H < Log5 + 1e-10L) {
    Mantissa = 2;
    ShortCount = 4;
  } else {
    Mantissa = 5;
    ShortCount = 5;
  }
  Step = Dir * Mantissa * std::pow(10.0L, std::trunc(G));
  First = (std::trunc(Low / Step) - 1) * Step;
  AdvanceToLow(Low, Step, Dir, First);
}

}  // namespace zyl
