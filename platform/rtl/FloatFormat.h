#pragma once
// Numbers to text: the fixed, general and exponential forms, decimal digit strings, and
// integer texts. Floating output uses FormatSettings.DecimalSeparator and is correctly
// rounded from the binary value (ties of exactly representable halves go to even digits).

#include <cstdint>
#include <string>

namespace zyl {

enum TFloatFormat {
  ffGeneral,   ///< shortest of fixed and scientific, up to Precision significant digits
  ffExponent,  ///< scientific: d.ddd...E+xx with Precision digits in all
  ffFixed,     ///< fixed with Digits decimals (scientific when the integer part is longer
               ///< than Precision digits)
  ffNumber,    ///< as ffFixed, with thousands separators
};

/// A value rounded to a number of significant digits: Value = 0.D1D2...Dk * 10^Exponent
/// with D1 != '0' and no trailing zero digits. Zero has no digits and exponent 0.
/// Infinities and NaN have no digits and Special set ("INF", "-INF", "NAN").
struct TFloatRec {
  std::string Digits;
  int Exponent = 0;
  bool Negative = false;
  const char* Special = nullptr;
};

/// Rounds Value to Precision significant digits (clamped to 1..17).
TFloatRec FloatToDecimal(double Value, int Precision);

/// ffGeneral with 15 significant digits: the shortest text that reads back to the value at
/// that precision, e.g. 0.1, 1E20, 1.5E-7, 123.456.
std::string FloatToStr(double Value);

/// Value in the given form. Precision is the number of significant digits (1..17; larger
/// values are treated as 17). Digits is the least number of exponent digits for ffGeneral
/// and ffExponent (0..4) and the number of decimals for ffFixed and ffNumber (0..18).
///
/// ffGeneral writes fixed notation when the decimal exponent E (Value = 0.d...*10^E after
/// rounding) lies in -3..Precision, else d.dddE[-]x with no "+" sign; ffExponent always
/// writes the exponent's sign ("1.2340E+003" for 1234, 5, 3). Infinities and NaN are
/// written as INF, -INF and NAN.
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);

/// Value with exactly Decimals decimals (0..350), correctly rounded, no digit limit. A
/// result that rounds to zero carries no minus sign.
std::string FloatToFixed(double Value, int Decimals);

std::string IntToStr(std::int64_t Value);
/// Upper-case hexadecimal digits of Value (two's complement for negative values),
/// zero-padded to at least Digits digits.
std::string IntToHex(std::int64_t Value, int Digits);

}  // namespace zyl
