#include "platform/graphics/SmoothScale.h"

#include "platform/core/TargetClones.h"
#include "platform/graphics/RowWorkers.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>
#include <vector>

// The inner loops of whole-number ratios get an AVX2 clone chosen at load time. Those of
// the other ratios are written for AVX2 by hand, with portable loops beside them.

namespace zyl::detail {

namespace {

using Wide = __int128;

// Area-averaging weights of one axis: destination pixel j of D covers the source interval
// [j·S/D, (j+1)·S/D); each source pixel it overlaps weighs in by the overlap, in 1/4096
// units that add up to exactly 4096 per destination pixel.
struct AxisTaps {
  std::vector<std::int32_t> First, Count;  // per destination pixel: first source index, tap count
  std::vector<std::int32_t> Start;         // per destination pixel: index of its first weight
  std::vector<std::uint16_t> Weight;
  std::int32_t Min = 0, Max = 0;           // source range touched (inclusive)

  AxisTaps(std::int64_t S, std::int64_t D, std::int64_t J0, std::int64_t J1) {
    Min = static_cast<std::int32_t>(S);
    for (std::int64_t J = J0; J < J1; ++J) {
      const Wide A = Wide{J} * S, B = Wide{J + 1} * S;
      const auto K0 = static_cast<std::int64_t>(A / D), K1 = static_cast<std::int64_t>((B + D - 1) / D);
      First.push_back(static_cast<std::int32_t>(K0));
      Start.push_back(static_cast<std::int32_t>(Weight.size()));
      Wide Cum = 0;
      std::int64_t Prev = 0;
      for (std::int64_t K = K0; K < K1; ++K) {
        Cum += std::min(B, Wide{K + 1} * D) - std::max(A, Wide{K} * D);
        const auto Upto = static_cast<std::int64_t>(Cum * 4096 / S);
        Weight.push_back(static_cast<std::uint16_t>(Upto - Prev));
        Prev = Upto;
      }
      Count.push_back(static_cast<std::int32_t>(K1 - K0));
      Min = std::min(Min, static_cast<std::int32_t>(K0));
      Max = std::max(Max, static_cast<std::int32_t>(K1 - 1));
    }
  }
};

// Column sums of a box's rows, kept as red|blue (16-bit fields) and green (bits 8 and up),
// so that every step is a plain vertical add. Starts the sums from the N pixels at S.
ZYL_AVX2_CLONES void StartColumns(const std::uint32_t* __restrict S, std::size_t N, std::uint32_t* __restrict RB,
                                  std::uint32_t* __restrict G) {
  for (std::size_t K = 0; K < N; ++K) {
    RB[K] = S[K] & 0xFF00FF;
    G[K] = S[K] & 0xFF00;
  }
}

// Adds the N pixels at S to the column sums.
ZYL_AVX2_CLONES void AddColumns(const std::uint32_t* __restrict S, std::size_t N, std::uint32_t* __restrict RB,
                                std::uint32_t* __restrict G) {
  for (std::size_t K = 0; K < N; ++K) {
    RB[K] += S[K] & 0xFF00FF;
    G[K] += S[K] & 0xFF00;
  }
}

// Turns the column sums of N boxes FX columns wide into pixels: each channel divided by the
// box size 1 << Shift, rounded. FX is a template argument so that the loop vectorises.
template <int FX>
ZYL_AVX2_CLONES void FinishPowerOfTwoBoxes(const std::uint32_t* __restrict RB, const std::uint32_t* __restrict G,
                                           std::size_t N, unsigned Shift, std::uint32_t* __restrict Out) {
  const std::uint32_t Half = (1u << Shift) >> 1;
  for (std::size_t J = 0; J < N; ++J) {
    std::uint32_t SumRB = 0, SumG = 0;
    for (int K = 0; K < FX; ++K) {
      SumRB += RB[J * FX + K];
      SumG += G[J * FX + K];
    }
    const std::uint32_t B = ((SumRB & 0xFFFF) + Half) >> Shift, R = ((SumRB >> 16) + Half) >> Shift;
    const std::uint32_t Gr = ((SumG >> 8) + Half) >> Shift;
    Out[J] = R << 16 | Gr << 8 | B;
  }
}

// The same for any box of Count pixels, FX columns wide: the division is a multiplication
// by the rounded-up reciprocal, exact for sums this small. FX > 0 is fixed at compile time
// so that the loop vectorises; 0 takes the width from Width.
template <int FX>
ZYL_AVX2_CLONES void FinishBoxes(const std::uint32_t* __restrict RB, const std::uint32_t* __restrict G,
                                 std::size_t N, std::size_t Width, std::uint64_t Count,
                                 std::uint32_t* __restrict Out) {
  const std::size_t W = FX > 0 ? static_cast<std::size_t>(FX) : Width;
  const std::uint64_t Reciprocal = ((std::uint64_t{1} << 32) + Count - 1) / Count;
  const std::uint32_t Half = static_cast<std::uint32_t>(Count / 2);
  for (std::size_t J = 0; J < N; ++J) {
    std::uint32_t SumRB = 0, SumG = 0;
    for (std::size_t K = 0; K < W; ++K) {
      SumRB += RB[J * W + K];
      SumG += G[J * W + K];
    }
    const std::uint64_t B = ((SumRB & 0xFFFF) + Half) * Reciprocal >> 32;
    const std::uint64_t R = ((SumRB >> 16) + Half) * Reciprocal >> 32;
    const std::uint64_t Gr = ((SumG >> 8) + Half) * Reciprocal >> 32;
    Out[J] = static_cast<std::uint32_t>(R << 16 | Gr << 8 | B);
  }
}

// The weighted rows and columns of the general ratios keep four 32-bit lanes per source
// column: blue, green, red and one unused (it collects whatever the pixel's top byte holds).

// Weighs the N pixels at S by Weight into Acc: Acc = product (Start) or Acc += product.
template <bool Start>
void WeighRow(const std::uint32_t* S, std::size_t N, std::uint32_t Weight, std::uint32_t* Acc) {
  for (std::size_t K = 0; K < N; ++K)
    for (std::size_t C = 0; C < 3; ++C) {
      const std::uint32_t V = ((S[K] >> (8 * C)) & 0xFF) * Weight;
      Acc[4 * K + C] = Start ? V : Acc[4 * K + C] + V;
    }
}

// The same with AVX2, two pixels per step; the channel bytes widen to 16-bit pairs (value,
// 0) so that one multiply-add instruction weighs them.
template <bool Start>
[[gnu::target("avx2")]] void WeighRowAvx2(const std::uint32_t* S, std::size_t N, std::uint32_t Weight,
                                          std::uint32_t* Acc) {
  const __m256i W = _mm256_set1_epi32(static_cast<int>(Weight));
  std::size_t K = 0;
  for (; K + 2 <= N; K += 2) {
    const __m256i Lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(S + K)));
    __m256i V = _mm256_madd_epi16(Lanes, W);
    auto* A = reinterpret_cast<__m256i*>(Acc + 4 * K);
    if (!Start) V = _mm256_add_epi32(V, _mm256_loadu_si256(A));
    _mm256_storeu_si256(A, V);
  }
  if (K < N) WeighRow<Start>(S + K, N - K, Weight, Acc + 4 * K);
}

// Weighs Count rows (Count >= 1) into Acc with AVX2, four pixels at a time through all rows
// before the sums are stored. Rows go in pairs: their channel bytes interleave to 16-bit
// pairs (a, b) that one multiply-add instruction turns into a·WA + b·WB; an odd last row is
// paired with itself at weight 0.
[[gnu::target("avx2")]] void WeighRowsAvx2(const std::uint32_t* const* Rows, const std::uint16_t* Weights,
                                           std::int32_t Count, std::size_t N, std::uint32_t* Acc) {
  constexpr std::int32_t MaxPairs = 8;
  __m256i W[MaxPairs];
  const std::int32_t Pairs = (Count + 1) / 2;
  for (std::int32_t P = 0; P < Pairs; ++P) {
    const std::uint32_t WB = 2 * P + 1 < Count ? Weights[2 * P + 1] : 0;
    W[P] = _mm256_set1_epi32(static_cast<int>(Weights[2 * P] | WB << 16));
  }
  const auto Second = [&](std::int32_t P) { return Rows[2 * P + 1 < Count ? 2 * P + 1 : 2 * P]; };
  std::size_t K = 0;
  for (; K + 4 <= N; K += 4) {
    __m256i Lo = _mm256_setzero_si256(), Hi = _mm256_setzero_si256();
    for (std::int32_t P = 0; P < Pairs; ++P) {
      const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Rows[2 * P] + K));
      const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Second(P) + K));
      Lo = _mm256_add_epi32(Lo, _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(A, B)), W[P]));
      Hi = _mm256_add_epi32(Hi, _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpackhi_epi8(A, B)), W[P]));
    }
    auto* Out = reinterpret_cast<__m256i*>(Acc + 4 * K);
    _mm256_storeu_si256(Out, Lo);
    _mm256_storeu_si256(Out + 1, Hi);
  }
  if (K < N) {
    WeighRowAvx2<true>(Rows[0] + K, N - K, Weights[0], Acc + 4 * K);
    for (std::int32_t T = 1; T < Count; ++T) WeighRowAvx2<false>(Rows[T] + K, N - K, Weights[T], Acc + 4 * K);
  }
}

// Combines the weighted columns into the pixels of one result row: per channel the sum of
// column × weight, rounded from 1/2^24 units.
void CombineColumns(const AxisTaps& H, const std::uint32_t* Acc, std::int32_t KMin, std::uint32_t* Row) {
  for (std::size_t J = 0; J < H.First.size(); ++J) {
    const std::uint32_t* A = Acc + 4 * static_cast<std::size_t>(H.First[J] - KMin);
    const std::uint16_t* W = H.Weight.data() + H.Start[J];
    std::uint32_t Sum[3] = {0, 0, 0};
    for (std::int32_t T = 0; T < H.Count[J]; ++T)
      for (std::size_t C = 0; C < 3; ++C) Sum[C] += A[4 * T + C] * W[T];
    Row[J] = ((Sum[2] + (1u << 23)) >> 24) << 16 | ((Sum[1] + (1u << 23)) >> 24) << 8 | ((Sum[0] + (1u << 23)) >> 24);
  }
}

// The horizontal weights laid out for CombineColumnsAvx2: every result pixel gets Taps
// taps (the most any has; the missing ones weigh 0), and the pixels go in pairs, with the
// weights of both pixels side by side per tap. An odd last pixel is paired with a phantom
// that weighs nothing.
struct PairedTaps {
  std::int32_t Taps = 0;
  std::vector<std::int32_t> Offset;  // per result pixel (and phantom): first column, from the touched range's start
  std::vector<std::uint32_t> Weight; // per pair, per tap: weight of the first and the second pixel

  explicit PairedTaps(const AxisTaps& H) {
    const std::size_t N = H.First.size(), Pairs = (N + 1) / 2;
    for (std::size_t J = 0; J < N; ++J) Taps = std::max(Taps, H.Count[J]);
    Offset.assign(2 * Pairs, 0);
    Weight.assign(Pairs * static_cast<std::size_t>(Taps) * 2, 0);
    for (std::size_t J = 0; J < N; ++J) {
      Offset[J] = H.First[J] - H.Min;
      for (std::int32_t T = 0; T < H.Count[J]; ++T)
        Weight[((J / 2) * static_cast<std::size_t>(Taps) + static_cast<std::size_t>(T)) * 2 + J % 2] =
            H.Weight[static_cast<std::size_t>(H.Start[J] + T)];
    }
  }
};

// CombineColumns with AVX2: two result pixels per step, one tap at a time; Acc must reach
// Taps columns beyond the touched range (zeros, weighed by 0). Row gets an even count.
template <int FixedTaps>
[[gnu::target("avx2")]] void CombineColumnsAvx2(const PairedTaps& P, const std::uint32_t* Acc, std::uint32_t* Row) {
  const std::int32_t Taps = FixedTaps > 0 ? FixedTaps : P.Taps;
  const std::size_t Pairs = P.Offset.size() / 2;
  const __m256i Spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
  const __m256i Round = _mm256_set1_epi32(1 << 23);
  const std::uint32_t* W = P.Weight.data();
  for (std::size_t Pair = 0; Pair < Pairs; ++Pair) {
    const std::uint32_t* A0 = Acc + 4 * static_cast<std::size_t>(P.Offset[2 * Pair]);
    const std::uint32_t* A1 = Acc + 4 * static_cast<std::size_t>(P.Offset[2 * Pair + 1]);
    __m256i Sum = _mm256_setzero_si256();
    for (std::int32_t T = 0; T < Taps; ++T, W += 2) {
      const __m256i V = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(A0 + 4 * T))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(A1 + 4 * T)), 1);
      const __m256i Wt = _mm256_permutevar8x32_epi32(
          _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(W))), Spread);
      Sum = _mm256_add_epi32(Sum, _mm256_mullo_epi32(V, Wt));
    }
    Sum = _mm256_srli_epi32(_mm256_add_epi32(Sum, Round), 24);
    const __m128i Words = _mm_packus_epi32(_mm256_castsi256_si128(Sum), _mm256_extracti128_si256(Sum, 1));
    const __m128i Bytes = _mm_and_si128(_mm_packus_epi16(Words, Words), _mm_set1_epi32(0xFFFFFF));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Row + 2 * Pair), Bytes);
  }
}

const bool HasAvx2 = __builtin_cpu_supports("avx2");

// The plan of one scaling, shared read-only by the threads; each computes its own rows
// with its own buffers.
class Scaler {
public:
  explicit Scaler(const SmoothScaleArea& A)
      : FA(A), FX(A.SW / A.DW), FY(A.SH / A.DH),
        FBoxes(A.SW % A.DW == 0 && A.SH % A.DH == 0 && FX * FY <= 257),
        FH(FBoxes ? AxisTaps(0, 1, 0, 0) : AxisTaps(A.SW, A.DW, A.J0, A.J1)),
        FV(FBoxes ? AxisTaps(0, 1, 0, 0) : AxisTaps(A.SH, A.DH, A.I0, A.I1)), FPaired(FH) {}

  void Rows(std::int64_t From, std::int64_t To, const SmoothRowSink& Sink) const {
    if (FBoxes)
      BoxRows(From, To, Sink);
    else
      WeightedRows(From, To, Sink);
  }

private:
  const std::uint32_t* SourceRow(std::int64_t Y) const { return FA.Source->ScanLine(static_cast<int>(FA.ST + Y)) + FA.SL; }

  void BoxRows(std::int64_t From, std::int64_t To, const SmoothRowSink& Sink) const {
    const std::size_t Width = static_cast<std::size_t>(FA.J1 - FA.J0);
    const std::size_t BoxW = static_cast<std::size_t>(FX);
    // Blocks of columns small enough for the column sums to stay in the first-level cache.
    const std::size_t BlockPixels = 256;
    std::vector<std::uint32_t> RB(BlockPixels * BoxW), G(BlockPixels * BoxW), Row(Width);
    const std::uint64_t Count = static_cast<std::uint64_t>(FX * FY);
    const bool PowerOfTwo = (Count & (Count - 1)) == 0;
    const auto Shift = static_cast<unsigned>(std::countr_zero(Count));
    for (std::int64_t I = From; I < To; ++I) {
      for (std::size_t J = 0; J < Width; J += BlockPixels) {
        const std::size_t Pixels = std::min(BlockPixels, Width - J);
        const std::size_t Columns = Pixels * BoxW;
        const std::int64_t Left = (FA.J0 + static_cast<std::int64_t>(J)) * FX;
        StartColumns(SourceRow(I * FY) + Left, Columns, RB.data(), G.data());
        for (std::int64_t T = 1; T < FY; ++T) AddColumns(SourceRow(I * FY + T) + Left, Columns, RB.data(), G.data());
        std::uint32_t* Out = Row.data() + J;
        if (PowerOfTwo && FX == 1)
          FinishPowerOfTwoBoxes<1>(RB.data(), G.data(), Pixels, Shift, Out);
        else if (PowerOfTwo && FX == 2)
          FinishPowerOfTwoBoxes<2>(RB.data(), G.data(), Pixels, Shift, Out);
        else if (PowerOfTwo && FX == 4)
          FinishPowerOfTwoBoxes<4>(RB.data(), G.data(), Pixels, Shift, Out);
        else if (FX == 1)
          FinishBoxes<1>(RB.data(), G.data(), Pixels, BoxW, Count, Out);
        else if (FX == 2)
          FinishBoxes<2>(RB.data(), G.data(), Pixels, BoxW, Count, Out);
        else if (FX == 3)
          FinishBoxes<3>(RB.data(), G.data(), Pixels, BoxW, Count, Out);
        else if (FX == 4)
          FinishBoxes<4>(RB.data(), G.data(), Pixels, BoxW, Count, Out);
        else
          FinishBoxes<0>(RB.data(), G.data(), Pixels, BoxW, Count, Out);
      }
      Sink(I, Row.data());
    }
  }

  void WeightedRows(std::int64_t From, std::int64_t To, const SmoothRowSink& Sink) const {
    const std::size_t Span = static_cast<std::size_t>(FH.Max - FH.Min + 1);
    // Room for the paired taps' reach beyond the touched range, and for a phantom pixel.
    std::vector<std::uint32_t> Acc(4 * (Span + static_cast<std::size_t>(FPaired.Taps)));
    std::vector<std::uint32_t> Row(FPaired.Offset.size());
    const auto Start = HasAvx2 ? WeighRowAvx2<true> : WeighRow<true>;
    const auto Add = HasAvx2 ? WeighRowAvx2<false> : WeighRow<false>;
    const auto Combine = !HasAvx2 ? nullptr
                         : FPaired.Taps == 2 ? CombineColumnsAvx2<2>
                         : FPaired.Taps == 3 ? CombineColumnsAvx2<3>
                         : FPaired.Taps == 4 ? CombineColumnsAvx2<4>
                         : FPaired.Taps == 5 ? CombineColumnsAvx2<5>
                                             : CombineColumnsAvx2<0>;
    for (std::int64_t I = From; I < To; ++I) {
      const std::size_t VI = static_cast<std::size_t>(I - FA.I0);
      const std::int32_t First = FV.First[VI];
      const std::uint16_t* W = FV.Weight.data() + FV.Start[VI];
      const std::int32_t Rows = FV.Count[VI];
      if (HasAvx2 && Rows <= 16) {
        const std::uint32_t* RowStarts[16];
        for (std::int32_t T = 0; T < Rows; ++T) RowStarts[T] = SourceRow(First + T) + FH.Min;
        WeighRowsAvx2(RowStarts, W, Rows, Span, Acc.data());
      } else {
        Start(SourceRow(First) + FH.Min, Span, W[0], Acc.data());
        for (std::int32_t T = 1; T < Rows; ++T) Add(SourceRow(First + T) + FH.Min, Span, W[T], Acc.data());
      }
      if (Combine)
        Combine(FPaired, Acc.data(), Row.data());
      else
        CombineColumns(FH, Acc.data(), FH.Min, Row.data());
      Sink(I, Row.data());
    }
  }

  const SmoothScaleArea& FA;
  const std::int64_t FX, FY;
  const bool FBoxes;
  const AxisTaps FH, FV;
  const PairedTaps FPaired;
};

unsigned ChooseThreads(const SmoothScaleArea& A) {
  // Source pixels read: the wanted share of the source rectangle.
  const double Work = static_cast<double>(A.SW) * static_cast<double>(A.J1 - A.J0) / static_cast<double>(A.DW) *
                      static_cast<double>(A.SH) * static_cast<double>(A.I1 - A.I0) / static_cast<double>(A.DH);
  if (Work < SmoothScaleThreadingMin) return 1;
  const unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<double>({static_cast<double>(Cores), 8.0, Work / SmoothScaleThreadingMin}));
}

}  // namespace

void SmoothScale(const SmoothScaleArea& Area, const SmoothRowSink& Sink, unsigned Threads) {
  const std::int64_t Rows = Area.I1 - Area.I0;
  if (Rows <= 0 || Area.J1 <= Area.J0) return;
  const Scaler Plan(Area);
  if (Threads == 0) Threads = ChooseThreads(Area);
  Threads = static_cast<unsigned>(std::min<std::int64_t>(Threads, Rows));
  if (Threads <= 1) {
    Plan.Rows(Area.I0, Area.I1, Sink);
    return;
  }
  // A few row blocks per thread, taken in turn, so that a thread held up by other work on
  // the machine does not hold up the rest.
  const std::int64_t Blocks = std::min<std::int64_t>(Rows, 4 * std::int64_t{Threads});
  RunTasks(static_cast<unsigned>(Blocks), Threads - 1, [&](unsigned B) {
    Plan.Rows(Area.I0 + Rows * B / Blocks, Area.I0 + Rows * (B + 1) / Blocks, Sink);
  });
}

}  // namespace zyl::detail
