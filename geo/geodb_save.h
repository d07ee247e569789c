#pragma once
// How a save of the geographic database reaches the disk. The five index files are written
// under temporary names (base.zylgiK.new) and renamed into place; then the commit record
// base.zylgsv is replaced the same way. The commit record tells a later opening how far the
// last completed save went: its generation, its number of entries and the length of the
// data file at that moment (blocks beyond it were appended afterwards).
//
// Commit record, 32 bytes, little-endian: "ZYLGSAVE", generation (64 bit), number of
// entries (32 bit), 4 zero bytes, data file length (64 bit).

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

}  // namespace zyl::geodb_detail
