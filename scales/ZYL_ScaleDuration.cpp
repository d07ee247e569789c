// The duration walk: ticks at clock-like steps of seconds, labels [-]hh:mm:ss[.zzz].

#include "scales/ScaleWalks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zyl::scalewalks {

namespace {

// Seconds per long tick and short intervals per long interval, index 1..28 at [0..27].
constexpr std::array<long double, 28> TimeStep{
    0.001L, 0.002L, 0.005L, 0.01L, 0.02L, 0.05L, 0.1L, 0.2L, 0.5L, 1, 2, 5, 10, 20,
    30, 60, 120, 180, 300, 600, 1200, 1800, 3600, 7200, 14400, 21600, 43200, 86400};
constexpr std::array<int, 28> TimeShort{5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4,
                                        6, 6, 6, 6, 5, 5, 6, 6, 6, 4, 4, 6, 6, 6};

// The label is rounded to its own resolution (milliseconds below one-second steps, else
// seconds) before it is split, so that a position a hair below a whole value, as sums
// of steps often are, is not written one unit short ("00:00:02.1000").
std::string DurationLabel(long double P, bool Millis) {
  const long double A = std::fabs(P);
  const long double Units = std::nearbyint(Millis ? A * 1000 : A);
  const long double Secs = Millis ? std::floor(Units / 1000) : Units;
  const long double Hours = std::floor(Secs / 3600);
  const int Minutes = static_cast<int>(std::fmod(Secs, 3600) / 60);
  const int Seconds = static_cast<int>(std::fmod(Secs, 60));
  char Buf[64];
  if (Millis)
    std::snprintf(Buf, sizeof Buf, "%c%02.0Lf:%02d:%02d.%03d", P < 0 ? '-' : ' ', Hours, Minutes,
                  Seconds, static_cast<int>(std::fmod(Units, 1000)));
  else
    std::snprintf(Buf, sizeof Buf, "%c%02.0Lf:%02d:%02d", P < 0 ? '-' : ' ', Hours, Minutes, Seconds);
  return Buf;
}

}  // namespace

bool DurationWalk(const TTickSettings& S, TTickVisitor& V) {
  const long double L = S.RangeLow, H = S.RangeHigh;
  // MinTicks 0 has no range per tick; such scales get numeric integer ticks instead.
  if (S.MinTicks <= 0) return false;
  const long double PerTick = std::fabs(H - L) / S.MinTicks;
  int I = 28;
  while (I > 0 && !(PerTick >= TimeStep[I - 1])) --I;
  if (I == 28 || I == 0) return false;

  V.Walk(twDuration);
  const long double Dir = H > L ? 1 : -1;
  const long double Step = Dir * TimeStep[I - 1];
  const long double R = Step / TimeShort[I - 1];
  const long double F = std::floor(L / Step / C) * Step;
  // Counted from F rather than from L: for a negative L on a multiple of the step, F lies
  // a whole long step before L, and counting from L would lose the tick at H.
  const long double Count = std::trunc((H - F) / R) + 5;
  // Each bound gives way by the tolerance away from the range, whichever way the scale
  // runs (a reversed scale keeps its tick at L).
  const long double Lb = Dir * L >= 0 ? L * C : L / C;
  const long double Hb = Dir * H > 0 ? H / C : H * C;
  const auto InRange = [&](long double P) { return Dir * Lb <= Dir * P && Dir * P <= Dir * Hb; };
  const long double Stride = PixelStride(Count + 1, S);
  TTickMark Mark;

  if (S.ShortTicks) {
    for (long double J = 0; J <= Count; J += Stride) {
      const long double P = F + J * R;
      if (!InRange(P)) continue;
      Mark.Value = static_cast<double>(P);
      V.Tick(Mark);
    }
  }
  Mark.Long = true;
  for (long double J = 0; J <= Count; J += Stride) {
    const long double P = F + J * R;
    if (std::fabs(P / Step - std::round(P / Step)) >= 0.01L || !InRange(P)) continue;
    const std::string Label = DurationLabel(P, I <= 9);
    Mark.Value = static_cast<double>(P);
    Mark.Label = Label;
    V.Tick(Mark);
  }
  return true;
}

}  // namespace zyl::scalewalks
