// Rewriting bytes in place through the rewrite record, so that a kill in the middle of the
// write cannot leave a record half new and half old.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

constexpr int RewriteHeadSize = 32;
constexpr char RewriteMagic[9] = "ZYLGRWRT";

std::string TargetName(const std::string& Base, TRewriteTarget Target) {
  return Target == TRewriteTarget::Summary ? SummaryFileName(Base) : DataFileName(Base);
}

// Nullopt unless the file holds a whole rewrite record whose bytes fit the files as they
// are: a whole summary record or metadata record inside its file, and a shortening that
// keeps the rewritten record.
std::optional<TRewrite> ReadRewriteRecord(const std::string& Base) {
  const std::string name = RewriteFileName(Base);
  const std::int64_t size = FileSize(name);
  if (size < RewriteHeadSize || size > RewriteHeadSize + MetaSize) return std::nullopt;
  std::vector<std::uint8_t> b(static_cast<std::size_t>(size));
  TFileStream(name, fmOpenRead | fmShareDenyWrite).ReadBuffer(b.data(), size);
  if (std::memcmp(b.data(), RewriteMagic, 8) != 0) return std::nullopt;
  TRewrite r;
  const std::uint64_t targetAndCount = GetU64(b.data() + 8);
  const std::uint32_t target = static_cast<std::uint32_t>(targetAndCount);
  const std::int64_t count = static_cast<std::int64_t>(targetAndCount >> 32);
  r.Offset = static_cast<std::int64_t>(GetU64(b.data() + 16));
  r.SummarySize = static_cast<std::int64_t>(GetU64(b.data() + 24));
  if (target > 1 || count != size - RewriteHeadSize) return std::nullopt;
  r.Target = static_cast<TRewriteTarget>(target);
  r.Bytes.assign(b.begin() + RewriteHeadSize, b.end());
  const std::int64_t fileSize = FileSize(TargetName(Base, r.Target));
  if (r.Offset < 0 || r.Offset > fileSize) return std::nullopt;
  const std::int64_t end = r.Offset + count;
  if (r.Target == TRewriteTarget::Summary) {
    if (count != SumRecSize || r.Offset % SumRecSize != 0 || end > fileSize) return std::nullopt;
    if (r.SummarySize != -1 &&
        (r.SummarySize % SumRecSize != 0 || r.SummarySize < end || r.SummarySize > fileSize))
      return std::nullopt;
  } else if (count != MetaSize || r.Offset < HeaderSize || end > fileSize || r.SummarySize != -1) {
    return std::nullopt;
  }
  return r;
}

}  // namespace

std::string RewriteFileName(const std::string& Base) { return Base + ".zylgrw"; }

void WriteRewriteRecord(const std::string& Base, const TRewrite& R, bool Sync) {
  std::vector<std::uint8_t> b(RewriteHeadSize + R.Bytes.size());
  std::memcpy(b.data(), RewriteMagic, 8);
  PutU64(static_cast<std::uint32_t>(R.Target) | std::uint64_t{R.Bytes.size()} << 32, b.data() + 8);
  PutU64(static_cast<std::uint64_t>(R.Offset), b.data() + 16);
  PutU64(static_cast<std::uint64_t>(R.SummarySize), b.data() + 24);
  std::memcpy(b.data() + RewriteHeadSize, R.Bytes.data(), R.Bytes.size());
  const std::string name = RewriteFileName(Base);
  ReplaceByRename(name, b.data(), static_cast<std::int64_t>(b.size()), Sync);
  if (Sync) SyncDirectoryOf(name);
}

void ApplyRewrite(const std::string& Base, const TRewrite& R, bool Sync) {
  TFileStream f(TargetName(Base, R.Target), fmOpenReadWrite);
  f.Seek(R.Offset, soFromBeginning);
  f.WriteBuffer(R.Bytes.data(), static_cast<std::int64_t>(R.Bytes.size()));
  if (R.SummarySize >= 0 && f.Size() > R.SummarySize) f.SetSize(R.SummarySize);
  if (Sync) f.FlushToDisk();
}

void RemoveRewriteRecord(const std::string& Base, bool Sync) {
  const std::string name = RewriteFileName(Base);
  if (!DeleteFile(name)) throw EWriteError("Cannot remove \"" + name + "\". " + std::strerror(errno));
  // A rewrite record that came back after a power loss would undo later changes.
  if (Sync) SyncDirectoryOf(name);
}

std::string FinishInterruptedRewrite(const std::string& Base) {
  const std::string name = RewriteFileName(Base);
  // Not yet renamed into place: the rewrite had not begun.
  if (FileExists(TempName(name))) DeleteFile(TempName(name));
  if (!FileExists(name)) return {};
  const std::optional<TRewrite> r = ReadRewriteRecord(Base);
  std::string line;
  if (r) {
    ApplyRewrite(Base, *r, false);
    line = std::string("completed an interrupted rewrite of ") +
           (r->Target == TRewriteTarget::Summary
                ? "summary record " + std::to_string(r->Offset / SumRecSize + 1)
                : "the metadata at offset " + std::to_string(r->Offset));
  } else {
    line = "removed a rewrite record that does not fit the files";
  }
  RemoveRewriteRecord(Base, false);
  return line;
}

}  // namespace geodb_detail

void TGeoDB::BeginRewrite(TRewrite R) {
  FinishRewrite();
  const std::string base = StripExtension(FNameGDD);
  WriteRewriteRecord(base, R, FSyncSaves);
  FRewrite = std::make_unique<TRewrite>(std::move(R));
}

void TGeoDB::FinishRewrite() {
  if (!FRewrite) return;
  const std::string base = StripExtension(FNameGDD);
  ApplyRewrite(base, *FRewrite, FSyncSaves);
  // Entries added in memory since the deletion go where its shortening cut the file.
  if (FRewrite->SummarySize >= 0)
    FSumInFile = std::min(FSumInFile, static_cast<int>(FRewrite->SummarySize / SumRecSize));
  RemoveRewriteRecord(base, FSyncSaves);
  FRewrite.reset();
}

}  // namespace zyl
