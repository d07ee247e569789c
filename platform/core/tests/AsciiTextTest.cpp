#include "platform/core/AsciiText.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zyl {
namespace {

TEST(SameTextAscii, FoldsAsciiLettersOnly) {
  struct Case {
    std::string_view A, B;
    bool Same;
  };
  const Case Cases[] = {
      {"Chart1", "CHART1", true},
      {"items", "ITEMS", true},    // the I that a Turkish locale would not fold
      {"", "", true},
      {"Font.Name", "font.name", true},
      {"Chart1", "Chart", false},  // lengths differ
      {"@", "`", false},           // 0x40 and 0x60 differ only in the case bit
      {"[", "{", false},
      {"_", "\x7f", false},
      {"\xC4", "\xE4", false},     // Latin-1 Ä and ä: other bytes match only themselves
      {"K\xC3\xA4se", "k\xC3\x84SE", false},  // UTF-8 Käse / KÄSE
      {"K\xC3\xA4se", "k\xC3\xA4SE", true},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(SameTextAscii(C.A, C.B), C.Same) << C.A << " / " << C.B;
    EXPECT_EQ(SameTextAscii(C.B, C.A), C.Same) << C.B << " / " << C.A;
  }
}

}  // namespace
}  // namespace zyl
