/*
 * Tests the text file. Writing ends each line with CR LF, and Append continues an existing file.
 * Reading splits lines at LF, CR LF or a lone CR, while ReadChar passes the line-end bytes through
 * unchanged. Failures raise EInOutError naming the file. Bytes and Put read or replace a whole
 * file through a file stream, so each test checks or sets exact bytes.
 */
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TTextFile.h"
#include "platform/rtl/tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zyl {
namespace {

using test::TempDir;

std::string Bytes(const std::string& Name) {
  TFileStream F(Name, fmOpenRead);
  // The string is sized from the file first, so an empty file gives an empty string.
  std::string S(static_cast<std::size_t>(F.Size()), '\0');
  F.ReadBuffer(S.data(), F.Size());
  return S;
}

void Put(const std::string& Name, const std::string& Data) {
  TFileStream(Name, fmCreate).WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
}

TEST(TTextFile, WritesCrLfAndAppends) {
  TempDir Dir;
  TTextFile T;
  T.Assign(Dir / "t.txt");
  T.Rewrite();
  T.WriteLn("one");
  T.Write("tw");
  T.WriteLn("o");
  T.Close();
  // Append reopens the closed file at its end, so the bare WriteLn adds a third CR LF after "one"
  // and "two".
  T.Append();
  T.WriteLn();
  T.Close();
  EXPECT_EQ(Bytes(Dir / "t.txt"), "one\r\ntwo\r\n\r\n");
}

TEST(TTextFile, ReadsEveryLineEndConvention) {
  struct Case { std::string Data; std::vector<std::string> Lines; };
  // A last line without a line end still counts, as "b" in the fourth case shows, and empty input
  // gives no lines at all.
  const Case Cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two line ends
      {"", {}},
      {"\tx y", {"\tx y"}},
  };
  TempDir Dir;
  for (const Case& C : Cases) {
    Put(Dir / "in.txt", C.Data);
    TTextFile T;
    T.Assign(Dir / "in.txt");
    T.Reset();
    std::vector<std::string> Lines;
    while (!T.Eof()) Lines.push_back(T.ReadLn());
    EXPECT_EQ(Lines, C.Lines) << "input " << testing::PrintToString(C.Data);
    // Past the end, ReadLn returns an empty string instead of raising.
    EXPECT_EQ(T.ReadLn(), "");
  }
}

TEST(TTextFile, ReadCharDeliversLineEndCharacters) {
  TempDir Dir;
  Put(Dir / "c.txt", "a\r\nb");
  TTextFile T;
  T.Assign(Dir / "c.txt");
  T.Reset();
  std::string Got;
  char C;
  while (T.ReadChar(C)) Got.push_back(C);
  EXPECT_EQ(Got, "a\r\nb");
}

TEST(TTextFile, ErrorsNameTheFile) {
  TempDir Dir;
  TTextFile T;
  T.Assign(Dir / "none.txt");
  try {
    T.Reset();
    FAIL();
  } catch (const EInOutError& E) {
    EXPECT_NE(std::string(E.what()).find("none.txt"), std::string::npos);
  }
  // The failed Reset left no file open, so reading raises; after Rewrite the file is open for
  // writing only, so reading raises too.
  EXPECT_THROW(T.ReadLn(), EInOutError);
  T.Rewrite();
  EXPECT_THROW(T.ReadLn(), EInOutError);
  T.Close();
  // Reset reopens the written file for reading, so a write now raises.
  T.Reset();
  EXPECT_THROW(T.WriteLn("x"), EInOutError);
}

}  // namespace
}  // namespace zyl
