// Number texts of the numeric label's display types.

#include "controls/ZYL_NumLab.h"

#include "base/ZYL_math1.h"
#include "base/ZYL_stringl.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zyl {

namespace {

// A value rounded to a number of significant digits: |V| = 0.D[0]D[1]...D[N-1] * 10^Exp,
// D[0] != '0', no trailing zeros; zero has N = 0 and Exp = 0.
struct TSignificant {
  char D[24];
  int N = 0;
  int Exp = 0;
  bool Negative = false;
};

// Digits must lie in 1..20.
TSignificant RoundSignificant(double V, int Digits) {
  TSignificant R;
  R.Negative = std::signbit(V) && V != 0;
  char Buf[48];
  const auto End = std::to_chars(Buf, Buf + sizeof Buf, std::fabs(V), std::chars_format::scientific, Digits - 1).ptr;
  const char* P = Buf;
  for (; P < End && *P != 'e'; ++P)
    if (*P != '.') R.D[R.N++] = *P;
  int Exp10 = 0;
  std::from_chars(P + 1 + (P[1] == '+'), End, Exp10);
  while (R.N > 0 && R.D[R.N - 1] == '0') --R.N;
  R.Exp = R.N == 0 ? 0 : Exp10 + 1;
  return R;
}

void AppendInt(std::string& Out, long long V) {
  char Buf[24];
  Out.append(Buf, std::to_chars(Buf, Buf + sizeof Buf, V).ptr);
}

// Fixed notation when -3 <= Exp <= S, else d.dddEx without "+" and leading zeros.
std::string GeneralForm(double V, int S) {
  const TSignificant R = RoundSignificant(V, S);
  std::string Out;
  if (R.N == 0) return "0";
  if (R.Negative) Out.push_back('-');
  if (R.Exp >= -3 && R.Exp <= S) {
    if (R.Exp > 0) {
      const int Int = std::min(R.N, R.Exp);
      Out.append(R.D, static_cast<std::size_t>(Int));
      Out.append(static_cast<std::size_t>(R.Exp - Int), '0');
      if (R.N > R.Exp) {
        Out.push_back('.');
        Out.append(R.D + R.Exp, static_cast<std::size_t>(R.N - R.Exp));
      }
    } else {
      Out += "0.";
      Out.append(static_cast<std::size_t>(-R.Exp), '0');
      Out.append(R.D, static_cast<std::size_t>(R.N));
    }
    return Out;
  }
  Out.push_back(R.D[0]);
  if (R.N > 1) {
    Out.push_back('.');
    Out.append(R.D + 1, static_cast<std::size_t>(R.N - 1));
  }
  Out.push_back('E');
  AppendInt(Out, R.Exp - 1);
  return Out;
}

// d.ddd (S digits) E, sign, at least three exponent digits.
std::string ScientificForm(double V, int S) {
  char Buf[48];
  const char* End = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::scientific, S - 1).ptr;
  const char* E = std::find(static_cast<const char*>(Buf), End, 'e');
  std::string Out(static_cast<const char*>(Buf), E);
  Out.push_back('E');
  Out.push_back(E[1]);
  const std::size_t ExpDigits = static_cast<std::size_t>(End - (E + 2));
  if (ExpDigits < 3) Out.append(3 - ExpDigits, '0');
  Out.append(E + 2, End);
  return Out;
}

std::string FixedForm(double V, int Decimals) {
  if (std::fabs(V) >= 1e18) return GeneralForm(V, 18);
  char Buf[48];
  const char* End = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::fixed, Decimals).ptr;
  const char* Start = Buf;
  // A value that rounds to zero is written without its minus sign.
  if (*Start == '-' && std::find_if(Start, End, [](char C) { return C >= '1' && C <= '9'; }) == End) ++Start;
  return std::string(Start, End);
}

bool InWordRange(double V) { return V >= -2147483648.0 && V <= 4294967295.0; }

// The low 32 bits of round(V); V must be in the word range.
std::uint32_t RoundedWord(double V) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::nearbyint(V)));
}

// The last Count digits of Word in base 2^Shift, most significant first.
std::string LowDigits(std::uint32_t Word, int Count, int Shift) {
  std::string Out(static_cast<std::size_t>(Count), '0');
  const std::uint32_t Mask = (1u << Shift) - 1;
  for (int I = Count - 1; I >= 0 && Word != 0; --I, Word >>= Shift)
    Out[static_cast<std::size_t>(I)] = "0123456789ABCDEF"[Word & Mask];
  return Out;
}

std::string ZeroPadded(long long V, int Digits) {
  std::string Out;
  if (V < 0) Out.push_back('-');
  // The magnitude is taken unsigned: -(-2^63) does not fit a long long.
  const unsigned long long Magnitude = V < 0 ? 0ull - static_cast<unsigned long long>(V) : static_cast<unsigned long long>(V);
  char Buf[24];
  const auto End = std::to_chars(Buf, Buf + sizeof Buf, Magnitude).ptr;
  const int N = static_cast<int>(End - Buf);
  if (N < Digits) Out.append(static_cast<std::size_t>(Digits - N), '0');
  Out.append(Buf, End);
  return Out;
}

std::string EngineeringForm(double V, int A) {
  A = std::clamp(A, -9, 9);
  const int B = A >= 2 ? std::abs(A) - 1 : A <= -2 ? -(std::abs(A) - 1) : 0;
  if (V == 0) return FloatToStrWD(1, std::abs(B), 0.0);
  const double X = std::fabs(V);
  const int E = static_cast<int>(std::floor(std::log10(X)));
  const int G = std::clamp(static_cast<int>(std::floor(std::log10(X) / 3)), -6, 4);
  const int Decimals = std::max(0, std::abs(B) + 3 * G - E);
  std::string Text = FloatToStrWD(1, Decimals, X / std::pow(10.0, 3 * G));
  if (G != 0) {
    const char Prefix = "afpnum?kMGT"[G + 6];
    const std::size_t Point = Text.find('.');
    if (B < 0 && Point != std::string::npos) Text[Point] = Prefix;
    else Text.push_back(Prefix);
  }
  if (V < 0) Text.insert(0, 1, '-');
  return Text;
}

}  // namespace

std::optional<std::string> FormatNumLabValue(double Value, TDisplay Type, int Precision,
                                             std::string_view DTFormat, std::string_view StateText) {
  const int P = Precision;
  if (Type == dtState) return std::string(StateText);
  if (!std::isfinite(Value)) return std::nullopt;
  if (Value == 0) Value = 0;  // no "-0"
  switch (Type) {
    case dtFloat: return GeneralForm(Value, std::clamp(P, 2, 20));
    case dtFixP: return FixedForm(Value, std::clamp(P, 0, 20));
    case dtExp: return ScientificForm(Value, std::clamp(P, 2, 20));
    case dtHex:
      if (!InWordRange(Value)) return std::nullopt;
      return LowDigits(RoundedWord(Value), std::clamp(P, 0, 8), 4);
    case dtBin:
      if (!InWordRange(Value)) return std::nullopt;
      return LowDigits(RoundedWord(Value), std::clamp(P, 0, 32), 1);
    case dtOct:
      if (!InWordRange(Value)) return std::nullopt;
      return LowDigits(RoundedWord(Value), std::clamp(P, 0, 11), 3);
    case dtZeroInt:
      if (!(Value >= -2147483648.0 && Value <= 2147483647.0)) return std::nullopt;
      return ZeroPadded(static_cast<long long>(std::nearbyint(Value)), P);
    case dtInt:
      if (!(Value >= -0x1p63 && Value < 0x1p63)) return std::nullopt;
      return ZeroPadded(static_cast<long long>(std::nearbyint(Value)), 0);
    case dtDateTime:
      if (!(Value >= MinDateTime && Value < MaxDateTime + 1)) return std::nullopt;
      return FormatDateTime(DTFormat, Value);
    case dtDeg: return DegreeToStr(Value, dfDeg, P);
    case dtDegMin: return DegreeToStr(Value, dfDegMin, P);
    case dtDegMinSec: return DegreeToStr(Value, dfDegMinSec, P);
    case dtEEng: return EngineeringForm(Value, P);
    case dtEEngNoDP: return EngineeringForm(Value, -P);
    case dtState: break;
  }
  return std::nullopt;
}

}  // namespace zyl
