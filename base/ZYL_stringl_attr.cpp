/*
 * Reads name=value pairs: NextAttribute consumes one pair with a four-state scan and moves Pos
 * past it, and AttributeValue calls it from position 1, lowering each name, until one matches or a
 * call returns nonzero.
 */
#include "base/ZYL_stringl.h"
#include "base/ZYL_stringl_ascii.h"

namespace zyl {

int NextAttribute(std::string_view S, int& Pos, std::string& Name, std::string& Value) {
  Name.clear();
  Value.clear();
  if (Pos < 1) Pos = 1;
  if (static_cast<std::size_t>(Pos) > S.size()) return 4;
  enum { InName, AfterEquals, Quoted, Unquoted } State = InName;
  int Result = 0;
  std::size_t I = static_cast<std::size_t>(Pos) - 1;
  bool Done = false;
  while (!Done && I < S.size()) {
    const char C = S[I++];
    switch (State) {
      case InName:
        if (C == '"') { Result = 1; Done = true; }
        else if (C == '=') State = AfterEquals;
        else Name.push_back(C);
        break;
      case AfterEquals:
        // Blanks between the "=" and the value are skipped.
        if (C == ' ') break;
        if (C == '"') State = Quoted;
        else if (C == '=') { Result = 2; Done = true; }
        else { State = Unquoted; Value.push_back(C); }
        break;
      case Quoted:
        if (C == '"') Done = true;
        else Value.push_back(C);
        break;
      case Unquoted:
        if (C == ' ' || C == '"') Done = true;
        else if (C == '=') { Result = 3; Done = true; }
        else Value.push_back(C);
        break;
    }
  }
  Pos = static_cast<int>(I + 1);
  Name = TrimBlanks(Name);
  return Result;
}

std::string AttributeValue(std::string_view S, std::string_view AttrName) {
  std::string Wanted(AttrName);
  for (char& C : Wanted) C = detail::AsciiLower(C);
  int Pos = 1;
  std::string Name, Value;
  while (NextAttribute(S, Pos, Name, Value) == 0) {
    for (char& C : Name) C = detail::AsciiLower(C);
    if (Name == Wanted) return Value;
  }
  return {};
}

}  // namespace zyl
