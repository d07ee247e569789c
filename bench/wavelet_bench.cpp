// TWavelet1D against PyWavelets (periodization mode) on the same signal, and against GSL's
// Daubechies transform for reference.
//
// PyWavelets runs in one /usr/bin/python3 subprocess before the benchmarks: it reads the
// signal this program wrote, and times every case by wall clock as the median of five
// timings, each of enough calls to last a few milliseconds, after a warm-up call. Its
// allocator keeps freed memory (no mmap, no trimming), so the arrays it allocates on every
// call come back warm, as ours stay allocated between calls: neither side pays first-touch
// page faults in the timed loop.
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
// coefficients of our own analysis instead, against the same PyWavelets time.

#include "bench/BenchSummary.h"
#include "mathcomp/ZYL_wavelet.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_wavelet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <time.h>
#include <tuple>
#include <unistd.h>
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
  Case Peer() const { return {Order, Exponent, Full, Inverse}; }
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

const std::vector<double>& Signal() {
  static const std::vector<double> S = [] {
    std::mt19937_64 Gen(1);
    std::normal_distribution<double> D;
    std::vector<double> V(std::size_t{1} << MaxExponent);
    for (double& X : V) X = D(Gen);
    return V;
  }();
  return S;
}

const char* PythonTimer = R"(
import sys, time, statistics, warnings
import numpy as np, pywt
warnings.simplefilter('ignore')
signal = np.fromfile(sys.argv[1], dtype=np.float64)
for line in sys.stdin:
    order, exponent, full, inverse = map(int, line.split())
    w = pywt.Wavelet('db%d' % order)
    x = signal[:1 << exponent].copy()
    if full:
        coeffs = pywt.wavedec(x, w, mode='periodization', level=exponent)
        f = (lambda: pywt.waverec(coeffs, w, mode='periodization')) if inverse else \
            (lambda: pywt.wavedec(x, w, mode='periodization', level=exponent))
    else:
        ca, cd = pywt.dwt(x, w, mode='periodization')
        f = (lambda: pywt.idwt(ca, cd, w, mode='periodization')) if inverse else \
            (lambda: pywt.dwt(x, w, mode='periodization'))
    f()
    calls = 1
    while True:
        t = time.perf_counter()
        for _ in range(calls): f()
        t = time.perf_counter() - t
        if t >= 0.004: break
        calls *= 2
    times, cpu = [], []
    for _ in range(5):
        c = time.process_time()
        t = time.perf_counter()
        for _ in range(calls): f()
        times.append((time.perf_counter() - t) / calls)
        cpu.append((time.process_time() - c) / calls)
    print(order, exponent, full, inverse, statistics.median(times), statistics.median(cpu), flush=True)
)";

// PyWavelets' median wall and CPU times per case, in seconds.
std::map<Case, zyl::bench::Times> TimePyWavelets(const std::vector<Case>& Cs) {
  std::map<Case, zyl::bench::Times> Times;
  char Data[] = "/tmp/zyl-wavelet-signal-XXXXXX";
  const int Fd = mkstemp(Data);
  if (Fd < 0) return Times;
  const std::vector<double>& S = Signal();
  const bool Written = write(Fd, S.data(), S.size() * sizeof(double)) == static_cast<ssize_t>(S.size() * sizeof(double));
  close(Fd);
  char Script[] = "/tmp/zyl-wavelet-timer-XXXXXX";
  const int Sd = mkstemp(Script);
  const std::string Code = PythonTimer;
  const bool ScriptWritten = Sd >= 0 && write(Sd, Code.data(), Code.size()) == static_cast<ssize_t>(Code.size());
  if (Sd >= 0) close(Sd);
  char CaseFile[] = "/tmp/zyl-wavelet-cases-XXXXXX";
  const int Cd = mkstemp(CaseFile);
  std::string List;
  for (const Case& C : Cs)
    List += std::to_string(C.Order) + " " + std::to_string(C.Exponent) + " " + std::to_string(C.Full) + " " +
            std::to_string(C.Inverse) + "\n";
  const bool CasesWritten = Cd >= 0 && write(Cd, List.data(), List.size()) == static_cast<ssize_t>(List.size());
  if (Cd >= 0) close(Cd);
  if (Written && ScriptWritten && CasesWritten) {
    const std::string Command = std::string("GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=") +
                                "68719476736 /usr/bin/python3 " + Script + " " + Data + " < " + CaseFile;
    if (FILE* P = popen(Command.c_str(), "r")) {
      int Order, Exponent, Full, Inverse;
      double Wall, Cpu;
      while (std::fscanf(P, "%d %d %d %d %lf %lf", &Order, &Exponent, &Full, &Inverse, &Wall, &Cpu) == 6)
        Times[{Order, Exponent, Full != 0, Inverse != 0}] = {Wall, Cpu};
      pclose(P);
    }
  }
  unlink(Data);
  unlink(Script);
  unlink(CaseFile);
  return Times;
}

// CPU time of the whole process (the helper threads of a split step included).
double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// Our side times the transform alone by wall clock (manual time) and its process CPU time
// in this counter, since Google Benchmark's own CPU time would also count loading the data.
constexpr const char* CpuCounter = "cpu_s";

// The summary, and our CPU seconds per case from CpuCounter.
class WaveletReporter : public zyl::bench::SummaryReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      const auto Counter = R.counters.find(CpuCounter);
      const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
      if (R.error_occurred || Counter == R.counters.end() || !(Median || R.repetitions <= 1)) continue;
      FCpu[R.run_name.function_name] = Counter->second.value;
    }
    SummaryReporter::ReportRuns(Runs);
  }
  /// Wall clock and CPU medians of our case Name.
  std::optional<zyl::bench::Times> Ours(const std::string& Name) const {
    auto T = Find(Name);
    const auto Cpu = FCpu.find(Name);
    if (T && Cpu != FCpu.end()) T->Cpu = Cpu->second;
    return T;
  }

private:
  std::map<std::string, double> FCpu;
};

std::string Name(const Case& C) {
  return "Wavelet1D/" + std::to_string(C.Order) + "/" + std::to_string(C.Exponent) + "/" + std::to_string(C.Full) +
         "/" + std::to_string(C.Inverse) + (C.OwnCoefficients ? "/own" : "");
}

void Wavelet1D(benchmark::State& State, Case C) {
  const int N = 1 << C.Exponent;
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(C.Order);
  const std::vector<double>& S = Signal();
  double Cpu = 0;
  for (auto _ : State) {
    for (int i = 0; i < N; ++i) W.SetDataValue(i + 1, S[static_cast<std::size_t>(i)]);  // a transform works in place
    if (C.OwnCoefficients) {
      if (C.Full)
        W.Transform(C.Exponent, false);
      else
        W.SingleStep(false);
    }
    const double CpuStart = ProcessCpuSeconds();
    const auto Start = std::chrono::steady_clock::now();
    if (!C.Full)
      W.SingleStep(C.Inverse);
    else
      W.Transform(C.Exponent, C.Inverse);
    State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    Cpu += ProcessCpuSeconds() - CpuStart;
  }
  State.counters[CpuCounter] = benchmark::Counter(Cpu, benchmark::Counter::kAvgIterations);
}

void Gsl(benchmark::State& State) {
  const int Order = static_cast<int>(State.range(0));
  const std::size_t N = std::size_t{1} << 20;
  gsl_wavelet* W = gsl_wavelet_alloc(gsl_wavelet_daubechies, static_cast<size_t>(2 * Order));
  gsl_wavelet_workspace* Work = gsl_wavelet_workspace_alloc(N);
  std::vector<double> Data(N);
  for (auto _ : State) {
    std::copy(Signal().begin(), Signal().begin() + static_cast<std::ptrdiff_t>(N), Data.begin());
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
  std::vector<char*> Args = zyl::bench::WithDefaultFlags(argc, argv);
  int Argc = static_cast<int>(Args.size());
  benchmark::Initialize(&Argc, Args.data());
  if (benchmark::ReportUnrecognizedArguments(Argc, Args.data())) return 1;
  // PyWavelets times only the cases that --benchmark_filter leaves to compare with.
  std::set<Case> Wanted;
  std::string Pattern = benchmark::GetBenchmarkFilter();
  const bool Exclude = !Pattern.empty() && Pattern[0] == '-';  // "-regex" leaves out what it matches
  if (Exclude) Pattern.erase(0, 1);
  const std::regex Filter(Pattern);
  for (const Case& C : Cs)
    if (std::regex_search(Name(C), Filter) != Exclude) Wanted.insert(C.Peer());
  std::printf("timing PyWavelets in a python3 subprocess (%zu cases)...\n", Wanted.size());
  std::fflush(stdout);
  const std::map<Case, zyl::bench::Times> Peer = TimePyWavelets({Wanted.begin(), Wanted.end()});
  if (Peer.empty()) std::printf("PyWavelets did not run (python3-pywt missing?)\n");
  WaveletReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  std::printf("\n");
  int Met = 0, Measured = 0;
  for (const Case& C : Cs) {
    const auto Ours = Reporter.Ours(Name(C));
    const auto P = Peer.find(C.Peer());
    if (!Ours || P == Peer.end()) continue;
    ++Measured;
    Met += zyl::bench::PrintGoal(C.Title(), "PyWavelets", *Ours, P->second, 0.5, true);
  }
  std::printf("wavelet goals met: %d of %d measured\n", Met, Measured);
  for (int Order : {2, 10}) {
    const auto G = Reporter.Find("Gsl/" + std::to_string(Order));
    const auto Ours = Reporter.Ours(Name({Order, 20, true, false}));
    if (G && Ours) zyl::bench::PrintGoal("wavelet db" + std::to_string(Order) + " 2^20 all levels forward", "GSL", *Ours, *G, 0);
  }
  return 0;
}
