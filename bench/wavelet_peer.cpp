/*
 * Runs PyWavelets in one python3 child process, started by Peer() on first use, that reads the
 * shared signal and the timer script from temporary files and talks over a pipe on its stdin and
 * one on its stdout. RunWaveletRounds first has the child prepare a case, then, per benchmark
 * iteration, times one PyWavelets call and one call of our side, and stores the medians of both as
 * counters. WaveletPairReporter picks those counters out of the finished runs by function name,
 * and Pair hands them to the caller. Prepare must come before Run, since Run calls whatever case
 * was prepared last.
 */
#include "bench/wavelet_peer.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace zyl::bench {

namespace {

// The signal holds 2^22 doubles, and the script takes the first 1 << exponent of them, so no case
// may have an exponent above this.
constexpr int MaxExponent = 22;

// "prepare order exponent full inverse" makes a case current and answers "ready"; "run"
// times one call of it and answers with its wall and CPU seconds.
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
    // mkstemp rewrites the six X's in place, so the name must sit in a writable array.
    char Data[] = "/tmp/zyl-wavelet-signal-XXXXXX";
    const int Fd = mkstemp(Data);
    // On every early return FPid stays -1, so Send refuses and Prepare fails, which skips the
    // benchmark with an error instead of hanging.
    if (Fd < 0) return;
    FData = Data;
    const std::vector<double>& S = WaveletSignal();
    const auto Bytes = static_cast<ssize_t>(S.size() * sizeof(double));
    const bool Written = write(Fd, S.data(), S.size() * sizeof(double)) == Bytes;
    close(Fd);
    char Script[] = "/tmp/zyl-wavelet-timer-XXXXXX";
    const int Sd = mkstemp(Script);
    if (Sd < 0) return;
    FScript = Script;
    const std::string Code = PythonTimer;
    const bool ScriptWritten = write(Sd, Code.data(), Code.size()) == static_cast<ssize_t>(Code.size());
    close(Sd);
    int ToPeer[2], FromPeer[2];
    if (!Written || !ScriptWritten || pipe(ToPeer) != 0) return;
    if (pipe(FromPeer) != 0) {
      close(ToPeer[0]);
      close(ToPeer[1]);
      return;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // The child reads commands on stdin and answers on stdout; it closes the parent's ends, so its
    // input reaches end of file once the parent closes FTo.
    posix_spawn_file_actions_adddup2(&Actions, ToPeer[0], 0);
    posix_spawn_file_actions_adddup2(&Actions, FromPeer[1], 1);
    posix_spawn_file_actions_addclose(&Actions, ToPeer[1]);
    posix_spawn_file_actions_addclose(&Actions, FromPeer[0]);
    std::string Python = "/usr/bin/python3";
    char* const Argv[] = {Python.data(), FScript.data(), FData.data(), nullptr};
    std::vector<std::string> EnvText;
    for (char** E = environ; *E; ++E) EnvText.emplace_back(*E);
    // The child gets the whole environment plus this entry: malloc never uses mmap and trims only
    // past 64 GiB, so freed arrays stay mapped between calls.
    EnvText.emplace_back("GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=68719476736");
    std::vector<char*> Env;
    for (std::string& E : EnvText) Env.push_back(E.data());
    Env.push_back(nullptr);
    // On failure FPid stays -1 and Send refuses, but the pipe ends below are still closed or
    // wrapped, so the destructor releases them.
    if (posix_spawn(&FPid, Python.c_str(), &Actions, nullptr, Argv, Env.data()) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&Actions);
    // The parent drops the child's ends, so a read on FFrom ends when python3 exits rather than
    // blocking.
    close(ToPeer[0]);
    close(FromPeer[1]);
    FTo = fdopen(ToPeer[1], "w");
    FFrom = fdopen(FromPeer[0], "r");
  }
  ~PyWavelets() {
    if (FTo) std::fclose(FTo);  // python3 ends at the end of its input
    if (FFrom) std::fclose(FFrom);
    // The wait follows the fclose of FTo because the script's loop ends only at the end of its
    // input.
    if (FPid > 0) waitpid(FPid, nullptr, 0);
    if (!FData.empty()) unlink(FData.c_str());
    if (!FScript.empty()) unlink(FScript.c_str());
  }
  PyWavelets(const PyWavelets&) = delete;
  PyWavelets& operator=(const PyWavelets&) = delete;

  bool Prepare(const WaveletPeerCase& C) {
    // Sixteen bytes with %15s leave room for the terminating zero, so a longer reply is cut and
    // fails the comparison.
    char Reply[16] = {};
    return Send("prepare " + std::to_string(C.Order) + " " + std::to_string(C.Exponent) + " " +
                std::to_string(C.Full) + " " + std::to_string(C.Inverse) + "\n") &&
           std::fscanf(FFrom, "%15s", Reply) == 1 && std::string(Reply) == "ready";
  }
  std::optional<Times> Run() {
    Times T;
    // Reads the two numbers of print(t, c): wall seconds, then CPU seconds.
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
  // A function-local static: one child for the whole run, ended by the destructor at program exit.
  static PyWavelets P;
  return P;
}

// The counters of RunWaveletRounds: medians of the rounds of one repetition, in seconds.
constexpr const char* OursWall = "ours_s";
constexpr const char* OursCpu = "ours_cpu_s";
constexpr const char* PeerWall = "pywt_s";
constexpr const char* PeerCpu = "pywt_cpu_s";

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t M = V.size() / 2;
  // Four values give M = 2 and the mean of V[1] and V[2]; three give V[1].
  return V.size() % 2 ? V[M] : (V[M - 1] + V[M]) / 2;
}

}  // namespace

const std::vector<double>& WaveletSignal() {
  static const std::vector<double> S = [] {
    // A fixed seed gives the same signal on every run, and the child reads this very vector from
    // its file.
    std::mt19937_64 Gen(1);
    std::normal_distribution<double> D;
    std::vector<double> V(std::size_t{1} << MaxExponent);
    for (double& X : V) X = D(Gen);
    return V;
  }();
  return S;
}

double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

void RunWaveletRounds(benchmark::State& State, const WaveletPeerCase& PeerCase, const std::function<Times()>& Ours) {
  if (!Peer().Prepare(PeerCase)) {
    State.SkipWithError("PyWavelets did not run (python3-pywt missing?)");
    return;
  }
  // Its time is dropped, so both sides enter the timed rounds warm.
  Ours();  // as PyWavelets made one untimed call while preparing
  std::vector<double> Wall, Cpu, PeerWallTimes, PeerCpuTimes;
  for (auto _ : State) {
    const auto P = Peer().Run();
    if (!P) {
      State.SkipWithError("PyWavelets stopped answering");
      break;
    }
    PeerWallTimes.push_back(P->Wall);
    PeerCpuTimes.push_back(P->Cpu);
    const Times T = Ours();
    Wall.push_back(T.Wall);
    Cpu.push_back(T.Cpu);
    // Both calls make up the round's manual time, so the run length does not depend on which side
    // is faster.
    State.SetIterationTime(T.Wall + P->Wall);
  }
  // The counters are set only when at least one full round finished, since a round that fails
  // stops before pushing anything.
  if (Wall.empty() || PeerWallTimes.size() != Wall.size()) return;
  State.counters[OursWall] = Median(Wall);
  State.counters[OursCpu] = Median(Cpu);
  State.counters[PeerWall] = Median(PeerWallTimes);
  State.counters[PeerCpu] = Median(PeerCpuTimes);
}

void WaveletPairReporter::ReportRuns(const std::vector<Run>& Runs) {
  for (const Run& R : Runs) {
    const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
    // Only the median aggregate of repeated runs counts, or the run itself when there is one
    // repetition; errored runs never do.
    if (R.error_occurred || !(Median || (R.run_type == Run::RT_Iteration && R.repetitions <= 1))) continue;
    const auto Value = [&](const char* Counter) {
      const auto I = R.counters.find(Counter);
      // -1 marks a missing counter, so the test below drops runs that lack either side's time.
      return I == R.counters.end() ? -1.0 : I->second.value;
    };
    if (Value(OursWall) > 0 && Value(PeerWall) > 0)
      FPairs[R.run_name.function_name] = {{Value(OursWall), Value(OursCpu)}, {Value(PeerWall), Value(PeerCpu)}};
  }
  // The runs still go on to the summary reporter.
  SummaryReporter::ReportRuns(Runs);
}

std::optional<std::pair<Times, Times>> WaveletPairReporter::Pair(const std::string& Name) const {
  const auto I = FPairs.find(Name);
  if (I == FPairs.end()) return std::nullopt;
  return I->second;
}

}  // namespace zyl::bench
