// Main of the scale benchmarks: runs them inside a (window-less) Qt application, which
// QCustomPlot needs, then prints for each pair "<Op>/<peer>" and "<Op>/zyl" how many times
// faster zyl is.

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      if (R.run_type != Run::RT_Iteration || R.error_occurred) continue;
      const std::string Name = R.benchmark_name();
      const auto Slash = Name.find('/');
      if (Slash == std::string::npos) continue;
      Times[Name.substr(0, Slash)][Name.substr(Slash + 1)] = R.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [Op, Peers] : Times) {
      const auto Own = Peers.find("zyl");
      if (Own == Peers.end() || Own->second <= 0) continue;
      for (const auto& [Peer, T] : Peers)
        if (Peer != "zyl")
          std::printf("ratio %-18s %-12s / zyl = %6.2fx\n", Op.c_str(), Peer.c_str(), T / Own->second);
    }
  }

private:
  std::map<std::string, std::map<std::string, double>> Times;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
