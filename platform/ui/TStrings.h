#pragma once
// A list of texts with a change notification (items of list controls, memo lines).

#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace zyl {

/// An ordered list of UTF-8 texts. Every change raises OnChange.
class TStrings {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  /// The text at Index (0-based); empty when out of range.
  const std::string& Strings(int Index) const;
  /// Replaces the text at Index; out of range does nothing.
  void SetStrings(int Index, const std::string& Value);
  /// Appends S; returns its index.
  int Add(const std::string& S);
  /// Inserts S before Index (0..Count); out of range does nothing.
  void Insert(int Index, const std::string& S);
  /// Removes the text at Index; out of range does nothing.
  void Delete(int Index);
  void Clear();
  /// First index holding S, or -1.
  int IndexOf(const std::string& S) const;

  const std::vector<std::string>& Items() const { return FItems; }
  void Assign(const std::vector<std::string>& Items);
  /// The texts joined with line breaks ("\n"), and split again on LF, CR LF or CR.
  std::string Text() const;
  void SetText(const std::string& Value);

  TNotifyEvent OnChange;

private:
  void Changed();
  std::vector<std::string> FItems;
};

}  // namespace zyl
