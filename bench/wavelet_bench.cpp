// TWavelet1D against PyWavelets (periodization mode) on the same signal, and against GSL's
// Daubechies transform for reference.
//
// Every case runs in rounds of one PyWavelets call and one call of ours, alternating on the
// same data (bench/wavelet_peer.h). Each side's figure is the median of its rounds in a
// repetition, and the goal line shows the medians of those over the repetitions (5 by
// default, run in random order among all cases).
//
// Both sides are timed by wall clock, which is what a user waits for; the CPU times stand
// beside them, since our long steps use every core and PyWavelets one.
//
// Cases (order, size, levels, direction): forward = Transform, inverse = InverseTransform
// (pywt.wavedec / pywt.waverec with as many levels, pywt.dwt / pywt.idwt for one step at
// full length, which for the inverse is our SingleStep(true)). The goal: our time at most
// twice PyWavelets', i.e. speed (PyWavelets' time / ours) >= 0.5.
//
// ZYL_WAVELET_CASES=all times every order 1..30 at every size 2^10, 2^12, ..., 2^22 (long);
// by default every order runs at 2^20 and orders 1, 2, 3, 4, 10, 30 at 2^10, 2^16, 2^22.
//
// The coefficients of both inverses are the doubles PyWavelets' own analysis gives. Ours
// takes a faster route for halves that hold only doubles, so the cases ending in "/own"
// (orders 1, 2, 3, 4, 10, 30 at 2^20) time our inverse on the extended-precision
// coefficients of our own analysis instead, against PyWavelets' inverse of the same size.

#include "bench/BenchSummary.h"
#include "bench/wavelet_peer.h"
#include "mathcomp/ZYL_wavelet.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_wavelet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using zyl::TWavelet1D;

constexpr int MaxExponent = 22;

struct Case {
  int Order, Exponent;
  bool Full, Inverse;
  bool OwnCoefficients = false;  // inverse of our own analysis' extended-precision output
  auto Key() const { return std::tuple(Order, Exponent, Full, Inverse, OwnCoefficients); }
  bool operator<(const Case& O) const { return Key() < O.Key(); }
  /// The case PyWavelets times for it.
  zyl::bench::WaveletPeerCase Peer() const { return {Order, Exponent, Full, Inverse}; }
  std::string Title() const {
    return "wavelet db" + std::to_string(Order) + " 2^" + std::to_string(Exponent) + (Full ? " all levels " : " one level ") +
           (Inverse ? "inverse" : "forward") + (OwnCoefficients ? " of own extended coefficients" : "");
  }
};

std::vector<Case> Cases() {
  std::set<Case> C;
  const bool All = std::getenv("ZYL_WAVELET_CASES") && std::string(std::getenv("ZYL_WAVELET_CASES")) == "all";
  const auto Add = [&](int Order, int Exponent) {
    for (bool Full : {true, false})
      for (bool Inverse : {false, true}) C.insert({Order, Exponent, Full, Inverse});
  };
  for (int Order = 1; Order <= 30; ++Order) {
    if (All)
      for (int E = 10; E <= MaxExponent; E += 2) Add(Order, E);
    else
      Add(Order, 20);
  }
  if (!All)
    for (int Order : {1, 2, 3, 4, 10, 30})
      for (int E : {10, 16, 22}) Add(Order, E);
  for (int Order : {1, 2, 3, 4, 10, 30})
    for (bool Full : {true, false}) C.insert({Order, 20, Full, true, true});
  return {C.begin(), C.end()};
}

std::string Name(const Case& C) {
  return "Wavelet1D/" + std::to_string(C.Order) + "/" + std::to_string(C.Exponent) + "/" + std::to_string(C.Full) +
         "/" + std::to_string(C.Inverse) + (C.OwnCoefficients ? "/own" : "");
}

// Before every call of ours the data are written anew (a transform works in place), untimed,
// as PyWavelets' input is.
void Wavelet1D(benchmark::State& State, Case C) {
  const int N = 1 << C.Exponent;
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(C.Order);
  const std::vector<double>& S = zyl::bench::WaveletSignal();
  zyl::bench::RunWaveletRounds(State, C.Peer(), [&]() -> zyl::bench::Times {
    for (int i = 0; i < N; ++i) W.SetDataValue(i + 1, S[static_cast<std::size_t>(i)]);
    if (C.OwnCoefficients) {
      if (C.Full)
        W.Transform(C.Exponent, false);
      else
        W.SingleStep(false);
    }
    const double CpuStart = zyl::bench::ProcessCpuSeconds();
    const auto Start = std::chrono::steady_clock::now();
    if (!C.Full)
      W.SingleStep(C.Inverse);
    else
      W.Transform(C.Exponent, C.Inverse);
    const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    return {Wall, zyl::bench::ProcessCpuSeconds() - CpuStart};
  });
}

void Gsl(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  const std::size_t N = std::size_t{1} << 20;
  gsl_wavelet* W = gsl_wavelet_alloc(gsl_wavelet_daubechies, static_cast<size_t>(2 * Order));
  gsl_wavelet_workspace* Work = gsl_wavelet_workspace_alloc(N);
  std::vector<double> Data(N);
  for (auto _ : State) {
    const std::vector<double>& S = zyl::bench::WaveletSignal();
    std::copy(S.begin(), S.begin() + static_cast<std::ptrdiff_t>(N), Data.begin());
    const auto Start = std::chrono::steady_clock::now();
    gsl_wavelet_transform_forward(W, Data.data(), 1, N, Work);
    State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    benchmark::DoNotOptimize(Data.data());
  }
  gsl_wavelet_workspace_free(Work);
  gsl_wavelet_free(W);
}
BENCHMARK(Gsl)->Arg(2)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  const std::vector<Case> Cs = Cases();
  for (const Case& C : Cs)
    benchmark::RegisterBenchmark(Name(C).c_str(), Wavelet1D, C)->UseManualTime()->Unit(benchmark::kMillisecond);
  zyl::bench::WaveletPairReporter Reporter;
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  std::printf("\n");
  int Met = 0, Measured = 0;
  for (const Case& C : Cs) {
    const auto P = Reporter.Pair(Name(C));
    if (!P) continue;
    ++Measured;
    Met += zyl::bench::PrintGoal(C.Title(), "PyWavelets", P->first, P->second, 0.5, true);
  }
  std::printf("wavelet goals met: %d of %d measured\n", Met, Measured);
  for (int Order : {2, 10}) {
    const auto G = Reporter.Find("Gsl/" + std::to_string(Order));
    const auto Ours = Reporter.Pair(Name({Order, 20, true, false}));
    if (G && Ours)
      zyl::bench::PrintGoal("wavelet db" + std::to_string(Order) + " 2^20 all levels forward", "GSL", Ours->first,
                            *G, 0);
  }
  return 0;
}
