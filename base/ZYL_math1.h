#pragma once
// Small numeric helpers of the math library: hexadecimal scanning and text, angle texts,
// swapping, and a random boolean.

#include "base/ZYL_zylbase.h"

#include <string>
#include <string_view>

namespace zyl {

/// Reads hexadecimal digits (0-9, A-F in either case) starting at the 1-based Pos: blanks
/// are skipped while Pos is before the last character, a "$" is skipped only when it is
/// the first character of S. Pos stays on the first character that is not a digit. The
/// value keeps the low 32 bits of what was read ("FFFFFFFF" gives -1). A Pos below 1
/// counts as 1. ScanHex("$1aF", Pos = 1) = 431.
int ScanHex(std::string_view S, int& Pos);

/// The lowest max(Digits, 1) hexadecimal digits of Value, upper case, most significant
/// first; Digits is limited to 8. Hex(431, 2) = "AF", Hex(0, 0) = "0".
std::string Hex(int Value, unsigned char Digits);

/// An angle in degrees as text, with Decimals clamped to 0..8:
///   dfDeg        47.50°          (Value with Decimals decimals and the degree sign)
///   dfDegMin     47° 30.0'       (whole degrees, minutes with Decimals decimals in a
///                                 field of Decimals + 3 characters)
///   dfDegMinSec  47°  5' 30.0"   (minutes in a field of 2, seconds as the minutes above)
///   dfDecimal    47.50           (Value with Decimals decimals)
/// Values within 3e-12 of a whole degree (and minutes within 3e-12 of a whole minute) are
/// taken as whole. Minutes or seconds that round up to 60 carry into the next unit, so
/// 47.9999 with dfDegMin and 0 decimals is "48°   0'" (the minutes field is three wide).
/// A negative angle keeps its sign even below one degree: -0.5 with dfDegMin and 1
/// decimal is "-0° 30.0'".
std::string DegreeToStr(double Value, TDegreeFormat Format, int Decimals);

/// Swaps two values.
void ExChange(int& A, int& B);
void ExChange(double& A, double& B);

/// True with the given probability: always when Probability >= 1, never when it is <= 0,
/// otherwise when it exceeds a uniform random number from [0, 1). The generator is seeded
/// from the system's entropy source at start-up.
bool BRandom(double Probability);

}  // namespace zyl
#include "base/ZYL_math1_ticks.h"
