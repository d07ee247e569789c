#pragma once
// How a save of the geographic database reaches the disk. The five index files are written
// under temporary names (base.zylgiK.new) and renamed into place; then the commit record
// base.zylgsv is replaced the same way. The commit record tells a later opening how far the
// last completed save went: its generation, its number of entries and the length of the
// data file at that moment (blocks beyond it were appended afterwards).
//
// Commit record, 32 bytes, little-endian: "ZYLGSAVE", generation (64 bit), number of
// entries (32 bit), 4 zero bytes, data file length (64 bit).
//
// Bytes rewritten in place (a summary record, the metadata of a BLOB) are not safe from a
// kill: the kernel copies a write page by page and stops between two pages of the file cache
// when the process is killed, leaving a record half new and half old. So such a rewrite goes
// through the rewrite record base.zylgrw first, written whole under its temporary name and
// renamed into place; then the bytes go into their file and the rewrite record is removed.
// Opening completes a rewrite whose record it finds. From the moment the rewrite record is
// in place the change stands.
//
// Rewrite record, little-endian: "ZYLGRWRT", target (32 bit: 0 summary file, 1 data file),
// byte count (32 bit), offset in the target (64 bit), length of the summary file afterwards
// (64 bit; -1 when the rewrite leaves it as it is, else a deletion that shortens it), then
// the bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace zyl::geodb_detail {

struct TCommitRecord {
  bool Valid = false;  // false: no record (a database of an older build) or an unreadable one
  std::uint64_t Generation = 0;
  std::int32_t Count = 0;
  std::int64_t DataSize = 0;
};

std::string CommitFileName(const std::string& Base);
/// Names a save writes before renaming them into place.
std::string TempName(const std::string& FileName);
/// The temporary names of all files a save writes.
std::vector<std::string> SaveTempFiles(const std::string& Base);
TCommitRecord ReadCommitRecord(const std::string& Base);
/// Writes the commit record under its temporary name, forces it to the disk when Sync is
/// set, and renames it into place; then, when Sync is set, forces the directory entry
/// (and with it the renames of this save) to the disk. Raises EStreamError subclasses.
void WriteCommitRecord(const std::string& Base, const TCommitRecord& R, bool Sync);
/// Forces the entries of the directory holding FileName to the disk.
void SyncDirectoryOf(const std::string& FileName);
/// Writes Size bytes under TempName(FileName), forces them to the disk when Sync is set,
/// and renames them over FileName. Raises EStreamError subclasses.
void ReplaceByRename(const std::string& FileName, const std::uint8_t* Bytes, std::int64_t Size,
                     bool Sync);

enum class TRewriteTarget : std::int32_t { Summary = 0, Data = 1 };

struct TRewrite {
  TRewriteTarget Target = TRewriteTarget::Summary;
  std::int64_t Offset = 0;
  std::vector<std::uint8_t> Bytes;
  std::int64_t SummarySize = -1;  // >= 0: the summary file is shortened to this length
};

std::string RewriteFileName(const std::string& Base);
/// Puts the rewrite record in place; the rewrite stands from then on. With Sync the record
/// and its directory entry are forced to the disk first.
void WriteRewriteRecord(const std::string& Base, const TRewrite& R, bool Sync);
/// Writes the bytes into their file and shortens the summary; repeating it changes nothing.
void ApplyRewrite(const std::string& Base, const TRewrite& R, bool Sync);
void RemoveRewriteRecord(const std::string& Base, bool Sync);
/// Completes the rewrite of a record that an interruption left, or removes one that does
/// not fit the files (it cannot have been written for them). Returns a line for the
/// recovery report, empty when there was nothing to do.
std::string FinishInterruptedRewrite(const std::string& Base);

}  // namespace zyl::geodb_detail
