/*
 * Turns form description text into a tree of TFormObject values, and quotes strings for writing
 * them back. TLexer scans the text into tokens and tracks the line of each one. TParser keeps a
 * single token of lookahead in FTok and builds objects, their properties and their nested objects
 * by recursive descent. Every error goes through Fail, which throws an Exception whose message
 * starts with "Line N:". QuoteFormString writes strings in the same quoted and #code form that the
 * lexer reads back.
 */
#include "platform/core/FormParser.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Exception.h"

#include <cctype>
#include <charconv>

namespace zyl {

namespace {

enum TTokenKind { tkEnd, tkIdent, tkInteger, tkFloat, tkString, tkSymbol };

struct TToken {
  TTokenKind Kind = tkEnd;
  std::string Text;  // identifier, string contents, or the symbol
  std::int64_t Integer = 0;
  double Float = 0;
  // The line on which the token starts, used for the "Line N:" prefix of errors.
  int Line = 1;
};

[[noreturn]] void Fail(int Line, const std::string& What) {
  throw Exception("Line " + std::to_string(Line) + ": " + What);
}

// ASCII only: std::isalpha would accept Latin-1 letters under a Latin-1 locale.
bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

// Encodes one code point as UTF-8. For example 0x100 is below 0x800, so it becomes 0xC0|(0x100>>6)
// = 0xC4 followed by 0x80|(0x100&0x3F) = 0x80.
void AppendUtf8(std::string& Out, std::uint32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

class TLexer {
public:
  explicit TLexer(std::string_view Text) : FText(Text) {}

  // Picks the token kind from the first character after the blanks. At the end of the text it
  // returns a tkEnd token that carries the current line.
  TToken Next() {
    SkipBlanks();
    TToken T;
    T.Line = FLine;
    if (FPos >= FText.size()) return T;
    const char C = FText[FPos];
    if (IsIdentStart(C)) return Identifier(T);
    if (C == '\'' || C == '#') return String(T);
    // A leading '.', '+' or '-' also starts a number, so ".5" and "-3" are read as numbers.
    if (std::isdigit(static_cast<unsigned char>(C)) || C == '-' || C == '+' || C == '$' || C == '.')
      return Number(T);
    if (C == '=' || C == ':' || C == '(' || C == ')' || C == '[' || C == ']' || C == ',') {
      T.Kind = tkSymbol;
      T.Text = std::string(1, C);
      ++FPos;
      return T;
    }
    Fail(FLine, "unexpected character '" + Printable(C) + "'");
  }

private:
  // Shows a byte for an error message: printable ASCII as itself, any other byte as #code.
  static std::string Printable(char C) {
    const auto U = static_cast<unsigned char>(C);
    if (U >= 32 && U < 127) return std::string(1, C);
    return "#" + std::to_string(U);
  }

  // Only LF advances the line count. CR is skipped as a blank, so CRLF text counts each line once.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      const char C = FText[FPos];
      if (C == '\n') {
        ++FLine;
      } else if (C != ' ' && C != '\t' && C != '\r') {
        return;
      }
      ++FPos;
    }
  }

  // Identifiers may be dotted, so that a sub-object property reads as one path.
  TToken Identifier(TToken& T) {
    const std::size_t Start = FPos;
    for (;;) {
      while (FPos < FText.size() && IsIdentChar(FText[FPos])) ++FPos;
      if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1])) {
        ++FPos;
        continue;
      }
      break;
    }
    T.Kind = tkIdent;
    T.Text = std::string(FText.substr(Start, FPos - Start));
    return T;
  }

  // 'quoted' parts and #code characters, written next to each other, make one string.
  TToken String(TToken& T) {
    T.Kind = tkString;
    while (FPos < FText.size()) {
      const char C = FText[FPos];
      if (C == '\'') {
        ++FPos;
        for (;;) {
          // A string cannot span lines: a CR or LF before the closing quote is an error.
          if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
            Fail(T.Line, "unterminated string");
          if (FText[FPos] == '\'') {
            if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
              T.Text += '\'';
              FPos += 2;
              continue;
            }
            ++FPos;
            break;
          }
          T.Text += FText[FPos++];
        }
      } else if (C == '#') {
        ++FPos;
        std::uint32_t Code = 0;
        std::size_t Digits = 0;
        while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos]))) {
          Code = Code * 10 + static_cast<std::uint32_t>(FText[FPos++] - '0');
          // The check runs after every digit, so Code stays at most 7 digits long and cannot
          // overflow its 32-bit type.
          if (++Digits > 7 || Code > 0x10FFFF) Fail(T.Line, "character code out of range");
        }
        if (Digits == 0) Fail(T.Line, "character code expected after #");
        AppendUtf8(T.Text, Code);
      } else {
        break;
      }
    }
    return T;
  }

  TToken Number(TToken& T) {
    const std::size_t Start = FPos;
    // Hex takes no sign. "-$10" goes down the decimal path, stops at '$', and then fails as the
    // invalid number "-".
    if (FText[FPos] == '$') {
      ++FPos;
      std::size_t DigitsStart = FPos;
      while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
      std::uint64_t Value = 0;
      const auto R = std::from_chars(FText.data() + DigitsStart, FText.data() + FPos, Value, 16);
      // Hex values go up to 0xFFFFFFFF and are stored as a non-negative 64-bit integer.
      if (DigitsStart == FPos || R.ec != std::errc() || Value > 0xFFFFFFFFull)
        Fail(T.Line, "invalid hexadecimal number " + std::string(FText.substr(Start, FPos - Start)));
      T.Kind = tkInteger;
      T.Integer = static_cast<std::int64_t>(Value);
      return T;
    }
    bool IsFloat = false;
    if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
    while (FPos < FText.size()) {
      const char C = FText[FPos];
      if (std::isdigit(static_cast<unsigned char>(C))) {
        ++FPos;
      } else if (C == '.' || C == 'e' || C == 'E') {
        IsFloat = true;
        ++FPos;
        if ((C == 'e' || C == 'E') && FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+'))
          ++FPos;
      } else {
        break;
      }
    }
    std::string_view Literal = FText.substr(Start, FPos - Start);
    std::string_view Digits = Literal;
    // std::from_chars does not accept a leading '+', so the sign is dropped before parsing.
    if (!Digits.empty() && Digits.front() == '+') Digits.remove_prefix(1);
    const char* First = Digits.data();
    const char* Last = Digits.data() + Digits.size();
    if (IsFloat) {
      const auto R = std::from_chars(First, Last, T.Float);
      if (R.ec != std::errc() || R.ptr != Last) Fail(T.Line, "invalid number " + std::string(Literal));
      T.Kind = tkFloat;
    } else {
      const auto R = std::from_chars(First, Last, T.Integer);
      // A decimal integer outside the signed 64-bit range gets its own message.
      if (R.ec == std::errc::result_out_of_range) Fail(T.Line, "number out of range " + std::string(Literal));
      if (R.ec != std::errc() || R.ptr != Last) Fail(T.Line, "invalid number " + std::string(Literal));
      T.Kind = tkInteger;
    }
    return T;
  }

  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
};

// Keywords are compared without ASCII case, so "END" and "Object" are accepted as well.
bool IsKeyword(const TToken& T, const char* Word) {
  return T.Kind == tkIdent && SameTextAscii(T.Text, Word);
}

std::string Describe(const TToken& T) {
  switch (T.Kind) {
    case tkEnd: return "end of text";
    case tkString: return "a string";
    case tkInteger:
    case tkFloat: return "a number";
    default: return "'" + T.Text + "'";
  }
}

class TParser {
public:
  // Reads the first token, so FTok always holds the current lookahead.
  explicit TParser(std::string_view Text) : FLexer(Text) { Advance(); }

  TFormObject Document() {
    if (!IsKeyword(FTok, "object")) Fail(FTok.Line, "'object' expected but " + Describe(FTok) + " found");
    TFormObject Root = Object(1);
    // Nothing but blanks may follow the root's "end".
    if (FTok.Kind != tkEnd) Fail(FTok.Line, "text after the final 'end'");
    return Root;
  }

private:
  void Advance() { FTok = FLexer.Next(); }

  void ExpectSymbol(char C) {
    // Text[0] can be read here because every symbol token holds exactly one character.
    if (FTok.Kind != tkSymbol || FTok.Text[0] != C)
      Fail(FTok.Line, std::string("'") + C + "' expected but " + Describe(FTok) + " found");
    Advance();
  }

  // object [Name ':'] ClassName  properties  children  end
  TFormObject Object(int Depth) {
    if (Depth > MaxFormNesting) Fail(FTok.Line, "objects nested too deeply");
    TFormObject O;
    O.Line = FTok.Line;
    Advance();
    if (FTok.Kind != tkIdent || FTok.Text.find('.') != std::string::npos)
      Fail(FTok.Line, "object name or class name expected but " + Describe(FTok) + " found");
    std::string First = FTok.Text;
    Advance();
    if (FTok.Kind == tkSymbol && FTok.Text == ":") {
      Advance();
      if (FTok.Kind != tkIdent || FTok.Text.find('.') != std::string::npos)
        Fail(FTok.Line, "class name expected but " + Describe(FTok) + " found");
      O.Name = std::move(First);
      O.ClassName = FTok.Text;
      Advance();
    } else {
      O.ClassName = std::move(First);
    }
    for (;;) {
      if (IsKeyword(FTok, "end")) {
        Advance();
        return O;
      }
      if (IsKeyword(FTok, "object")) {
        O.Children.push_back(Object(Depth + 1));
        continue;
      }
      if (FTok.Kind != tkIdent)
        Fail(FTok.Line, "property name, 'object' or 'end' expected but " + Describe(FTok) + " found");
      // All properties must come before the first nested object.
      if (!O.Children.empty())
        Fail(FTok.Line, "property " + FTok.Text + " after a nested object");
      O.Properties.push_back(Property());
    }
  }

  TFormProperty Property() {
    TFormProperty P;
    P.Path = FTok.Text;
    P.Line = FTok.Line;
    Advance();
    ExpectSymbol('=');
    P.Value = Value();
    return P;
  }

  // Single-token values share the Advance below. Sets and lists read their own tokens and return
  // early.
  TFormValue Value() {
    TFormValue V;
    switch (FTok.Kind) {
      case tkInteger:
        V.Kind = TFormValue::vkInteger;
        V.Integer = FTok.Integer;
        break;
      case tkFloat:
        V.Kind = TFormValue::vkFloat;
        V.Float = FTok.Float;
        break;
      case tkString:
        V.Kind = TFormValue::vkString;
        V.Text = FTok.Text;
        break;
      case tkIdent:
        V.Kind = TFormValue::vkIdent;
        V.Text = FTok.Text;
        break;
      case tkSymbol:
        if (FTok.Text == "[") return SetValue();
        if (FTok.Text == "(") return ListValue();
        // Any other symbol falls through to the error.
        [[fallthrough]];
      default:
        Fail(FTok.Line, "value expected but " + Describe(FTok) + " found");
    }
    Advance();
    return V;
  }

  // "[]" gives an empty set. Elements are identifiers separated by commas, and a trailing comma
  // fails because an identifier must follow it.
  TFormValue SetValue() {
    TFormValue V;
    V.Kind = TFormValue::vkSet;
    Advance();
    if (FTok.Kind == tkSymbol && FTok.Text == "]") {
      Advance();
      return V;
    }
    for (;;) {
      if (FTok.Kind != tkIdent) Fail(FTok.Line, "set element expected but " + Describe(FTok) + " found");
      V.Items.push_back(FTok.Text);
      Advance();
      if (FTok.Kind == tkSymbol && FTok.Text == ",") {
        Advance();
        continue;
      }
      ExpectSymbol(']');
      return V;
    }
  }

  // A list holds strings only, with no separators between them. "()" gives an empty list, and any
  // token that is not a string must be the ')'.
  TFormValue ListValue() {
    TFormValue V;
    V.Kind = TFormValue::vkList;
    Advance();
    while (FTok.Kind == tkString) {
      V.Items.push_back(FTok.Text);
      Advance();
    }
    ExpectSymbol(')');
    return V;
  }

  TLexer FLexer;
  TToken FTok;
};

}  // namespace

TFormObject ParseFormDescription(std::string_view Text) { return TParser(Text).Document(); }

// Runs of printable bytes go inside quotes, with quotes doubled. Bytes below 32 and byte 127 are
// written as #code outside the quotes, and bytes of 128 and above stay inside the quotes
// unchanged. For example "a\nb" becomes 'a'#10'b' and "It's" becomes 'It''s'. All of these codes
// are below 0x80, so the reader turns each back into the same single byte.
std::string QuoteFormString(std::string_view Text) {
  std::string Out;
  bool InQuotes = false;
  for (const char C : Text) {
    const auto U = static_cast<unsigned char>(C);
    if (U < 32 || U == 127) {
      if (InQuotes) Out += '\'';
      InQuotes = false;
      Out += '#' + std::to_string(U);
    } else {
      if (!InQuotes) Out += '\'';
      InQuotes = true;
      if (C == '\'') Out += '\'';
      Out += C;
    }
  }
  if (InQuotes) Out += '\'';
  // Empty text still has to be written as a string token, so it becomes ''.
  if (Out.empty()) Out = "''";
  return Out;
}

}  // namespace zyl
