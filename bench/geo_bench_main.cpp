// Shared main of the geodesy and geographic-database benchmarks: runs every benchmark, then
// prints, for each pair named "<Op>/<peer>" and "<Op>/zyl", how many times faster zyl is.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      const double t = r.GetAdjustedRealTime();
      Times[name.substr(0, slash)][name.substr(slash + 1)] = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [op, peers] : Times) {
      const auto own = peers.find("zyl");
      if (own == peers.end() || own->second <= 0) continue;
      for (const auto& [peer, t] : peers) {
        if (peer == "zyl") continue;
        std::printf("ratio %-24s %-14s / zyl = %6.2fx\n", op.c_str(), peer.c_str(), t / own->second);
      }
    }
  }

private:
  std::map<std::string, std::map<std::string, double>> Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
