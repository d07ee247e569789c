// Runs the graphics benchmarks and prints, for every pair, how the canvas compares with its
// peer measured in the same run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
public:
  struct Times {
    double Real, Cpu;  // per iteration, ns
  };
  std::map<std::string, Times> Results;
  void ReportRuns(const std::vector<Run>& Runs) override {
    // A single run, or the median of repetitions (--benchmark_repetitions=N).
    for (const Run& R : Runs)
      if (!R.error_occurred && (R.run_type == Run::RT_Iteration || R.aggregate_name == "median")) {
        const double Unit = 1e9 / benchmark::GetTimeUnitMultiplier(R.time_unit);
        Results[R.run_name.function_name] = {R.GetAdjustedRealTime() * Unit, R.GetAdjustedCPUTime() * Unit};
      }
    ConsoleReporter::ReportRuns(Runs);
  }
};

struct Pair {
  const char* Title;
  const char* Ours;
  const char* Peer;
  const char* Goal;
};

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application for Qt's font database; no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int QtArgc = 1;
  QGuiApplication App(QtArgc, argv);
  benchmark::Initialize(&argc, argv);
  PairReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  const Pair Pairs[] = {
      {"1 000 000-point polyline, 800x600", "BM_Polyline_Canvas", "BM_Polyline_QPainter", "ratio >= 2"},
      {"10 000 text labels", "BM_Text_Canvas", "BM_Text_QPainter", "ratio >= 1"},
      {"smooth 4000x3000 -> 1000x750", "BM_SmoothScale_Canvas", "BM_SmoothScale_QImage", "ratio >= 2"},
      {"smooth 4000x3000 -> 1100x825", "BM_SmoothScaleOdd_Canvas", "BM_SmoothScaleOdd_QImage", "(no goal)"},
      {"JPEG decode 2000x1500", "BM_JpegDecode_TJPEGImage", "BM_JpegDecode_libjpeg", "ratio >= 1/1.1 = 0.91"},
  };
  // Wall-clock ratios are what a user sees; CPU ratios (process CPU, so a peer's worker
  // threads count) show the work done and are steadier on a busy machine.
  std::printf("\n%-34s %10s %10s %9s %10s %10s %9s  %s\n", "pair", "ours ms", "peer ms", "wall", "ours cpu",
              "peer cpu", "cpu", "goal");
  for (const Pair& P : Pairs) {
    const auto O = Reporter.Results.find(P.Ours), Q = Reporter.Results.find(P.Peer);
    if (O == Reporter.Results.end() || Q == Reporter.Results.end()) continue;
    std::printf("%-34s %10.3f %10.3f %8.2fx %10.3f %10.3f %8.2fx  %s\n", P.Title, O->second.Real / 1e6,
                Q->second.Real / 1e6, Q->second.Real / O->second.Real, O->second.Cpu / 1e6, Q->second.Cpu / 1e6,
                Q->second.Cpu / O->second.Cpu, P.Goal);
  }
  std::printf("(ratio columns: peer time / our time; above 1 means the canvas is faster)\n");
  benchmark::Shutdown();
  return 0;
}
