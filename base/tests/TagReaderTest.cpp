/*
 * Tests ReadNextTagInStream and ReadNextTagInTextFile against one tag list. Each input goes
 * through a memory stream and through a temporary text file, and the two readers must give equal
 * results. A table covers case-insensitive names, self-closing tags, unknown and unclosed tags,
 * and cut-off input. Further tests check where the stream is left after a tag, the result for an
 * empty list, and linear time when an end tag is missing.
 */
#include "base/ZYL_streams.h"

#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace zyl {
namespace {

// The table expects index 4, "invalidtag", for unknown tags, for text without tags and for cut-off
// input; the order of this list fixes every index the cases compare against.
const std::vector<std::string> Tags{"geomap", "/geomap", "calline", "utmzone", "invalidtag"};

struct TagResult {
  int Index;
  std::string Attributes;
  std::string Contents;
  // Defaulted equality and the stream operator let EXPECT_EQ compare whole result vectors and
  // print them when they differ.
  friend bool operator==(const TagResult&, const TagResult&) = default;
  friend std::ostream& operator<<(std::ostream& O, const TagResult& R) {
    return O << R.Index << " [" << R.Attributes << "] [" << R.Contents << "]";
  }
};

void Fill(TMemoryStream& S, const std::string& Text) {
  S.WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
  // Rewinds after writing so the reader starts at the first byte.
  S.SetPosition(0);
}

// Reads every tag of Text from a stream and from a text file; both forms must agree.
std::vector<TagResult> ReadAll(const std::string& Text, int Max = 8) {
  std::vector<TagResult> FromStream, FromFile;
  TMemoryStream S;
  Fill(S, Text);
  // Stops after Max tags or at the end of the data, whichever comes first.
  for (int I = 0; I < Max && S.Position() < S.Size(); ++I) {
    TagResult R;
    R.Index = ReadNextTagInStream(S, Tags, R.Attributes, R.Contents);
    FromStream.push_back(R);
  }
  // The process id in the name keeps test processes running in parallel from sharing one file.
  const std::string Name = (std::filesystem::temp_directory_path() /
                            ("zyl-tags-" + std::to_string(::getpid()) + ".txt")).string();
  S.SaveToFile(Name);
  TTextFile F;
  F.Assign(Name);
  F.Reset();
  for (int I = 0; I < Max && !F.Eof(); ++I) {
    TagResult R;
    R.Index = ReadNextTagInTextFile(F, Tags, R.Attributes, R.Contents);
    FromFile.push_back(R);
  }
  F.Close();
  std::remove(Name.c_str());
  // Comparing here turns every table case into a check that the two readers agree as well.
  EXPECT_EQ(FromStream, FromFile) << Text;
  return FromStream;
}

TEST(TagReader, Table) {
  struct Case { std::string Input; std::vector<TagResult> Tags; };
  // The cases show that names match regardless of case (GEOMAP gives 0), that contents keep inner
  // tags and CR LF as they are, that an unclosed tag's contents run to the end, and that a
  // near-miss end tag such as "</callin>" stays inside the contents.
  const Case Cases[] = {
      {R"(<calline type="parallel" value="45.0" npoints="3">[10,20] [30,40] [50,60]</calline>)",
       {{2, R"(type="parallel" value="45.0" npoints="3")", "[10,20] [30,40] [50,60]"}}},
      {R"(<utmzone value="33" />)", {{3, R"(value="33")", ""}}},
      {"</geomap>\r\n<utmzone x />", {{1, "", ""}, {3, "x", ""}}},
      {"<GEOMAP id=\"A\">\r\n<calline>1</CalLine>\r\n</GeoMap>tail",
       {{0, "id=\"A\"", "\r\n<calline>1</CalLine>\r\n"}, {4, "", ""}}},
      {"<nosuch>x</nosuch><calline>y</calline>", {{4, "", "x"}, {2, "", "y"}}},
      {"<calline>never closed", {{2, "", "never closed"}}},
      {"<calline>a</callin>b>c</calline>", {{2, "", "a</callin>b>c"}}},
      {"<utmzone/>", {{4, "", ""}}},              // self-closing needs a blank
      {"<calline  a=1  >x</calline>", {{2, "a=1", "x"}}},
      {"text without tags", {{4, "", ""}}},
      {"<calline", {{4, "", ""}}},                 // cut off: the last character is dropped
      {"<calline a", {{2, "", ""}}},
      {"<>rest", {{4, "", ""}, {4, "", ""}}},
  };
  for (const Case& C : Cases) EXPECT_EQ(ReadAll(C.Input), C.Tags) << C.Input;
}

// Traced positions: the utmzone tag is 22 bytes, so the stream stops right before the CR LF. The
// next read skips "\r\nnext" and ends after "</calline>" at 48. The third read finds no tag,
// returns 4 and consumes the rest.
TEST(TagReader, StreamIsLeftRightAfterTheTag) {
  TMemoryStream S;
  Fill(S, "<utmzone value=\"33\" />\r\nnext<calline>1</calline>rest");
  std::string A, C;
  EXPECT_EQ(ReadNextTagInStream(S, Tags, A, C), 3);
  EXPECT_EQ(S.Position(), 22);
  EXPECT_EQ(ReadNextTagInStream(S, Tags, A, C), 2);
  EXPECT_EQ(S.Position(), 48);
  EXPECT_EQ(ReadNextTagInStream(S, Tags, A, C), 4);
  EXPECT_EQ(S.Position(), S.Size());
}

// With no names to match against, the reader returns -1 instead of an index.
TEST(TagReader, EmptyTagListGivesMinusOne) {
  TMemoryStream S;
  Fill(S, "<a>b</a>");
  std::string A, C;
  EXPECT_EQ(ReadNextTagInStream(S, {}, A, C), -1);
}

// A tag whose end tag never comes, over many ">" characters. A reader that searched the
// whole content at every ">" would not finish this in any reasonable time.
TEST(TagReader, MissingEndTagOverHugeInputIsLinear) {
  // The opening tag is 20002 characters (the letters plus both brackets). The contents therefore
  // hold all the rest: 200000 five-letter end tags, none of which matches the 20000-letter name.
  std::string Input = "<" + std::string(20000, 'a') + ">";
  for (int I = 0; I < 200000; ++I) Input += "</" + std::string(5, 'a') + ">";
  TMemoryStream S;
  Fill(S, Input);
  std::string A, C;
  EXPECT_EQ(ReadNextTagInStream(S, Tags, A, C), 4);
  EXPECT_EQ(C.size(), Input.size() - 20002);
}

}  // namespace
}  // namespace zyl
