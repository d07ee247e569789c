/*
 * Parses numbers from text. The integer functions all rest on TryStrToInt64, which accepts leading
 * spaces, an optional sign and a decimal or hexadecimal ("$" or "0x") magnitude. TryStrToInt
 * narrows that result, StrToInt and StrToInt64 raise EConvertError on failure, and StrToIntDef
 * returns a default. TryStrToFloat rewrites the text into std::from_chars syntax using the
 * configured decimal separator, and tells overflow from underflow itself. StrToFloat and
 * StrToFloatDef wrap it in the same way. The Try functions leave Value unchanged when they fail.
 */
#include "platform/rtl/StrConv.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlErrors.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zyl {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

}  // namespace

bool TryStrToInt64(std::string_view S, std::int64_t& Value) {
  std::size_t I = 0;
  while (I < S.size() && S[I] == ' ') ++I;
  bool Neg = false;
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) Neg = S[I++] == '-';
  int Base = 10;
  if (I < S.size() && S[I] == '$') {
    Base = 16;
    ++I;
  } else if (S.size() - I > 2 && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    Base = 16;
    I += 2;
  }
  if (I >= S.size()) return false;
  std::uint64_t Mag = 0;
  // std::from_chars on an unsigned type accepts no sign, so "--5" and "-+5" fail. Any trailing
  // text, including trailing spaces, also fails.
  const auto R = std::from_chars(S.data() + I, S.data() + S.size(), Mag, Base);
  if (R.ec != std::errc() || R.ptr != S.data() + S.size()) return false;
  // The negative limit is one larger, so "-9223372036854775808" parses, and 0 - Mag then wraps to
  // the int64 minimum.
  const std::uint64_t Limit = Neg ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  if (Mag > Limit) return false;
  Value = Neg ? static_cast<std::int64_t>(0 - Mag) : static_cast<std::int64_t>(Mag);
  return true;
}

bool TryStrToInt(std::string_view S, int& Value) {
  std::int64_t V = 0;
  // Values outside int's range are rejected, not truncated.
  if (!TryStrToInt64(S, V) || V < std::numeric_limits<int>::min() ||
      V > std::numeric_limits<int>::max())
    return false;
  Value = static_cast<int>(V);
  return true;
}

int StrToInt(std::string_view S) {
  int V = 0;
  if (!TryStrToInt(S, V)) throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
  return V;
}

std::int64_t StrToInt64(std::string_view S) {
  std::int64_t V = 0;
  if (!TryStrToInt64(S, V))
    throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
  return V;
}

int StrToIntDef(std::string_view S, int Default) {
  int V = Default;
  return TryStrToInt(S, V) ? V : Default;
}

bool TryStrToFloat(std::string_view S, double& Value) {
  std::size_t I = 0, End = S.size();
  while (I < End && S[I] == ' ') ++I;
  while (End > I && S[End - 1] == ' ') --End;
  // Copy the number in the form from_chars reads: "." as separator, no "+" sign.
  std::string Text;
  Text.reserve(End - I);
  if (I < End && (S[I] == '-' || S[I] == '+')) {
    if (S[I] == '-') Text.push_back('-');
    ++I;
  }
  // These counters let the decimal magnitude be estimated without converting: "123.4" gives
  // IntDigits 3, and "0.004" gives LeadZeros 2.
  std::size_t MantDigits = 0;
  long long IntDigits = 0;  // significant digits before the separator
  long long LeadZeros = 0;  // zeros right after the separator before the first nonzero
  bool SeenSep = false, SeenNonZero = false;
  for (; I < End; ++I) {
    const char C = S[I];
    if (IsDigit(C)) {
      ++MantDigits;
      if (C != '0') SeenNonZero = true;
      if (!SeenSep && SeenNonZero) ++IntDigits;
      if (SeenSep && !SeenNonZero) ++LeadZeros;
      Text.push_back(C);
    } else if (C == FormatSettings.DecimalSeparator && !SeenSep) {
      SeenSep = true;
      Text.push_back('.');
    } else {
      break;
    }
  }
  // Text without mantissa digits, such as ".", "e5", "INF" or "NAN", is rejected.
  if (MantDigits == 0) return false;
  long long Exp = 0;
  if (I < End && (S[I] == 'e' || S[I] == 'E')) {
    Text.push_back('e');
    ++I;
    bool ExpNeg = false;
    if (I < End && (S[I] == '-' || S[I] == '+')) {
      ExpNeg = S[I] == '-';
      Text.push_back(S[I++]);
    }
    const std::size_t ExpStart = I;
    for (; I < End && IsDigit(S[I]); ++I) {
      // Exp stops growing near a million, which keeps it bounded. Such exponents are far outside a
      // double's range anyway.
      if (Exp < 1000000) Exp = Exp * 10 + (S[I] - '0');
      Text.push_back(S[I]);
    }
    // 'e' must be followed by digits, so "1e" and "1e+" fail.
    if (I == ExpStart) return false;
    if (ExpNeg) Exp = -Exp;
  }
  if (I != End) return false;
  double V = 0;
  const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), V);
  // from_chars reports out of range for both overflow and underflow. Magnitude is the decimal
  // exponent of the value in 0.d form. "1e400" gives 1 + 400 = 401 and fails as overflow, while
  // "0.001e-400" gives -2 - 400 = -402 and becomes a zero that keeps its sign.
  if (R.ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal magnitude.
    const long long Magnitude = Exp + (IntDigits > 0 ? IntDigits : -LeadZeros);
    if (Magnitude > 0) return false;
    V = Text[0] == '-' ? -0.0 : 0.0;
  } else if (R.ec != std::errc() || R.ptr != Text.data() + Text.size()) {
    return false;
  }
  Value = V;
  return true;
}

double StrToFloat(std::string_view S) {
  double V = 0;
  if (!TryStrToFloat(S, V))
    throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
  return V;
}

double StrToFloatDef(std::string_view S, double Default) {
  double V = Default;
  return TryStrToFloat(S, V) ? V : Default;
}

}  // namespace zyl
