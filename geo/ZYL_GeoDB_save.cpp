// Saving: the header, the summary records collected under LazyWrite, the five index files
// and the commit record, in the order that keeps the files consistent at every moment.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "base/ZYL_filesys.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_format.h"
#include "geo/geodb_save.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"

namespace zyl {

using namespace geodb_detail;

namespace geodb_detail {

namespace {
constexpr int CommitSize = 32;
constexpr char CommitMagic[9] = "ZYLGSAVE";
}  // namespace

std::string CommitFileName(const std::string& Base) { return Base + ".zylgsv"; }
std::string TempName(const std::string& FileName) { return FileName + ".new"; }

std::vector<std::string> SaveTempFiles(const std::string& Base) {
  std::vector<std::string> names;
  for (int k = 0; k < 5; ++k) names.push_back(TempName(IndexFileName(Base, k)));
  names.push_back(TempName(CommitFileName(Base)));
  return names;
}

TCommitRecord ReadCommitRecord(const std::string& Base) {
  TCommitRecord r;
  const std::string name = CommitFileName(Base);
  if (FileSize(name) != CommitSize) return r;
  std::uint8_t b[CommitSize];
  TFileStream(name, fmOpenRead | fmShareDenyWrite).ReadBuffer(b, CommitSize);
  if (std::memcmp(b, CommitMagic, 8) != 0) return r;
  r.Generation = GetU64(b + 8);
  r.Count = static_cast<std::int32_t>(GetU64(b + 16) & 0xFFFFFFFFu);
  r.DataSize = static_cast<std::int64_t>(GetU64(b + 24));
  r.Valid = r.Count >= 0 && r.DataSize >= HeaderSize;
  return r;
}

void SyncDirectoryOf(const std::string& FileName) {
  const std::string named = ExtractFileDir(FileName);
  const std::string dir = named.empty() ? std::string(".") : named;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw EWriteError("Cannot open directory \"" + dir + "\". " + std::strerror(errno));
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems cannot flush a directory; their renames are as durable as they get.
  if (rc != 0 && err != EINVAL && err != EROFS)
    throw EWriteError("Cannot write directory \"" + dir + "\" to disk. " + std::strerror(err));
}

void ReplaceByRename(const std::string& FileName, const std::uint8_t* Bytes, std::int64_t Size,
                     bool Sync) {
  const std::string temp = TempName(FileName);
  {
    TFileStream f(temp, fmCreate);
    f.WriteBuffer(Bytes, Size);
    if (Sync) f.FlushToDisk();
  }
  if (!RenameFile(temp, FileName))
    throw EWriteError("Cannot replace \"" + FileName + "\". " + std::strerror(errno));
}

void WriteCommitRecord(const std::string& Base, const TCommitRecord& R, bool Sync) {
  std::uint8_t b[CommitSize] = {};
  std::memcpy(b, CommitMagic, 8);
  PutU64(R.Generation, b + 8);
  PutU64(static_cast<std::uint32_t>(R.Count), b + 16);
  PutU64(static_cast<std::uint64_t>(R.DataSize), b + 24);
  const std::string name = CommitFileName(Base);
  ReplaceByRename(name, b, CommitSize, Sync);
  if (Sync) SyncDirectoryOf(name);
}

}  // namespace geodb_detail

void TGeoDB::WriteHeader(const char* Context) {
  std::uint8_t h[HeaderSize];
  PutHeader(FSystemData, h);
  try {
    TFileStream f(FNameGDD, fmOpenReadWrite);
    f.WriteBuffer(h, HeaderSize);
  } catch (const EStreamError&) {
    Fail(std::string(Context) + ": cannot open database.");
  }
  FHeaderPending = false;
}

void TGeoDB::SetDescription(const std::string& Value) {
  if (FNameGDD.empty()) return;
  FSystemData.Description = geodb_detail::Latin1ToUtf8(geodb_detail::Utf8ToLatin1(Value, 60));
  WriteHeader("SetDescription");
}

void TGeoDB::SetRevision(int Value) {
  if (FNameGDD.empty()) return;
  FSystemData.Revision = Value;
  WriteHeader("SetRevision");
}

// Appends the summary records collected under LazyWrite, after the header that counts
// their identifiers, or cuts off the records of deleted entries. A record always follows
// its data block, so every record in the file refers to data that is there.
void TGeoDB::FlushSummary() {
  FinishRewrite();
  if (FHeaderPending) WriteHeader("SaveIndexes");
  // Records at or beyond the entry count are stale copies left by a deletion whose
  // shortening of the file failed. They and whatever a failed append left are cut off
  // before anything is appended: a record written over another can be cut short by a kill
  // and read back as a mix of an old and a new entry.
  FSumInFile = std::min(FSumInFile, FNumSumItems);
  TFileStream sum(FNameGDS, fmOpenReadWrite);
  const std::int64_t kept = static_cast<std::int64_t>(FSumInFile) * SumRecSize;
  if (sum.Size() > kept) sum.SetSize(kept);
  if (FSumInFile < FNumSumItems) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FNumSumItems - FSumInFile) * SumRecSize);
    for (int i = FSumInFile; i < FNumSumItems; ++i)
      PutSumRec(FSumData[i], bytes.data() + static_cast<std::size_t>(i - FSumInFile) * SumRecSize);
    sum.Seek(kept, soFromBeginning);
    sum.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  }
  FSumInFile = FNumSumItems;
}

// Begins the rewrite of one record in place, and with CountAfter below the number of
// records in the file the shortening of a deletion; FinishRewrite (or the next write of the
// summary) completes it. The collected records go first, so the file never has a gap and
// changes reach it in the order they were made. Once this returns the change stands.
void TGeoDB::RewriteSumRecord(int Position, const TgdbData& Rec, int CountAfter) {
  FlushSummary();
  TRewrite r;
  r.Target = TRewriteTarget::Summary;
  r.Offset = static_cast<std::int64_t>(Position) * SumRecSize;
  r.Bytes.resize(SumRecSize);
  PutSumRec(Rec, r.Bytes.data());
  if (CountAfter < FSumInFile) r.SummarySize = static_cast<std::int64_t>(CountAfter) * SumRecSize;
  BeginRewrite(std::move(r));
}

void TGeoDB::SaveIndex(int K) {
  if (FNameGDD.empty()) return;
  FlushIndexes();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FNumSumItems) * IxRecSize);
  const TIxLLRecArray* ll[4] = {&FIx1LatLo, &FIx2LatHi, &FIx3LongLo, &FIx4LongHi};
  for (int i = 0; i < FNumSumItems; ++i) {
    if (K == 0)
      PutIx(FIx0ItemId[i], bytes.data() + i * IxRecSize);
    else
      PutIx((*ll[K - 1])[i], bytes.data() + i * IxRecSize);
  }
  ReplaceByRename(FNameIX[K], bytes.data(), static_cast<std::int64_t>(bytes.size()), FSyncSaves);
}

void TGeoDB::WriteCommitRecord() {
  TCommitRecord r;
  r.Generation = FGeneration + 1;
  r.Count = FNumSumItems;
  r.DataSize = FileSize(FNameGDD);
  geodb_detail::WriteCommitRecord(StripExtension(FNameGDD), r, FSyncSaves);
  FGeneration = r.Generation;
}

// The data blocks and summary records reach the disk before the indexes that describe
// them, and the commit record comes last; an interruption anywhere leaves either the
// previous save or this one in force, plus records that recovery indexes.
void TGeoDB::SaveAllIndexes() {
  if (FNameGDD.empty()) return;
  FlushSummary();
  if (FSyncSaves) {
    TFileStream(FNameGDD, fmOpenRead).FlushToDisk();
    TFileStream(FNameGDS, fmOpenRead).FlushToDisk();
  }
  for (int k = 0; k < 5; ++k) SaveIndex(k);
  WriteCommitRecord();
}

}  // namespace zyl
