// Reading the text of a numeric input field.

#include "controls/ZYL_NumIO.h"

#include "base/ZYL_stringl.h"
#include "base/ZYL_stringl_ascii.h"
#include "platform/rtl/FormatSettings.h"

#include <charconv>
#include <cstdint>

namespace zyl {

namespace {

int SeparatorMode(TDecPSep Separator) {
  switch (Separator) {
    case dsDot: return 1;
    case dsComma: return 2;
    case dsBoth: return 3;
    case dsSystem: break;
  }
  return FormatSettings.DecimalSeparator == ',' ? 2 : 1;
}

bool ScannedAll(std::string_view S, int Pos) { return Pos > static_cast<int>(S.size()); }

// Digits of a power-of-two base as a 32-bit pattern read as signed, as the hexadecimal
// scanner reads them; more significant bits than 32 make the text invalid rather than
// wrap around.
bool ScanWord(std::string_view S, int Shift, double& Number) {
  const unsigned Base = 1u << Shift;
  std::uint64_t Word = 0;
  for (const char C : S) {
    const unsigned Digit = C >= '0' && C <= '9' ? unsigned(C - '0') : C >= 'a' && C <= 'f' ? unsigned(C - 'a' + 10) : 99;
    if (Digit >= Base) return false;
    Word = (Word << Shift) | Digit;
    if (Word > 0xFFFFFFFFu) return false;
  }
  Number = static_cast<std::int32_t>(static_cast<std::uint32_t>(Word));
  return true;
}

bool ParseExp(std::string_view S, int Mode, double& Number) {
  // An exponent being typed ("1e", "1e-") is left out until its first digit arrives; a
  // second exponent is not.
  std::size_t Cut = S.size();
  if (S.ends_with('e')) Cut = S.size() - 1;
  else if (S.ends_with("e+") || S.ends_with("e-")) Cut = S.size() - 2;
  if (Cut < S.size()) {
    S = S.substr(0, Cut);
    if (S.find('e') != std::string_view::npos) return false;
  }
  int Pos = 1;
  Number = ScanFloat(S, true, Mode, Pos);
  return ScannedAll(S, Pos);
}

}  // namespace

bool ParseNumIOText(std::string_view Text, TInFormat Format, TDecPSep Separator, double& Number) {
  Number = 0;
  if (Text.empty()) return false;
  Text.remove_prefix(std::min(Text.find_first_not_of(' '), Text.size()));
  if (Text.find(' ') != std::string_view::npos) return false;
  std::string Lower(Text);
  for (char& C : Lower) C = detail::AsciiLower(C);
  std::string_view S(Lower);
  if (S.empty()) return true;

  if (Format == itDynamic) {
    Format = S[0] == '$' ? itHex : S[0] == '%' ? itBin : S[0] == '&' ? itOct : itExp;
  }
  const int Mode = SeparatorMode(Separator);
  int Pos = 1;
  switch (Format) {
    case itExp: return ParseExp(S, Mode, Number);
    case itFloat:
    case itFixPoint:
      Number = ScanFloat(S, false, Mode, Pos);
      return ScannedAll(S, Pos);
    case itInt: {
      Number = ScanInteger(S, Pos);
      if (!ScannedAll(S, Pos)) return false;
      // The scanner saturates; a text beyond the 32-bit range is not taken as its limit.
      long long Exact = 0;
      const char* First = S.data() + (S[0] == '+');
      const auto R = std::from_chars(First, S.data() + S.size(), Exact);
      if (R.ec == std::errc::invalid_argument) return true;  // a lone sign
      return R.ec == std::errc() && Exact >= INT32_MIN && Exact <= INT32_MAX;
    }
    case itHex:
      if (S[0] == '$') S.remove_prefix(1);
      return ScanWord(S, 4, Number);
    case itOct:
      if (S[0] == '&') S.remove_prefix(1);
      return ScanWord(S, 3, Number);
    case itBin:
      if (S[0] == '%') S.remove_prefix(1);
      return ScanWord(S, 1, Number);
    case itDynamic: break;
  }
  return false;
}

}  // namespace zyl
