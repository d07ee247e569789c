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

#include "platform/core/TargetClones.h"
#include "platform/graphics/RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <thread>
#include <utility>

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

// The loops on pairs give the definition's results only when the caller rounds to nearest:
// rounding up or down, the Haar loops' (-c)·x is no longer -(c·x), and rounding down, the low
// part that StorePair keeps for a +0 is +0 - +0 = -0, so that the pair reads back as -0. In
// any other rounding mode every step runs on the 80-bit values as defined.
bool RoundsToNearest() { return std::fegetround() == FE_TONEAREST; }

// Whether Buffer holds at least Count values, growing it if need be; false when there is no
// memory for it (the transforms then take the path that needs no such buffer).
template <class T>
bool HasRoom(std::vector<T>& Buffer, std::size_t Count) {
  if (Buffer.size() >= Count) return true;
  try {
    Buffer.resize(Count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Values whose magnitude lies in [2^-800, 2^1000] (or that are 0) keep every product with a
// tap (|h| >= 2^-47) and every sum of such products a multiple of 2^-910 below 2^1010, so
// each output of a step has an exact pair again.
constexpr double SmallestPaired = 0x1p-800, LargestPaired = 0x1p1000;

// What a step needs to know of values From .. To - 1 of a pair array.
struct TPairScan {
  bool InRange;  // all in the range whose step outputs have exact pairs (NaN is not)
  bool Doubles;  // all low parts 0: the values are doubles
};

// On the bit patterns, so that the loop is plain integer work the compiler vectorises: the
// magnitude of a high part lies in the range or is 0 (NaN and the infinities lie above the
// range), and a low part is +0 or -0.
ZYL_AVX2_CLONES TPairScan ScanPairs(const double* S, int From, int To) {
  constexpr std::int64_t Magnitude = 0x7fff'ffff'ffff'ffff;
  constexpr auto Smallest = std::bit_cast<std::int64_t>(SmallestPaired);
  constexpr auto Largest = std::bit_cast<std::int64_t>(LargestPaired);
  std::int64_t Outside = 0, Low = 0;
  for (long P = From; P < To; ++P) {
    std::int64_t Hi, Lo;
    std::memcpy(&Hi, S + 2 * P, sizeof Hi);
    std::memcpy(&Lo, S + 2 * P + 1, sizeof Lo);
    const std::int64_t A = Hi & Magnitude;
    Outside |= (A > Largest) | ((A < Smallest) & (A != 0));
    Low |= Lo & Magnitude;
  }
  return {Outside == 0, Low == 0};
}

// Whether the 80-bit values From .. To - 1 all lie in the range of exact pairs, read from
// their bit patterns (x86 extended format: 64-bit significand with its leading bit, then
// sign and 15-bit exponent), which is plain integer work and much cheaper than comparing on
// the x87 unit.
ZYL_AVX2_CLONES bool WideInRange(const Real* S, int From, int To) {
  static_assert(std::numeric_limits<Real>::digits == 64 && sizeof(Real) == 16);
  constexpr std::uint32_t Bias = 16383;
  constexpr std::uint32_t Lowest = Bias - 800, Highest = Bias + 1000;  // 2^-800, 2^1000
  constexpr std::uint64_t Leading = std::uint64_t{1} << 63;            // the significand of a power of 2
  std::uint32_t Outside = 0;
  for (long P = From; P < To; ++P) {
    std::uint64_t Significand;
    std::uint16_t SignExponent;
    std::memcpy(&Significand, reinterpret_cast<const unsigned char*>(S + P), sizeof Significand);
    std::memcpy(&SignExponent, reinterpret_cast<const unsigned char*>(S + P) + 8, sizeof SignExponent);
    const std::uint32_t E = SignExponent & 0x7fffu;
    const bool Zero = E == 0 && Significand == 0;
    const bool Inside = E >= Lowest && (E < Highest || (E == Highest && Significand == Leading));
    Outside |= static_cast<std::uint32_t>(!(Zero || Inside));
  }
  return Outside == 0;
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
// false when the values it reads are not all in the range of exact pairs and its outputs
// are pairs.
bool HaarAnalysis(Real C, int Half, const double* S, double* Out, double* OutD, int Begin, int End) {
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

// Where a synthesis reads its approximations or details: value P of a pair array, of one
// whose low parts are all known to be 0 (Double: the value goes straight into the
// multiplication as a double, without the widening addition), or of an 80-bit array.
enum class TForm { Double, Pair, Wide };

template <TForm F>
using TValuesOf = std::conditional_t<F == TForm::Wide, const Real*, const double*>;

template <TForm F>
inline Real ValueOf(TValuesOf<F> S, long P) {
  if constexpr (F == TForm::Wide)
    return S[P];
  else
    return PairValue<F == TForm::Double>(S, P);
}

// The values from P on.
template <TForm F>
inline TValuesOf<F> From(TValuesOf<F> S, long P) {
  return F == TForm::Wide ? S + P : S + 2 * P;
}

// Either kind of array, for the code that is not on the hot path.
struct TValues {
  const double* Pairs = nullptr;
  const Real* Wide = nullptr;
  Real operator[](long P) const { return Wide ? Wide[P] : At(Pairs, P); }
};

// Where a synthesis writes: value P of a pair array, or of an 80-bit array where given.
struct TOutputs {
  double* Pairs = nullptr;
  Real* Wide = nullptr;
};

template <bool WideOut>
inline void Put(const TOutputs& Out, long P, Real V) {
  if constexpr (WideOut)
    Out.Wide[P] = V;
  else
    StorePair(V, Out.Pairs + 2 * P);
}

inline void Put(const TOutputs& Out, long P, Real V) {
  if (Out.Wide)
    Put<true>(Out, P, V);
  else
    Put<false>(Out, P, V);
}

// The approximations a synthesis with buffers B reads.
template <class TBuffers>
TValues Approximations(const TBuffers& B) {
  return B.WideIn ? TValues{nullptr, B.WideIn} : TValues{B.In};
}

// What a synthesis must know of the approximations From .. To - 1 and the details
// Half + From .. Half + To - 1 before it runs: whether it may (80-bit outputs take any
// value; pairs only those of values in the range of exact pairs), and the forms.
struct TSynthesisScan {
  bool Usable;
  TForm A, D;
};

TSynthesisScan ScanSynthesis(const TValues& A, const TValues& D, const TOutputs& Out, int Half, int From, int To) {
  const TPairScan DScan = ScanPairs(D.Pairs, Half + From, Half + To);
  const TForm DForm = DScan.Doubles ? TForm::Double : TForm::Pair;
  if (A.Wide) return {Out.Wide || (DScan.InRange && WideInRange(A.Wide, From, To)), TForm::Wide, DForm};
  const TPairScan AScan = ScanPairs(A.Pairs, From, To);
  return {Out.Wide || (AScan.InRange && DScan.InRange), AScan.Doubles ? TForm::Double : TForm::Pair, DForm};
}

// Run.operator()<A form, D form>() for the forms A and D.
template <class TRun>
void WithValueForms(TForm A, TForm D, const TRun& Run) {
  const auto WithD = [&]<TForm AForm>() {
    if (D == TForm::Double)
      Run.template operator()<AForm, TForm::Double>();
    else
      Run.template operator()<AForm, TForm::Pair>();
  };
  switch (A) {
    case TForm::Double: WithD.template operator()<TForm::Double>(); break;
    case TForm::Pair: WithD.template operator()<TForm::Pair>(); break;
    case TForm::Wide: WithD.template operator()<TForm::Wide>(); break;
  }
}

// Run.operator()<A form, D form, whether the outputs are 80-bit>() for Scan and Out.
template <class TRun>
void WithForms(const TSynthesisScan& Scan, const TOutputs& Out, const TRun& Run) {
  WithValueForms(Scan.A, Scan.D, [&]<TForm AForm, TForm DForm>() {
    if (Out.Wide)
      Run.template operator()<AForm, DForm, true>();
    else
      Run.template operator()<AForm, DForm, false>();
  });
}

// The approximations of a synthesis with buffers B in the form AForm.
template <TForm AForm, class TBuffers>
TValuesOf<AForm> ApproximationsAs(const TBuffers& B) {
  if constexpr (AForm == TForm::Wide)
    return B.WideIn;
  else
    return B.In;
}

// On pairs only: transforms hand 80-bit values on only for the longer filters.
bool HaarSynthesis(Real C, int Half, const double* S, const double* SD, double* Out, int Begin, int End) {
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

// Output pairs per block of a step with Half output pairs of Taps taps each, on Threads
// threads. A block reads its values once to check them and then again, still in cache, to
// transform them; the threads take blocks in turn, so a thread held up by other work on the
// machine does not hold up the rest. Each block costs about a microsecond whatever its
// length (its streams of values start anew, and it checks them and sets up its arithmetic
// before the loops run), so a block gets about BlockWork products' worth of output pairs, at
// most BlockMost; a split step gets a multiple of Threads blocks of equal length, so that
// threads running alike finish together.
int BlockPairs(int Half, long Taps, unsigned Threads) {
  constexpr long BlockWork = 1L << 15, BlockMost = 4096;
  long Block = std::clamp(BlockWork / Taps, 64L, BlockMost);
  if (Threads > 1) {
    const long Blocks = ((Half + Block - 1) / Block + Threads - 1) / Threads * Threads;
    Block = (Half + Blocks - 1) / Blocks;
  }
  return static_cast<int>(std::min<long>(Block, Half) + 1) & ~1;
}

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


bool TWavelet1D::PairsUsable() { return RoundsToNearest() && TryNarrow(); }

// One step on the first N values (N even, 2 .. Size) in whichever form they are kept.
void TWavelet1D::Step(int N, bool Inverse) {
  if (!PairsUsable() || N < 4 * FOrder) {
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
  const unsigned Wanted = StepThreads(Half);
  const int Block = BlockPairs(Half, static_cast<long>(Taps()), Wanted);
  const auto Blocks = static_cast<unsigned>((Half + Block - 1) / Block);
  const unsigned Threads = std::min(Wanted, Blocks);
  // Each block checks its share of the values.
  std::atomic<bool> InRange{true};
  const auto Run = [&](const auto& Pairs) {
    ForBlocks(Blocks, Threads, [&](unsigned Index) {
      const int Begin = static_cast<int>(Index) * Block;
      if (!Pairs(Begin, std::min(Half, Begin + Block))) InRange.store(false, std::memory_order_relaxed);
    });
  };
  if (IsHaar(LowPass(), HighPass()) && Inverse) {
    Run([&](int Begin, int End) { return HaarSynthesis(FLow[0], Half, B.In, B.InDetails, B.Out, Begin, End); });
  } else if (IsHaar(LowPass(), HighPass())) {
    Run([&](int Begin, int End) { return HaarAnalysis(FLow[0], Half, B.In, B.Out, B.OutDetails, Begin, End); });
  } else if (Inverse) {
    Run([&](int Begin, int End) { return SynthesisPairs(N, B, Begin, End); });
  } else {
    Run([&](int Begin, int End) { return AnalysisPairs(N, B, Begin, End); });
  }
  return InRange.load();
}

// Step j reads the approximations of step j - 1 (step 0 the data) and writes its details
// where they belong, into FScratch, which becomes FPairs at the end; its approximations go
// to FChain and FPairs by turns (FPairs is free after step 0), the last step's to FScratch.
void TWavelet1D::AnalysisChain(int Count) {
  if (Count < 2 || !PairsUsable() || !HasRoom(FChain, ChainDoubles())) {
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

// Each long step reads its details from FPairs, where they stay, and its approximations from
// the step before (the first from FPairs, or from the short steps' 80-bit outputs), and the
// last step writes its outputs into FScratch. The steps before it hand their outputs on as
// pairs (in FChain and FScratch by turns) or, for the longer filters, as 80-bit values (in
// FWideChain, by turns from index 0 and from Size / 2): these save the next step a widening
// addition per term, but cost slower loads and stores, which pays from about order 6 on.
void TWavelet1D::SynthesisChain(int Short, int Count) {
  constexpr int WideChainMinOrder = 6;
  const bool HandOnWide = FOrder >= WideChainMinOrder;
  const int First = 2 << Short;
  // The 80-bit chain runs the short steps itself; before the pair chain they run on the data.
  int Done = 0;
  if (!HandOnWide)
    for (; Done < Short; ++Done) TransformStep(2 << Done, true);
  if (Count < 2 || !PairsUsable() ||
      !(HandOnWide ? HasRoom(FWideChain, static_cast<std::size_t>(FSize / 2 + FSize / 4))
                   : HasRoom(FChain, ChainDoubles()))) {
    for (; Done < Short + Count; ++Done) TransformStep(2 << Done, true);
    return;
  }
  if (!(HandOnWide ? WideSynthesisChain(Short, Count) : PairSynthesisChain(First, Count))) return;
  const int Last = First << (Count - 1);
  if (Last == FSize)
    std::swap(FPairs, FScratch);
  else
    std::memcpy(FPairs.data(), FScratch.data(), 2 * static_cast<std::size_t>(Last) * sizeof(double));
}

bool TWavelet1D::PairSynthesisChain(int First, int Count) {
  const double* Details = FPairs.data();
  const double* In = Details;
  for (int Step = 0; Step < Count; ++Step) {
    const int N = First << Step;
    double* Out = (Count - 1 - Step) % 2 == 0 ? FScratch.data() : FChain.data();
    if (!PairStep(N, true, {In, Details, Out, nullptr})) {
      // Put the approximations back beside the details and go on step by step.
      if (In != Details) std::memcpy(FPairs.data(), In, static_cast<std::size_t>(N) * sizeof(double));
      for (; Step < Count; ++Step) TransformStep(First << Step, true);
      return false;
    }
    In = Out;
  }
  return true;
}

bool TWavelet1D::WideSynthesisChain(int Short, int Count) {
  const int First = 2 << Short;
  const double* Details = FPairs.data();
  // Where a step with After steps after it writes: the halves of FWideChain by turns, so that
  // the last step but one writes from index 0.
  const auto WideOutput = [&](int After) { return FWideChain.data() + (After % 2 == 1 ? 0 : FSize / 2); };
  const long double* WideIn = nullptr;
  if (Short > 0) {
    // The short steps run on an 80-bit copy of the values they read, in the half of
    // FWideChain that the first long step does not write, and their outputs stay there as
    // that step's approximations: no copy back, and no pair needed.
    long double* Values = WideOutput(Count);
    for (int P = 0; P < First / 2; ++P) Values[P] = At(Details, P);
    for (int Step = 0; Step < Short; ++Step) ReferenceStep(Values, 2 << Step, true);
    WideIn = Values;
  }
  for (int Step = 0; Step < Count; ++Step) {
    const int N = First << Step;
    const int After = Count - 1 - Step;
    long double* WideOut = After == 0 ? nullptr : WideOutput(After);
    if (!PairStep(N, true, {Details, Details, FScratch.data(), nullptr, WideIn, WideOut})) {
      // Only the last step can refuse (some output of it has no pair): it runs on the 80-bit
      // values of all.
      Widen();
      std::copy(WideIn, WideIn + N / 2, FWide.begin());
      WideStep(N, true);
      return false;
    }
    WideIn = WideOut;
  }
  return true;
}

unsigned TWavelet1D::StepThreads(int Half) const {
  const long Work = static_cast<long>(Half) * static_cast<long>(Taps());
  if (Work < WaveletThreadingMinWork) return 1;
  const unsigned Wanted = FThreads != 0 ? FThreads : Cores();
  return std::min(Wanted, 1 + detail::MaxRowHelpers);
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
// through taps L - 2 + Parity, L - 4 + Parity, ... and nothing else. A and D hold the values
// from pair m of the approximation and detail halves on; the outputs go to 2m + Parity and
// 2m + 2 + Parity of Out.
//
// Both outputs share each tap, and the value the second output reads at one tap is the one
// the first reads at the next, so every tap is loaded and every value widened once per output
// pair instead of once per output. Where all values of a half are doubles (their low parts 0,
// as for coefficients given as doubles) they are multiplied straight from memory, which
// widens them for free.
//
// The first tap's sum stands alone instead of being added to 0: the two differ only in the
// sign of an exact zero. The definition's sums start from +0 and so are never -0; a -0 stored
// as a pair reads back as +0 (the pair is (-0, +0)), and a -0 handed on as an 80-bit value
// only turns zero products of the next step into -0, which changes no sum but the sign of a
// zero one again.
template <int Parity, TForm AForm, TForm DForm, bool WideOut, int KnownOrder>
inline void SynthesisTwoOutputs(const Real* Low, const Real* High, int AnyOrder, TValuesOf<AForm> A,
                                TValuesOf<DForm> D, const TOutputs& Out, long O) {
  const int Order = KnownOrder ? KnownOrder : AnyOrder;
  int k = 2 * Order - 2 + Parity;
  Real H = Low[k], G = High[k];
  Real A1 = ValueOf<AForm>(A, 1), D1 = ValueOf<DForm>(D, 1);
  Real First = H * ValueOf<AForm>(A, 0) + G * ValueOf<DForm>(D, 0);
  Real Second = H * A1 + G * D1;
  for (int j = 1; j < Order; ++j) {
    k -= 2;
    H = Low[k];
    G = High[k];
    const Real A2 = ValueOf<AForm>(A, j + 1), D2 = ValueOf<DForm>(D, j + 1);
    First += H * (AForm == TForm::Double ? ValueOf<AForm>(A, j) : A1) +
             G * (DForm == TForm::Double ? ValueOf<DForm>(D, j) : D1);
    Second += H * A2 + G * D2;
    A1 = A2;
    D1 = D2;
  }
  Put<WideOut>(Out, O + Parity, First);
  Put<WideOut>(Out, O + 2 + Parity, Second);
}

// Taps k of the low and high pass (Split holds each as a pair of doubles) for loops that
// share them between several outputs with approximations of form AForm: where these are
// 80-bit values, whose loads are slow too, the taps are widened from their pairs.
template <TForm AForm>
inline void LoadTaps(const Real* Low, const Real* High, const double* Split, int k, Real& H, Real& G) {
  if constexpr (AForm == TForm::Wide) {
    H = static_cast<Real>(Split[4 * k]) + Split[4 * k + 1];
    G = static_cast<Real>(Split[4 * k + 2]) + Split[4 * k + 3];
  } else {
    H = Low[k];
    G = High[k];
  }
}

// Four outputs of one phase side by side (2m + Parity, 2m + 2 + Parity, ...), where each
// output reads its values for itself: for details that are doubles, multiplied straight
// from memory, and for approximations handed on as 80-bit values, loaded as they are (one
// slow 80-bit load per term, which the arithmetic around it hides; approximations that are
// pairs are widened by each output on its own). What is left is close to the arithmetic of
// the definition, four operations per tap and output; the two slow 80-bit tap loads per
// tap, which would set the pace of the two-output loop, serve four outputs here, and the
// four sums are independent chains of additions, enough to cover the latency of each. The
// first tap's sums stand alone as in SynthesisTwoOutputs. (With pairs in both halves, each
// output would widen two values per tap, which costs more than the loads it saves.)
template <int Parity, TForm AForm, TForm DForm, bool WideOut>
inline void SynthesisFourOutputs(const Real* Low, const Real* High, const double* Split, int Order,
                                 TValuesOf<AForm> A, TValuesOf<DForm> D, const TOutputs& Out, long O) {
  const auto Term = [](Real H, Real G, TValuesOf<AForm> A, TValuesOf<DForm> D, int P) {
    return H * ValueOf<AForm>(A, P) + G * ValueOf<DForm>(D, P);
  };
  int j = 0, k = 2 * Order - 2 + Parity;
  Real S0 = 0, S1 = 0, S2 = 0, S3 = 0;
  // With 80-bit values the first terms side by side would need more registers than the
  // x87 unit has, so there the sums start from 0, as the definition's do.
  if constexpr (AForm != TForm::Wide) {
    Real H, G;
    LoadTaps<AForm>(Low, High, Split, k, H, G);
    S0 = Term(H, G, A, D, 0), S1 = Term(H, G, A, D, 1), S2 = Term(H, G, A, D, 2), S3 = Term(H, G, A, D, 3);
    j = 1;
    k -= 2;
  }
  for (; j < Order; ++j, k -= 2) {
    Real H, G;
    LoadTaps<AForm>(Low, High, Split, k, H, G);
    S0 += Term(H, G, A, D, j);
    S1 += Term(H, G, A, D, j + 1);
    S2 += Term(H, G, A, D, j + 2);
    S3 += Term(H, G, A, D, j + 3);
  }
  Put<WideOut>(Out, O + Parity, S0);
  Put<WideOut>(Out, O + 2 + Parity, S1);
  Put<WideOut>(Out, O + 4 + Parity, S2);
  Put<WideOut>(Out, O + 6 + Parity, S3);
}

namespace {

// Adds to Sum the terms through which pair i (values A, D) of a synthesis step of length N
// reaches output P, in increasing order of their taps: those of positions P - N, P - 2N, ...
// (wrap) or -P - 1, -P - 1 - N, ... (mirror image, then wrap), which are the taps Top,
// Top - N, ... from the smallest that is one, and then the tap of position P itself.
inline void AddReachingTerms(Real& Sum, const Real* Low, const Real* High, int L, int N, TWLSigExtMode Mode, int P,
                             int i, Real A, Real D) {
  const auto Add = [&](int k) { Sum += Low[k] * A + High[k] * D; };
  const auto AddFrom = [&](int Top) {
    for (int k = Top < N ? Top : Top % N; k <= Top; k += N)
      if (k >= 0) Add(k);
  };
  const int Direct = P - 2 * i - 2 + L;  // the tap of position P
  switch (Mode) {
    case wseWrap: AddFrom(Direct - N); break;
    case wseZeroPad: break;
    case wseSymmetric: AddFrom(L - 3 - P - 2 * i); break;
  }
  if (Direct >= 0 && Direct < L) Add(Direct);
}

// Outputs of a synthesis step near the ends of the array, whose sums also gather pairs
// through the extension of the signal or lack the pairs beyond the array end. Each such sum
// still runs in the order of the definition: it starts from +0 or from the terms that
// come before in that order, and goes on over a copy of the values it reads, in which those
// it must not read (again) are 0. A zero term changes no sum that started from +0: such a
// sum is never -0 when rounding to nearest, and adding a zero of either sign to anything
// else leaves it as it is.
//
// Count (even) output pairs from pair Base of a step: output 2(Base + t) + Parity continues
// Sums[2t + Parity] over the values t .. t + Order - 1 of A and D (the copies) with taps
// L - 2 + Parity, L - 4 + Parity, ..., leaving out the terms of values outside [Lo, Hi),
// which are 0. Outputs of one phase share each tap load (LoadTaps), four at a time
// (independent chains of additions), the last two if Count is not a multiple of four.
template <TForm AForm, TForm DForm, int Outputs>
void ContinueSums(const Real* Low, const Real* High, const double* Split, int Order, int t, TValuesOf<AForm> A,
                  TValuesOf<DForm> D, int Lo, int Hi, Real* Sums) {
  // Output o reads values t + o + j.
  const int From = std::max(0, Lo - t - (Outputs - 1)), To = std::min(Order, Hi - t);
  const auto FromA = ::zyl::From<AForm>(A, t);
  const auto FromD = ::zyl::From<DForm>(D, t);
  for (int Parity = 0; Parity < 2; ++Parity) {
    std::array<Real, Outputs> S;
    for (int o = 0; o < Outputs; ++o) S[o] = Sums[2 * (t + o) + Parity];
    for (int j = From, k = 2 * Order - 2 + Parity - 2 * From; j < To; ++j, k -= 2) {
      Real H, G;
      LoadTaps<AForm>(Low, High, Split, k, H, G);
      for (int o = 0; o < Outputs; ++o) S[o] += H * ValueOf<AForm>(FromA, j + o) + G * ValueOf<DForm>(FromD, j + o);
    }
    for (int o = 0; o < Outputs; ++o) Sums[2 * (t + o) + Parity] = S[o];
  }
}

template <TForm AForm, TForm DForm>
void ContinueSums(const Real* Low, const Real* High, const double* Split, int Order, int Count, TValuesOf<AForm> A,
                  TValuesOf<DForm> D, int Lo, int Hi, Real* Sums) {
  int t = 0;
  for (; t + 4 <= Count; t += 4) ContinueSums<AForm, DForm, 4>(Low, High, Split, Order, t, A, D, Lo, Hi, Sums);
  if (t < Count) ContinueSums<AForm, DForm, 2>(Low, High, Split, Order, t, A, D, Lo, Hi, Sums);
}

// Copies of the approximations and details that a run of ContinueSums reads: value t is
// pair t + Offset of the step's input for t in [Lo, Hi), and 0 elsewhere. Approximations
// handed on as 80-bit values stay 80-bit; pairs stay pairs, and run as doubles where all
// low parts are 0.
class TBorderValues {
public:
  static constexpr int Room = 64;  // values; a run reads Edge + Order - 1 <= 59

  TBorderValues(const TValues& A, const double* D, int Half, int Length, int Lo, int Hi, int Offset)
      : FLo(std::max(Lo, 0)), FHi(std::min(Hi, Length)) {
    if (A.Wide)
      std::fill(FWideA, FWideA + Length, 0.0L);
    else
      std::fill(FA, FA + 2 * Length, 0.0);
    std::fill(FD, FD + 2 * Length, 0.0);
    for (int t = FLo; t < FHi; ++t) {
      if (A.Wide)
        FWideA[t] = A.Wide[t + Offset];
      else
        std::copy_n(A.Pairs + 2 * (t + Offset), 2, FA + 2 * t);
      std::copy_n(D + 2 * (Half + t + Offset), 2, FD + 2 * t);
    }
    FAForm = A.Wide ? TForm::Wide : ScanPairs(FA, 0, Length).Doubles ? TForm::Double : TForm::Pair;
    FDForm = ScanPairs(FD, 0, Length).Doubles ? TForm::Double : TForm::Pair;
  }

  // ContinueSums over these values.
  void Continue(const Real* Low, const Real* High, const double* Split, int Order, int Count, Real* Sums) const {
    WithValueForms(FAForm, FDForm, [&]<TForm AForm, TForm DForm>() {
      if constexpr (AForm == TForm::Wide)
        ContinueSums<AForm, DForm>(Low, High, Split, Order, Count, FWideA, FD, FLo, FHi, Sums);
      else
        ContinueSums<AForm, DForm>(Low, High, Split, Order, Count, FA, FD, FLo, FHi, Sums);
    });
  }

private:
  double FA[2 * Room], FD[2 * Room];
  Real FWideA[Room];
  int FLo, FHi;
  TForm FAForm, FDForm;
};

// The border of a synthesis step on N >= 4 * Order values: the Edge output pairs at each end
// (Edge is Order rounded up to even, so that the blocks of the inside have even lengths).
//
// Pairs 0 .. Order - 2 reach left of the array start. In wrap mode they reach the last outputs
// there, and come first in the order of their sums, before the pairs those outputs read
// directly; the inside formula reads them as pairs Half, Half + 1, ... of an array continued
// periodically, with the taps the definition gives. Zero padding skips them. Mirrored, they
// reach the first 2 * Order - 2 outputs, through the mirror image and directly, pair by pair.
int EdgePairs(int Order) { return (Order + 1) & ~1; }

}  // namespace

bool TWavelet1D::SynthesisPairs(int N, const TPairBuffers& B, int Begin, int End) const {
  const TValues A = Approximations(B), D{B.InDetails};
  const TOutputs Out{B.Out, B.WideOut};
  const int Half = N / 2;
  // The blocks together check every value; each also learns the forms of its halves,
  // reading as far as its outputs reach.
  const TSynthesisScan Scan = ScanSynthesis(A, D, Out, Half, Begin, std::min(End + FOrder, Half));
  if (!Scan.Usable) return false;
  const Real *Low = FLow.data(), *High = FHigh.data();
  const double* Split = FTapSplit.data();
  // The inside: output pairs that read pairs m .. m + Order - 1 directly and nothing else
  // (in wrap mode and with zero padding also those at the start).
  const int Edge = EdgePairs(FOrder);
  const int InsideBegin = FSignalExtMode == wseSymmetric ? std::max(Begin, Edge) : Begin;
  const int InsideEnd = std::max(InsideBegin, std::min(End, Half - Edge));
  int m = InsideBegin;
  WithForms(Scan, Out, [&]<TForm AForm, TForm DForm, bool WideOut>() {
    const TValuesOf<AForm> As = ApproximationsAs<AForm>(B);
    const double* Ds = B.InDetails;
    // Four outputs at a time where each output reading its own values costs no more than
    // the loads the four share; they keep their tap loop, also for the short filters:
    // unrolled, they would need more registers than the x87 unit has, while the loop is
    // still cheaper than the unrolled two-output one.
    constexpr bool ByFours = DForm == TForm::Double || AForm == TForm::Wide;
    // The short filters have the tap loops of two outputs unrolled.
    const auto Run = [&]<int KnownOrder>() {
      if constexpr (ByFours)
        for (; m + 3 < InsideEnd; m += 4) {
          const auto Am = From<AForm>(As, m);
          const auto Dm = From<DForm>(Ds, Half + m);
          SynthesisFourOutputs<0, AForm, DForm, WideOut>(Low, High, Split, FOrder, Am, Dm, Out, 2L * m);
          SynthesisFourOutputs<1, AForm, DForm, WideOut>(Low, High, Split, FOrder, Am, Dm, Out, 2L * m);
        }
      // What is left of the inside (an even number of pairs), and all of it where both
      // halves hold pairs.
      for (; m < InsideEnd; m += 2) {
        const auto Am = From<AForm>(As, m);
        const auto Dm = From<DForm>(Ds, Half + m);
        SynthesisTwoOutputs<0, AForm, DForm, WideOut, KnownOrder>(Low, High, FOrder, Am, Dm, Out, 2L * m);
        SynthesisTwoOutputs<1, AForm, DForm, WideOut, KnownOrder>(Low, High, FOrder, Am, Dm, Out, 2L * m);
      }
    };
    switch (ByFours ? 0 : FOrder) {
      case 2: Run.template operator()<2>(); break;
      case 3: Run.template operator()<3>(); break;
      case 4: Run.template operator()<4>(); break;
      default: Run.template operator()<0>();
    }
  });
  SynthesisBorder(N, B, Begin, End);
  return true;
}

void TWavelet1D::SynthesisBorder(int N, const TPairBuffers& B, int Begin, int End) const {
  const TValues A = Approximations(B), D{B.InDetails};
  const TOutputs Out{B.Out, B.WideOut};
  const int Half = N / 2, L = 2 * FOrder;
  const int Edge = EdgePairs(FOrder), Length = Edge + FOrder - 1;
  const int Reaching = FOrder - 1;  // pairs 0 .. Reaching - 1 reach left of the array start
  const Real *Low = FLow.data(), *High = FHigh.data();
  const double* Split = FTapSplit.data();
  std::array<Real, 2 * 30> Sums;
  // Output pairs Base .. Base + Edge - 1 from Sums, those of the block.
  const auto PutSums = [&](int Base) {
    for (int m = std::max(Begin, Base); m < std::min(End, Base + Edge); ++m) {
      Put(Out, 2L * m, Sums[static_cast<std::size_t>(2 * (m - Base))]);
      Put(Out, 2L * m + 1, Sums[static_cast<std::size_t>(2 * (m - Base) + 1)]);
    }
  };
  if (FSignalExtMode == wseSymmetric && Begin < Edge) {
    // Output P gathers pair i < Reaching through the mirror image (position -P - 1) and then
    // directly, as far as these are taps, and the later pairs directly.
    for (int P = 0; P < 2 * Edge; ++P) {
      Real Sum = 0;
      for (int i = 0; i < Reaching; ++i) AddReachingTerms(Sum, Low, High, L, N, wseSymmetric, P, i, A[i], D[Half + i]);
      Sums[static_cast<std::size_t>(P)] = Sum;
    }
    TBorderValues(A, B.InDetails, Half, Length, Reaching, Length, 0)
        .Continue(Low, High, Split, FOrder, Edge, Sums.data());
    PutSums(0);
  }
  if (End > Half - Edge) {
    const int Base = Half - Edge;
    Sums.fill(0.0L);
    // Value t is pair Base + t, which lies beyond the array end from t = Edge on; there the
    // wrap reads pair Base + t - Half.
    if (FSignalExtMode == wseWrap)
      TBorderValues(A, B.InDetails, Half, Length, Edge, Edge + Reaching, Base - Half)
          .Continue(Low, High, Split, FOrder, Edge, Sums.data());
    TBorderValues(A, B.InDetails, Half, Length, 0, Edge, Base).Continue(Low, High, Split, FOrder, Edge, Sums.data());
    PutSums(Base);
  }
}

// The step as defined on the 80-bit values X[0..N-1]. Each output gathers its terms in the
// definition's order in a register rather than in an 80-bit array in memory, where every
// addition would wait for the store of the one before.
void TWavelet1D::ReferenceStep(Real* X, int N, bool Inverse) const {
  const int L = 2 * FOrder;
  const int Half = N / 2;
  const auto Position = [&](int i, int k) { return MapPosition(2L * i + 2 - L + k, N, FSignalExtMode); };
  std::vector<Real> Temp;
  try {
    Temp.assign(static_cast<std::size_t>(N), 0.0L);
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
  } else if (N >= 4 * FOrder) {
    // The terms go to the outputs in the order of the definition (mirrored, pair 0 reaches
    // output 0 through two taps, one after the other).
    for (int i = 0; i < Half; ++i)
      for (int k = 0; k < L; ++k)
        if (const long P = Position(i, k); P >= 0)
          Temp[static_cast<std::size_t>(P)] += FLow[k] * X[i] + FHigh[k] * X[Half + i];
  } else {
    // A short step, where one pair may reach an output through several taps: each output
    // gathers them pair by pair, two outputs at a time, whose sums do not wait for each other.
    for (int P = 0; P < N; P += 2) {
      Real Even = 0, Odd = 0;
      for (int i = 0; i < Half; ++i) {
        const Real A = X[i], D = X[Half + i];
        AddReachingTerms(Even, FLow.data(), FHigh.data(), L, N, FSignalExtMode, P, i, A, D);
        AddReachingTerms(Odd, FLow.data(), FHigh.data(), L, N, FSignalExtMode, P + 1, i, A, D);
      }
      Temp[static_cast<std::size_t>(P)] = Even;
      Temp[static_cast<std::size_t>(P) + 1] = Odd;
    }
  }
  std::copy(Temp.begin(), Temp.end(), X);
}

}  // namespace zyl
