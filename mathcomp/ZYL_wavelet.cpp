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
  FLow.fill(0);
  FHigh.fill(0);
  for (int m = 0; m < L; ++m) {
    FLow[m] = H[m];
    FHigh[m] = (m % 2 == 0 ? 1 : -1) * H[L - 1 - m];
  }
  for (int k = 0; k < L; ++k) {
    const double HHi = static_cast<double>(FLow[k]);
    const double GHi = static_cast<double>(FHigh[k]);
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
  std::vector<long double> Data;
  std::vector<double> Split;
  try {
    Data.assign(static_cast<std::size_t>(Value), 0.0L);
    Split.assign(2 * static_cast<std::size_t>(Value), 0.0);
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  FData = std::move(Data);
  FSplit = std::move(Split);
  FSize = Value;
}

void TWavelet1D::Clear() { std::fill(FData.begin(), FData.end(), 0.0L); }

double TWavelet1D::DataValue(int I) const { return static_cast<double>(DataValueExt(I)); }

void TWavelet1D::SetDataValue(int I, double V) { SetDataValueExt(I, V); }

long double TWavelet1D::DataValueExt(int I) const {
  return (I >= 1 && I <= FSize) ? FData[static_cast<std::size_t>(I - 1)] : 0.0L;
}

void TWavelet1D::SetDataValueExt(int I, long double V) {
  if (I >= 1 && I <= FSize) FData[static_cast<std::size_t>(I - 1)] = V;
}

void TWavelet1D::TransformStep(int N, bool Inverse) {
  if (N <= 1 || N > FSize) return;
  N &= ~1;
  if (Inverse)
    SynthesisStep(N);
  else
    AnalysisStep(N);
}

void TWavelet1D::SingleStep(bool Inverse) { TransformStep(FSize, Inverse); }

void TWavelet1D::Transform(int Levels, bool Inverse) {
  Levels = std::max(Levels, 1);
  if (FSize <= 1) return;
  if (Inverse) {
    for (int N = 2, Step = 0; N <= FSize && Step < Levels; N *= 2, ++Step)
      TransformStep(N, true);
  } else {
    for (int N = FSize, Step = 0; N > 1 && Step < Levels; N /= 2, ++Step)
      TransformStep(N, false);
  }
}

void RegisterWaveletClasses() {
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
