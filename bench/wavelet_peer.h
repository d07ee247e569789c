#pragma once
// PyWavelets (periodization mode) as the peer of the wavelet benchmarks, timed call by call
// in alternation with our side, so that load that comes and goes on the machine meets both
// alike.
//
// PyWavelets runs in one /usr/bin/python3 process for the whole run. It prepares one case at
// a time (the signal, or for an inverse the coefficients of its own analysis of it, and one
// untimed call) and then times single calls on request, each after rewriting its input from
// a kept copy, as our side rewrites its data before each call: both start with their input
// just written. Its allocator keeps freed memory (no mmap, no trimming), so the output
// arrays a call allocates come back warm, as ours stay allocated between calls: neither
// side pays first-touch page faults in the timed calls.

#include "bench/BenchSummary.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zyl::bench {

/// A transform PyWavelets times: order 1..30 on 2^Exponent samples, all levels
/// (pywt.wavedec / pywt.waverec with Exponent levels) or one (pywt.dwt / pywt.idwt),
/// forwards or inverse.
struct WaveletPeerCase {
  int Order, Exponent;
  bool Full, Inverse;
};

/// The signal of every case: 2^22 normally distributed doubles (a case takes the first
/// 2^Exponent).
const std::vector<double>& WaveletSignal();

/// CPU seconds of the whole process (helper threads included).
double ProcessCpuSeconds();

/// Rounds of one PyWavelets call of Peer and one call of Ours, alternating, for as many
/// iterations as State runs; Ours times itself (wall and CPU seconds of the call). The
/// benchmark's manual time is a round's (both calls), so that --benchmark_min_time sets
/// the length of a run whichever side is faster; the medians of both sides' rounds go into
/// the counters that WaveletPairReporter reads, which the goal lines show. Skips the
/// benchmark with an error when python3 or PyWavelets does not answer.
void RunWaveletRounds(benchmark::State& State, const WaveletPeerCase& Peer, const std::function<Times()>& Ours);

/// The summary, and per benchmark run by RunWaveletRounds the medians over the repetitions
/// of both sides' medians.
class WaveletPairReporter : public SummaryReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override;
  /// Ours and PyWavelets' times of the benchmark Name (its function name).
  std::optional<std::pair<Times, Times>> Pair(const std::string& Name) const;

private:
  std::map<std::string, std::pair<Times, Times>> FPairs;
};

}  // namespace zyl::bench
