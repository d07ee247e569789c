// TWavelet1D::Transform over 2^20 samples against PyWavelets (pywt.wavedec, periodization,
// timed by a /usr/bin/python3 subprocess on data of the same size in the same run) and GSL
// (gsl_wavelet_transform_forward, Daubechies 4 and 20, which always runs all levels).
// Also the plain 80-bit transcription of the step, and the largest deviation of the
// component's result from it relative to the largest value.
//
// Each benchmark reports its time per transform; ours add the ratios x_pywt and x_gsl
// (our time / peer time, < 1 means faster), and a table follows the run. All sides are
// timed in process CPU time, so that other load on the machine does not tilt the ratios.

#include "mathcomp/ZYL_wavelet.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_wavelet.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using zyl::TWavelet1D;
using Real = long double;

constexpr int SizeExponent = 20;
constexpr int N = 1 << SizeExponent;
constexpr int FullDepth = 0;  // benchmark argument for "all levels"

const std::vector<double>& Signal() {
  static const std::vector<double> S = [] {
    std::mt19937_64 Gen(1);
    std::normal_distribution<double> D;
    std::vector<double> V(N);
    for (double& X : V) X = D(Gen);
    return V;
  }();
  return S;
}

double CpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + 1e-9 * static_cast<double>(T.tv_nsec);
}

int Levels(int Arg) { return Arg == FullDepth ? SizeExponent : Arg; }

// Peer times in seconds per transform, keyed by (order, levels argument).
std::map<std::pair<int, int>, double> PyWaveletsTime, GslTime;
std::map<std::pair<int, int>, double> OwnTime, DefinitionTime;

void PyWavelets(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  const int LevelArg = static_cast<int>(State.range(1));
  const std::string Level = LevelArg == FullDepth ? "None" : std::to_string(LevelArg);
  const std::string Command =
      "/usr/bin/python3 -c \"import numpy as np, pywt, time, timeit\n"
      "x = np.random.default_rng(1).standard_normal(" + std::to_string(N) + ")\n"
      "f = lambda: pywt.wavedec(x, 'db" + std::to_string(Order) +
      "', mode='periodization', level=" + Level + ")\n"
      "f()\n"
      "n = 10\n"
      "print(timeit.Timer(f, timer=time.process_time).timeit(number=n) / n)\"";
  for (auto _ : State) {
    double Seconds = -1;
    if (FILE* P = popen(Command.c_str(), "r")) {
      if (std::fscanf(P, "%lf", &Seconds) != 1) Seconds = -1;
      pclose(P);
    }
    if (Seconds <= 0) {
      State.SkipWithError("PyWavelets did not run (python3-pywt missing?)");
      return;
    }
    State.SetIterationTime(Seconds);
    PyWaveletsTime[{Order, LevelArg}] = Seconds;
  }
}

void Gsl(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  gsl_wavelet* W = gsl_wavelet_alloc(gsl_wavelet_daubechies, static_cast<size_t>(2 * Order));
  gsl_wavelet_workspace* Work = gsl_wavelet_workspace_alloc(N);
  std::vector<double> Data(N);
  double Total = 0;
  for (auto _ : State) {
    std::copy(Signal().begin(), Signal().end(), Data.begin());
    const double Start = CpuSeconds();
    gsl_wavelet_transform_forward(W, Data.data(), 1, N, Work);
    const double Seconds = CpuSeconds() - Start;
    State.SetIterationTime(Seconds);
    Total += Seconds;
    benchmark::DoNotOptimize(Data.data());
  }
  GslTime[{Order, FullDepth}] = Total / static_cast<double>(State.iterations());
  gsl_wavelet_workspace_free(Work);
  gsl_wavelet_free(W);
}

void Load(TWavelet1D& W) {
  const std::vector<double>& S = Signal();
  for (int i = 0; i < N; ++i) W.SetDataValue(i + 1, S[static_cast<std::size_t>(i)]);
}

void Wavelet1D(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  const int LevelArg = static_cast<int>(State.range(1));
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(Order);
  double Total = 0;
  for (auto _ : State) {
    Load(W);  // a transform works in place; start every run from the same signal
    const double Start = CpuSeconds();
    W.Transform(Levels(LevelArg), false);
    const double Seconds = CpuSeconds() - Start;
    State.SetIterationTime(Seconds);
    Total += Seconds;
  }
  const double Mean = Total / static_cast<double>(State.iterations());
  OwnTime[{Order, LevelArg}] = Mean;
  if (auto P = PyWaveletsTime.find({Order, LevelArg}); P != PyWaveletsTime.end())
    State.counters["x_pywt"] = Mean / P->second;
  if (auto G = GslTime.find({Order, LevelArg}); G != GslTime.end())
    State.counters["x_gsl"] = Mean / G->second;
}

// The step as defined: every product accumulated into an 80-bit array in memory.
void DefinitionStep(std::vector<Real>& X, std::vector<Real>& T, int Len,
                    std::span<const Real> H, std::span<const Real> G) {
  const int L = static_cast<int>(H.size());
  const int Half = Len / 2;
  std::fill(T.begin(), T.begin() + Len, 0.0L);
  for (int i = 0; i < Half; ++i)
    for (int k = 0; k < L; ++k) {
      const int P = (2 * i + 2 - L + k) & (Len - 1);
      T[i] += H[k] * X[P];
      T[Half + i] += G[k] * X[P];
    }
  std::copy(T.begin(), T.begin() + Len, X.begin());
}

void DefinitionTransform(std::vector<Real>& X, std::vector<Real>& T, int Levels,
                         std::span<const Real> H, std::span<const Real> G) {
  for (int Len = N, Step = 0; Len > 1 && Step < Levels; Len /= 2, ++Step)
    DefinitionStep(X, T, Len, H, G);
}

void Definition(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  const int LevelArg = static_cast<int>(State.range(1));
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(Order);
  std::vector<Real> X(N), T(N);
  double Total = 0;
  for (auto _ : State) {
    std::copy(Signal().begin(), Signal().end(), X.begin());
    const double Start = CpuSeconds();
    DefinitionTransform(X, T, Levels(LevelArg), W.LowPass(), W.HighPass());
    const double Seconds = CpuSeconds() - Start;
    State.SetIterationTime(Seconds);
    Total += Seconds;
  }
  DefinitionTime[{Order, LevelArg}] = Total / static_cast<double>(State.iterations());
  // How far the component's result lies from the definition's.
  Load(W);
  W.Transform(Levels(LevelArg), false);
  Real Diff = 0, Max = 0;
  for (int i = 0; i < N; ++i) {
    Diff = std::max(Diff, std::fabs(W.DataValueExt(i + 1) - X[static_cast<std::size_t>(i)]));
    Max = std::max(Max, std::fabs(X[static_cast<std::size_t>(i)]));
  }
  State.counters["rel_diff"] = static_cast<double>(Diff / Max);
}

void Cases(benchmark::internal::Benchmark* B) {
  for (int Order : {2, 10, 30})
    for (int Level : {FullDepth, 1}) B->Args({Order, Level});
}

BENCHMARK(PyWavelets)->Apply(Cases)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Gsl)->Args({2, FullDepth})->Args({10, FullDepth})->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(Wavelet1D)->Apply(Cases)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Definition)->Apply(Cases)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);

void PrintTable() {
  std::printf("\nTWavelet1D.Transform, 2^%d samples; ratio = our time / peer time\n",
              SizeExponent);
  std::printf("%-6s %-7s %10s %10s %8s %10s %8s %12s\n", "order", "levels", "ours ms",
              "pywt ms", "x pywt", "gsl ms", "x gsl", "x definition");
  for (const auto& [Key, Own] : OwnTime) {
    const auto [Order, LevelArg] = Key;
    std::printf("%-6d %-7s %10.2f", Order, LevelArg == FullDepth ? "all" : "1", Own * 1e3);
    if (auto P = PyWaveletsTime.find(Key); P != PyWaveletsTime.end())
      std::printf(" %10.2f %8.2f", P->second * 1e3, Own / P->second);
    else
      std::printf(" %10s %8s", "-", "-");
    if (auto G = GslTime.find(Key); G != GslTime.end())
      std::printf(" %10.2f %8.2f", G->second * 1e3, Own / G->second);
    else
      std::printf(" %10s %8s", "-", "-");
    if (auto D = DefinitionTime.find(Key); D != DefinitionTime.end())
      std::printf(" %12.2f", Own / D->second);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
