/*
 * Sets up TWavelet1D and stores its data, the Daubechies filters of the chosen order and the
 * driver of multi-level transforms. Each value is kept as an exact pair of doubles (hi, lo) in
 * FPairs. While some value has no such pair, all values live in the 80-bit FWide array instead,
 * and FIsWide says which form holds them. The accessors take 1-based indices and ignore indices
 * outside 1..Size. Transform counts the levels, then hands the runs of long steps to the chained
 * pair steps and the remaining steps to TransformStep one at a time.
 */
#include "mathcomp/ZYL_wavelet.h"

#include "mathcomp/DaubechiesCoefficients.h"
#include "platform/core/Properties.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace zyl {

namespace {

constexpr int MaxSizeExponent = 23;
constexpr int InitialOrder = 2;
constexpr int InitialSize = 256;

}  // namespace

TWavelet1D::TWavelet1D(TComponent* AOwner) : TComponent(AOwner) {
  SetOrder(InitialOrder);
  SetSize(InitialSize);
}

TWavelet1D::~TWavelet1D() = default;

void TWavelet1D::SetOrder(int Value) {
  if (Value < 1 || Value > DaubechiesMaxOrder)
    throw EZYLWaveletError(ComponentErrorText(*this, "invalid order of Daubechies wavelet family"));
  FOrder = Value;
  const std::span<const long double> H = DaubechiesFilter(Value);
  const int L = 2 * Value;
  // Zeroing both arrays first leaves every tap past 2 * Value at 0 when a shorter order replaces a
  // longer one.
  FLow.fill(0);
  FHigh.fill(0);
  for (int m = 0; m < L; ++m) {
    FLow[m] = H[m];
    // g[m] = (-1)^m h[L-1-m]; for order 1 (L = 2) this gives g[0] = h[1] and g[1] = -h[0].
    FHigh[m] = (m % 2 == 0 ? 1 : -1) * H[L - 1 - m];
  }
  for (int k = 0; k < L; ++k) {
    const double HHi = static_cast<double>(FLow[k]);
    const double GHi = static_cast<double>(FHigh[k]);
    // Each tap is split into hi (rounded to double) and lo (the rest rounded to double).
    FTapSplit[4 * k] = HHi;
    FTapSplit[4 * k + 1] = static_cast<double>(FLow[k] - HHi);
    FTapSplit[4 * k + 2] = GHi;
    FTapSplit[4 * k + 3] = static_cast<double>(FHigh[k] - GHi);
  }
}

void TWavelet1D::SetSize(int Value) {
  // Only the powers of two 2^0 .. 2^23; a bit test on the low 24 bits alone would also pass
  // negative numbers and values with higher bits set.
  if (Value < 1 || Value > (1 << MaxSizeExponent) || (Value & (Value - 1)) != 0)
    throw EZYLWaveletError(ComponentErrorText(*this, "data length must be power of 2"));
  // Both arrays are allocated into locals first, so a failed allocation leaves the previous arrays
  // and size as they were.
  std::vector<double> Pairs, Scratch;
  try {
    Pairs.assign(2 * static_cast<std::size_t>(Value), 0.0);
    Scratch.assign(2 * static_cast<std::size_t>(Value), 0.0);
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  FPairs = std::move(Pairs);
  FScratch = std::move(Scratch);
  // The chain buffers were sized for the old length; they are freed here and grown again when a
  // transform next needs them.
  FChain.clear();
  FChain.shrink_to_fit();
  FWideChain.clear();
  FWideChain.shrink_to_fit();
  FWide.clear();
  FWide.shrink_to_fit();
  FIsWide = false;
  FSize = Value;
}

void TWavelet1D::Clear() {
  std::fill(FPairs.begin(), FPairs.end(), 0.0);
  FIsWide = false;
}

double TWavelet1D::DataValue(int I) const { return static_cast<double>(DataValueExt(I)); }

void TWavelet1D::SetDataValue(int I, double V) { SetDataValueExt(I, V); }

long double TWavelet1D::DataValueExt(int I) const {
  if (I < 1 || I > FSize) return 0.0L;
  const auto P = static_cast<std::size_t>(I - 1);
  return FIsWide ? FWide[P] : static_cast<long double>(FPairs[2 * P]) + FPairs[2 * P + 1];
}

void TWavelet1D::SetDataValueExt(int I, long double V) {
  if (I < 1 || I > FSize) return;
  const auto P = static_cast<std::size_t>(I - 1);
  if (!FIsWide) {
    if (V == 0) {  // both halves carry the sign, so that -0 reads back as -0
      FPairs[2 * P] = FPairs[2 * P + 1] = static_cast<double>(V);
      return;
    }
    const double Hi = static_cast<double>(V), Lo = static_cast<double>(V - Hi);
    // When hi + lo does not restore V exactly, every value moves to FWide and V is stored there.
    if (static_cast<long double>(Hi) + Lo == V) {
      FPairs[2 * P] = Hi;
      FPairs[2 * P + 1] = Lo;
      return;
    }
    Widen();
  }
  FWide[P] = V;
}

void TWavelet1D::Widen() {
  if (FIsWide) return;
  const auto N = static_cast<std::size_t>(FSize);
  try {
    FWide.resize(N);
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  for (std::size_t P = 0; P < N; ++P) FWide[P] = static_cast<long double>(FPairs[2 * P]) + FPairs[2 * P + 1];
  FIsWide = true;
}

bool TWavelet1D::TryNarrow() {
  if (!FIsWide) return true;
  const auto N = static_cast<std::size_t>(FSize);
  // The first loop checks every value, and only the second converts, so either all values return
  // to pairs or none do.
  for (std::size_t P = 0; P < N; ++P) {
    const long double V = FWide[P];
    const double Hi = static_cast<double>(V);
    if (V != 0 && static_cast<long double>(Hi) + static_cast<double>(V - Hi) != V) return false;
  }
  for (std::size_t P = 0; P < N; ++P) {
    const long double V = FWide[P];
    const double Hi = static_cast<double>(V);
    FPairs[2 * P] = Hi;
    // A zero keeps its sign in both halves, as SetDataValueExt stores it.
    FPairs[2 * P + 1] = V == 0 ? Hi : static_cast<double>(V - Hi);
  }
  FIsWide = false;
  return true;
}

void TWavelet1D::TransformStep(int N, bool Inverse) {
  if (N <= 1 || N > FSize) return;
  // Clearing the low bit transforms an even length; for N = 7 values 1..6 are transformed and
  // value 7 is left unchanged.
  Step(N & ~1, Inverse);
}

void TWavelet1D::SingleStep(bool Inverse) { TransformStep(FSize, Inverse); }

void TWavelet1D::Transform(int Levels, bool Inverse) {
  Levels = std::max(Levels, 1);
  if (FSize <= 1) return;
  int Steps = 0;  // no step is shorter than 2
  while (Steps < Levels && (FSize >> Steps) > 1) ++Steps;
  // The steps of at least 4 * Order values run on pairs, one into the next.
  if (Inverse) {
    int Short = 0;
    while (Short < Steps && (2 << Short) < 4 * FOrder) ++Short;
    SynthesisChain(Short, Steps - Short);
  } else {
    int Long = 0;
    while (Long < Steps && (FSize >> Long) >= 4 * FOrder) ++Long;
    AnalysisChain(Long);
    for (int Step = Long; Step < Steps; ++Step) TransformStep(FSize >> Step, false);
  }
}

void RegisterWaveletClasses() {
  // The static initializer runs its lambda only on the first call.
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TWavelet1D>("TWavelet1D", "TComponent")
        .Enum("WaveletFamily", WaveletFamilyNames, &TWavelet1D::WaveletFamily,
              &TWavelet1D::SetWaveletFamily, wlfDaubechies)
        .Integer("Order", &TWavelet1D::Order, &TWavelet1D::SetOrder, InitialOrder)
        .Integer("Size", &TWavelet1D::Size, &TWavelet1D::SetSize, InitialSize)
        .Enum("SignalExtMode", WLSigExtModeNames, &TWavelet1D::SignalExtMode,
              &TWavelet1D::SetSignalExtMode, wseWrap);
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
