/*
 * Checks file queries, renames and deletes inside a temporary directory, and the splitting of
 * names into path, directory, file name and extension.
 */
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zyl {
namespace {

using test::TempDir;

TEST(FileUtils, ExistsRenameSizeAgeDelete) {
  TempDir Dir;
  const std::string A = Dir / "a.dat", B = Dir / "b.dat";
  EXPECT_FALSE(FileExists(A));
  EXPECT_EQ(FileSize(A), -1);
  // Preset so the check shows that a failing FileAge leaves it unchanged.
  TDateTime Age = 42;
  EXPECT_FALSE(FileAge(A, Age));
  EXPECT_EQ(Age, 42);

  const TDateTime Before = Now();
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // it is inspected.
  TFileStream(A, fmCreate).WriteBuffer("12345", 5);
  EXPECT_TRUE(FileExists(A));
  // FileExists is false for a directory, and DirectoryExists is false for a file.
  EXPECT_FALSE(FileExists(Dir.Path()));
  EXPECT_TRUE(DirectoryExists(Dir.Path()));
  EXPECT_FALSE(DirectoryExists(A));
  EXPECT_EQ(FileSize(A), 5);
  ASSERT_TRUE(FileAge(A, Age));
  // 60 / SecsPerDay is one minute expressed in days.
  EXPECT_LT(std::fabs(Age - Before), 60.0 / SecsPerDay);

  EXPECT_TRUE(RenameFile(A, B));
  EXPECT_FALSE(FileExists(A));
  EXPECT_TRUE(FileExists(B));
  // The second rename fails because A no longer exists.
  EXPECT_FALSE(RenameFile(A, B));
  EXPECT_FALSE(DeleteFile(Dir.Path()));
  EXPECT_TRUE(DeleteFile(B));
  EXPECT_FALSE(DeleteFile(B));
}

TEST(FileUtils, NameParts) {
  struct Case { const char* Name; const char* Path; const char* Dir; const char* File; const char* Ext; };
  // The path keeps the trailing delimiter, and the directory drops it except at the root. The
  // extension comes only from the last dot of the file name part, so a dot in a directory name
  // gives none.
  const Case Cases[] = {
      {"/maps/alps.v2/area.bmp", "/maps/alps.v2/", "/maps/alps.v2", "area.bmp", ".bmp"},
      {"/maps/alps.v2/area", "/maps/alps.v2/", "/maps/alps.v2", "area", ""},
      {"area.tar.gz", "", "", "area.tar.gz", ".gz"},
      {"/area", "/", "/", "area", ""},
      {"dir/", "dir/", "dir", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(ExtractFilePath(C.Name), C.Path) << C.Name;
    EXPECT_EQ(ExtractFileDir(C.Name), C.Dir) << C.Name;
    EXPECT_EQ(ExtractFileName(C.Name), C.File) << C.Name;
    EXPECT_EQ(ExtractFileExt(C.Name), C.Ext) << C.Name;
  }
  // When the name has no extension, the new one is appended.
  EXPECT_EQ(ChangeFileExt("/a.b/c", ".jpg"), "/a.b/c.jpg");
  EXPECT_EQ(ChangeFileExt("/a/c.bmp", ".jpg"), "/a/c.jpg");
  EXPECT_EQ(ChangeFileExt("/a/c.bmp", ""), "/a/c");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  // An empty name stays empty and does not become "/".
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

}  // namespace
}  // namespace zyl
