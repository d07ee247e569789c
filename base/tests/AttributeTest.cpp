/*
 * Tests NextAttribute, which reads one name=value pair from a 1-based position, and
 * AttributeValue, which looks a name up without regard to case.
 */
#include "base/ZYL_stringl.h"

#include <gtest/gtest.h>

#include <string>

namespace zyl {
namespace {

TEST(NextAttribute, ResultsAndPositions) {
  struct Case { const char* Text; int Pos; int Result; const char* Name; const char* Value; int EndPos; };
  // Result 0 is success. Result 1 means a quote in the name, 2 a second '=' before the value, 3 an
  // '=' inside an unquoted value, and 4 a start past the end, which clears Name and Value. EndPos
  // is where the next call resumes, and a start of 0 acts like 1.
  const Case Cases[] = {
      {"id=\"a b\" x=1", 1, 0, "id", "a b", 9},
      {"id=\"a b\" x=1", 9, 0, "x", "1", 13},
      {"  name = \"v=1\"", 1, 0, "name", "v=1", 15},
      {"flag", 1, 0, "flag", "", 5},            // the end of S ends the pair
      {"a=b\"c", 1, 0, "a", "b", 5},            // a quote ends an unquoted value
      {"na\"me=1", 1, 1, "na", "", 4},
      {"a==1", 1, 2, "a", "", 4},
      {"a=b=c", 1, 3, "a", "b", 5},
      {"a=\"open", 1, 0, "a", "open", 8},
      {"a=1", 4, 4, "", "", 4},
      {"a=1", 0, 0, "a", "1", 4},
  };
  for (const Case& C : Cases) {
    int Pos = C.Pos;
    std::string Name = "old", Value = "old";
    EXPECT_EQ(NextAttribute(C.Text, Pos, Name, Value), C.Result) << C.Text << " @" << C.Pos;
    EXPECT_EQ(Name, C.Name) << C.Text;
    EXPECT_EQ(Value, C.Value) << C.Text;
    EXPECT_EQ(Pos, C.EndPos) << C.Text;
  }
}

TEST(AttributeValue, FindsByNameWithoutCase) {
  const std::string Attrs = R"(id="a b" Model=utm value="45.0")";
  EXPECT_EQ(AttributeValue(Attrs, "model"), "utm");
  EXPECT_EQ(AttributeValue(Attrs, "ID"), "a b");
  EXPECT_EQ(AttributeValue(Attrs, "value"), "45.0");
  EXPECT_EQ(AttributeValue(Attrs, "missing"), "");
  EXPECT_EQ(AttributeValue("a==1 b=2", "b"), "");  // malformed before it
  EXPECT_EQ(AttributeValue("", "a"), "");
}

}  // namespace
}  // namespace zyl
