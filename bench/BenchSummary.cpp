/*
 * Wraps Google Benchmark runs for the peer comparisons. It reads the machine load before anything
 * runs, adds default flags, and keeps the median or single-run times by benchmark name while still
 * printing the console table. It then prints goal and ratio lines from those times.
 * PrintMachineLoadAtStart stores the load in a function-local static, and PrintGoal judges
 * business from that static, so the load must be read before the goal lines. RunWithPeerRatios
 * shows the full order: load, run into the collecting reporter, then the ratios of each
 * "<Op>/<peer>" benchmark against "<Op>/zyl".
 */
#include "bench/BenchSummary.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

namespace zyl::bench {

namespace {

// Until PrintMachineLoadAtStart stores a reading here, the static holds the defaults, whose
// OneMinute of -1 counts as busy.
MachineLoad& LoadAtStart() {
  static MachineLoad Load;
  return Load;
}

// Matches by prefix, so "--flag=value" counts as the flag being set; argv[0] is skipped.
bool HasFlag(int argc, char** argv, std::string_view Flag) {
  for (int I = 1; I < argc; ++I)
    if (std::string_view(argv[I]).starts_with(Flag)) return true;
  return false;
}

// A duration in seconds with a unit that keeps three or four significant digits.
std::string Duration(double Seconds) {
  char Buf[32];
  // Example: 0.0123 gives "12.300 ms" and 2e-5 gives "20.000 us".
  if (Seconds >= 1)
    std::snprintf(Buf, sizeof Buf, "%.3f s", Seconds);
  else if (Seconds >= 1e-3)
    std::snprintf(Buf, sizeof Buf, "%.3f ms", Seconds * 1e3);
  else
    std::snprintf(Buf, sizeof Buf, "%.3f us", Seconds * 1e6);
  return Buf;
}

}  // namespace

MachineLoad ReadMachineLoad() {
  MachineLoad L;
  // hardware_concurrency may return 0 when the count is unknown; forcing at least 1 keeps PerCore
  // from dividing by zero.
  L.Cores = std::max(1u, std::thread::hardware_concurrency());
  if (FILE* F = std::fopen("/proc/loadavg", "r")) {
    // A partial parse sets OneMinute to -1 to mark the load unknown; a missing file leaves all
    // three at their -1 defaults.
    if (std::fscanf(F, "%lf %lf %lf", &L.OneMinute, &L.FiveMinutes, &L.FifteenMinutes) != 3) L.OneMinute = -1;
    std::fclose(F);
  }
  return L;
}

const MachineLoad& MachineLoadAtStart() { return LoadAtStart(); }

void PrintMachineLoadAtStart() {
  // Stores the reading in the shared static for PrintGoal, and keeps a local copy to print.
  const MachineLoad L = LoadAtStart() = ReadMachineLoad();
  if (L.OneMinute < 0) {
    std::printf("machine load at start: unknown (/proc/loadavg unreadable)\n");
    return;
  }
  std::printf("machine load at start: %.2f %.2f %.2f on %u cores (%.2f per core%s)\n", L.OneMinute, L.FiveMinutes,
              L.FifteenMinutes, L.Cores, L.PerCore(), L.Busy() ? ": BUSY, goal verdicts are no evidence" : "");
  std::fflush(stdout);
}

std::vector<char*> WithDefaultFlags(int argc, char** argv) {
  // Static so that the strings behind the returned char pointers outlive this call.
  static std::vector<std::string> Added;
  std::vector<char*> Args(argv, argv + argc);
  const auto Add = [&](std::string_view Flag, const char* Value) {
    if (!HasFlag(argc, argv, Flag)) Added.push_back(std::string(Flag) + "=" + Value);
  };
  Add("--benchmark_repetitions", "5");
  Add("--benchmark_report_aggregates_only", "true");
  Add("--benchmark_enable_random_interleaving", "true");
  // Only the flags the caller left out are added, after the caller's own arguments.
  for (std::string& A : Added) Args.push_back(A.data());
  return Args;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& Runs) {
  for (const Run& R : Runs) {
    // Failed runs never enter FTimes, so Find reports them as not run.
    if (R.error_occurred) continue;
    const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
    // Only iteration rows and the median aggregate go on; other aggregate rows such as the mean
    // are skipped.
    if (!Median && R.run_type != Run::RT_Iteration) continue;
    std::string Name = R.run_name.function_name;
    if (!R.run_name.args.empty()) Name += "/" + R.run_name.args;
    // A single run stands for itself; once a median exists it is the figure.
    if (!Median && R.repetitions > 1) continue;
    // The adjusted times are in the run's display unit, and dividing by its multiplier gives
    // seconds: 5.1 in milliseconds becomes 0.0051.
    const double Unit = 1.0 / benchmark::GetTimeUnitMultiplier(R.time_unit);
    FTimes[Name] = {R.GetAdjustedRealTime() * Unit, R.GetAdjustedCPUTime() * Unit};
  }
  // The base class still prints the usual console table.
  ConsoleReporter::ReportRuns(Runs);
}

std::optional<Times> SummaryReporter::Find(const std::string& Name) const {
  const auto I = FTimes.find(Name);
  if (I == FTimes.end()) return std::nullopt;
  return I->second;
}

bool PrintGoal(const std::string& Title, const std::string& PeerName, const Times& Ours, const Times& Peer,
               double NeededSpeed, bool WithCpu) {
  // Peer over ours: a peer time of 11.78 ms against our 5.10 ms gives 2.31.
  const double Speed = Peer.Wall / Ours.Wall;
  const bool Met = Speed >= NeededSpeed;
  const MachineLoad& L = LoadAtStart();
  // A NeededSpeed of zero or less prints a ratio line without a verdict, though Met is still
  // returned.
  if (NeededSpeed > 0)
    std::printf("goal %s vs %s: speed %.2fx (needs >= %.2f): %s%s\n", Title.c_str(), PeerName.c_str(), Speed,
                NeededSpeed, Met ? "met" : "NOT met", L.Busy() ? " (busy machine: not evidence)" : "");
  else
    std::printf("ratio %s vs %s: speed %.2fx (no goal)\n", Title.c_str(), PeerName.c_str(), Speed);
  std::printf("     [wall ours %s, %s %s", Duration(Ours.Wall).c_str(), PeerName.c_str(), Duration(Peer.Wall).c_str());
  if (WithCpu)
    std::printf("; cpu ours %s, %s %s", Duration(Ours.Cpu).c_str(), PeerName.c_str(), Duration(Peer.Cpu).c_str());
  std::printf("]\n");
  return Met;
}

void PrintGoal(const SummaryReporter& Reporter, const std::string& Title, const std::string& Ours,
               const std::string& PeerName, const std::string& Peer, double NeededSpeed, bool WithCpu) {
  const auto O = Reporter.Find(Ours), P = Reporter.Find(Peer);
  // A missing or nonpositive wall time would make the ratio meaningless or divide by zero, so a
  // note is printed instead.
  if (!O || !P || O->Wall <= 0 || P->Wall <= 0) {
    std::printf("goal %s vs %s: not measured (%s or %s did not run)\n", Title.c_str(), PeerName.c_str(),
                Ours.c_str(), Peer.c_str());
    return;
  }
  PrintGoal(Title, PeerName, *O, *P, NeededSpeed, WithCpu);
}

void PrintPeerRatios(const SummaryReporter& Reporter) {
  std::printf("\n");
  for (const auto& [Name, PeerTimes] : Reporter.All()) {
    // Splits the name at its first two slashes. "Scale/qt/4000/3000" gives Op "Scale", Peer "qt"
    // and Args "/4000/3000". "FullPaint1M/QCustomPlot" gives empty Args.
    const auto Slash = Name.find('/');
    if (Slash == std::string::npos) continue;
    const auto End = Name.find('/', Slash + 1);
    const std::string Op = Name.substr(0, Slash);
    const std::string Peer = Name.substr(Slash + 1, End == std::string::npos ? End : End - Slash - 1);
    const std::string Args = End == std::string::npos ? "" : Name.substr(End);
    // The zyl entry is the reference itself. A peer with no zyl entry that has the same arguments
    // prints nothing.
    if (Peer == "zyl") continue;
    if (const auto Ours = Reporter.Find(Op + "/zyl" + Args)) PrintGoal(Op + Args, Peer, *Ours, PeerTimes, 0, true);
  }
}

bool RunSelected(int argc, char** argv, benchmark::BenchmarkReporter& Reporter) {
  std::vector<char*> Args = WithDefaultFlags(argc, argv);
  int Argc = static_cast<int>(Args.size());
  // Initialize removes the flags it recognises and lowers Argc, so any arguments left over are
  // unknown.
  benchmark::Initialize(&Argc, Args.data());
  if (benchmark::ReportUnrecognizedArguments(Argc, Args.data())) return false;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return true;
}

int RunWithPeerRatios(int argc, char** argv) {
  PrintMachineLoadAtStart();
  SummaryReporter Reporter;
  // Exit code 1 when a flag is unknown; no ratios are printed after the library's message.
  if (!RunSelected(argc, argv, Reporter)) return 1;
  PrintPeerRatios(Reporter);
  return 0;
}

}  // namespace zyl::bench
