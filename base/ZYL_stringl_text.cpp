/*
 * Searching, trimming and number-to-text routines. FloatToStrWD gets its digits from the
 * locale-independent std::to_chars through FixedText or ExpText, then pads to the width; for a
 * negative width the padding is zeros and the sign goes first.
 */
#include "base/ZYL_stringl.h"

#include "base/ZYL_stringl_ascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zyl {

namespace {

// Value in fixed notation with Decimals decimals and a point; a zero result has no sign.
std::string FixedText(double Value, int Decimals) {
  // 340 holds a sign, the 309 integer digits of the largest double and the point, plus the
  // decimals.
  std::string Out(340 + static_cast<std::size_t>(Decimals), '\0');
  const auto R = std::to_chars(Out.data(), Out.data() + Out.size(), Value,
                               std::chars_format::fixed, Decimals);
  Out.resize(static_cast<std::size_t>(R.ptr - Out.data()));
  // -0.004 at 2 decimals prints as -0.00, which becomes 0.00.
  if (Out[0] == '-' && Out.find_first_of("123456789") == std::string::npos) Out.erase(0, 1);
  return Out;
}

// Exponential notation " d.ddddE+dddd" (sign position first) at least Width wide.
std::string ExpText(double Value, long long Width) {
  // Nine characters besides the decimals make up the four-digit-exponent form. FloatToStrWD passes
  // its width plus 2, so dropping two exponent digits leaves exactly the width from 8 on.
  const int Fraction = static_cast<int>(std::clamp<long long>(Width - 9, 1, 16));
  char Buf[48];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, std::fabs(Value),
                               std::chars_format::scientific, Fraction);
  std::string_view Mantissa(Buf, static_cast<std::size_t>(R.ptr - Buf));
  const std::size_t E = Mantissa.find('e');
  int Exp = 0;
  // std::from_chars rejects a leading "+", so it is stepped over.
  std::from_chars(Buf + E + 1 + (Buf[E + 1] == '+'), R.ptr, Exp);
  std::string Out;
  Out.push_back(std::signbit(Value) && Value != 0 ? '-' : ' ');
  Out.append(Mantissa.substr(0, E));
  Out.push_back('E');
  Out.push_back(Exp < 0 ? '-' : '+');
  const std::string Digits = std::to_string(std::abs(Exp));
  Out.append(Digits.size() < 4 ? 4 - Digits.size() : 0, '0');
  Out += Digits;
  return Out;
}

}  // namespace

int PosNth(std::string_view SubStr, std::string_view S, int StartPos, bool IgnoreCase, int N) {
  if (N < 1 || SubStr.empty()) return 0;
  if (StartPos < 1) StartPos = 1;
  std::string Sub(SubStr), Text(S);
  if (IgnoreCase) {
    for (char& C : Sub) C = detail::AsciiLower(C);
    for (char& C : Text) C = detail::AsciiLower(C);
  }
  std::size_t From = static_cast<std::size_t>(StartPos) - 1;
  // Resuming one character after each hit lets matches overlap: "aa" in "aaaa" is found at 1, 2
  // and 3.
  for (int Found = 0; From <= Text.size(); ++From) {
    From = Text.find(Sub, From);
    if (From == std::string::npos) return 0;
    if (++Found == N) return static_cast<int>(From + 1);
  }
  return 0;
}

int StringInList(std::string_view S, const std::vector<std::string>& List) {
  for (std::size_t I = 0; I < List.size(); ++I)
    if (List[I] == S) return static_cast<int>(I + 1);
  return 0;
}

std::string TrimBlanks(std::string_view S) {
  const std::size_t First = S.find_first_not_of(' ');
  // All blanks, or an empty S, give an empty result.
  if (First == std::string_view::npos) return {};
  return std::string(S.substr(First, S.find_last_not_of(' ') - First + 1));
}

std::string BoolToText(bool Value, int Mode) {
  switch (Mode) {
    case 1: return Value ? "T" : "F";
    case 2: return Value ? ".T." : ".F.";
    case 3: return Value ? "1" : "0";
    case 4: return Value ? "-1" : "0";
    case 5: return Value ? "FF" : "00";
    default: return Value ? "TRUE" : "FALSE";
  }
}

std::string FloatToStrWD(int Width, int Decimals, double Value) {
  const long long W = std::llabs(static_cast<long long>(Width));
  std::string Text;
  if (!std::isfinite(Value)) {
    Text = std::isnan(Value) ? "NAN" : Value < 0 ? "-INF" : "INF";
  } else if (Decimals == -2) {
    Text = ExpText(Value, W + 2);
    const std::size_t E = Text.find('E');
    // For 12345.6 at width 10, ExpText gives " 1.235E+0004", which is cut to " 1.235E+04". Nonzero
    // leading exponent digits mean the exponent needs three or more digits.
    if (Text[E + 2] == '0' && Text[E + 3] == '0') Text.erase(E + 2, 2);
    else Text.assign(Text.size(), '*');
  } else {
    Text = FixedText(Value, std::clamp(Decimals, 0, 330));
  }
  if (static_cast<long long>(Text.size()) < W)
    Text.insert(0, static_cast<std::size_t>(W) - Text.size(), ' ');
  if (Width < 0) {
    const std::size_t Lead = Text.find_first_not_of(' ');
    if (Lead != std::string::npos) {
      std::fill(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Lead), '0');
      // -3.14 at width -8 is padded to "   -3.14". Its blanks become zeros and the minus trades
      // places with the first one, giving "-0003.14".
      if (Text[Lead] == '-') {
        Text[Lead] = '0';
        Text[0] = '-';
      }
    }
  }
  return Text;
}

std::string ReduceStringToFN83CompliantChars(std::string_view S) {
  std::string Out;
  Out.reserve(S.size());
  for (const char C : S) {
    const bool Keep = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') ||
                      C == '_' || C == '-';
    if (Keep) Out.push_back(C);
    else if (C == ' ') Out.push_back('_');
    else if (C == '.' && !Out.empty() && Out.back() != '.') Out.push_back('.');
  }
  return Out;
}

}  // namespace zyl
