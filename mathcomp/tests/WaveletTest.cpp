#include "mathcomp/ZYL_wavelet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace zyl {
namespace {

using Real = long double;

std::vector<Real> Values(const TWavelet1D& W) {
  std::vector<Real> V(static_cast<std::size_t>(W.Size()));
  for (int i = 1; i <= W.Size(); ++i) V[i - 1] = W.DataValueExt(i);
  return V;
}

void Load(TWavelet1D& W, const std::vector<Real>& V) {
  for (int i = 1; i <= W.Size(); ++i) W.SetDataValueExt(i, V[i - 1]);
}

std::vector<Real> Random(int N, unsigned Seed, Real Scale = 1) {
  std::mt19937_64 Gen(Seed);
  std::uniform_real_distribution<double> U(-1, 1);
  std::vector<Real> V(static_cast<std::size_t>(N));
  for (Real& X : V) X = (static_cast<Real>(U(Gen)) + static_cast<Real>(U(Gen)) * 0x1p-53L) * Scale;
  return V;
}

// max |a - b| / max |b|
Real RelativeDifference(const std::vector<Real>& A, const std::vector<Real>& B) {
  Real Diff = 0, Max = 0;
  for (std::size_t i = 0; i < A.size(); ++i) {
    Diff = std::max(Diff, std::fabs(A[i] - B[i]));
    Max = std::max(Max, std::fabs(B[i]));
  }
  return Max == 0 ? Diff : Diff / Max;
}

// The step exactly as written in the definition of the transform, accumulating into an
// 80-bit array in the order i, then k.
void DefinitionStep(std::vector<Real>& X, int N, std::span<const Real> H,
                    std::span<const Real> G, TWLSigExtMode Mode, bool Inverse) {
  const int L = static_cast<int>(H.size());
  const int Half = N / 2;
  std::vector<Real> T(static_cast<std::size_t>(N), 0);
  for (int i = 0; i < Half; ++i)
    for (int k = 0; k < L; ++k) {
      long P = 2L * i + 2 - L + k;
      if (P < 0) {
        if (Mode == wseZeroPad) continue;
        if (Mode == wseSymmetric) P = -P - 1;
        P = ((P % N) + N) % N;
      }
      if (Inverse)
        T[P] += H[k] * X[i] + G[k] * X[Half + i];
      else {
        T[i] += H[k] * X[P];
        T[Half + i] += G[k] * X[P];
      }
    }
  std::copy(T.begin(), T.end(), X.begin());
}

TEST(Wavelet1D, NewComponent) {
  TWavelet1D W(nullptr);
  EXPECT_EQ(W.WaveletFamily(), wlfDaubechies);
  EXPECT_EQ(W.Order(), 2);
  EXPECT_EQ(W.Size(), 256);
  EXPECT_EQ(W.SignalExtMode(), wseWrap);
  for (int i = 1; i <= 256; ++i) ASSERT_EQ(W.DataValue(i), 0.0);
  EXPECT_EQ(W.LowPass().size(), 4u);
}

TEST(Wavelet1D, HaarFiltersAndStep) {
  TWavelet1D W(nullptr);
  W.SetOrder(1);
  const Real R = std::sqrt(0.5L);
  EXPECT_EQ(W.LowPass()[0], R);
  EXPECT_EQ(W.LowPass()[1], R);
  EXPECT_EQ(W.HighPass()[0], R);
  EXPECT_EQ(W.HighPass()[1], -R);
  W.SetSize(2);
  W.SetDataValue(1, 1);
  W.SetDataValue(2, 3);
  W.TransformStep(2, false);
  EXPECT_NEAR(W.DataValueExt(1), 4 * R, 1e-18L);
  EXPECT_NEAR(W.DataValueExt(2), -2 * R, 1e-18L);
}

TEST(Wavelet1D, HighPassIsTheAlternatingReverse) {
  TWavelet1D W(nullptr);
  for (int N : {2, 7, 30}) {
    W.SetOrder(N);
    const auto H = W.LowPass();
    const auto G = W.HighPass();
    for (int m = 0; m < 2 * N; ++m) EXPECT_EQ(G[m], (m % 2 ? -1 : 1) * H[2 * N - 1 - m]);
  }
}

TEST(Wavelet1D, CoarsestHaarFunction) {
  TWavelet1D W(nullptr);
  W.SetSize(1024);
  W.SetOrder(1);
  W.SetDataValue(2, 1);
  W.InverseTransform(10);
  for (int i = 1; i <= 1024; ++i)
    ASSERT_NEAR(W.DataValueExt(i), i <= 512 ? 1.0L / 32 : -1.0L / 32, 1e-19L) << i;
}

TEST(Wavelet1D, ExtensionModesOnAShortSignal) {
  // Order 2, x = (1, 2, 3, 4): pair 0 reads positions -2, -1, 0, 1, pair 1 reads 0..3.
  // With s = sqrt 3 and h = (1 + s, 3 + s, 3 - s, 1 - s) / (4 sqrt 2):
  //   wrap      a0 = 3h0 + 4h1 + h2 + 2h3 = (5 + s)/sqrt 2,   d0 = -sqrt 2
  //   zero pad  a0 = h2 + 2h3 = (5 - 3s)/(4 sqrt 2),         d0 = h1 - 2h0 = (1 - s)/(4 sqrt 2)
  //   symmetric a0 = 2h0 + h1 + h2 + 2h3 = 5/(2 sqrt 2),     d0 = -s/(2 sqrt 2)
  // and in every mode a1 = (5 - s)/sqrt 2, d1 = 0 (a line has no detail).
  const Real s = std::sqrt(3.0L), r2 = std::sqrt(2.0L);
  struct Case {
    TWLSigExtMode Mode;
    Real A0, D0;
  };
  const Case Cases[] = {
      {wseWrap, (5 + s) / r2, -r2},
      {wseZeroPad, (5 - 3 * s) / (4 * r2), (1 - s) / (4 * r2)},
      {wseSymmetric, 5 / (2 * r2), -s / (2 * r2)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(WLSigExtModeNames[C.Mode]);
    TWavelet1D W(nullptr);
    W.SetSize(4);
    W.SetSignalExtMode(C.Mode);
    Load(W, {1, 2, 3, 4});
    W.SingleStep(false);
    EXPECT_NEAR(W.DataValueExt(1), C.A0, 4e-18L);
    EXPECT_NEAR(W.DataValueExt(2), (5 - s) / r2, 4e-18L);
    EXPECT_NEAR(W.DataValueExt(3), C.D0, 4e-18L);
    EXPECT_NEAR(W.DataValueExt(4), 0, 4e-18L);
  }
}

TEST(Wavelet1D, StepsFollowTheDefinitionForEveryOrderModeAndLength) {
  // Covers the fast paths (long arrays), the border pairs and arrays shorter than the
  // filter, values that need the 80-bit fallback (beyond the double range and tiny ones),
  // and the order of accumulation: the results must agree to 1e-17 of the largest value.
  struct Data {
    int N;
    Real Scale;
  };
  const Data Sets[] = {{2, 1}, {4, 1}, {8, 1}, {64, 1}, {256, 1}, {64, 1e4000L}, {64, 1e-300L}};
  TWavelet1D W(nullptr);
  unsigned Seed = 1;
  for (int Order = 1; Order <= 30; ++Order) {
    W.SetOrder(Order);
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric}) {
      W.SetSignalExtMode(Mode);
      for (const Data& D : Sets) {
        for (bool Inverse : {false, true}) {
          SCOPED_TRACE(testing::Message() << "order " << Order << " mode " << Mode << " n "
                                          << D.N << " scale " << static_cast<double>(D.Scale)
                                          << (Inverse ? " synthesis" : " analysis"));
          W.SetSize(D.N);
          std::vector<Real> Expected = Random(D.N, Seed++, D.Scale);
          Load(W, Expected);
          W.SingleStep(Inverse);
          DefinitionStep(Expected, D.N, W.LowPass(), W.HighPass(), Mode, Inverse);
          ASSERT_LE(RelativeDifference(Values(W), Expected), 1e-17L);
        }
      }
    }
  }
}

TEST(Wavelet1D, SynthesisIsTheTransposeOfAnalysisInEveryMode) {
  // <analysis(x), y> = <x, synthesis(y)>
  TWavelet1D W(nullptr);
  W.SetSize(32);
  for (int Order : {1, 3, 12, 30})
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric}) {
      W.SetOrder(Order);
      W.SetSignalExtMode(Mode);
      const std::vector<Real> X = Random(32, 10), Y = Random(32, 11);
      Load(W, X);
      W.SingleStep(false);
      const std::vector<Real> AX = Values(W);
      Load(W, Y);
      W.SingleStep(true);
      const std::vector<Real> SY = Values(W);
      Real Left = 0, Right = 0;
      for (int i = 0; i < 32; ++i) {
        Left += AX[i] * Y[i];
        Right += X[i] * SY[i];
      }
      EXPECT_NEAR(Left, Right, 1e-16L) << Order << " " << Mode;
    }
}

TEST(Wavelet1D, AnalysisThenSynthesisRestoresTheDataForEveryOrder) {
  TWavelet1D W(nullptr);
  for (int Order = 1; Order <= 30; ++Order) {
    W.SetOrder(Order);
    for (int N : {4, 128}) {
      W.SetSize(N);
      const std::vector<Real> X = Random(N, static_cast<unsigned>(Order * 7 + N));
      Load(W, X);
      W.SingleStep(false);
      W.SingleStep(true);
      EXPECT_LE(RelativeDifference(Values(W), X), 1e-17L) << Order << " one level, n " << N;
      W.Transform(100, false);
      W.InverseTransform(100);
      EXPECT_LE(RelativeDifference(Values(W), X), 5e-17L) << Order << " all levels, n " << N;
    }
  }
}

TEST(Wavelet1D, TransformsEqualTheDefinitionBitForBit) {
  // Long arrays take the fast paths at the long levels and the 80-bit form at the short
  // ones; values below the range of exact double pairs (tiny ones, and one far beyond the
  // double range that the first step spreads) take the 80-bit form mid-transform. Every
  // result must be the definition's, to the last bit.
  struct Data {
    Real Scale;
    Real Odd;  // one value of another magnitude at position 3, or 0
  };
  const Data Sets[] = {{1, 0}, {1e-250L, 0}, {1, 1e-4000L}, {1, 1e4000L}};
  TWavelet1D W(nullptr);
  W.SetSize(512);
  unsigned Seed = 100;
  for (int Order = 1; Order <= 30; ++Order) {
    W.SetOrder(Order);
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric}) {
      W.SetSignalExtMode(Mode);
      for (const Data& D : Sets)
        for (bool Inverse : {false, true}) {
          std::vector<Real> Expected = Random(512, Seed++, D.Scale);
          if (D.Odd != 0) Expected[2] = D.Odd;
          Load(W, Expected);
          W.Transform(9, Inverse);
          for (int Len = Inverse ? 2 : 512; Len >= 2 && Len <= 512; Len = Inverse ? Len * 2 : Len / 2)
            DefinitionStep(Expected, Len, W.LowPass(), W.HighPass(), Mode, Inverse);
          const std::vector<Real> Got = Values(W);
          for (std::size_t i = 0; i < Got.size(); ++i)
            ASSERT_EQ(std::memcmp(&Got[i], &Expected[i], 10), 0)
                << "order " << Order << " mode " << Mode << " scale " << static_cast<double>(D.Scale)
                << (Inverse ? " synthesis" : " analysis") << " at " << i << ": " << static_cast<double>(Got[i])
                << " vs " << static_cast<double>(Expected[i]);
        }
    }
  }
}

TEST(Wavelet1D, SynthesisStepsEqualTheDefinitionBitForBitAtEveryLength) {
  // Step lengths from the shortest that takes the fast loops (4 * Order) up, so that the
  // inner outputs come in every number up to 7 next to the border ones (the loops take
  // them by two or by four); values that are
  // doubles in neither half, the first, the second or both (each has its own loop), and a
  // single 1 among zeros of both signs, where only the sign of exact zeros could differ.
  enum { Wide, FirstDoubles, SecondDoubles, BothDoubles, Impulse };
  constexpr int Size = 256;
  TWavelet1D W(nullptr);
  W.SetSize(Size);
  unsigned Seed = 900;
  for (int Order : {2, 3, 4, 5, 8, 13, 30}) {
    W.SetOrder(Order);
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric}) {
      W.SetSignalExtMode(Mode);
      for (int Extra : {0, 2, 4, 6, 8, 10, 12, 14})
        for (int Kind : {Wide, FirstDoubles, SecondDoubles, BothDoubles, Impulse}) {
          const int N = 4 * Order + Extra;
          std::vector<Real> X = Random(Size, Seed++);
          for (int i = 0; i < N; ++i) {
            const bool Double = i < N / 2 ? Kind == FirstDoubles || Kind == BothDoubles
                                          : Kind == SecondDoubles || Kind == BothDoubles;
            if (Double) X[i] = static_cast<double>(X[i]);
            if (Kind == Impulse) X[i] = i == Order ? 1.0L : i % 3 ? -0.0L : 0.0L;
          }
          Load(W, X);
          W.TransformStep(N, true);
          DefinitionStep(X, N, W.LowPass(), W.HighPass(), Mode, true);
          const std::vector<Real> Got = Values(W);
          for (std::size_t i = 0; i < Got.size(); ++i)
            ASSERT_EQ(std::memcmp(&Got[i], &X[i], 10), 0)
                << "order " << Order << " mode " << Mode << " n " << N << " kind " << Kind << " at " << i << ": "
                << static_cast<double>(Got[i]) << " vs " << static_cast<double>(X[i]);
        }
    }
  }
}

TEST(Wavelet1D, StepsOnDoublesEqualTheDefinitionBitForBit) {
  // Values that are doubles take loops of their own, chosen per block of output pairs (64 of
  // them here) by what the block reads. One extended value among doubles must be read as
  // extended by every block that reads it: in the analysis the leftmost value the second
  // block reads (and the one just left of it) and the last value of the first block; in
  // the synthesis the last pair of each half that the first block reads, the first pair of
  // the second block, and the first pair of each half, which the last block reads through
  // the wrap.
  constexpr int N = 512, Half = N / 2;
  TWavelet1D W(nullptr);
  W.SetSize(N);
  unsigned Seed = 5000;
  for (int Order : {1, 2, 5, 30}) {
    W.SetOrder(Order);
    const int L = 2 * Order;
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric}) {
      W.SetSignalExtMode(Mode);
      for (bool Inverse : {false, true}) {
        const std::vector<int> Positions = Inverse ? std::vector<int>{-1, 62 + Order, Half + 62 + Order, 64, 0, Half}
                                                   : std::vector<int>{-1, 130 - L, 129 - L, 127};
        for (int Extended : Positions) {
          std::vector<Real> X = Random(N, Seed++);
          for (int i = 0; i < N; ++i)
            if (i != Extended) X[i] = static_cast<double>(X[i]);
          Load(W, X);
          W.TransformStep(N, Inverse);
          DefinitionStep(X, N, W.LowPass(), W.HighPass(), Mode, Inverse);
          const std::vector<Real> Got = Values(W);
          for (std::size_t i = 0; i < Got.size(); ++i)
            ASSERT_EQ(std::memcmp(&Got[i], &X[i], 10), 0)
                << "order " << Order << " mode " << Mode << (Inverse ? " synthesis" : " analysis")
                << " extended value at " << Extended << " at " << i;
        }
      }
    }
  }
}

TEST(Wavelet1D, ThreadedStepsEqualSingleThreadedOnesBitForBit) {
  // Step lengths just below, at and above the shortest that is split over threads, an odd
  // one, and twice an odd number (the last block is short and odd, the wrap is not a power
  // of two);
  // values that are extended or doubles per half, and one tiny value that sends the whole
  // step to the 80-bit form after the blocks have run; whole transforms over all levels.
  enum { Extended, FirstDoubles, Tiny };
  for (int Order : {1, 2, 3, 7, 30}) {
    // The shortest split step: output pairs times taps reach WaveletThreadingMinWork.
    const long Pairs = (WaveletThreadingMinWork + 2 * Order - 1) / (2 * Order);
    const int Split = static_cast<int>(2 * Pairs);
    const int Lengths[] = {Split - 2, Split, Split + 1, Split + 2, 6 * Split + 2};
    int Size = 1;
    while (Size < Lengths[4]) Size *= 2;
    TWavelet1D Single(nullptr);
    Single.SetThreads(1);
    std::vector<std::unique_ptr<TWavelet1D>> Threaded;
    for (unsigned Threads : {0u, 3u}) {
      Threaded.push_back(std::make_unique<TWavelet1D>(nullptr));
      Threaded.back()->SetThreads(Threads);
    }
    unsigned Seed = 3000;
    for (TWLSigExtMode Mode : {wseWrap, wseZeroPad, wseSymmetric})
      for (int Kind : {Extended, FirstDoubles, Tiny})
        for (bool Inverse : {false, true})
          for (int N : {Lengths[0], Lengths[1], Lengths[2], Lengths[3], Lengths[4], Size}) {
            std::vector<Real> X = Random(Size, Seed++);
            if (Kind == FirstDoubles)
              for (int i = 0; i < N / 2; ++i) X[i] = static_cast<double>(X[i]);
            if (Kind == Tiny) X[N - 3] = 1e-300L;
            const auto Run = [&](TWavelet1D& W) {
              W.SetSize(Size);
              W.SetOrder(Order);
              W.SetSignalExtMode(Mode);
              Load(W, X);
              if (N == Size)
                W.Transform(30, Inverse);
              else
                W.TransformStep(N, Inverse);
              return Values(W);
            };
            const std::vector<Real> Expected = Run(Single);
            for (const auto& W : Threaded) {
              const std::vector<Real> Got = Run(*W);
              for (std::size_t i = 0; i < Got.size(); ++i)
                ASSERT_EQ(std::memcmp(&Got[i], &Expected[i], 10), 0)
                    << "order " << Order << " mode " << Mode << " kind " << Kind << " n " << N
                    << (Inverse ? " synthesis" : " analysis") << " threads " << W->Threads() << " at " << i;
            }
          }
  }
}

TEST(Wavelet1D, PartialTransformsEqualTheDefinitionBitForBit) {
  // A transform over several levels hands the outputs of one step on to the next without
  // copying them back; its steps must still be the definition's, also when it stops short
  // of the last level, and when values leave the range of exact pairs only after the first
  // steps (large positive values whose approximations grow past it), so that the rest of
  // the transform goes on in 80-bit form.
  struct Case {
    int Order, Size, Levels;
    Real Scale;
  };
  const Case Cases[] = {
      {1, 256, 8, 1},         {1, 256, 3, 1},         {2, 256, 8, 1},         {2, 256, 2, 1},
      {3, 512, 5, 1},         {5, 512, 4, 1},         {30, 512, 9, 1},        {1, 256, 8, 0x1p1000L},
      {2, 256, 8, 0x1p1000L}, {4, 512, 9, 0x1p999L},  {1, 256, 4, 0x1p1000L}, {3, 512, 3, 0x1p1000L},
      {8, 512, 9, 0x1p1000L}, {30, 512, 9, 0x1p999L}, {30, 512, 4, 1},        {12, 512, 6, 1},
  };
  unsigned Seed = 7000;
  for (const Case& C : Cases)
    for (bool Inverse : {false, true}) {
      TWavelet1D W(nullptr);
      W.SetSize(C.Size);
      W.SetOrder(C.Order);
      std::vector<Real> Expected = Random(C.Size, Seed++);
      for (Real& X : Expected) X = std::fabs(X) * C.Scale;
      Load(W, Expected);
      W.Transform(C.Levels, Inverse);
      for (int Step = 0; Step < C.Levels; ++Step)
        DefinitionStep(Expected, Inverse ? 2 << Step : C.Size >> Step, W.LowPass(), W.HighPass(), wseWrap, Inverse);
      const std::vector<Real> Got = Values(W);
      for (std::size_t i = 0; i < Got.size(); ++i)
        ASSERT_EQ(std::memcmp(&Got[i], &Expected[i], 10), 0)
            << "order " << C.Order << " size " << C.Size << " levels " << C.Levels << " scale 2^"
            << std::ilogb(C.Scale) << (Inverse ? " synthesis" : " analysis") << " at " << i;
    }
}

TEST(Wavelet1D, HaarStepsOnSignedZerosEqualTheDefinitionBitForBit) {
  // The Haar loops start their sums from the first product instead of from +0, and multiply
  // doubles straight from memory: zeros of both signs among doubles and among extended
  // values must still come out as the definition's zeros.
  constexpr int N = 256;
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(1);
  unsigned Seed = 8000;
  for (bool Doubles : {true, false})
    for (bool Inverse : {false, true}) {
      std::vector<Real> X = Random(N, Seed++);
      for (int i = 0; i < N; ++i) {
        if (Doubles) X[i] = static_cast<double>(X[i]);
        if (i % 4 != 3) X[i] = i % 2 ? -0.0L : 0.0L;  // pairs of zeros, and zeros beside values
      }
      Load(W, X);
      W.TransformStep(N, Inverse);
      DefinitionStep(X, N, W.LowPass(), W.HighPass(), wseWrap, Inverse);
      const std::vector<Real> Got = Values(W);
      for (std::size_t i = 0; i < Got.size(); ++i)
        ASSERT_EQ(std::memcmp(&Got[i], &X[i], 10), 0)
            << (Doubles ? "doubles" : "extended") << (Inverse ? " synthesis" : " analysis") << " at " << i;
    }
}

TEST(Wavelet1D, TransformsInEveryRoundingModeEqualTheDefinitionBitForBit) {
  // The caller's rounding mode holds for every operation of the definition. Rounding up or
  // down, a Haar detail's (-c)·x differs from -(c·x) in the last bit, and rounding down an
  // exact +0 output must not read back as -0 (zeros of random signs beside single ones make
  // such outputs).
  struct Case {
    int Order, Levels;
    bool Inverse, Impulses;
  };
  const Case Cases[] = {
      {1, 1, false, false}, {1, 1, true, false}, {1, 8, false, false}, {1, 8, true, false},
      {2, 1, true, true},   {2, 8, false, true}, {9, 8, true, true},   {9, 8, false, false},
  };
  const int Modes[] = {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
  constexpr int Size = 256;
  unsigned Seed = 9000;
  for (int Mode : Modes)
    for (const Case& C : Cases) {
      TWavelet1D W(nullptr);
      W.SetSize(Size);
      W.SetOrder(C.Order);
      std::vector<Real> Expected = Random(Size, Seed++);
      if (C.Impulses)
        for (int i = 0; i < Size; ++i) Expected[i] = i % 37 == 5 ? 1.0L : std::copysign(0.0L, Expected[i]);
      Load(W, Expected);
      const int Saved = std::fegetround();
      std::fesetround(Mode);
      W.Transform(C.Levels, C.Inverse);
      for (int Step = 0; Step < C.Levels; ++Step)
        DefinitionStep(Expected, C.Inverse ? 2 << Step : Size >> Step, W.LowPass(), W.HighPass(), wseWrap,
                       C.Inverse);
      const std::vector<Real> Got = Values(W);
      std::fesetround(Saved);
      for (std::size_t i = 0; i < Got.size(); ++i)
        ASSERT_EQ(std::memcmp(&Got[i], &Expected[i], 10), 0)
            << "rounding " << Mode << " order " << C.Order << " levels " << C.Levels
            << (C.Inverse ? " synthesis" : " analysis") << " at " << i << ": " << static_cast<double>(Got[i])
            << " vs " << static_cast<double>(Expected[i]);
    }
}

TEST(Wavelet1D, TransformLevels) {
  // Levels <= 0 counts as one step; analysis walks Size, Size/2, ..., synthesis 2, 4, ....
  TWavelet1D A(nullptr), B(nullptr);
  A.SetSize(16);
  B.SetSize(16);
  const std::vector<Real> X = Random(16, 5);
  Load(A, X);
  Load(B, X);
  A.Transform(0, false);
  B.SingleStep(false);
  EXPECT_EQ(Values(A), Values(B));
  A.Transform(2, false);
  B.SingleStep(false);
  B.TransformStep(8, false);
  EXPECT_EQ(Values(A), Values(B));
  A.InverseTransform(-3);
  B.TransformStep(2, true);
  EXPECT_EQ(Values(A), Values(B));
}

TEST(Wavelet1D, StepLengthsOutsideTheArray) {
  TWavelet1D W(nullptr);
  W.SetSize(8);
  const std::vector<Real> X = Random(8, 9);
  Load(W, X);
  W.TransformStep(16, false);  // beyond the array: nothing
  W.TransformStep(1, false);
  W.TransformStep(-4, true);
  EXPECT_EQ(Values(W), X);
  W.TransformStep(7, false);  // odd: the seventh value stays
  EXPECT_EQ(W.DataValueExt(7), X[6]);
  EXPECT_EQ(W.DataValueExt(8), X[7]);
  EXPECT_NE(W.DataValueExt(1), X[0]);
}

TEST(Wavelet1D, SizeOne) {
  TWavelet1D W(nullptr);
  W.SetSize(1);
  W.SetDataValue(1, 5);
  W.Transform(3, false);
  W.InverseTransform(3);
  W.SingleStep(false);
  EXPECT_EQ(W.DataValue(1), 5.0);
}

TEST(Wavelet1D, DataAccessAndClear) {
  TWavelet1D W(nullptr);
  W.SetSize(4);
  for (int I : {0, 5, -1}) {
    W.SetDataValue(I, 3);
    EXPECT_EQ(W.DataValue(I), 0.0);
  }
  W.SetDataValue(4, 2.5);
  EXPECT_EQ(W.DataValue(4), 2.5);
  W.Clear();
  EXPECT_EQ(W.DataValue(4), 0.0);
  W.SetDataValue(2, 1);
  W.SetSize(4);  // same length: still zeroed
  EXPECT_EQ(W.DataValue(2), 0.0);
}

TEST(Wavelet1D, InvalidSizeAndOrderRaiseAndKeepTheState) {
  TWavelet1D W(nullptr);
  W.SetName("WL");
  W.SetSize(8);
  W.SetDataValue(3, 7);
  for (int Size : {1000, 0, -8, -8388608, 1 << 24, (1 << 24) + 1, 3}) {
    try {
      W.SetSize(Size);
      ADD_FAILURE() << Size;
    } catch (const EZYLWaveletError& E) {
      EXPECT_STREQ(E.what(), "Component \"WL\": data length must be power of 2") << Size;
    }
  }
  EXPECT_EQ(W.Size(), 8);
  EXPECT_EQ(W.DataValue(3), 7.0);
  W.SetOrder(5);
  for (int Order : {31, 0, -1}) {
    try {
      W.SetOrder(Order);
      ADD_FAILURE() << Order;
    } catch (const EZYLWaveletError& E) {
      EXPECT_STREQ(E.what(), "Component \"WL\": invalid order of Daubechies wavelet family");
    }
  }
  EXPECT_EQ(W.Order(), 5);
  EXPECT_EQ(W.LowPass().size(), 10u);
}

TEST(Wavelet1D, IsAComponent) {
  TComponent Owner(nullptr);
  auto* W = new TWavelet1D(&Owner);
  W->SetName("Wave");
  EXPECT_EQ(Owner.FindComponent("Wave"), W);
}

}  // namespace
}  // namespace zyl
