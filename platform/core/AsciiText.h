#pragma once
// Names in form descriptions, property and class names, component names and colour
// identifiers are compared without regard to the case of ASCII letters only. The C
// library's case-blind comparisons follow the process locale, which a Qt program takes
// from the environment (a Turkish desktop does not fold I to i, a Latin-1 one folds
// bytes of UTF-8 sequences), so the same form would load on one machine and not another.

#include <cstddef>
#include <string_view>

namespace zyl {

/// True when A and B have the same length and agree byte for byte, except that an ASCII
/// letter matches its other case. Bytes outside A-Z/a-z (UTF-8 included) match only
/// themselves.
constexpr bool SameTextAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    const unsigned char X = static_cast<unsigned char>(A[I]);
    const unsigned char Y = static_cast<unsigned char>(B[I]);
    if (X == Y) continue;
    const unsigned char Folded = X | 0x20;
    if (Folded != (Y | 0x20) || Folded < 'a' || Folded > 'z') return false;
  }
  return true;
}

}  // namespace zyl
