#pragma once
// The syntax of form descriptions, parsed into a tree before anything is created, so that
// a malformed text changes nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyl {

/// A value as written after "Prop =".
struct TFormValue {
  enum TKind { vkInteger, vkFloat, vkString, vkIdent, vkSet, vkList };
  TKind Kind = vkInteger;
  std::int64_t Integer = 0;
  double Float = 0;
  std::string Text;                 ///< vkString: the text; vkIdent: the identifier
  std::vector<std::string> Items;   ///< vkSet: the names; vkList: the texts
};

/// One "Path = value" line; Path may be dotted (Font.Name).
struct TFormProperty {
  std::string Path;
  TFormValue Value;
  int Line = 0;
};

/// One "object Name: TClass ... end" block.
struct TFormObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

/// Deepest nesting of object blocks the reader accepts.
inline constexpr int MaxFormNesting = 64;

/// Parses a whole form description (exactly one top-level object). Raises an Exception
/// whose message starts with "Line N:" for any syntax error.
TFormObject ParseFormDescription(std::string_view Text);

/// Writes Text as a quoted literal: 'It''s' with control characters as #13 codes.
std::string QuoteFormString(std::string_view Text);

}  // namespace zyl
