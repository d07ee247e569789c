/*
 * Turns doubles into decimal text. FloatToDecimal asks std::to_chars for a correctly rounded
 * scientific string and reduces it to a TFloatRec of significant digits and a decimal exponent.
 * General, Exponential and RenderFixed lay that record out. FloatToFixed instead prints straight
 * from the binary value with std::to_chars in fixed form. FloatToStrF picks the path for each
 * format, and every path reads the global FormatSettings for its separators, so changing them
 * alters all later output.
 */
#include "platform/rtl/FloatFormat.h"

#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zyl {

namespace {

// Writes the exponent's sign ('-' always, '+' only when PlusSign) and then its magnitude
// zero-padded to MinDigits: Exp 3 with MinDigits 3 and PlusSign gives "+003", and Exp -7 with
// MinDigits 0 gives "-7".
void AppendExponent(std::string& Out, int Exp, int MinDigits, bool PlusSign) {
  if (Exp < 0) Out.push_back('-');
  else if (PlusSign) Out.push_back('+');
  char Buf[12];
  auto R = std::to_chars(Buf, Buf + sizeof Buf, Exp < 0 ? -Exp : Exp);
  const int Len = static_cast<int>(R.ptr - Buf);
  for (int I = Len; I < MinDigits; ++I) Out.push_back('0');
  Out.append(Buf, R.ptr);
}

// Callers pass only records of infinities or NaN, where Special is set.
std::string SpecialText(const TFloatRec& R) { return R.Special; }

// Fixed notation of a rounded value with exactly Decimals decimals (the record's digits
// must all fall within them).
std::string RenderFixed(const TFloatRec& R, int Decimals) {
  std::string Out;
  // The minus sign is left out for a record without digits, so a zero record never prints "-0".
  if (R.Negative && !R.Digits.empty()) Out.push_back('-');
  const int K = static_cast<int>(R.Digits.size());
  if (R.Exponent <= 0) {
    Out.push_back('0');
  } else {
    // Integer positions beyond the record's digits become zeros, so Digits "12" with Exponent 4
    // prints "1200".
    for (int I = 0; I < R.Exponent; ++I) Out.push_back(I < K ? R.Digits[I] : '0');
  }
  if (Decimals > 0) {
    Out.push_back(FormatSettings.DecimalSeparator);
    for (int I = 0; I < Decimals; ++I) {
      // A negative index lies between the separator and the first significant digit and prints
      // '0': Digits "125" with Exponent -1 and Decimals 4 gives "0.0125".
      const int Idx = R.Exponent + I;
      Out.push_back(Idx >= 0 && Idx < K ? R.Digits[Idx] : '0');
    }
  }
  return Out;
}

std::string General(const TFloatRec& R, int Precision, int Digits) {
  if (R.Special) return SpecialText(R);
  if (R.Digits.empty()) return "0";
  const char Sep = FormatSettings.DecimalSeparator;
  const int K = static_cast<int>(R.Digits.size());
  std::string Out;
  if (R.Negative) Out.push_back('-');
  // Fixed notation is used while the exponent lies in -3..Precision. At 15 digits, 123.456 (Digits
  // "123456", Exponent 3) becomes "123.456" and 0.0001 (Digits "1", Exponent -3) becomes "0.0001",
  // while 1.5E-7 (Exponent -6) and 1E20 (Exponent 21) go scientific.
  if (R.Exponent >= -3 && R.Exponent <= Precision) {
    if (R.Exponent > 0) {
      for (int I = 0; I < R.Exponent; ++I) Out.push_back(I < K ? R.Digits[I] : '0');
      // The separator is written only when digits remain after the integer part, so whole numbers
      // print without one.
      if (K > R.Exponent) {
        Out.push_back(Sep);
        Out.append(R.Digits, static_cast<std::size_t>(R.Exponent));
      }
    } else {
      Out.push_back('0');
      Out.push_back(Sep);
      Out.append(static_cast<std::size_t>(-R.Exponent), '0');
      Out += R.Digits;
    }
    return Out;
  }
  // Scientific form d.ddd, with the exponent lowered by one because the record's digits start
  // after the point: Digits "15" with Exponent -6 gives "1.5E-7".
  Out.push_back(R.Digits[0]);
  if (K > 1) {
    Out.push_back(Sep);
    Out.append(R.Digits, 1);
  }
  Out.push_back('E');
  AppendExponent(Out, R.Exponent - 1, Digits, false);
  return Out;
}

std::string Exponential(const TFloatRec& R, int Precision, int Digits) {
  if (R.Special) return SpecialText(R);
  std::string Out;
  if (R.Negative && !R.Digits.empty()) Out.push_back('-');
  const int K = static_cast<int>(R.Digits.size());
  Out.push_back(K > 0 ? R.Digits[0] : '0');
  // Exactly Precision digits are written, padded with zeros, so 1234 at Precision 5 gives
  // "1.2340". Zero gets exponent 0.
  if (Precision > 1) {
    Out.push_back(FormatSettings.DecimalSeparator);
    for (int I = 1; I < Precision; ++I) Out.push_back(I < K ? R.Digits[I] : '0');
  }
  Out.push_back('E');
  AppendExponent(Out, K > 0 ? R.Exponent - 1 : 0, Digits, true);
  return Out;
}

// Inserts ThousandSeparator every three digits, moving left from the end of the integer part and
// skipping a leading '-'. For "-1234567.5" it inserts at position 5 and then at 2, giving
// "-1,234,567.5". Working right to left keeps the positions still to visit unchanged.
void InsertThousands(std::string& S) {
  const std::size_t Start = !S.empty() && S[0] == '-' ? 1 : 0;
  std::size_t End = S.find(FormatSettings.DecimalSeparator, Start);
  if (End == std::string::npos) End = S.size();
  for (std::size_t I = End; I > Start + 3; I -= 3) S.insert(I - 3, 1, FormatSettings.ThousandSeparator);
}

}  // namespace

TFloatRec FloatToDecimal(double Value, int Precision) {
  TFloatRec R;
  if (std::isnan(Value)) {
    R.Special = "NAN";
    return R;
  }
  if (std::isinf(Value)) {
    R.Negative = Value < 0;
    R.Special = R.Negative ? "-INF" : "INF";
    return R;
  }
  // Zero, including negative zero, returns the default record: no digits, exponent 0, not
  // negative.
  if (Value == 0) return R;
  Precision = std::clamp(Precision, 1, 17);
  char Buf[40];
  // With Precision-1 decimals the scientific text holds exactly Precision significant digits,
  // correctly rounded: 1234 at Precision 5 gives "1.2340e+03".
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific,
                                 Precision - 1);
  const char* P = Buf;
  if (*P == '-') {
    R.Negative = true;
    ++P;
  }
  for (; P < Res.ptr && *P != 'e'; ++P)
    if (*P != '.') R.Digits.push_back(*P);
  int Exp = 0;
  // P now points at 'e'. A '+' is skipped because std::from_chars does not accept it, while '-' is
  // parsed. Trailing zeros are then dropped and the exponent raised by one for the 0.D1D2 form, so
  // "1.2340e+03" becomes Digits "1234" and Exponent 4.
  std::from_chars(P + 1 + (P[1] == '+'), Res.ptr, Exp);
  while (!R.Digits.empty() && R.Digits.back() == '0') R.Digits.pop_back();
  R.Exponent = Exp + 1;
  return R;
}

std::string FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

std::string FloatToFixed(double Value, int Decimals) {
  Decimals = std::clamp(Decimals, 0, 350);
  if (!std::isfinite(Value)) return SpecialText(FloatToDecimal(Value, 1));
  // 330 characters cover the sign, the 309 integer digits of the largest double and the point,
  // with Decimals more for the fraction.
  std::string Out(330 + static_cast<std::size_t>(Decimals), '\0');
  const auto Res = std::to_chars(Out.data(), Out.data() + Out.size(), Value,
                                 std::chars_format::fixed, Decimals);
  Out.resize(static_cast<std::size_t>(Res.ptr - Out.data()));
  // A result with no nonzero digit loses its minus sign: -0.001 at two decimals gives "0.00", not
  // "-0.00".
  if (Out[0] == '-' && Out.find_first_of("123456789") == std::string::npos) Out.erase(0, 1);
  // std::to_chars always writes '.', which is swapped for the configured separator. With no
  // decimals there is no point to replace.
  if (Decimals > 0 && FormatSettings.DecimalSeparator != '.')
    Out[Out.find('.')] = FormatSettings.DecimalSeparator;
  return Out;
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  Precision = std::clamp(Precision, 1, 17);
  switch (Format) {
    case ffGeneral:
      return General(FloatToDecimal(Value, Precision), Precision, std::clamp(Digits, 0, 4));
    case ffExponent:
      return Exponential(FloatToDecimal(Value, Precision), Precision, std::clamp(Digits, 0, 4));
    case ffFixed:
    case ffNumber: {
      Digits = std::clamp(Digits, 0, 18);
      if (!std::isfinite(Value)) return SpecialText(FloatToDecimal(Value, 1));
      // Seventeen digits give the exponent of the unrounded value. When its integer digits plus
      // the decimals fit in Precision, FloatToFixed prints the exact rounding. Otherwise the value
      // is rounded to Precision significant digits and padded with zeros, so 1234.5678 at
      // Precision 6 and Digits 4 becomes "1234.5700". When that rounding leaves more integer
      // digits than Precision, the general form is written instead.
      const TFloatRec Exact = FloatToDecimal(Value, 17);
      std::string Out;
      if (Exact.Exponent + Digits <= Precision) {
        Out = FloatToFixed(Value, Digits);
      } else {
        const TFloatRec R = FloatToDecimal(Value, Precision);
        if (R.Exponent > Precision) return General(R, Precision, 0);
        Out = RenderFixed(R, Digits);
      }
      if (Format == ffNumber) InsertThousands(Out);
      return Out;
    }
  }
  // A Format value outside the enumeration gives an empty text.
  return {};
}

std::string IntToStr(std::int64_t Value) {
  char Buf[24];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value);
  return std::string(Buf, R.ptr);
}

std::string IntToHex(std::int64_t Value, int Digits) {
  char Buf[24];
  // The unsigned cast gives two's complement digits for negative values, so -1 gives sixteen 'F's.
  // Zero padding is capped at 64 digits.
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, static_cast<std::uint64_t>(Value), 16);
  std::string Out(Buf, R.ptr);
  for (char& C : Out) C = static_cast<char>(C >= 'a' ? C - 'a' + 'A' : C);
  if (static_cast<int>(Out.size()) < Digits)
    Out.insert(0, static_cast<std::size_t>(std::min(Digits, 64)) - Out.size(), '0');
  return Out;
}

}  // namespace zyl
