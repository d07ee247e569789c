// The numeric label's number texts against the C and C++ libraries: for every display type
// one million values are written with FormatNumLabValue and with the library call that does
// the same job at the same precision (snprintf, or std::to_chars where snprintf has no
// such conversion, or strftime for dates). One goal line per comparison follows the table:
// our wall time within twice the peer's.
#include "bench/BenchSummary.h"
#include "controls/ZYL_NumLab.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using zyl::TDisplay;

// Values per case, and also the items counted per iteration for the rate column.
constexpr int Count = 1000000;

// One comparison: the display type and precision passed to FormatNumLabValue, the peer's label,
// the value generator that both sides share, and the peer's writer.
struct TCase {
  const char* Name;
  TDisplay Type;
  int Precision;
  const char* Peer;
  std::function<double(std::mt19937_64&)> Value;
  /// Writes V into Buf as the peer does; returns the length.
  std::function<int(char* Buf, double V)> Write;
};

double Wide(std::mt19937_64& R) {
  // A factor from -1 to 1 times a power of ten from -20 to 20, so the values span many magnitudes
  // and both signs.
  return std::uniform_real_distribution<double>(-1, 1)(R) * std::pow(10.0, std::uniform_int_distribution<int>(-20, 20)(R));
}
// Word covers the full unsigned 32-bit range and Int32 the signed one, matching the integer casts
// of their writers.
double Word(std::mt19937_64& R) { return std::uniform_real_distribution<double>(0, 4294967295.0)(R); }
double Int32(std::mt19937_64& R) { return std::uniform_real_distribution<double>(-2147483648.0, 2147483647.0)(R); }
double Degrees(std::mt19937_64& R) { return std::uniform_real_distribution<double>(-180, 180)(R); }
// Day numbers start at 25569, which the DateTime writer subtracts before scaling to seconds, so
// that day maps to time_t 0.
double Days(std::mt19937_64& R) { return std::uniform_real_distribution<double>(25569, 60000)(R); }

int ToChars(char* Buf, long long V, int Base) {
  // Returns the number of characters that to_chars wrote.
  return static_cast<int>(std::to_chars(Buf, Buf + 64, V, Base).ptr - Buf);
}

// Minutes and seconds as the degree types write them, with the C library.
int DegMin(char* Buf, double V, bool Seconds) {
  // Degrees are the truncated magnitude and minutes are the remainder times 60; the sign is
  // written once in front. Example: -12.5 has Deg 12 and M 30, so the text is a minus, 12, then
  // 30.00 minutes.
  const double A = std::fabs(V), Deg = std::trunc(A), M = (A - Deg) * 60;
  if (!Seconds) return std::snprintf(Buf, 64, "%s%.0f\xC2\xB0 %5.2f'", V < 0 ? "-" : "", Deg, M);
  // Whole minutes are written with %2.0f, and the leftover fraction times 60 becomes seconds with
  // one decimal.
  const double Whole = std::trunc(M);
  return std::snprintf(Buf, 64, "%s%.0f\xC2\xB0 %2.0f' %4.1f\"", V < 0 ? "-" : "", Deg, Whole, (M - Whole) * 60);
}

// Engineering notation with the C library: scaled to the SI prefix, then %.*f.
int Engineering(char* Buf, double V) {
  // Zero has no logarithm, so it is written directly.
  if (V == 0) return std::snprintf(Buf, 64, "%.2f", 0.0);
  const double X = std::fabs(V);
  // E is the decimal exponent and G the group of three, clamped to the letters of the prefix
  // string. Using 2 + 3G - E decimals keeps three significant digits. Example: 12345 gives E 4, G
  // 1 and one decimal of 12.345, so "12.3k".
  const int E = static_cast<int>(std::floor(std::log10(X)));
  const int G = std::clamp(static_cast<int>(std::floor(std::log10(X) / 3)), -6, 4);
  return std::snprintf(Buf, 64, "%s%.*f%c", V < 0 ? "-" : "", std::max(0, 2 + 3 * G - E), X / std::pow(10.0, 3 * G),
                       "afpnum kMGT"[G + 6]);
}

// Built once so that the TCase addresses stay fixed; the benchmarks and the value cache hold
// pointers into this vector. FixP and Exp appear twice, once against snprintf and once against
// to_chars.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> List{
      {"Float", zyl::dtFloat, 6, "snprintf %.6G", Wide, [](char* B, double V) { return std::snprintf(B, 64, "%.6G", V); }},
      {"FixP", zyl::dtFixP, 4, "snprintf %.4f", Wide, [](char* B, double V) { return std::snprintf(B, 64, "%.4f", V); }},
      {"FixP", zyl::dtFixP, 4, "to_chars fixed 4", Wide,
       [](char* B, double V) { return int(std::to_chars(B, B + 64, V, std::chars_format::fixed, 4).ptr - B); }},
      {"Exp", zyl::dtExp, 6, "snprintf %.5E", Wide, [](char* B, double V) { return std::snprintf(B, 64, "%.5E", V); }},
      {"Exp", zyl::dtExp, 6, "to_chars scientific 5", Wide,
       [](char* B, double V) { return int(std::to_chars(B, B + 64, V, std::chars_format::scientific, 5).ptr - B); }},
      {"Hex", zyl::dtHex, 8, "snprintf %08X", Word,
       [](char* B, double V) { return std::snprintf(B, 64, "%08X", unsigned(std::nearbyint(V))); }},
      {"ZeroInt", zyl::dtZeroInt, 10, "snprintf %.10d", Int32,
       [](char* B, double V) { return std::snprintf(B, 64, "%.10d", int(std::nearbyint(V))); }},
      {"Int", zyl::dtInt, 0, "to_chars", Wide,
       [](char* B, double V) { return ToChars(B, std::fabs(V) < 9e18 ? (long long)std::nearbyint(V) : 0, 10); }},
      {"Bin", zyl::dtBin, 32, "to_chars base 2", Word,
       [](char* B, double V) { return ToChars(B, (long long)std::nearbyint(V), 2); }},
      {"Oct", zyl::dtOct, 11, "snprintf %011o", Word,
       [](char* B, double V) { return std::snprintf(B, 64, "%011o", unsigned(std::nearbyint(V))); }},
      {"DateTime", zyl::dtDateTime, 0, "strftime", Days,
       [](char* B, double V) {
         // Turns the day number into Unix seconds, then breaks it down in UTC with the POSIX
         // gmtime_r.
         const std::time_t T = static_cast<std::time_t>((V - 25569) * 86400);
         std::tm Tm;
         gmtime_r(&T, &Tm);
         return int(std::strftime(B, 64, "%Y-%m-%d %H:%M", &Tm));
       }},
      {"Deg", zyl::dtDeg, 4, "snprintf %.4f°", Degrees,
       [](char* B, double V) { return std::snprintf(B, 64, "%.4f\xC2\xB0", V); }},
      {"DegMin", zyl::dtDegMin, 2, "snprintf", Degrees, [](char* B, double V) { return DegMin(B, V, false); }},
      {"DegMinSec", zyl::dtDegMinSec, 1, "snprintf", Degrees, [](char* B, double V) { return DegMin(B, V, true); }},
      {"EEng", zyl::dtEEng, 3, "snprintf %.*f + prefix", Wide, [](char* B, double V) { return Engineering(B, V); }},
  };
  return List;
}

const std::vector<double>& Values(const TCase& C) {
  static std::map<const TCase*, std::vector<double>> Cache;
  // The cache is keyed by case address and filled on first use from a fixed seed, so Own and Peer
  // of one case go through identical values.
  auto& V = Cache[&C];
  if (V.empty()) {
    std::mt19937_64 Rng(42);
    V.reserve(Count);
    for (int I = 0; I < Count; ++I) V.push_back(C.Value(Rng));
  }
  return V;
}

void Own(benchmark::State& State, const TCase* C) {
  const auto& V = Values(*C);
  for (auto _ : State) {
    std::size_t Length = 0;
    for (const double X : V)
      if (auto T = zyl::FormatNumLabValue(X, C->Type, C->Precision, "yyyy-mm-dd hh:nn", "")) Length += T->size();
    benchmark::DoNotOptimize(Length);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

void Peer(benchmark::State& State, const TCase* C) {
  const auto& V = Values(*C);
  for (auto _ : State) {
    std::size_t Length = 0;
    // One 64-byte stack buffer is reused for every value.
    char Buf[64];
    for (const double X : V) Length += static_cast<std::size_t>(C->Write(Buf, X));
    benchmark::DoNotOptimize(Length);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

// Putting the peer in the key keeps the two FixP and the two Exp benchmarks under distinct names.
std::string Key(const TCase& C) { return std::string(C.Name) + " vs " + C.Peer; }

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  // The benchmarks are registered by hand because the cases are data: one Own and one Peer
  // benchmark per case, each given the address of its case.
  for (const TCase& C : Cases()) {
    Values(C);  // drawn before any timing, the same values for both sides
    benchmark::RegisterBenchmark(("Own/" + Key(C)).c_str(), Own, &C)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Peer/" + Key(C)).c_str(), Peer, &C)->Unit(benchmark::kMillisecond);
  }
  zyl::bench::SummaryReporter Reporter;
  // Exit code 1 when the command line holds a flag the library does not know.
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  std::printf("\n");
  // One goal line per case. NeededSpeed 0.5 lets our median wall time be up to twice the peer's.
  for (const TCase& C : Cases())
    zyl::bench::PrintGoal(Reporter, std::string(C.Name) + " on " + std::to_string(Count) + " values", "Own/" + Key(C),
                          C.Peer, "Peer/" + Key(C), 0.5);
  return 0;
}
