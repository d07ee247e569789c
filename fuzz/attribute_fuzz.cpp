// Walks the attributes of the input text with NextAttribute and looks one name up with
// AttributeValue. Every pair must advance the position; the lookup must agree with the walk.
#include "base/ZYL_stringl.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view S(reinterpret_cast<const char*>(Data), Size);
  int Pos = 1;
  std::string Name, Value, FirstName, FirstValue;
  int Result = 0;
  bool First = true;
  while ((Result = zyl::NextAttribute(S, Pos, Name, Value)) == 0) {
    if (Pos < 2 || static_cast<std::size_t>(Pos) > Size + 1) std::abort();
    if (Name.size() + Value.size() > Size) std::abort();
    if (First && !Name.empty()) {
      FirstName = Name;
      FirstValue = Value;
    }
    First = false;
  }
  if (Result < 1 || Result > 4) std::abort();
  // The first pair's name finds its value (names compare without case, so an earlier pair
  // cannot shadow it).
  if (!FirstName.empty() && zyl::AttributeValue(S, FirstName) != FirstValue) std::abort();
  return 0;
}
