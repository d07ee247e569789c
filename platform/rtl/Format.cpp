/*
 * Implements the printf-like FormatArgs. A single pass copies literal text and handles each '%':
 * it reads an optional argument index, a '-' flag, a width, a precision and the type letter. It
 * then converts the selected TFormatArg through the FloatFormat helpers and pads the result with
 * spaces to the width. The argument cursor Next is shared by the index, "*" and type steps, so
 * arguments are consumed in order from wherever the last index put the cursor. Any mismatch raises
 * EConvertError through Invalid.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlErrors.h"

#include <charconv>

namespace zyl {

namespace {

[[noreturn]] void Invalid(std::string_view Fmt) {
  throw EConvertError("Format '" + std::string(Fmt) + "' invalid or incompatible with argument");
}

// std::to_chars writes lower-case letters for bases above 10. Only those letters are >= 'a', so
// digits stay as they are and the letters become upper-case.
std::string Digits(std::uint64_t V, int Base) {
  char Buf[24];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, V, Base);
  std::string Out(Buf, R.ptr);
  for (char& C : Out)
    if (C >= 'a') C = static_cast<char>(C - 'a' + 'A');
  return Out;
}

// A precision of -1 (none given) or 0 adds no zeros.
void ZeroPad(std::string& Digs, int Precision) {
  if (Precision > 0 && static_cast<int>(Digs.size()) < Precision)
    Digs.insert(0, static_cast<std::size_t>(Precision) - Digs.size(), '0');
}

}  // namespace

std::string FormatArgs(std::string_view Fmt, std::span<const TFormatArg> Args) {
  std::string Out;
  Out.reserve(Fmt.size() + 16);
  std::size_t Next = 0;
  std::size_t I = 0;
  // Reads a width or a precision. "*" takes the next argument, which must be an integer, clamped
  // to 0..100000. Otherwise it reads decimal digits, capped at 100000. The result tells whether
  // anything was read, so "%.f" can be told apart from "%.2f".
  const auto ReadNumber = [&](int& Value) -> bool {
    if (I < Fmt.size() && Fmt[I] == '*') {
      ++I;
      if (Next >= Args.size() || Args[Next].Kind != TFormatArg::akInt) Invalid(Fmt);
      const std::int64_t V = Args[Next++].Int;
      Value = V < 0 ? 0 : V > 100000 ? 100000 : static_cast<int>(V);
      return true;
    }
    const std::size_t Start = I;
    long long V = 0;
    while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9') {
      if (V < 100000) V = V * 10 + (Fmt[I] - '0');
      ++I;
    }
    Value = static_cast<int>(V > 100000 ? 100000 : V);
    return I > Start;
  };

  while (I < Fmt.size()) {
    const std::size_t Pct = Fmt.find('%', I);
    if (Pct == std::string_view::npos) {
      Out.append(Fmt.substr(I));
      break;
    }
    Out.append(Fmt.substr(I, Pct - I));
    I = Pct + 1;
    // "%%" writes one '%' and consumes no argument.
    if (I < Fmt.size() && Fmt[I] == '%') {
      Out.push_back('%');
      ++I;
      continue;
    }
    // Argument index, flags, width and precision.
    int Number = 0;
    bool LeftJustify = false;
    int Width = 0;
    int Precision = -1;
    const std::size_t BeforeNumber = I;
    const bool Digit = I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9';
    // Digits followed by ':' are an argument index and move the cursor. Otherwise the position is
    // restored, so the same digits are read again as the width, as in "%5d".
    if (Digit && ReadNumber(Number) && I < Fmt.size() && Fmt[I] == ':') {
      Next = static_cast<std::size_t>(Number);
      ++I;
    } else {
      I = BeforeNumber;
    }
    if (I < Fmt.size() && Fmt[I] == '-') {
      LeftJustify = true;
      ++I;
    }
    ReadNumber(Width);
    if (I < Fmt.size() && Fmt[I] == '.') {
      ++I;
      if (!ReadNumber(Precision)) Precision = 0;
    }
    if (I >= Fmt.size() || Next >= Args.size()) Invalid(Fmt);
    // Setting bit 0x20 folds an upper-case ASCII letter to lower case, so "%D" works like "%d".
    const char Type = static_cast<char>(Fmt[I] | 0x20);
    ++I;
    const TFormatArg& A = Args[Next++];
    std::string Text;
    switch (Type) {
      case 'd':
      case 'u': {
        if (A.Kind != TFormatArg::akInt) Invalid(Fmt);
        // Only signed negative values under 'd' get a minus sign. 0 - Mag negates in unsigned
        // arithmetic, so the int64 minimum prints 9223372036854775808 without overflow.
        const bool Neg = A.Int < 0 && !A.Unsigned && Type == 'd';
        std::uint64_t Mag = static_cast<std::uint64_t>(A.Int);
        if (Neg) Mag = 0 - Mag;
        else if (A.Int < 0 && A.Bits < 64) Mag &= (std::uint64_t{1} << A.Bits) - 1;
        Text = Digits(Mag, 10);
        ZeroPad(Text, Precision);
        if (Neg) Text.insert(0, 1, '-');
        break;
      }
      case 'x': {
        if (A.Kind != TFormatArg::akInt) Invalid(Fmt);
        std::uint64_t V = static_cast<std::uint64_t>(A.Int);
        // The same masking applies to hex, so a 32-bit -1 prints FFFFFFFF, while 64-bit values
        // keep all their bits.
        if (A.Bits < 64) V &= (std::uint64_t{1} << A.Bits) - 1;
        Text = Digits(V, 16);
        ZeroPad(Text, Precision);
        break;
      }
      case 'p':
        if (A.Kind != TFormatArg::akPointer) Invalid(Fmt);
        Text = Digits(static_cast<std::uint64_t>(A.Int), 16);
        // Pointers always get at least 16 digits, whatever the precision.
        ZeroPad(Text, 16);
        break;
      case 'f':
      case 'n':
        if (A.Kind != TFormatArg::akFloat) Invalid(Fmt);
        // Without a precision, f and n use 2 decimals and e and g use 15 significant digits. e
        // also writes at least three exponent digits.
        Text = Type == 'f' ? FloatToFixed(A.Float, Precision < 0 ? 2 : Precision)
                           : FloatToStrF(A.Float, ffNumber, 17, Precision < 0 ? 2 : Precision);
        break;
      case 'e':
        if (A.Kind != TFormatArg::akFloat) Invalid(Fmt);
        Text = FloatToStrF(A.Float, ffExponent, Precision < 0 ? 15 : Precision, 3);
        break;
      case 'g':
        if (A.Kind != TFormatArg::akFloat) Invalid(Fmt);
        Text = FloatToStrF(A.Float, ffGeneral, Precision < 0 ? 15 : Precision, 0);
        break;
      case 's':
        if (A.Kind != TFormatArg::akString) Invalid(Fmt);
        // Precision caps the number of characters taken from the text.
        Text = A.Str.substr(0, Precision < 0 ? std::string_view::npos
                                             : static_cast<std::size_t>(Precision));
        break;
      default: Invalid(Fmt);
    }
    // Pads with spaces up to Width, on the left by default or on the right with '-'. Text longer
    // than Width is never cut.
    const std::size_t Pad = static_cast<std::size_t>(Width) > Text.size()
                                ? static_cast<std::size_t>(Width) - Text.size() : 0;
    if (!LeftJustify) Out.append(Pad, ' ');
    Out += Text;
    if (LeftJustify) Out.append(Pad, ' ');
  }
  return Out;
}

}  // namespace zyl
