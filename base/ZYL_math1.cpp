/*
 * Implements the numeric helpers: hexadecimal parsing and formatting in 32-bit unsigned
 * arithmetic, angle texts assembled from FloatToStrWD fields, and a random boolean drawn from one
 * shared 64-bit Mersenne Twister.
 */
#include "base/ZYL_math1.h"

#include "base/ZYL_stringl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace zyl {

namespace {

constexpr const char* DegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8

// Whole when within 3e-12 of a whole number.
double Snap(double V) {
  const double R = std::round(V);
  return std::fabs(V - R) <= 3e-12 ? R : V;
}

// A field rounded to Decimals decimals that reached 60 carries one unit upwards.
bool RoundsToSixty(double V, int Decimals) {
  // Tests the printed text rather than the number, so the carry follows the printed rounding: a
  // field that would print as 60 is reset to 0 and adds one to the next unit.
  return std::stod(FloatToStrWD(1, Decimals, V)) >= 60.0;
}

std::mt19937_64& Generator() {
  // Seeded from std::random_device once, on the first call.
  static std::mt19937_64 G{std::random_device{}()};
  return G;
}

}  // namespace

int ScanHex(std::string_view S, int& Pos) {
  if (Pos < 1) Pos = 1;
  const std::size_t Len = S.size();
  std::size_t I = static_cast<std::size_t>(Pos) - 1;
  while (I + 1 < Len && S[I] == ' ') ++I;
  // The "$" prefix is honoured only at index 0, that is, when Pos started at 1 and S has no
  // leading blank.
  if (I == 0 && Len > 0 && S[0] == '$') ++I;
  std::uint32_t Value = 0;
  for (; I < Len; ++I) {
    const char C = S[I];
    int Digit;
    if (C >= '0' && C <= '9') Digit = C - '0';
    else if (C >= 'A' && C <= 'F') Digit = C - 'A' + 10;
    else if (C >= 'a' && C <= 'f') Digit = C - 'a' + 10;
    else break;
    // Unsigned arithmetic wraps modulo 2^32, so more than eight digits keep only the last eight:
    // "123456789" gives 0x23456789.
    Value = Value * 16 + static_cast<std::uint32_t>(Digit);
  }
  // Back to 1-based: for "$1aF" the loop ends at I = 4, so Pos becomes 5, one past the end.
  Pos = static_cast<int>(I + 1);
  return static_cast<int>(Value);
}

std::string Hex(int Value, unsigned char Digits) {
  const int N = std::clamp<int>(Digits, 1, 8);
  std::string Out(static_cast<std::size_t>(N), '0');
  auto V = static_cast<std::uint32_t>(Value);
  // Fills from the last digit, four bits per digit: Hex(431, 2) with 431 = 0x1AF writes F, then A,
  // giving "AF".
  for (int I = N - 1; I >= 0; --I, V >>= 4) Out[static_cast<std::size_t>(I)] = "0123456789ABCDEF"[V & 15];
  return Out;
}

std::string DegreeToStr(double Value, TDegreeFormat Format, int Decimals) {
  const int D = std::clamp(Decimals, 0, 8);
  if (Format == dfDecimal) return FloatToStrWD(1, D, Value);
  if (Format == dfDeg) return FloatToStrWD(1, D, Value) + DegreeSign;
  if (Format != dfDegMin && Format != dfDegMinSec) return {};
  if (!std::isfinite(Value)) return FloatToStrWD(1, 0, Value) + DegreeSign;

  // Snapping first makes 47.9999999999999 count as 48 instead of printing 60 minutes.
  Value = Snap(Value);
  // The sign is kept apart and the parts are built from the absolute value, so -0.5 still shows
  // "-0°".
  const bool Negative = Value < 0;
  double Degrees = std::trunc(std::fabs(Value));
  double Minutes = (std::fabs(Value) - Degrees) * 60;
  std::string Tail;
  if (Format == dfDegMin) {
    if (RoundsToSixty(Minutes, D)) {
      Minutes = 0;
      Degrees += 1;
    }
    Tail = FloatToStrWD(D + 3, D, Minutes) + "'";
  } else {
    Minutes = Snap(Minutes);
    double Whole = std::trunc(Minutes);
    double Seconds = (Minutes - Whole) * 60;
    if (RoundsToSixty(Seconds, D)) {
      Seconds = 0;
      Whole += 1;
    }
    // A seconds carry can make the minutes 60, which then carries into degrees: 10.99999 with 0
    // decimals gives 59 minutes and 59.964 seconds, the seconds round to 60, and the result is 11°
    // 0' 0".
    if (Whole >= 60) {
      Whole = 0;
      Degrees += 1;
    }
    Tail = FloatToStrWD(2, 0, Whole) + "' " + FloatToStrWD(D + 3, D, Seconds) + "\"";
  }
  std::string Text = Negative ? "-" : "";
  Text += FloatToStrWD(1, 0, Degrees);
  Text += DegreeSign;
  Text += ' ';
  return Text + Tail;
}

void ExChange(int& A, int& B) { std::swap(A, B); }
void ExChange(double& A, double& B) { std::swap(A, B); }

bool BRandom(double Probability) {
  if (Probability >= 1) return true;
  if (!(Probability > 0)) return false;
  // A strict comparison with a draw from [0, 1): Probability 0.25 is true when the draw is below
  // 0.25.
  return Probability > std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

}  // namespace zyl
