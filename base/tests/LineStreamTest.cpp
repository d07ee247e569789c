/*
 * Checks ReadLnStream and WriteLnStream on in-memory streams. Lines reads a whole input with
 * ReadLnStream until End is set and tags the text returned with it as <eof>, so each case fixes
 * both the split and where the end falls. The other tests check where a read leaves the position,
 * and that writing overwrites at the current position and appends CR LF.
 */
#include "base/ZYL_streams.h"

#include "platform/rtl/TMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zyl {
namespace {

// Lines and the final EndOfStream flag of the whole input in one mode.
std::vector<std::string> Lines(const std::string& Input, int Mode) {
  TMemoryStream S;
  S.WriteBuffer(Input.data(), static_cast<std::int64_t>(Input.size()));
  S.SetPosition(0);
  std::vector<std::string> Out;
  bool End = false;
  while (!End) {
    std::string L = ReadLnStream(S, End, Mode);
    Out.push_back(End ? L + "<eof>" : L);
  }
  return Out;
}

TEST(ReadLnStream, LineEndModes) {
  using V = std::vector<std::string>;
  struct Case { int Mode; std::string Input; V Expected; };
  // Mode 0 drops the 0x01 byte but keeps tab, 0x7f and the high bytes; mode 9 joins the text
  // across CR LF.
  const Case Cases[] = {
      {0, "a\r\nb\nc", V{"a", "b", "c<eof>"}},
      {0, "a\nb\n", V{"a", "b", "<eof>"}},
      {1, "a\r\nb\rc", V{"a", "b", "c<eof>"}},
      {2, "a\r\nb", V{"a", "", "b<eof>"}},   // CR LF gives an extra empty line
      {3, "a\n\rb\rc\r\n", V{"a", "bc<eof>"}},
      {4, "a\r\nb\nc\rd\r\n", V{"a", "bcd", "<eof>"}},
      {9, "a\r\nb", V{"ab<eof>"}},
      {0, std::string("t\tx\x01y\x7f\xc3\xa4z\n", 10), V{std::string("t\txy\x7f\xc3\xa4z"), "<eof>"}},
      {0, "", V{"<eof>"}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Lines(C.Input, C.Mode), C.Expected) << "mode " << C.Mode << " " << testing::PrintToString(C.Input);
}

TEST(ReadLnStream, LeavesTheStreamAfterTheLineEnd) {
  TMemoryStream S;
  S.WriteBuffer("one\ntwo\n", 8);
  S.SetPosition(0);
  // End starts true so the check proves that the call cleared it.
  bool End = true;
  EXPECT_EQ(ReadLnStream(S, End, 0), "one");
  EXPECT_FALSE(End);
  EXPECT_EQ(S.Position(), 4);
}

TEST(WriteLnStream, WritesCrLfAtThePosition) {
  TMemoryStream S;
  S.WriteBuffer("xxxxxxxx", 8);
  S.SetPosition(2);
  WriteLnStream(S, "ab");
  WriteLnStream(S, "");
  EXPECT_EQ(S.Position(), 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(S.Memory()), 8), "xxab\r\n\r\n");
}

}  // namespace
}  // namespace zyl
