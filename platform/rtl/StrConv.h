#pragma once
// Text to numbers.

#include <cstdint>
#include <string_view>

namespace zyl {

/// Reads a whole text as an integer: optional blanks, an optional sign, then decimal
/// digits, or hexadecimal digits after "$" or "0x". Nothing else may follow. False (Value
/// unchanged) when the text is not such a number or lies outside the type's range.
bool TryStrToInt(std::string_view S, int& Value);
bool TryStrToInt64(std::string_view S, std::int64_t& Value);
/// As TryStrToInt, raising EConvertError ("'S' is not a valid integer value").
int StrToInt(std::string_view S);
std::int64_t StrToInt64(std::string_view S);
int StrToIntDef(std::string_view S, int Default);

/// Reads a whole text as a floating value: blanks, an optional sign, digits with at most
/// one FormatSettings.DecimalSeparator (at least one digit in all), an optional exponent
/// (E or e, optional sign, digits), blanks. The result is correctly rounded. False (Value
/// unchanged) for any other text and for values beyond the double range; values too small
/// for it read as 0.
bool TryStrToFloat(std::string_view S, double& Value);
/// As TryStrToFloat, raising EConvertError ("'S' is not a valid floating point value").
double StrToFloat(std::string_view S);
double StrToFloatDef(std::string_view S, double Default);

}  // namespace zyl
