#pragma once
// printf-like formatting with type-checked arguments.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zyl {

/// One argument of Format: an integer (with its width in bits, for %x of negative
/// values), a floating value, a text or a pointer.
class TFormatArg {
public:
  enum TKind { akInt, akFloat, akString, akPointer };

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TFormatArg(T V)
      : Kind(akInt), Int(static_cast<std::int64_t>(V)), Bits(sizeof(T) * 8),
        Unsigned(std::is_unsigned_v<T>) {}
  template <std::floating_point T>
  TFormatArg(T V) : Kind(akFloat), Float(static_cast<double>(V)) {}
  TFormatArg(char C) : Kind(akString), Str(&Char, 1), Char(C) {}
  TFormatArg(const char* S) : Kind(akString), Str(S) {}
  TFormatArg(const std::string& S) : Kind(akString), Str(S) {}
  TFormatArg(std::string_view S) : Kind(akString), Str(S) {}
  TFormatArg(const void* P) : Kind(akPointer), Int(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(P))) {}
  TFormatArg(const TFormatArg& Other)
      : Kind(Other.Kind), Int(Other.Int), Bits(Other.Bits), Unsigned(Other.Unsigned),
        Float(Other.Float), Str(Other.Kind == akString && Other.Str.data() == &Other.Char
                                    ? std::string_view(&Char, 1) : Other.Str),
        Char(Other.Char) {}
  TFormatArg& operator=(const TFormatArg&) = delete;

  TKind Kind;
  std::int64_t Int = 0;
  int Bits = 64;
  bool Unsigned = false;
  double Float = 0;
  std::string_view Str;
  char Char = 0;
};

/// Formats Args by Fmt. A specifier is
///
///   %[index:][-][width][.precision]type
///
/// where index (0-based) picks the argument (the following ones continue from it), "-"
/// left-justifies within width, and width and precision may be "*" to take them from the
/// next (integer) argument. Types:
///
///   d  integer; precision = least number of digits (zero-padded), "%.5d" of -12 = "-00012"
///   u  integer read as unsigned        x  upper-case hexadecimal, precision as for d
///   f  fixed, precision = decimals (default 2)
///   e  scientific d.ddd...E+ddd, precision = significant digits (default 15)
///   g  general (shortest of fixed and scientific), precision = significant digits (15)
///   n  as f with thousands separators  s  text, precision = most characters
///   p  pointer as 16 hexadecimal digits
///
/// "%%" writes "%". The decimal and thousands separators come from FormatSettings. A
/// specifier that is malformed, names a missing argument, or does not fit its argument's
/// type raises EConvertError ("Format 'Fmt' invalid or incompatible with argument").
std::string FormatArgs(std::string_view Fmt, std::span<const TFormatArg> Args);

template <typename... A>
std::string Format(std::string_view Fmt, const A&... Args) {
  const std::array<TFormatArg, sizeof...(A)> List{TFormatArg(Args)...};
  return FormatArgs(Fmt, List);
}

}  // namespace zyl
