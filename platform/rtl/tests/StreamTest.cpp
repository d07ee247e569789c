/*
 * Tests the stream classes. A parameterized suite runs the same seek, read, write, resize and
 * far-position cases on a memory stream and on a file stream kept in a scratch directory. Separate
 * tests cover the file stream's read cache, its open errors, read-only mode and write-fault hook,
 * a memory stream's loading and saving, and CopyFrom. Each test builds its own streams. The one
 * process-wide setting, the write-fault hook, is set back to nullptr by the test that installs it.
 */
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace zyl {
namespace {

using test::TempDir;

// Both stream kinds must behave alike; each test runs on a memory and a file stream.
class StreamKinds : public ::testing::TestWithParam<bool> {
protected:
  // True gives a file stream created as s.bin in the fixture's directory, false an empty memory
  // stream. The returned stream is a test-body local, so it is closed before the fixture's Dir is
  // removed.
  std::unique_ptr<TStream> Make() {
    if (GetParam()) return std::make_unique<TFileStream>(Dir / "s.bin", fmCreate);
    return std::make_unique<TMemoryStream>();
  }
  TempDir Dir;
};

TEST_P(StreamKinds, SeekFromEachOriginAndWritePastTheEndFillsWithZeros) {
  auto S = Make();
  S->WriteBuffer("abcdef", 6);
  EXPECT_EQ(S->Position(), 6);
  EXPECT_EQ(S->Size(), 6);
  // With six bytes written: from the beginning 1 gives 1, from the current position 1 + 2 gives 3,
  // and from the end 6 - 1 gives 5, so the next byte read is 'f'.
  EXPECT_EQ(S->Seek(1, soFromBeginning), 1);
  EXPECT_EQ(S->Seek(2, soFromCurrent), 3);
  EXPECT_EQ(S->Seek(-1, soFromEnd), 5);
  char C = 0;
  EXPECT_EQ(S->Read(&C, 1), 1);
  EXPECT_EQ(C, 'f');
  // At the end Read returns 0 instead of raising; only the buffer forms raise on a short count.
  EXPECT_EQ(S->Read(&C, 1), 0);
  // 6 - 7 would be position -1, which must raise rather than be clamped.
  EXPECT_THROW(S->Seek(-7, soFromEnd), EStreamError);

  // Position 8 lies two bytes past the end, so writing there grows the size to 9 and bytes 6 and 7
  // must read back as zeros.
  S->SetPosition(8);
  S->WriteBuffer("z", 1);
  EXPECT_EQ(S->Size(), 9);
  char All[9];
  S->SetPosition(0);
  S->ReadBuffer(All, 9);
  EXPECT_EQ(std::string(All, 9), std::string("abcdef\0\0z", 9));
}

TEST_P(StreamKinds, ShortReadBufferRaisesAndKeepsThePosition) {
  auto S = Make();
  S->WriteBuffer("abc", 3);
  S->SetPosition(1);
  char Buf[8];
  // Only 2 bytes remain from position 1, so a 3-byte ReadBuffer raises, and the unchanged position
  // lets the 2-byte read still get "bc".
  EXPECT_THROW(S->ReadBuffer(Buf, 3), EReadError);
  EXPECT_EQ(S->Position(), 1);
  S->ReadBuffer(Buf, 2);
  EXPECT_EQ(std::string(Buf, 2), "bc");
}

TEST_P(StreamKinds, SetSizeTruncatesAndClampsThePosition) {
  auto S = Make();
  S->WriteBuffer("abcdef", 6);
  // The position was 6, past the new size 2, so it is pulled back to 2.
  S->SetSize(2);
  EXPECT_EQ(S->Size(), 2);
  EXPECT_EQ(S->Position(), 2);
}

// Offsets read from damaged files may be anywhere in the 64-bit range.
TEST_P(StreamKinds, FarPositionsRaiseInsteadOfOverflowing) {
  auto S = Make();
  S->WriteBuffer("ab", 2);
  const std::int64_t Far = INT64_MAX;
  // Seeking exactly to INT64_MAX is allowed; only moving past it must raise.
  EXPECT_EQ(S->Seek(Far, soFromBeginning), Far);
  // INT64_MAX + 1 cannot be represented, so this raises instead of wrapping to a negative
  // position.
  EXPECT_THROW(S->Seek(1, soFromCurrent), EStreamError);
  char C;
  EXPECT_EQ(S->Read(&C, 1), 0);
  // A byte at INT64_MAX would end past the 64-bit range, so the write raises and the size stays 2.
  EXPECT_THROW(S->WriteBuffer("x", 1), EWriteError);
  S->SetPosition(0);
  S->ReadBuffer(&C, 1);
  EXPECT_EQ(C, 'a');
  EXPECT_EQ(S->Size(), 2);
}

// Bool() yields false then true, so every case runs on the memory stream and then the file stream.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StreamKinds, ::testing::Bool());

TEST(TFileStream, ByteWiseReadsAcrossTheCacheAndInterleavedWrites) {
  TempDir Dir;
  TFileStream F(Dir / "big.bin", fmCreate);
  std::string Data(200000, '\0');
  // Since 7 is odd, I * 7 cut to a char runs through all 256 values before repeating, so a byte
  // read from the wrong place shows up.
  for (std::size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<char>(I * 7);
  F.WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
  F.SetPosition(0);
  std::string Back;
  // Reading one byte at a time over 200000 bytes forces any read cache to refill many times.
  char C;
  while (F.Read(&C, 1) == 1) Back.push_back(C);
  EXPECT_EQ(Back, Data);

  // A write must not leave stale bytes in the read cache.
  F.SetPosition(10);
  // This read may load byte 11 into the cache, so the later read of 11 catches a cache that the
  // write did not update.
  F.Read(&C, 1);
  F.SetPosition(11);
  F.WriteBuffer("X", 1);
  F.SetPosition(11);
  F.Read(&C, 1);
  EXPECT_EQ(C, 'X');
}

TEST(TFileStream, OpenErrorsNameTheFile) {
  TempDir Dir;
  try {
    TFileStream F(Dir / "missing.txt", fmOpenRead);
    FAIL();
  } catch (const EFOpenError& E) {
    EXPECT_NE(std::string(E.what()).find("missing.txt"), std::string::npos) << E.what();
  }
  // A missing directory raises EFCreateError, while opening a directory itself for reading raises
  // EFOpenError.
  EXPECT_THROW(TFileStream(Dir / "no/such/dir/x", fmCreate), EFCreateError);
  EXPECT_THROW(TFileStream(Dir.Path(), fmOpenRead | fmShareDenyNone), EFOpenError);
}

TEST(TFileStream, ReadOnlyStreamRefusesWrites) {
  TempDir Dir;
  { TFileStream(Dir / "r.bin", fmCreate).WriteBuffer("ab", 2); }
  // The scope above closes the writer before the file is reopened read-only.
  TFileStream F(Dir / "r.bin", fmOpenRead | fmShareDenyWrite);
  EXPECT_THROW(F.WriteBuffer("x", 1), EWriteError);
  TFileStream W(Dir / "r.bin", fmOpenWrite);
  // Opening for writing keeps the content and starts at position 0, so "x" overwrites 'a' and the
  // size stays 2.
  W.WriteBuffer("x", 1);
  EXPECT_EQ(W.Size(), 2);
}

// The full-disk hook fails writes, resizes and flushes of the files it names and nothing
// else; without it a flush succeeds.
TEST(TFileStream, WriteFaultHookFailsOnlyTheFilesItNames) {
  TempDir Dir;
  TFileStream F(Dir / "full.bin", fmCreate), G(Dir / "other.bin", fmCreate);
  F.WriteBuffer("ab", 2);
  // Before the hook is installed, a flush succeeds.
  F.FlushToDisk();
  // The hook receives each file's name and returns true to fail it; only names containing "full"
  // match, so G's write still succeeds.
  SetWriteFaultHook([](const std::string& Name) { return Name.find("full") != std::string::npos; });
  EXPECT_THROW(F.WriteBuffer("cd", 2), EWriteError);
  EXPECT_THROW(F.SetSize(0), EWriteError);
  EXPECT_THROW(F.FlushToDisk(), EWriteError);
  G.WriteBuffer("x", 1);
  SetWriteFaultHook(nullptr);
  // The failed SetSize(0) left both bytes in place.
  EXPECT_EQ(F.Size(), 2);
  // The failed write and resize did not move the position from 2, so "cd" lands at 2 and the size
  // becomes 4.
  F.WriteBuffer("cd", 2);
  EXPECT_EQ(F.Size(), 4);
}

TEST(TMemoryStream, FileRoundTripAndFailedLoadKeepsContent) {
  TempDir Dir;
  TMemoryStream M;
  M.WriteBuffer("hello", 5);
  M.SaveToFile(Dir / "m.bin");
  TMemoryStream N;
  N.LoadFromFile(Dir / "m.bin");
  ASSERT_EQ(N.Size(), 5);
  EXPECT_EQ(std::memcmp(N.Memory(), "hello", 5), 0);
  EXPECT_EQ(N.Position(), 0);
  // The failed load leaves the five loaded bytes untouched.
  EXPECT_THROW(N.LoadFromFile(Dir / "absent.bin"), EFOpenError);
  EXPECT_EQ(N.Size(), 5);
  N.Clear();
  EXPECT_EQ(N.Size(), 0);
  EXPECT_EQ(N.Position(), 0);
}

TEST(TStream, CopyFromCopiesAllOrACount) {
  TMemoryStream A, B;
  A.WriteBuffer("0123456789", 10);
  // A count of 0 copies the whole source from its start: A's position was 10 after writing, yet
  // all 10 bytes arrive.
  EXPECT_EQ(B.CopyFrom(A, 0), 10);
  EXPECT_EQ(B.Size(), 10);
  A.SetPosition(8);
  // From position 8 only 2 bytes remain, so a count of 5 raises EReadError.
  EXPECT_THROW(B.CopyFrom(A, 5), EReadError);
}

}  // namespace
}  // namespace zyl
