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
  // The first 19 significant digits as an integer, and where the decimal point goes.
  std::uint64_t Mantissa = 0;
  int Significant = 0;
  bool Truncated = false, Negative = false;
  // Magnitude bookkeeping for values beyond the double range.
  long long IntDigits = 0, LeadZeros = 0, FracDigits = 0, Exponent = 0;
  bool NonZero = false, ExpNegative = false;
  std::size_t I = static_cast<std::size_t>(Pos) - 1;
  std::size_t Start = I;  // first character of the number text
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
    if (Next == 1) {
      Start = I + 1;
    } else if (Next == 2) {
      Negative = C == '-';
    } else if (Next == 7) {
      ExpNegative = C == '-';
    } else if (Digit) {
      // A run of digits stays in one state: take it in one go.
      const std::size_t Len = S.size();
      if (Next == 8) {
        for (; I < Len && IsDigit(S[I]); ++I)
          if (Exponent <= 4200) Exponent = Exponent * 10 + (S[I] - '0');
      } else {
        const std::size_t From = I;
        if (!NonZero) {
          while (I < Len && S[I] == '0') ++I;
          if (Next == 5) LeadZeros += static_cast<long long>(I - From);
        }
        const std::size_t SignificantFrom = I;
        for (; I < Len && IsDigit(S[I]); ++I) {
          if (Significant < 19) {
            Mantissa = Mantissa * 10 + static_cast<std::uint64_t>(S[I] - '0');
            ++Significant;
          } else {
            Truncated = true;
          }
        }
        if (I > SignificantFrom) NonZero = true;
        if (Next == 3)
          IntDigits += static_cast<long long>(I - SignificantFrom);
        else
          FracDigits += static_cast<long long>(I - From);
      }
      State = Next;
      continue;
    }
    State = Next;
    ++I;
  }
  Pos = static_cast<int>(I + 1);

  // An integer of at most 53 bits times or over an exact power of ten is one correctly
  // rounded operation, which is what the general conversion gives, only sooner.
  static constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const long long Scale = (ExpNegative ? -Exponent : Exponent) - FracDigits;
  if (!Truncated && Mantissa <= (std::uint64_t{1} << 53) && Scale >= -22 && Scale <= 22) {
    const double M = static_cast<double>(Mantissa);
    const double Value = Scale < 0 ? M / ExactPowersOfTen[-Scale] : M * ExactPowersOfTen[Scale];
    return Negative ? -Value : Value;
  }

  // The number text in the form the conversion reads: "." for the separator, "e" for the
  // exponent, exponent digits only while the exponent read so far is at most 4200.
  TNumberText Text;
  bool InExponent = false;
  long long ExponentSoFar = 0;
  for (std::size_t J = Start; J < I; ++J) {
    const char C = At(S, J);
    if (InExponent && IsDigit(C)) {
      if (ExponentSoFar > 4200) continue;
      ExponentSoFar = ExponentSoFar * 10 + (C - '0');
      Text.Push(C);
    } else if (C == 'E') {
      InExponent = true;
      Text.Push('e');
    } else {
      Text.Push(C == ',' ? '.' : C);
    }
  }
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
    if (Negative) Value = -Value;
  }
  if (Value > uc_MaxDouble) Value = uc_MaxDouble;
  if (Value < -uc_MaxDouble) Value = -uc_MaxDouble;
  return Value;
}

}  // namespace zyl
