#include "base/ZYL_stringl.h"

#include "base/ZYL_stringl_ascii.h"
#include "base/ZYL_univconst.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace zyl {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The character at 0-based index I, or 'Z' beyond the end.
char At(std::string_view S, std::size_t I) {
  return I < S.size() ? detail::AsciiUpper(S[I]) : 'Z';
}

// Collects the number text without allocating for ordinary lengths.
class TNumberText {
public:
  void Push(char C) {
    if (FLen < sizeof FSmall) FSmall[FLen] = C;
    else {
      if (FLen == sizeof FSmall) FBig.assign(FSmall, sizeof FSmall);
      FBig.push_back(C);
    }
    ++FLen;
  }
  const char* Data() const { return FLen <= sizeof FSmall ? FSmall : FBig.data(); }
  std::size_t Size() const { return FLen; }
  char Back() const { return Data()[FLen - 1]; }

private:
  char FSmall[96];
  std::string FBig;
  std::size_t FLen = 0;
};

enum { stEnd = 0, stFail = -1 };

}  // namespace

int ScanInteger(std::string_view S, int& Pos) {
  if (S.empty()) return 0;
  if (Pos < 1) Pos = 1;
  const std::size_t Len = S.size();
  std::size_t I = static_cast<std::size_t>(Pos) - 1;
  while (I + 1 < Len && S[I] == ' ') ++I;
  bool Negative = false;
  if (I < Len && (S[I] == '-' || S[I] == '+')) Negative = S[I++] == '-';
  std::int64_t Value = 0;
  for (; I < Len && IsDigit(S[I]); ++I)
    if (Value <= 2147483648LL) Value = Value * 10 + (S[I] - '0');
  Pos = static_cast<int>(I + 1);
  if (Negative) return Value >= 2147483648LL ? INT32_MIN : static_cast<int>(-Value);
  return Value > INT32_MAX ? INT32_MAX : static_cast<int>(Value);
}

double ScanFloat(std::string_view S, bool AllowExponent, int SeparatorMode, int& Pos) {
  if (Pos < 1) Pos = 1;
  const bool Point = SeparatorMode == 1 || SeparatorMode == 3;
  const bool Comma = SeparatorMode == 2 || SeparatorMode == 3;
  TNumberText Text;
  // Magnitude bookkeeping for values beyond the double range.
  long long IntDigits = 0, LeadZeros = 0, Exponent = 0;
  bool NonZero = false, ExpNegative = false;
  std::size_t I = static_cast<std::size_t>(Pos) - 1;
  int State = 1;
  for (;;) {
    const char C = At(S, I);
    const bool Sep = (C == '.' && Point) || (C == ',' && Comma);
    const bool Digit = IsDigit(C);
    const bool Sign = C == '+' || C == '-';
    const bool Blank = C == ' ';
    const bool E = C == 'E';
    const int EState = AllowExponent ? 6 : stEnd;
    int Next = stFail;
    switch (State) {
      case 1: Next = Sep ? 4 : Digit ? 3 : Sign ? 2 : Blank ? 1 : stFail; break;
      case 2: Next = Sep ? 4 : Digit ? 3 : stFail; break;
      case 3: Next = Sep ? 4 : Digit ? 3 : E ? EState : stEnd; break;
      case 4: Next = Sep ? stFail : Digit ? 5 : E ? EState : stEnd; break;
      case 5: Next = Sep ? stFail : Digit ? 5 : E ? EState : stEnd; break;
      case 6: Next = Sep ? stFail : Digit ? 8 : E ? stFail : Sign ? 7 : Blank ? stFail : stEnd; break;
      case 7: Next = Sep ? stFail : Digit ? 8 : (E || Sign || Blank) ? stFail : stEnd; break;
      case 8: Next = Digit ? 8 : stEnd; break;
    }
    if (Next == stFail) {
      Pos = static_cast<int>(I + 1);
      return 0;
    }
    if (Next == stEnd) break;
    if (Next == 8) {
      if (Exponent <= 4200) {
        Text.Push(C);
        Exponent = Exponent * 10 + (C - '0');
      }
    } else if (!(Next == 1 && Blank)) {
      if (Digit) {
        if (C != '0') NonZero = true;
        if (Next == 3 && NonZero) ++IntDigits;
        else if (Next == 5 && !NonZero) ++LeadZeros;
      }
      if (Next == 7) ExpNegative = C == '-';
      Text.Push(Sep ? '.' : C == 'E' ? 'e' : C);
    }
    State = Next;
    ++I;
  }
  Pos = static_cast<int>(I + 1);
  if (Text.Back() == '.') Text.Push('0');

  const char* First = Text.Data();
  const char* Last = First + Text.Size();
  if (*First == '+') ++First;
  double Value = 0;
  const auto R = std::from_chars(First, Last, Value);
  if (R.ec == std::errc::result_out_of_range) {
    const long long Magnitude =
        (ExpNegative ? -Exponent : Exponent) + (IntDigits > 0 ? IntDigits : -LeadZeros);
    Value = Magnitude > 0 ? uc_MaxDouble : 0.0;
    if (*First == '-') Value = -Value;
  }
  if (Value > uc_MaxDouble) Value = uc_MaxDouble;
  if (Value < -uc_MaxDouble) Value = -uc_MaxDouble;
  return Value;
}

}  // namespace zyl
