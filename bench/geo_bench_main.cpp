// Shared main of the geodesy and geographic-database benchmarks: runs every benchmark, then
// prints, for each pair named "<Op>/<peer>" and "<Op>/zyl", how many times faster zyl is.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      // "<Op>/<peer>" followed by arguments such as "/2000" or "/iterations:2"
      const std::string name = r.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      const auto end = name.find('/', slash + 1);
      const std::string peer = name.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
      Times[name.substr(0, slash)][peer] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [op, peers] : Times) {
      const auto own = peers.find("zyl");
      if (own == peers.end() || own->second.first <= 0 || own->second.second <= 0) continue;
      for (const auto& [peer, t] : peers) {
        if (peer == "zyl") continue;
        std::printf("ratio %-18s %-14s / zyl = %6.2fx real time, %6.2fx CPU time\n", op.c_str(),
                    peer.c_str(), t.first / own->second.first, t.second / own->second.second);
      }
    }
  }

private:
  // operation -> peer -> (real time, CPU time)
  std::map<std::string, std::map<std::string, std::pair<double, double>>> Times;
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
