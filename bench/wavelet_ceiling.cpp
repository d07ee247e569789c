// The least time any bit-exact TWavelet1D could take on this machine with the x87 unit, set
// against PyWavelets' time: which wavelet speed goals are within reach at all.
//
// Each output of a step is a sum in 80-bit arithmetic whose order is fixed: the analysis
// adds its 2N products tap by tap (one chain of 2N additions per output, N = order), the
// synthesis adds its N terms h[k]·a + g[k]·d, each term's two products added first (a chain
// of N additions per output, N more beside it). So an output costs at least 2N
// multiplications and 2N additions on 80-bit operands, in chains that only other outputs can
// run beside; with eight x87 registers at most four such outputs run side by side next to
// the two taps and the two products of a term. Every product needs one of its operands
// brought into a fresh register (x87 arithmetic overwrites its destination).
//
// The kernels below do this least work over every step of the transform, one 64-bit store
// per output and nothing else (no borders, no checks of the values). The synthesis kernel
// also does what no exact synthesis can avoid: each tap has its own values, loaded in the
// cheapest exact way (four outputs share them), and the approximations of every step after
// the first are 80-bit values, loaded as such. The analysis kernel keeps
// one pair of taps in registers for all taps and loads its values as doubles, so its bound
// is lower than any exact analysis reaches. Each round runs them twice, with the steps of at
// least WaveletThreadingMinWork output pairs times taps split over both cores and with every
// step on the calling thread, and counts the faster. Their time is a lower bound of any x87
// implementation's, so a "ceiling" speed below 0.5 marks a goal that no such implementation
// reaches here. (Emulating the 80-bit rounding in integer vector arithmetic is the one route
// this bound does not cover.)
//
// Cases: every order 1..30 at 2^10, 2^12, ..., 2^22 samples, all levels and one, forward and
// inverse, each timed in rounds alternating with PyWavelets (bench/wavelet_peer.h).

#include "bench/BenchSummary.h"
#include "bench/wavelet_peer.h"
#include "mathcomp/ZYL_wavelet.h"
#include "platform/graphics/RowWorkers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using zyl::bench::WaveletPeerCase;

// Outputs a[i], d[i], a[i + 1], d[i + 1] of an analysis step: X points at the window of
// pair i (pair i + 1 reads two values further on), each of the 2N products of an output is
// one 64-bit load, one multiplication by a tap (H for the a, G for the d) and one addition
// to the output's chain, which starts at 0 as defined.
void AnalysisFour(const double* X, long Taps, const long double* H, const long double* G, double* A0, double* D0,
                  double* A1, double* D1) {
#if defined(__x86_64__)
  asm volatile(
      "fldt (%[h])\n\t"
      "fldt (%[g])\n\t"
      "fldz\n\tfldz\n\tfldz\n\tfldz\n\t"  // st0..st3: d1, a1, d0, a0; st4 g; st5 h
      "1:\n\t"
      "fldl (%[x])\n\tfmul %%st(6), %%st\n\tfaddp %%st, %%st(4)\n\t"    // a0 += h x
      "fldl (%[x])\n\tfmul %%st(5), %%st\n\tfaddp %%st, %%st(3)\n\t"    // d0 += g x
      "fldl 16(%[x])\n\tfmul %%st(6), %%st\n\tfaddp %%st, %%st(2)\n\t"  // a1 += h x'
      "fldl 16(%[x])\n\tfmul %%st(5), %%st\n\tfaddp %%st, %%st(1)\n\t"  // d1 += g x'
      "add $8, %[x]\n\t"
      "dec %[n]\n\t"
      "jnz 1b\n\t"
      "fstpl (%[d1])\n\tfstpl (%[a1])\n\tfstpl (%[d0])\n\tfstpl (%[a0])\n\t"
      "fstp %%st(0)\n\tfstp %%st(0)\n\t"
      : [x] "+r"(X), [n] "+r"(Taps)
      : [h] "r"(H), [g] "r"(G), [a0] "r"(A0), [d0] "r"(D0), [a1] "r"(A1), [d1] "r"(D1)
      : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#else
  long double a0 = 0, d0 = 0, a1 = 0, d1 = 0;
  for (long k = 0; k < Taps; ++k) {
    a0 += *H * X[k];
    d0 += *G * X[k];
    a1 += *H * X[k + 2];
    d1 += *G * X[k + 2];
  }
  *A0 = static_cast<double>(a0), *D0 = static_cast<double>(d0), *A1 = static_cast<double>(a1);
  *D1 = static_cast<double>(d1);
#endif
}

// Outputs 2m .. 2m + 3 of a synthesis step: A and D point at pair m of the two halves;
// outputs 2m and 2m + 1 gather the N terms h[k]·A[j] + g[k]·D[j], outputs 2m + 2 and 2m + 3
// those of A[j + 1], D[j + 1]; each term is two multiplications and two additions (the
// products, then the term to the output's chain). Every tap k has its own low- and
// high-pass value (the eight x87 registers hold the four sums, two taps and a term's two
// products, no more), brought in the cheapest exact way: with approximations that are doubles
// as 80-bit loads (Taps80: h, g per tap), which overlap the arithmetic, and with 80-bit
// approximations (Wide: those of every step but the first, the outputs of the step before)
// widened from their pairs of doubles (Taps: h hi, h lo, g hi, g lo per tap), as the 80-bit
// loads of the values take up the unit such loads share. Outputs 2m and 2m + 1 read taps Order - 1 - j
// backwards, as a synthesis reads its pairs m + j.
template <bool Wide>
void SynthesisFourExact(const void* A, const double* D, long Order, const double* Taps, const long double* Taps80,
                        double* Out) {
#if defined(__x86_64__)
  const double* T = Taps + 4 * (Order - 1);
  const long double* U = Taps80 + 2 * (Order - 1);
  asm volatile(
      "fldz\n\tfldz\n\tfldz\n\tfldz\n\t"  // st0..st3: outputs 3, 2, 1, 0
      "1:\n\t"
      ".if %c[wide]\n\t"
      "fldl (%[t])\n\tfaddl 8(%[t])\n\t"    // h
      "fldl 16(%[t])\n\tfaddl 24(%[t])\n\t"  // g; st0 g, st1 h, st2..st5 outputs 3..0
      "fldt (%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull (%[d])\n\tfaddp\n\tfaddp %%st, %%st(6)\n\t"
      "fldt (%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull (%[d])\n\tfaddp\n\tfaddp %%st, %%st(5)\n\t"
      "fldt 16(%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull 8(%[d])\n\tfaddp\n\tfaddp %%st, %%st(4)\n\t"
      "fldt 16(%[a])\n\tfmulp %%st, %%st(2)\n\tfmull 8(%[d])\n\tfaddp\n\tfaddp %%st, %%st(1)\n\t"
      "add $16, %[a]\n\t"
      ".else\n\t"
      "fldt (%[u])\n\t"
      "fldt 16(%[u])\n\t"
      "fldl (%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull (%[d])\n\tfaddp\n\tfaddp %%st, %%st(6)\n\t"
      "fldl (%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull (%[d])\n\tfaddp\n\tfaddp %%st, %%st(5)\n\t"
      "fldl 8(%[a])\n\tfmul %%st(2), %%st\n\tfld %%st(1)\n\tfmull 8(%[d])\n\tfaddp\n\tfaddp %%st, %%st(4)\n\t"
      "fldl 8(%[a])\n\tfmulp %%st, %%st(2)\n\tfmull 8(%[d])\n\tfaddp\n\tfaddp %%st, %%st(1)\n\t"
      "add $8, %[a]\n\t"
      ".endif\n\t"
      "add $8, %[d]\n\t"
      "sub $32, %[t]\n\t"
      "sub $32, %[u]\n\t"
      "dec %[n]\n\t"
      "jnz 1b\n\t"
      "fstpl 24(%[o])\n\tfstpl 16(%[o])\n\tfstpl 8(%[o])\n\tfstpl (%[o])\n\t"
      : [a] "+r"(A), [d] "+r"(D), [n] "+r"(Order), [t] "+r"(T), [u] "+r"(U)
      : [o] "r"(Out), [wide] "i"(Wide ? 1 : 0)
      : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#else
  long double S[4] = {};
  for (long j = 0; j < Order; ++j) {
    const double* Tk = Taps + 4 * (Order - 1 - j);
    const long double H = Wide ? static_cast<long double>(Tk[0]) + Tk[1] : Taps80[2 * (Order - 1 - j)];
    const long double G = Wide ? static_cast<long double>(Tk[2]) + Tk[3] : Taps80[2 * (Order - 1 - j) + 1];
    for (int o = 0; o < 4; ++o) {
      const long Index = j + o / 2;
      const long double V = Wide ? static_cast<const long double*>(A)[Index] : static_cast<const double*>(A)[Index];
      S[o] += H * V + G * D[Index];
    }
  }
  for (int o = 0; o < 4; ++o) Out[o] = static_cast<double>(S[o]);
#endif
}

// A transform of one case with the kernels above on buffers with room for what the last
// block of a step reads and writes beyond the step's length.
class CeilingKernel {
public:
  CeilingKernel(int Order, int Exponent)
      : FOrder(Order), FSize(1L << Exponent), FH(1.0L / (2 * Order)), FG(-1.0L / (2 * Order)) {
    const auto Room = static_cast<std::size_t>(FSize + 4 * Order + 8);
    FIn.assign(Room, 0.0);
    FOut.assign(Room, 0.0);
    for (int k = 0; k < Order; ++k) {
      const double H = 1.0 / (2 * Order + k), G = -H;
      FTaps.insert(FTaps.end(), {H, H * 0x1p-60, G, G * 0x1p-60});
      FTaps80.insert(FTaps80.end(),
                     {static_cast<long double>(H) + H * 0x1p-60, static_cast<long double>(G) + G * 0x1p-60});
    }
    const std::vector<double>& S = zyl::bench::WaveletSignal();
    FWide.assign(Room, 0.0L);
    std::copy(S.begin(), S.begin() + FSize, FWide.begin());
  }

  /// Writes the signal into the input, untimed, as the library's benchmark writes its data.
  void Reset() {
    const std::vector<double>& S = zyl::bench::WaveletSignal();
    std::copy(S.begin(), S.begin() + FSize, FIn.begin());
  }

  /// Analysis on FSize, FSize / 2, ... (Levels steps), or synthesis on ..., FSize / 2, FSize;
  /// the long steps split over both cores where Split.
  void Run(int Levels, bool Inverse, bool Split) {
    for (int Done = 0; Done < Levels; ++Done) {
      const long N = Inverse ? FSize >> (Levels - 1 - Done) : FSize >> Done;
      Step(N, Inverse, Split, Done == 0);
      std::swap(FIn, FOut);
    }
  }

private:
  // First: the first step of a transform, whose approximations are the caller's doubles; a
  // synthesis step after it reads 80-bit ones (from FWide, which holds the signal and is
  // never written: what the step before wrote takes as long to read).
  void Step(long N, bool Inverse, bool Split, bool First) {
    const long Half = N / 2;
    const long Blocks = (Half + 1) / 2;  // two output pairs per block
    const long Taps = 2L * FOrder;
    const auto Range = [&](long From, long To) {
      for (long B = From; B < To; ++B) {
        const long i = 2 * B;
        if (Inverse && First)
          SynthesisFourExact<false>(FIn.data() + i, FIn.data() + Half + i, FOrder, FTaps.data(), FTaps80.data(),
                                    FOut.data() + 2 * i);
        else if (Inverse)
          SynthesisFourExact<true>(FWide.data() + i, FIn.data() + Half + i, FOrder, FTaps.data(), FTaps80.data(),
                                   FOut.data() + 2 * i);
        else
          AnalysisFour(FIn.data() + 2 * i, Taps, &FH, &FG, FOut.data() + i, FOut.data() + Half + i,
                       FOut.data() + i + 1, FOut.data() + Half + i + 1);
      }
    };
    if (!Split || Half * Taps < zyl::WaveletThreadingMinWork || Blocks < 2) {
      Range(0, Blocks);
      return;
    }
    zyl::detail::RunTasks(2, 1, [&](unsigned T) { Range(T == 0 ? 0 : Blocks / 2, T == 0 ? Blocks / 2 : Blocks); });
  }

  int FOrder;
  long FSize;
  long double FH, FG;  // the analysis's taps
  std::vector<double> FTaps;  // the synthesis's: per tap h and g as pairs of doubles,
  std::vector<long double> FTaps80;  // and as 80-bit values
  std::vector<double> FIn, FOut;
  std::vector<long double> FWide;
};

std::string Name(const WaveletPeerCase& C) {
  return "Ceiling/" + std::to_string(C.Order) + "/" + std::to_string(C.Exponent) + "/" + std::to_string(C.Full) + "/" +
         std::to_string(C.Inverse);
}

std::string Title(const WaveletPeerCase& C) {
  return "wavelet db" + std::to_string(C.Order) + " 2^" + std::to_string(C.Exponent) +
         (C.Full ? " all levels " : " one level ") + (C.Inverse ? "inverse" : "forward");
}

void Ceiling(benchmark::State& State, WaveletPeerCase C) {
  CeilingKernel K(C.Order, C.Exponent);
  zyl::bench::RunWaveletRounds(State, C, [&]() -> zyl::bench::Times {
    zyl::bench::Times Least{};
    for (bool Split : {true, false}) {
      K.Reset();
      const double CpuStart = zyl::bench::ProcessCpuSeconds();
      const auto Start = std::chrono::steady_clock::now();
      K.Run(C.Full ? C.Exponent : 1, C.Inverse, Split);
      const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
      if (Split || Wall < Least.Wall) Least = {Wall, zyl::bench::ProcessCpuSeconds() - CpuStart};
    }
    return Least;
  });
}

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  std::vector<WaveletPeerCase> Cases;
  for (int Order = 1; Order <= 30; ++Order)
    for (int Exponent : {10, 12, 14, 16, 18, 20, 22})
      for (bool Full : {true, false})
        for (bool Inverse : {false, true}) Cases.push_back({Order, Exponent, Full, Inverse});
  for (const WaveletPeerCase& C : Cases)
    benchmark::RegisterBenchmark(Name(C).c_str(), Ceiling, C)->UseManualTime()->Unit(benchmark::kMillisecond);
  zyl::bench::WaveletPairReporter Reporter;
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  std::printf("\n");
  const bool Busy = zyl::bench::MachineLoadAtStart().Busy();
  int Reachable = 0, Measured = 0;
  for (const WaveletPeerCase& C : Cases) {
    const auto P = Reporter.Pair(Name(C));
    if (!P) continue;
    const double Speed = P->second.Wall / P->first.Wall;
    ++Measured;
    Reachable += Speed >= 0.5;
    std::printf("ceiling %s vs PyWavelets: speed %.2fx at most (goal >= 0.50 %s)%s\n", Title(C).c_str(), Speed,
                Speed >= 0.5 ? "within reach" : "OUT OF REACH", Busy ? " (busy machine: not evidence)" : "");
    std::printf("     [per output %d multiplications, %d additions, %d loads, 1 store; wall least %.3f ms, "
                "PyWavelets %.3f ms; cpu least %.3f ms]\n",
                2 * C.Order, 2 * C.Order, 2 * C.Order, P->first.Wall * 1e3, P->second.Wall * 1e3, P->first.Cpu * 1e3);
  }
  std::printf("wavelet goals within reach of an x87 implementation: %d of %d measured\n", Reachable, Measured);
  return 0;
}
