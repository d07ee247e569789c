// TWavelet1D against PyWavelets (periodization mode) on the same signal, and against GSL's
// Daubechies transform for reference.
//
// Every case runs in rounds of one PyWavelets call and one call of ours, alternating on the
// same data, so that load that comes and goes on the machine meets both sides alike;
// PyWavelets runs in one /usr/bin/python3 process for the whole run and is told, round by
// round, to time its next call. Each side's figure is the median of its rounds in a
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
#include "mathcomp/ZYL_wavelet.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_wavelet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <tuple>
#include <unistd.h>
#include <utility>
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

// The PyWavelets side: one /usr/bin/python3 process for the whole run that prepares one case
// at a time and times single calls on request, so that its calls and ours alternate.
//
// "prepare order exponent full inverse" builds the case (the signal, or for an inverse the
// coefficients of PyWavelets' own analysis of it), makes one untimed call and answers
// "ready"; "run" rewrites the case's input from a kept copy (as our side rewrites its data
// before each call: both start with their input just written), times one call and answers
// with its wall and CPU seconds. Its allocator keeps freed memory (no mmap, no trimming), so
// the output arrays a call allocates come back warm, as ours stay allocated between calls:
// neither side pays first-touch page faults in the timed calls.
const char* PythonTimer = R"(
import sys, time, warnings
import numpy as np, pywt
warnings.simplefilter('ignore')
signal = np.fromfile(sys.argv[1], dtype=np.float64)
f = inputs = kept = None
for line in sys.stdin:
    words = line.split()
    if words[0] == 'prepare':
        f = inputs = kept = None
        order, exponent, full, inverse = map(int, words[1:])
        w = pywt.Wavelet('db%d' % order)
        x = signal[:1 << exponent].copy()
        if full:
            coeffs = pywt.wavedec(x, w, mode='periodization', level=exponent)
            f = (lambda: pywt.waverec(coeffs, w, mode='periodization')) if inverse else \
                (lambda: pywt.wavedec(x, w, mode='periodization', level=exponent))
        else:
            coeffs = list(pywt.dwt(x, w, mode='periodization'))
            f = (lambda: pywt.idwt(coeffs[0], coeffs[1], w, mode='periodization')) if inverse else \
                (lambda: pywt.dwt(x, w, mode='periodization'))
        inputs = coeffs if inverse else [x]
        kept = [a.copy() for a in inputs]
        f()
        print('ready', flush=True)
    elif words[0] == 'run':
        for a, k in zip(inputs, kept): np.copyto(a, k)
        c = time.process_time()
        t = time.perf_counter()
        f()
        t = time.perf_counter() - t
        c = time.process_time() - c
        print(t, c, flush=True)
)";

// The python3 process running PythonTimer, talked to through two pipes.
class PyWavelets {
public:
  PyWavelets() {
    char Data[] = "/tmp/zyl-wavelet-signal-XXXXXX";
    const int Fd = mkstemp(Data);
    if (Fd < 0) return;
    const std::vector<double>& S = Signal();
    const auto Bytes = static_cast<ssize_t>(S.size() * sizeof(double));
    const bool Written = write(Fd, S.data(), S.size() * sizeof(double)) == Bytes;
    close(Fd);
    char Script[] = "/tmp/zyl-wavelet-timer-XXXXXX";
    const int Sd = mkstemp(Script);
    const std::string Code = PythonTimer;
    const bool ScriptWritten = Sd >= 0 && write(Sd, Code.data(), Code.size()) == static_cast<ssize_t>(Code.size());
    if (Sd >= 0) close(Sd);
    FData = Data;
    FScript = Script;
    int ToPeer[2], FromPeer[2];
    if (!Written || !ScriptWritten || pipe(ToPeer) != 0) return;
    if (pipe(FromPeer) != 0) {
      close(ToPeer[0]);
      close(ToPeer[1]);
      return;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, ToPeer[0], 0);
    posix_spawn_file_actions_adddup2(&Actions, FromPeer[1], 1);
    posix_spawn_file_actions_addclose(&Actions, ToPeer[1]);
    posix_spawn_file_actions_addclose(&Actions, FromPeer[0]);
    std::string Python = "/usr/bin/python3";
    char* const Argv[] = {Python.data(), FScript.data(), FData.data(), nullptr};
    std::vector<std::string> EnvText;
    for (char** E = environ; *E; ++E) EnvText.emplace_back(*E);
    EnvText.emplace_back("GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=68719476736");
    std::vector<char*> Env;
    for (std::string& E : EnvText) Env.push_back(E.data());
    Env.push_back(nullptr);
    const bool Spawned = posix_spawn(&FPid, Python.c_str(), &Actions, nullptr, Argv, Env.data()) == 0;
    posix_spawn_file_actions_destroy(&Actions);
    close(ToPeer[0]);
    close(FromPeer[1]);
    FTo = fdopen(ToPeer[1], "w");
    FFrom = fdopen(FromPeer[0], "r");
    if (!Spawned) FPid = -1;
  }
  ~PyWavelets() {
    if (FTo) std::fclose(FTo);
    if (FFrom) std::fclose(FFrom);
    if (FPid > 0) waitpid(FPid, nullptr, 0);
    if (!FData.empty()) unlink(FData.c_str());
    if (!FScript.empty()) unlink(FScript.c_str());
  }
  PyWavelets(const PyWavelets&) = delete;
  PyWavelets& operator=(const PyWavelets&) = delete;

  /// Makes C the case that Run times; false when python3 or PyWavelets did not answer.
  bool Prepare(const Case& C) {
    char Reply[16] = {};
    return Send("prepare " + std::to_string(C.Order) + " " + std::to_string(C.Exponent) + " " +
                std::to_string(C.Full) + " " + std::to_string(C.Inverse) + "\n") &&
           std::fscanf(FFrom, "%15s", Reply) == 1 && std::string(Reply) == "ready";
  }
  /// Wall and CPU seconds of one call of the prepared case.
  std::optional<zyl::bench::Times> Run() {
    zyl::bench::Times T;
    if (!Send("run\n") || std::fscanf(FFrom, "%lf %lf", &T.Wall, &T.Cpu) != 2) return std::nullopt;
    return T;
  }

private:
  bool Send(const std::string& Line) {
    if (FPid <= 0 || !FTo || !FFrom) return false;
    return std::fputs(Line.c_str(), FTo) >= 0 && std::fflush(FTo) == 0;
  }
  std::string FData, FScript;
  pid_t FPid = -1;
  FILE* FTo = nullptr;
  FILE* FFrom = nullptr;
};

PyWavelets& Peer() {
  static PyWavelets P;
  return P;
}

// CPU time of the whole process (the helper threads of a split step included).
double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// The medians of both sides' rounds, in seconds per call, as counters of each repetition;
// the summary takes their medians over the repetitions.
constexpr const char* OursWall = "ours_s";
constexpr const char* OursCpu = "ours_cpu_s";
constexpr const char* PeerWall = "pywt_s";
constexpr const char* PeerCpu = "pywt_cpu_s";

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t M = V.size() / 2;
  return V.size() % 2 ? V[M] : (V[M - 1] + V[M]) / 2;
}

// Both sides' medians per case, from the median aggregate of the repetitions (or the single
// run).
class WaveletReporter : public zyl::bench::SummaryReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
      if (R.error_occurred || !(Median || (R.run_type == Run::RT_Iteration && R.repetitions <= 1))) continue;
      const auto Value = [&](const char* Counter) {
        const auto I = R.counters.find(Counter);
        return I == R.counters.end() ? -1.0 : I->second.value;
      };
      if (Value(OursWall) > 0 && Value(PeerWall) > 0)
        FPairs[R.run_name.function_name] = {{Value(OursWall), Value(OursCpu)}, {Value(PeerWall), Value(PeerCpu)}};
    }
    SummaryReporter::ReportRuns(Runs);
  }
  /// Ours and PyWavelets' medians of case Name.
  std::optional<std::pair<zyl::bench::Times, zyl::bench::Times>> Pair(const std::string& Name) const {
    const auto I = FPairs.find(Name);
    if (I == FPairs.end()) return std::nullopt;
    return I->second;
  }

private:
  std::map<std::string, std::pair<zyl::bench::Times, zyl::bench::Times>> FPairs;
};

std::string Name(const Case& C) {
  return "Wavelet1D/" + std::to_string(C.Order) + "/" + std::to_string(C.Exponent) + "/" + std::to_string(C.Full) +
         "/" + std::to_string(C.Inverse) + (C.OwnCoefficients ? "/own" : "");
}

// Rounds of one PyWavelets call and one of ours, alternating, each side timed alone by wall
// clock; the manual time Google Benchmark sees is ours. Before every call of ours the data
// are written anew (a transform works in place), untimed, as PyWavelets' input is.
void Wavelet1D(benchmark::State& State, Case C) {
  if (!Peer().Prepare(C.Peer())) {
    State.SkipWithError("PyWavelets did not run (python3-pywt missing?)");
    return;
  }
  const int N = 1 << C.Exponent;
  TWavelet1D W(nullptr);
  W.SetSize(N);
  W.SetOrder(C.Order);
  const std::vector<double>& S = Signal();
  const auto Call = [&]() -> zyl::bench::Times {
    for (int i = 0; i < N; ++i) W.SetDataValue(i + 1, S[static_cast<std::size_t>(i)]);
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
    const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    return {Wall, ProcessCpuSeconds() - CpuStart};
  };
  Call();  // as PyWavelets made one call while preparing
  std::vector<double> Wall, Cpu, PeerWallTimes, PeerCpuTimes;
  for (auto _ : State) {
    const auto P = Peer().Run();
    if (!P) {
      State.SkipWithError("PyWavelets stopped answering");
      break;
    }
    PeerWallTimes.push_back(P->Wall);
    PeerCpuTimes.push_back(P->Cpu);
    const zyl::bench::Times T = Call();
    Wall.push_back(T.Wall);
    Cpu.push_back(T.Cpu);
    State.SetIterationTime(T.Wall);
  }
  if (Wall.empty()) return;
  State.counters[OursWall] = Median(Wall);
  State.counters[OursCpu] = Median(Cpu);
  State.counters[PeerWall] = Median(PeerWallTimes);
  State.counters[PeerCpu] = Median(PeerCpuTimes);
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
  WaveletReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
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
      zyl::bench::PrintGoal("wavelet db" + std::to_string(Order) + " 2^20 all levels forward", "GSL", Ours->first, *G, 0);
  }
  return 0;
}
