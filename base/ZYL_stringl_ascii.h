#pragma once
// ASCII case mapping of single characters (internal to the text routines). Tag names,
// attribute names and number letters in the suite's files are compared without regard to
// ASCII case, whatever the locale; other bytes, UTF-8 included, stay as they are.

namespace zyl::detail {

constexpr char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; }
constexpr char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; }

}  // namespace zyl::detail
