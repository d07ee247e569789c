// The analysis and synthesis steps.
//
// Every output is accumulated in the order of the definition (pairs i increasing, taps k
// increasing inside) in 80-bit registers, so the results equal those of the plain
// definition bit for bit. The speed comes from keeping the values as exact pairs of
// doubles between steps (64-bit loads and stores instead of slow 80-bit ones), from
// accumulating in registers instead of in an 80-bit array in memory, and from sharing loads:
// in the analysis two output pairs share each tap; in the synthesis two (or four) outputs of
// one phase share each tap, and two hand their pairs on from tap to tap.
//
// The loops are bound by the x87 unit, which retires about one addition or multiplication
// per cycle, so they are counted in those: the definition needs one multiplication and one
// addition per product, and widening a pair (hi + lo) costs one addition more. An 80-bit
// load costs no arithmetic but takes about four cycles; the taps, a few per step, are
// loaded that way, while the values, one per product, are widened from their pairs, or
// multiplied straight from memory where they are doubles.
//
// Every output depends only on the step's input, so a long step is cut into blocks of
// output pairs that the cores share; each output is computed the same way whichever
// thread computes it.
//
// A transform over several levels hands the outputs of one step to the next where that step
// reads them, and writes the details where they belong, so that no step copies its outputs
// back: for the short filters a step costs little more than the passes over memory.

#include "mathcomp/ZYL_wavelet.h"

#include "platform/graphics/RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
      return P >= -N ? P + N : Modulo(P, N);
    case wseZeroPad:
      return -1;
    case wseSymmetric:
      return P >= -N ? -P - 1 : Modulo(-P - 1, N);
  }
  return -1;
}

// Value P of a pair array.
inline Real At(const double* S, long P) { return static_cast<Real>(S[2 * P]) + S[2 * P + 1]; }

// Stores V as the pair (V rounded to double, the rest) at Out. The rest is taken straight
// from the x87 register against the stored double, so that the compiler cannot route the
// two halves through a wider store that the next load would have to wait for.
inline void StorePair(Real V, double* Out) {
#if defined(__x86_64__) || defined(__i386__)
  asm("fstl %0\n\tfsubl %0\n\tfstpl %1" : "=m"(Out[0]), "=m"(Out[1]) : "t"(V) : "st");
#else
  Out[0] = static_cast<double>(V);
  Out[1] = static_cast<double>(V - Out[0]);
#endif
}

// Where border output P (in [0, L) or [N - L, N)) of a synthesis step of length N keeps its
// sum.
std::size_t BorderIndex(long P, long N, long L) { return static_cast<std::size_t>(P < L ? P : P - (N - L) + L); }

// Values whose magnitude lies in [2^-800, 2^1000] (or that are 0) keep every product with a
// tap (|h| >= 2^-47) and every sum of such products a multiple of 2^-910 below 2^1010, so
// each output of a step has an exact pair again.
constexpr double SmallestPaired = 0x1p-800, LargestPaired = 0x1p1000;

// What a step needs to know of values From .. To - 1 of a pair array.
struct TPairScan {
  bool InRange;  // all in the range whose step outputs have exact pairs (NaN is not)
  bool Doubles;  // all low parts 0: the values are doubles
};

TPairScan ScanPairs(const double* S, int From, int To) {
#if defined(__SSE2__)
  // One pair per vector: lane 0 the high part, lane 1 the low part. The checks of the high
  // part (range, NaN) count in lane 0 only; lane 1 only learns whether a low part is not 0.
  const __m128d Magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  const __m128d Largest = _mm_set_pd(0.0, LargestPaired), Smallest = _mm_set_pd(0.0, SmallestPaired);
  const __m128d Zero = _mm_setzero_pd();
  __m128d Outside = Zero, NonZero = Zero;
  for (int P = From; P < To; ++P) {
    const __m128d V = _mm_loadu_pd(S + 2 * P);
    const __m128d A = _mm_and_pd(V, Magnitude);
    const __m128d Tiny = _mm_and_pd(_mm_cmplt_pd(A, Smallest), _mm_cmpneq_pd(A, Zero));
    Outside = _mm_or_pd(Outside, _mm_or_pd(_mm_cmpnle_pd(A, Largest), Tiny));  // not <=: NaN too
    NonZero = _mm_or_pd(NonZero, _mm_cmpneq_pd(V, Zero));
  }
  return {(_mm_movemask_pd(Outside) & 1) == 0, (_mm_movemask_pd(NonZero) & 2) == 0};
#else
  bool Outside = false, Wide = false;
  for (int P = From; P < To; ++P) {
    const double A = std::fabs(S[2 * P]);
    Outside |= !(A <= LargestPaired && (A >= SmallestPaired || A == 0));  // true for NaN
    Wide |= S[2 * P + 1] != 0;
  }
  return {!Outside, !Wide};
#endif
}

// Haar (order 1): h = (c, c), g = (c, -c), so an output pair shares its two products and
// (-c)·x = -(c·x) exactly. The definition's sums start from +0, which only turns a -0 first
// product into +0; the pair form drops the sign of an exact zero anyway (the pair stored
// for -0 is (-0, +0), which reads back as +0), so the sums start from the first product.
bool IsHaar(std::span<const long double> H, std::span<const long double> G) {
  return H.size() == 2 && H[1] == H[0] && G[0] == H[0] && G[1] == -H[0];
}

// Value P of a pair array whose low parts are known to be 0 when IsDouble: then the value
// goes straight into the multiplication as a double, without the widening addition.
template <bool IsDouble>
inline Real PairValue(const double* S, long P) {
  return IsDouble ? static_cast<Real>(S[2 * P]) : At(S, P);
}

// Output pairs Begin .. End - 1 of a Haar step (the buffers as in TWavelet1D::TPairBuffers);
// false when the values it reads are not all in the range of exact pairs.
bool HaarAnalysis(Real C, int Half, const double* S, const double*, double* Out, double* OutD, int Begin, int End) {
  const TPairScan Scan = ScanPairs(S, 2 * Begin, 2 * End);
  if (!Scan.InRange) return false;
  const auto Run = [&]<bool IsDouble>() {
    for (int i = Begin; i < End; ++i) {
      const Real P0 = C * PairValue<IsDouble>(S, 2 * i), P1 = C * PairValue<IsDouble>(S, 2 * i + 1);
      StorePair(P0 + P1, Out + 2 * i);
      StorePair(P0 - P1, OutD + 2 * (Half + i));
    }
  };
  if (Scan.Doubles)
    Run.operator()<true>();
  else
    Run.operator()<false>();
  return true;
}

bool HaarSynthesis(Real C, int Half, const double* S, const double* SD, double* Out, double*, int Begin, int End) {
  const TPairScan AScan = ScanPairs(S, Begin, End), DScan = ScanPairs(SD, Half + Begin, Half + End);
  if (!AScan.InRange || !DScan.InRange) return false;
  const auto Run = [&]<bool AIsDouble, bool DIsDouble>() {
    for (int i = Begin; i < End; ++i) {
      const Real Q0 = C * PairValue<AIsDouble>(S, i), Q1 = C * PairValue<DIsDouble>(SD, Half + i);
      StorePair(Q0 + Q1, Out + 4 * i);
      StorePair(Q0 - Q1, Out + 4 * i + 2);
    }
  };
  if (AScan.Doubles && DScan.Doubles)
    Run.operator()<true, true>();
  else if (DScan.Doubles)  // the approximations after the first step of several
    Run.operator()<false, true>();
  else
    Run.operator()<false, false>();
  return true;
}

// Output pairs per block. A block reads its values once to check them and then again,
// still in cache, to transform them; the helper threads take blocks in turn, so a thread
// held up by other work on the machine does not hold up the rest.
int BlockPairs(int Half) { return std::clamp(Half / 8, 64, 1024) & ~1; }

unsigned Cores() {
  static const unsigned Count = std::max(1u, std::thread::hardware_concurrency());
  return Count;
}

// Runs Block(0) .. Block(Count - 1) on Threads threads (the calling one included). The
// helpers compute with the calling thread's floating-point environment (x87 precision and
// rounding), so that no result depends on the thread that computes it.
void ForBlocks(unsigned Count, unsigned Threads, const std::function<void(unsigned)>& Block) {
  if (Threads <= 1) {
    for (unsigned B = 0; B < Count; ++B) Block(B);
    return;
  }
  std::fenv_t Caller;
  std::fegetenv(&Caller);
  detail::RunTasks(Count, Threads - 1, [&](unsigned B) {
    std::fenv_t Own;
    std::fegetenv(&Own);
    std::fesetenv(&Caller);
    Block(B);
    std::fesetenv(&Own);
  });
}

}  // namespace


// One step on the first N values (N even, 2 .. Size) in whichever form they are kept.
void TWavelet1D::Step(int N, bool Inverse) {
  if (!TryNarrow() || N < 4 * FOrder) {
    WideStep(N, Inverse);
    return;
  }
  // The outputs go to FScratch, so when some value turns out to be outside the range of
  // exact pairs the step simply starts again on the 80-bit values.
  if (!PairStep(N, Inverse, {FPairs.data(), FPairs.data(), FScratch.data(), FScratch.data()})) {
    WideStep(N, Inverse);
    return;
  }
  if (N == FSize)
    std::swap(FPairs, FScratch);
  else
    std::memcpy(FPairs.data(), FScratch.data(), 2 * static_cast<std::size_t>(N) * sizeof(double));
}

bool TWavelet1D::PairStep(int N, bool Inverse, const TPairBuffers& B) {
  const int Half = N / 2;
  const int Block = BlockPairs(Half);
  const auto Blocks = static_cast<unsigned>((Half + Block - 1) / Block);
  const unsigned Threads = StepThreads(Half, Blocks);
  // Each block checks its share of the values.
  std::atomic<bool> InRange{true};
  const auto Run = [&](const auto& Pairs) {
    ForBlocks(Blocks, Threads, [&](unsigned Index) {
      const int Begin = static_cast<int>(Index) * Block;
      if (!Pairs(Begin, std::min(Half, Begin + Block))) InRange.store(false, std::memory_order_relaxed);
    });
  };
  if (IsHaar(LowPass(), HighPass())) {
    const auto Haar = Inverse ? HaarSynthesis : HaarAnalysis;
    Run([&](int Begin, int End) {
      return Haar(FLow[0], Half, B.In, B.InDetails, B.Out, B.OutDetails, Begin, End);
    });
  } else if (Inverse) {
    const TBorderSums Border = SynthesisBorder(N, B);
    Run([&](int Begin, int End) { return SynthesisPairs(N, B, Border, Begin, End); });
  } else {
    Run([&](int Begin, int End) { return AnalysisPairs(N, B, Begin, End); });
  }
  return InRange.load();
}

bool TWavelet1D::HasChainBuffer() {
  const auto Doubles = static_cast<std::size_t>(FSize);  // Size / 2 values as pairs
  if (FChain.size() >= Doubles) return true;
  try {
    FChain.resize(Doubles);
  } catch (const std::bad_alloc&) {
    return false;  // the steps then copy their outputs back one by one
  }
  return true;
}

// Step j reads the approximations of step j - 1 (step 0 the data) and writes its details
// where they belong, into FScratch, which becomes FPairs at the end; its approximations go
// to FChain and FPairs by turns (FPairs is free after step 0), the last step's to FScratch.
void TWavelet1D::AnalysisChain(int Count) {
  if (Count < 2 || !TryNarrow() || !HasChainBuffer()) {
    for (int Step = 0; Step < Count; ++Step) TransformStep(FSize >> Step, false);
    return;
  }
  double* Scratch = FScratch.data();
  const double* In = FPairs.data();
  for (int Step = 0; Step < Count; ++Step) {
    const int N = FSize >> Step;
    double* Out = Step == Count - 1 ? Scratch : Step % 2 == 0 ? FChain.data() : FPairs.data();
    if (!PairStep(N, false, {In, In, Out, Scratch})) {
      // Gather the approximations with the details done so far and go on step by step.
      if (Step > 0) {
        std::memcpy(Scratch, In, 2 * static_cast<std::size_t>(N) * sizeof(double));
        std::swap(FPairs, FScratch);
      }
      for (; Step < Count; ++Step) TransformStep(FSize >> Step, false);
      return;
    }
    In = Out;
  }
  std::swap(FPairs, FScratch);
}

// Each step reads its details from FPairs, where they stay, and its approximations from the
// step before (the first step from FPairs); it writes into FChain and FScratch by turns, so
// that the last step writes FScratch.
void TWavelet1D::SynthesisChain(int First, int Count) {
  if (Count < 2 || !TryNarrow() || !HasChainBuffer()) {
    for (int Step = 0; Step < Count; ++Step) TransformStep(First << Step, true);
    return;
  }
  const double* Details = FPairs.data();
  const double* In = Details;
  for (int Step = 0; Step < Count; ++Step) {
    const int N = First << Step;
    double* Out = (Count - 1 - Step) % 2 == 0 ? FScratch.data() : FChain.data();
    if (!PairStep(N, true, {In, Details, Out, Out})) {
      // Put the approximations back beside the details and go on step by step.
      if (In != Details) std::memcpy(FPairs.data(), In, static_cast<std::size_t>(N) * sizeof(double));
      for (; Step < Count; ++Step) TransformStep(First << Step, true);
      return;
    }
    In = Out;
  }
  const int Last = First << (Count - 1);
  if (Last == FSize)
    std::swap(FPairs, FScratch);
  else
    std::memcpy(FPairs.data(), FScratch.data(), 2 * static_cast<std::size_t>(Last) * sizeof(double));
}

unsigned TWavelet1D::StepThreads(int Half, unsigned Blocks) const {
  if (Blocks < 2 || static_cast<long>(Half) * static_cast<long>(Taps()) < WaveletThreadingMinWork) return 1;
  const unsigned Wanted = FThreads != 0 ? FThreads : Cores();
  return std::min({Wanted, Blocks, 1 + detail::MaxRowHelpers});
}

// The step on 80-bit values: on all values when they are kept wide, else on an 80-bit copy
// of the first N (short steps, where the pair loops gain nothing, and values outside the
// range of exact pairs), whose outputs go back as pairs if they all have one.
void TWavelet1D::WideStep(int N, bool Inverse) {
  if (FIsWide) {
    ReferenceStep(FWide.data(), N, Inverse);
    return;
  }
  std::vector<Real> X;
  try {
    X.resize(static_cast<std::size_t>(N));
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  for (int P = 0; P < N; ++P) X[static_cast<std::size_t>(P)] = At(FPairs.data(), P);
  ReferenceStep(X.data(), N, Inverse);
  // SetDataValueExt keeps the pair form where it can and widens where it must.
  for (int P = 0; P < N; ++P) SetDataValueExt(P + 1, X[static_cast<std::size_t>(P)]);
}

bool TWavelet1D::AnalysisPairs(int N, const TPairBuffers& B, int Begin, int End) const {
  const double* S = B.In;
  double *Out = B.Out, *OutD = B.OutDetails;
  const int L = 2 * FOrder;
  // The blocks together check every value, each those its output pairs read, and learn
  // whether these are all doubles.
  const TPairScan Scan = ScanPairs(S, std::max(0, 2 * Begin + 2 - L), 2 * End);
  if (!Scan.InRange) return false;
  const Real *Low = FLow.data(), *High = FHigh.data();
  const int Half = N / 2;
  // One output pair on its own, through the extension of the signal where it reaches left
  // of the array start.
  const auto SinglePair = [&](int i) {
    Real A = 0, D = 0;
    for (int k = 0; k < L; ++k) {
      const long P = MapPosition(2L * i + 2 - L + k, N, FSignalExtMode);
      if (P < 0) continue;
      const Real V = At(S, P);
      A += Low[k] * V;
      D += High[k] * V;
    }
    StorePair(A, Out + 2 * i);
    StorePair(D, OutD + 2 * (Half + i));
  };
  // Pairs below First reach left of the array start.
  const int First = std::min(Half, FOrder - 1);
  int i = Begin;
  for (; i < std::min(End, First); ++i) SinglePair(i);
  // Values that are doubles (as the input of a first step mostly is) are multiplied straight
  // from memory, which saves their widening. What is left is too little arithmetic to hide
  // two slow 80-bit tap loads per tap, so there the taps are widened from their pairs.
  const double* T = FTapSplit.data();
  const auto Inside = [&]<bool IsDouble>() {
    for (; i + 1 < End; i += 2) {
      const double* X = S + 2 * (2L * i + 2 - L);
      Real A0 = 0, D0 = 0, A1 = 0, D1 = 0;
      for (int k = 0; k < L; ++k) {
        const Real U = IsDouble ? static_cast<Real>(X[2 * k]) : static_cast<Real>(X[2 * k]) + X[2 * k + 1];
        const Real W = IsDouble ? static_cast<Real>(X[2 * k + 4]) : static_cast<Real>(X[2 * k + 4]) + X[2 * k + 5];
        const Real H = IsDouble ? static_cast<Real>(T[4 * k]) + T[4 * k + 1] : Low[k];
        A0 += H * U;
        A1 += H * W;
        const Real G = IsDouble ? static_cast<Real>(T[4 * k + 2]) + T[4 * k + 3] : High[k];
        D0 += G * U;
        D1 += G * W;
      }
      StorePair(A0, Out + 2 * i);
      StorePair(A1, Out + 2 * (i + 1));
      StorePair(D0, OutD + 2 * (Half + i));
      StorePair(D1, OutD + 2 * (Half + i + 1));
    }
  };
  if (Scan.Doubles)
    Inside.operator()<true>();
  else
    Inside.operator()<false>();
  if (i < End) SinglePair(i);
  return true;
}

// Two outputs of one phase (Parity 0: outputs 2m and 2m + 2, Parity 1: 2m + 1 and 2m + 3)
// of the inside of a synthesis step, where output 2m + Parity gathers pairs m .. m + Order - 1
// through taps L - 2 + Parity, L - 4 + Parity, ... and nothing else. A and D point at pair m
// of the approximation and detail halves.
//
// Both outputs share each tap, and the pair the second output reads at one tap is the pair
// the first reads at the next, so every tap is loaded and every pair widened once per output
// pair instead of once per output. Where all values of a half are doubles (their low parts 0, as
// for coefficients given as doubles) they are multiplied straight from memory, which
// widens them for free. The first tap's sum stands alone instead of being added to 0: the
// two differ only in the sign of an exact zero, which the pair form drops (the stored pair
// of -0 is (-0, +0), which reads back as +0, just as the definition's sum).
template <int Parity, bool AIsDouble, bool DIsDouble, int KnownOrder>
inline void SynthesisTwoOutputs(const Real* Low, const Real* High, int AnyOrder, const double* A, const double* D,
                                double* Out) {
  const int Order = KnownOrder ? KnownOrder : AnyOrder;
  const auto Value = [](const double* S, int P, bool IsDouble) {
    return IsDouble ? static_cast<Real>(S[2 * P]) : At(S, P);
  };
  int k = 2 * Order - 2 + Parity;
  Real H = Low[k], G = High[k];
  Real A1 = Value(A, 1, AIsDouble), D1 = Value(D, 1, DIsDouble);
  Real First = H * Value(A, 0, AIsDouble) + G * Value(D, 0, DIsDouble);
  Real Second = H * A1 + G * D1;
  for (int j = 1; j < Order; ++j) {
    k -= 2;
    H = Low[k];
    G = High[k];
    const Real A2 = Value(A, j + 1, AIsDouble), D2 = Value(D, j + 1, DIsDouble);
    First += H * (AIsDouble ? Value(A, j, true) : A1) + G * (DIsDouble ? Value(D, j, true) : D1);
    Second += H * A2 + G * D2;
    A1 = A2;
    D1 = D2;
  }
  StorePair(First, Out + 2 * Parity);
  StorePair(Second, Out + 4 + 2 * Parity);
}

// Four outputs of one phase side by side (2m + Parity, 2m + 2 + Parity, ...), for a detail
// half that holds only doubles, which are multiplied straight from memory; the
// approximations are too where they are doubles, else each output widens its own (as after
// the first step of a transform over several levels). What is left is close to the
// arithmetic of the definition, four operations per tap and output; the two slow 80-bit tap
// loads per tap, which would set the pace of the two-output loop, serve four outputs here,
// and the four sums are independent chains of additions, enough to cover the latency of
// each. The first tap's sums stand alone as in SynthesisTwoOutputs. (With pairs in the
// detail half too, each output would widen two values per tap, which costs more than the
// loads it saves.)
template <int Parity, bool AIsDouble>
inline void SynthesisFourOutputs(const Real* Low, const Real* High, int Order, const double* A, const double* D,
                                 double* Out) {
  const auto Term = [](Real H, Real G, const double* A, const double* D, int P) {
    return H * PairValue<AIsDouble>(A, P) + G * static_cast<Real>(D[2 * P]);
  };
  int k = 2 * Order - 2 + Parity;
  Real H = Low[k], G = High[k];
  Real S0 = Term(H, G, A, D, 0), S1 = Term(H, G, A, D, 1), S2 = Term(H, G, A, D, 2), S3 = Term(H, G, A, D, 3);
  for (int j = 1; j < Order; ++j) {
    k -= 2;
    H = Low[k];
    G = High[k];
    S0 += Term(H, G, A, D, j);
    S1 += Term(H, G, A, D, j + 1);
    S2 += Term(H, G, A, D, j + 2);
    S3 += Term(H, G, A, D, j + 3);
  }
  StorePair(S0, Out + 2 * Parity);
  StorePair(S1, Out + 4 + 2 * Parity);
  StorePair(S2, Out + 8 + 2 * Parity);
  StorePair(S3, Out + 12 + 2 * Parity);
}

// N is at least 4 * Order here, so the outputs that the pairs left of the array start
// reach (through the extension) lie in [0, 2 * Order) and [N - 2 * Order, N).
//
// Those pairs come first in the summation order (pairs in increasing order, taps in
// increasing order inside), and then each output gathers the remaining pairs in increasing
// order. Each border output gathers the sum of those pairs in a register: pair i reaches
// output P through the position left of the array start that the extension maps onto P,
// and then through P itself, at tap (position) - 2i - 2 + L where that is a tap.
TWavelet1D::TBorderSums TWavelet1D::SynthesisBorder(int N, const TPairBuffers& B) const {
  const double *S = B.In, *SD = B.InDetails;
  const long L = 2 * FOrder;
  const int Half = N / 2;
  const int First = std::min(Half, FOrder - 1);
  TBorderSums Border{};
  for (long B = 0; B < 2 * L; ++B) {
    const long P = B < L ? B : N - 2 * L + B;  // BorderIndex(P, N, L) == B
    const long Reaching[2] = {FSignalExtMode == wseWrap ? P - N : -P - 1, P};
    // Position p reaches P from pairs p / 2 .. (p + L - 2) / 2 (rounded down).
    long From[2], To[2];
    for (int r = 0; r < 2; ++r) {
      From[r] = std::max(0L, Reaching[r] >> 1);
      To[r] = std::min<long>(First - 1, (Reaching[r] + L - 2) >> 1);
    }
    if (FSignalExtMode == wseZeroPad) To[0] = -1;
    Real Sum = 0;
    for (long i = std::min(From[0], From[1]); i <= std::max(To[0], To[1]); ++i)
      for (int r = 0; r < 2; ++r) {
        if (i < From[r] || i > To[r]) continue;
        const long k = Reaching[r] - 2 * i - 2 + L;
        Sum += FLow[k] * At(S, i) + FHigh[k] * At(SD, Half + i);
      }
    Border[static_cast<std::size_t>(B)] = Sum;
  }
  return Border;
}

bool TWavelet1D::SynthesisPairs(int N, const TPairBuffers& B, const TBorderSums& Border, int Begin,
                                int End) const {
  const double *S = B.In, *SD = B.InDetails;
  double* Out = B.Out;
  const int Half = N / 2;
  // The blocks together check every value; each also learns which of its halves hold only
  // doubles, reading as far as its outputs reach.
  const int Reach = std::min(End + FOrder, Half);
  const TPairScan AScan = ScanPairs(S, Begin, Reach), DScan = ScanPairs(SD, Half + Begin, Half + Reach);
  if (!AScan.InRange || !DScan.InRange) return false;
  const Real *Low = FLow.data(), *High = FHigh.data();
  const int L = 2 * FOrder;
  const int First = std::min(Half, FOrder - 1);
  const auto Start = [&](long P) { return P < L || P >= N - L ? Border[BorderIndex(P, N, L)] : 0.0L; };
  // Output 2m receives pair i through tap 2m - 2i - 2 + L, output 2m + 1 through the next
  // tap; the pairs are m .. m + Order - 1.
  const auto OutputPair = [&](int m) {
    Real Even = Start(2 * m);
    Real Odd = Start(2 * m + 1);
    const int From = std::max(m, First);
    const int To = std::min(m + FOrder - 1, Half - 1);
    for (int i = From; i <= To; ++i) {
      const int k = 2 * m - 2 * i - 2 + L;
      const Real XA = At(S, i);
      const Real XD = At(SD, Half + i);
      Even += Low[k] * XA + High[k] * XD;
      Odd += Low[k + 1] * XA + High[k + 1] * XD;
    }
    StorePair(Even, Out + 4 * m);
    StorePair(Odd, Out + 4 * m + 2);
  };
  // Outputs Order .. Half - Order - 1 (pairs of them) start from 0 and gather whole filters.
  const int InsideEnd = std::min(End, Half - FOrder);
  int m = Begin;
  for (; m < std::min(End, FOrder); ++m) OutputPair(m);
  // The short filters have their tap loops unrolled.
  const auto Inside = [&]<bool AIsDouble, bool DIsDouble>() {
    const auto Run = [&]<int KnownOrder>() {
      // Four outputs at a time keep their tap loop, also for the short filters: unrolled,
      // they would need more registers than the x87 unit has, while the loop is still
      // cheaper than the unrolled two-output one.
      if constexpr (DIsDouble)
        for (; m + 3 < InsideEnd; m += 4) {
          const double *A = S + 2 * m, *D = SD + 2 * (Half + m);
          SynthesisFourOutputs<0, AIsDouble>(Low, High, FOrder, A, D, Out + 4 * m);
          SynthesisFourOutputs<1, AIsDouble>(Low, High, FOrder, A, D, Out + 4 * m);
        }
      // What is left of the inside, and all of it where a half holds pairs.
      for (; m + 1 < InsideEnd; m += 2) {
        const double *A = S + 2 * m, *D = SD + 2 * (Half + m);
        SynthesisTwoOutputs<0, AIsDouble, DIsDouble, KnownOrder>(Low, High, FOrder, A, D, Out + 4 * m);
        SynthesisTwoOutputs<1, AIsDouble, DIsDouble, KnownOrder>(Low, High, FOrder, A, D, Out + 4 * m);
      }
    };
    switch (FOrder) {
      case 2: Run.template operator()<2>(); break;
      case 3: Run.template operator()<3>(); break;
      case 4: Run.template operator()<4>(); break;
      default: Run.template operator()<0>();
    }
  };
  if (AScan.Doubles && DScan.Doubles)
    Inside.operator()<true, true>();
  else if (AScan.Doubles)
    Inside.operator()<true, false>();
  else if (DScan.Doubles)
    Inside.operator()<false, true>();
  else
    Inside.operator()<false, false>();
  for (; m < End; ++m) OutputPair(m);
  return true;
}

// The step as defined on the 80-bit values X[0..N-1]. Each output gathers its terms in the
// definition's order in a register rather than in an 80-bit array in memory, where every
// addition would wait for the store of the one before.
void TWavelet1D::ReferenceStep(Real* X, int N, bool Inverse) const {
  const int L = 2 * FOrder;
  const int Half = N / 2;
  const auto Position = [&](int i, int k) { return MapPosition(2L * i + 2 - L + k, N, FSignalExtMode); };
  std::vector<Real> Temp;
  // For a short synthesis step, where one pair may reach an output through several taps: the
  // terms (pair i, tap k) that reach each output, output by output, each output's in the order
  // of the definition (pairs, then taps, increasing). A longer one adds its terms to the
  // outputs in that order directly.
  const bool Gather = Inverse && N < 4 * FOrder;
  std::vector<int> First, Next;
  std::vector<std::pair<int, int>> Terms;
  try {
    Temp.assign(static_cast<std::size_t>(N), 0.0L);
    if (Gather) {
      First.assign(static_cast<std::size_t>(N) + 1, 0);
      Next.resize(static_cast<std::size_t>(N));
      Terms.resize(static_cast<std::size_t>(Half) * static_cast<std::size_t>(L));
    }
  } catch (const std::bad_alloc&) {
    throw EZYLWaveletError(ComponentErrorText(*this, "not enough memory on heap"));
  }
  if (!Inverse) {
    for (int i = 0; i < Half; ++i) {
      Real A = 0, D = 0;
      for (int k = 0; k < L; ++k) {
        const long P = Position(i, k);
        if (P < 0) continue;
        A += FLow[k] * X[P];
        D += FHigh[k] * X[P];
      }
      Temp[static_cast<std::size_t>(i)] = A;
      Temp[static_cast<std::size_t>(Half + i)] = D;
    }
  } else if (!Gather) {
    for (int i = 0; i < Half; ++i)
      for (int k = 0; k < L; ++k)
        if (const long P = Position(i, k); P >= 0)
          Temp[static_cast<std::size_t>(P)] += FLow[k] * X[i] + FHigh[k] * X[Half + i];
  } else {
    for (int i = 0; i < Half; ++i)
      for (int k = 0; k < L; ++k)
        if (const long P = Position(i, k); P >= 0) ++First[static_cast<std::size_t>(P) + 1];
    for (int P = 0; P < N; ++P) First[static_cast<std::size_t>(P) + 1] += First[static_cast<std::size_t>(P)];
    std::copy(First.begin(), First.end() - 1, Next.begin());
    for (int i = 0; i < Half; ++i)
      for (int k = 0; k < L; ++k)
        if (const long P = Position(i, k); P >= 0)
          Terms[static_cast<std::size_t>(Next[static_cast<std::size_t>(P)]++)] = {i, k};
    for (int P = 0; P < N; ++P) {
      Real Sum = 0;
      for (int t = First[static_cast<std::size_t>(P)]; t < First[static_cast<std::size_t>(P) + 1]; ++t) {
        const auto [i, k] = Terms[static_cast<std::size_t>(t)];
        Sum += FLow[k] * X[i] + FHigh[k] * X[Half + i];
      }
      Temp[static_cast<std::size_t>(P)] = Sum;
    }
  }
  std::copy(Temp.begin(), Temp.end(), X);
}

}  // namespace zyl
