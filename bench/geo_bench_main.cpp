// Shared main of the geodesy and geographic-database benchmarks: runs every benchmark
// (wall-clock medians of interleaved repetitions), then prints, for each pair named
// "<Op>/<peer>" and "<Op>/zyl", the peer's time over ours.
#include "bench/BenchSummary.h"

int main(int argc, char** argv) { return zyl::bench::RunWithPeerRatios(argc, argv); }
