#pragma once
// What every peer benchmark prints around Google Benchmark's own table: the machine load
// when it started, and one line per speed goal with the wall-clock medians of both sides,
// their ratio and whether the goal is met.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zyl::bench {

/// /proc/loadavg at the time of reading, and the number of cores it is shared by.
struct MachineLoad {
  double OneMinute = -1, FiveMinutes = -1, FifteenMinutes = -1;  // -1: unreadable
  unsigned Cores = 1;
  /// The one-minute load per core; goals count only while it is at most BusyPerCore.
  double PerCore() const { return OneMinute / Cores; }
  bool Busy() const { return OneMinute < 0 || PerCore() > BusyPerCore; }
  static constexpr double BusyPerCore = 0.5;
};

MachineLoad ReadMachineLoad();

/// Prints "machine load at start: ..." and keeps the reading for the goal lines.
void PrintMachineLoadAtStart();
/// The reading PrintMachineLoadAtStart kept: what tells whether a run's verdicts count (a
/// reading taken after the run would count the benchmark's own threads as load).
const MachineLoad& MachineLoadAtStart();

/// The command line with the defaults that make the figures comparable added where the
/// caller did not set them: 5 repetitions (the median counts), only the aggregates shown,
/// and the repetitions of all benchmarks interleaved in random order so that a passing
/// burst of load hits both sides alike. The returned pointers live until the program ends.
std::vector<char*> WithDefaultFlags(int argc, char** argv);

/// What every benchmark program does between registering its benchmarks and printing its
/// goals: runs the benchmarks its command line (with the defaults above) selects into
/// Reporter and shuts the library down. False, after the library's message, when the
/// command line holds flags the library does not know.
bool RunSelected(int argc, char** argv, benchmark::BenchmarkReporter& Reporter);

/// Seconds per iteration of one benchmark: the median of its repetitions (or its single run).
struct Times {
  double Wall = 0;  ///< wall clock, or the benchmark's own manual time
  double Cpu = 0;   ///< CPU time of the process (all its threads)
};

/// The console table as usual, and the medians kept by name: the function name followed by
/// "/" and the arguments, if any ("BM_Scale/4000/3000").
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override;
  std::optional<Times> Find(const std::string& Name) const;
  const std::map<std::string, Times>& All() const { return FTimes; }

private:
  std::map<std::string, Times> FTimes;
};

/// One goal line, e.g.
///   goal smooth 4000x3000 -> 1000x750 vs Qt: speed 2.31x (needs >= 2): met
///        [wall ours 5.10 ms, Qt 11.78 ms; cpu ours 9.8 ms, Qt 23.1 ms]
/// Speed is the peer's wall time over ours (above 1: we are faster). NeededSpeed is the
/// least speed the goal accepts (0.5 for "within twice the peer's time"; 0 or less: no goal,
/// the line starts with "ratio" and has no verdict). WithCpu adds the
/// CPU times (for peers or sides that use threads). When the machine was busy at start the
/// verdict says the figure is no evidence. Returns whether the goal was met.
bool PrintGoal(const std::string& Title, const std::string& PeerName, const Times& Ours, const Times& Peer,
               double NeededSpeed, bool WithCpu = false);

/// PrintGoal for the benchmarks Ours and Peer of Reporter; prints a note instead when one
/// of them did not run (filtered out or failed).
void PrintGoal(const SummaryReporter& Reporter, const std::string& Title, const std::string& Ours,
               const std::string& PeerName, const std::string& Peer, double NeededSpeed, bool WithCpu = false);

/// For benchmarks named "<Op>/<peer>" (with or without arguments after them), one "ratio"
/// line per peer against "<Op>/zyl" with the same arguments.
void PrintPeerRatios(const SummaryReporter& Reporter);

/// The usual main of a peer benchmark: load at start, default flags, the run, then
/// PrintPeerRatios. Returns the exit code.
int RunWithPeerRatios(int argc, char** argv);

}  // namespace zyl::bench
