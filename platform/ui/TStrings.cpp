/*
 * An ordered list of strings. Each method that changes the content calls Changed, which invokes
 * OnChange with a null sender. Out-of-range indexes return without change or notification.
 */
#include "platform/ui/TStrings.h"

#include <algorithm>

namespace zyl {

const std::string& TStrings::Strings(int Index) const {
  // For out-of-range indexes a shared static empty string is returned by reference.
  static const std::string Empty;
  if (Index < 0 || Index >= Count()) return Empty;
  return FItems[static_cast<std::size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& Value) {
  if (Index < 0 || Index >= Count()) return;
  FItems[static_cast<std::size_t>(Index)] = Value;
  Changed();
}

int TStrings::Add(const std::string& S) {
  FItems.push_back(S);
  Changed();
  return Count() - 1;
}

void TStrings::Insert(int Index, const std::string& S) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, S);
  Changed();
}

void TStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStrings::Clear() {
  // Clearing an already empty list raises no notification.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TStrings::IndexOf(const std::string& S) const {
  const auto It = std::find(FItems.begin(), FItems.end(), S);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TStrings::Assign(const std::vector<std::string>& Items) {
  // Assign always notifies, even when the new items equal the old ones.
  FItems = Items;
  Changed();
}

std::string TStrings::Text() const {
  std::string Out;
  for (std::size_t I = 0; I < FItems.size(); ++I) {
    if (I > 0) Out += '\n';
    Out += FItems[I];
  }
  return Out;
}

void TStrings::SetText(const std::string& Value) {
  std::vector<std::string> Lines;
  std::string Line;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    if (C == '\r' || C == '\n') {
      Lines.push_back(Line);
      Line.clear();
      // CR LF counts as one break; a lone CR or a lone LF also ends a line.
      if (C == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
    } else {
      Line += C;
    }
  }
  // A final line break adds no empty line: "a\nb\n" gives two lines, "a" and "b". Text joins the
  // lines without a trailing break.
  if (!Line.empty()) Lines.push_back(Line);
  Assign(Lines);
}

void TStrings::Changed() {
  if (OnChange) OnChange(nullptr);
}

}  // namespace zyl
