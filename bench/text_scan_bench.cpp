// ScanFloat against strtod: one million numbers of the kinds the suite's files hold
// (coordinates, pixel positions, values with exponents), separated by blanks, scanned one
// after the other from one text. The goal line (strtod time / ScanFloat time) comes last.
#include "base/ZYL_stringl.h"
#include "bench/BenchSummary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int Count = 1000000;

const std::string& Numbers() {
  static const std::string Text = [] {
    std::mt19937_64 Rng(42);
    std::uniform_real_distribution<double> Unit(-1, 1);
    std::uniform_int_distribution<int> Kind(0, 3), Exp(-30, 30), Int(0, 99999);
    std::string T;
    T.reserve(Count * 16);
    char Buf[64];
    for (int I = 0; I < Count; ++I) {
      switch (Kind(Rng)) {
        case 0: std::snprintf(Buf, sizeof Buf, "%.6f", 180 * Unit(Rng)); break;       // degrees
        case 1: std::snprintf(Buf, sizeof Buf, "%d", Int(Rng)); break;                // pixels
        case 2: std::snprintf(Buf, sizeof Buf, "%.15g", Unit(Rng) * 1e5); break;      // general
        default: std::snprintf(Buf, sizeof Buf, "%.9e", Unit(Rng) * std::pow(10.0, Exp(Rng)));
      }
      T += Buf;
      T += ' ';
    }
    return T;
  }();
  return Text;
}

void ScanFloat(benchmark::State& State) {
  const std::string& T = Numbers();
  for (auto _ : State) {
    double Sum = 0;
    int Pos = 1;
    for (int I = 0; I < Count; ++I) Sum += zyl::ScanFloat(T, true, 1, Pos);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

void Strtod(benchmark::State& State) {
  const std::string& T = Numbers();
  for (auto _ : State) {
    double Sum = 0;
    const char* P = T.c_str();
    for (int I = 0; I < Count; ++I) {
      char* End = nullptr;
      Sum += std::strtod(P, &End);
      P = End;
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

BENCHMARK(Strtod)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ScanFloat)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  Numbers();  // built before timing starts
  zyl::bench::SummaryReporter Reporter;
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  std::printf("\n");
  zyl::bench::PrintGoal(Reporter, "ScanFloat on 1 000 000 mixed numbers", "ScanFloat", "strtod", "Strtod", 1);
  return 0;
}
