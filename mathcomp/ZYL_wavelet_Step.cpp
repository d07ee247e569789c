// The analysis and synthesis steps.
//
// Every output is accumulated in the order of the definition (pairs i increasing, taps k
// increasing inside) in 80-bit registers, so the results equal those of the plain
// definition bit for bit. The speed comes from three things: outputs are accumulated in
// registers instead of in an 80-bit array in memory, two output pairs share each tap load,
// and the inner loops read values and taps as exact pairs of doubles (hi + lo), because
// 64-bit loads into the x87 unit are several times cheaper than 80-bit ones.

#include "mathcomp/ZYL_wavelet.h"

#include <algorithm>
#include <new>

namespace zyl {

namespace {

using Real = long double;

long Modulo(long P, long N) {
  const long R = P % N;
  return R < 0 ? R + N : R;
}

// Where position P (>= 2 - 2*Order, < N) of a step of length N reads; -1 when the tap is
// skipped.
long MapPosition(long P, long N, TWLSigExtMode Mode) {
  if (P >= 0) return P;
  switch (Mode) {
    case wseWrap:
      return Modulo(P, N);
    case wseZeroPad:
      return -1;
    case wseSymmetric:
      return Modulo(-P - 1, N);
  }
  return -1;
}

// Value P of a split array.
inline Real At(const double* S, long P) {
  return static_cast<Real>(S[2 * P]) + S[2 * P + 1];
}

}  // namespace

// Splits values 0..N-1 into (hi, lo) pairs; false when some value has no exact pair (beyond
// the double range, so tiny that lo would be subnormal, infinite or NaN).
bool TWavelet1D::SplitData(int N) {
  bool Exact = true;
  double* S = FSplit.data();
  for (int P = 0; P < N; ++P) {
    const Real V = FData[static_cast<std::size_t>(P)];
    const double Hi = static_cast<double>(V);
    const double Lo = static_cast<double>(V - Hi);
    S[2 * P] = Hi;
    S[2 * P + 1] = Lo;
    Exact &= static_cast<Real>(Hi) + Lo == V;
  }
  return Exact;
}

void TWavelet1D::AnalysisStep(int N) {
  if (!SplitData(N)) {
    ReferenceStep(N, false);
    return;
  }
  const double* S = FSplit.data();
  const double* T = FTapSplit.data();
  Real* Out = FData.data();
  const int L = 2 * FOrder;
  const int Half = N / 2;
  // One output pair on its own, through the extension of the signal where it reaches left
  // of the array start.
  const auto SinglePair = [&](int i) {
    Real A = 0, D = 0;
    for (int k = 0; k < L; ++k) {
      const long P = MapPosition(2L * i + 2 - L + k, N, FSignalExtMode);
      if (P < 0) continue;
      const Real V = At(S, P);
      A += FLow[k] * V;
      D += FHigh[k] * V;
    }
    Out[i] = A;
    Out[Half + i] = D;
  };
  // Pairs below First reach left of the array start.
  const int First = std::min(Half, FOrder - 1);
  for (int i = 0; i < First; ++i) SinglePair(i);
  int i = First;
  for (; i + 1 < Half; i += 2) {
    const double* X = S + 2 * (2L * i + 2 - L);
    Real A0 = 0, D0 = 0, A1 = 0, D1 = 0;
    for (int k = 0; k < L; ++k) {
      const Real U = static_cast<Real>(X[2 * k]) + X[2 * k + 1];
      const Real W = static_cast<Real>(X[2 * k + 4]) + X[2 * k + 5];
      const Real H = static_cast<Real>(T[4 * k]) + T[4 * k + 1];
      A0 += H * U;
      A1 += H * W;
      const Real G = static_cast<Real>(T[4 * k + 2]) + T[4 * k + 3];
      D0 += G * U;
      D1 += G * W;
    }
    Out[i] = A0;
    Out[Half + i] = D0;
    Out[i + 1] = A1;
    Out[Half + i + 1] = D1;
  }
  if (i < Half) SinglePair(i);
}

void TWavelet1D::SynthesisStep(int N) {
  if (!SplitData(N)) {
    ReferenceStep(N, true);
    return;
  }
  const double* S = FSplit.data();
  const double* T = FTapSplit.data();
  Real* Out = FData.data();
  const int L = 2 * FOrder;
  const int Half = N / 2;
  std::fill(Out, Out + N, 0.0L);
  // The pairs that reach left of the start come first in the summation order: scatter them
  // as defined, then let each output gather the remaining pairs in increasing order.
  const int First = std::min(Half, FOrder - 1);
  for (int i = 0; i < First; ++i) {
    const Real XA = At(S, i);
    const Real XD = At(S, Half + i);
    for (int k = 0; k < L; ++k) {
      const long P = MapPosition(2L * i + 2 - L + k, N, FSignalExtMode);
      if (P < 0) continue;
      Out[P] += FLow[k] * XA + FHigh[k] * XD;
    }
  }
  // Output 2m receives pair i through tap 2m - 2i - 2 + L, output 2m + 1 through the next
  // tap; the pairs are m .. m + Order - 1.
  for (int m = 0; m < Half; ++m) {
    Real Even = Out[2 * m];
    Real Odd = Out[2 * m + 1];
    const int From = std::max(m, First);
    const int To = std::min(m + FOrder - 1, Half - 1);
    for (int i = From; i <= To; ++i) {
      const int k = 2 * m - 2 * i - 2 + L;
      const Real XA = At(S, i);
      const Real XD = At(S, Half + i);
      const double* Tk = T + 4 * k;
      Even += (static_cast<Real>(Tk[0]) + Tk[1]) * XA + (static_cast<Real>(Tk[2]) + Tk[3]) * XD;
      Odd += (static_cast<Real>(Tk[4]) + Tk[5]) * XA + (static_cast<Real>(Tk[6]) + Tk[7]) * XD;
    }
    Out[2 * m] = Even;
    Out[2 * m + 1] = Odd;
  }
}

// The step exactly as defined, accumulating into an 80-bit array; used for values that
// have no exact (hi, lo) split.
void TWavelet1D::ReferenceStep(int N, bool Inverse) {
  std::vector<Real> Temp;
  try {
    Temp.assign(static_cast<std::size_t>(N), 0.0L);
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  const int L = 2 * FOrder;
  const int Half = N / 2;
  Real* X = FData.data();
  for (int i = 0; i < Half; ++i)
    for (int k = 0; k < L; ++k) {
      const long P = MapPosition(2L * i + 2 - L + k, N, FSignalExtMode);
      if (P < 0) continue;
      if (Inverse) {
        Temp[P] += FLow[k] * X[i] + FHigh[k] * X[Half + i];
      } else {
        Temp[i] += FLow[k] * X[P];
        Temp[Half + i] += FHigh[k] * X[P];
      }
    }
  std::copy(Temp.begin(), Temp.end(), X);
}

}  // namespace zyl
