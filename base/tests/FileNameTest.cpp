/*
 * Table test of StripPath and StripExtension: each row holds a name and its expected results
 * without the path and without the extension.
 */
#include "base/ZYL_filesys.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(FileNames, StripPathAndExtension) {
  struct Case { const char* Name; const char* NoPath; const char* NoExt; };
  // A dot in a directory name is not an extension, only the last of several dots is cut, and a
  // colon splits off the path only after a drive letter.
  const Case Cases[] = {
      {"/maps/alps.v2/area.bmp", "area.bmp", "/maps/alps.v2/area"},
      {"/maps/alps.v2/area", "area", "/maps/alps.v2/area"},
      {"C:\\maps\\alps.jpg", "alps.jpg", "C:\\maps\\alps"},
      {"C:alps.jpg", "alps.jpg", "C:alps"},
      {"atlas.zylgds", "atlas.zylgds", "atlas"},
      {"atlas.tar.gz", "atlas.tar.gz", "atlas.tar"},
      {"dir/time 12:30.txt", "time 12:30.txt", "dir/time 12:30"},
      {"dir/", "", "dir/"},
      {"", "", ""},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(StripPath(C.Name), C.NoPath) << C.Name;
    EXPECT_EQ(StripExtension(C.Name), C.NoExt) << C.Name;
  }
}

}  // namespace
}  // namespace zyl
