/*
 * Thin wrappers over stat, rename and remove, plus string operations on paths. The name part
 * begins after the last PathDelim, and an extension counts only when its dot lies inside that name
 * part.
 */
#include "platform/rtl/FileUtils.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace zyl {

namespace {
// stat follows symbolic links, so a link to a regular file counts as a file.
bool StatOf(const std::string& Name, struct stat& St) { return ::stat(Name.c_str(), &St) == 0; }

std::size_t NameStart(const std::string& FileName) {
  const std::size_t Slash = FileName.rfind(PathDelim);
  // Without a delimiter, the whole string is the name.
  return Slash == std::string::npos ? 0 : Slash + 1;
}

// Index of the '.' that starts the extension of the name part, or npos.
std::size_t ExtStart(const std::string& FileName) {
  const std::size_t Dot = FileName.rfind('.');
  // A dot in the directory part does not count, so "a.b/c" has no extension.
  return Dot == std::string::npos || Dot < NameStart(FileName) ? std::string::npos : Dot;
}
}  // namespace

bool FileExists(const std::string& FileName) {
  struct stat St {};
  return StatOf(FileName, St) && S_ISREG(St.st_mode);
}

bool DirectoryExists(const std::string& Dir) {
  struct stat St {};
  return StatOf(Dir, St) && S_ISDIR(St.st_mode);
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
  return std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

bool DeleteFile(const std::string& FileName) {
  // Directories are refused, because std::remove on POSIX would delete an empty one.
  if (DirectoryExists(FileName)) return false;
  return std::remove(FileName.c_str()) == 0;
}

std::int64_t FileSize(const std::string& FileName) {
  struct stat St {};
  // Returns -1 for a missing path or for anything that is not a regular file.
  if (!StatOf(FileName, St) || !S_ISREG(St.st_mode)) return -1;
  return St.st_size;
}

bool FileAge(const std::string& FileName, TDateTime& Age) {
  struct stat St {};
  if (!StatOf(FileName, St)) return false;
  std::tm Local{};
  // Converts the modification time to local time and encodes it as Now does, holding a leap second
  // at 59.
  if (!localtime_r(&St.st_mtim.tv_sec, &Local)) return false;
  Age = EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday) +
        EncodeTime(Local.tm_hour, Local.tm_min, Local.tm_sec > 59 ? 59 : Local.tm_sec,
                   static_cast<int>(St.st_mtim.tv_nsec / 1000000));
  return true;
}

std::string ExtractFilePath(const std::string& FileName) {
  // Keeps the trailing delimiter: "/a/b.txt" gives "/a/".
  return FileName.substr(0, NameStart(FileName));
}

std::string ExtractFileDir(const std::string& FileName) {
  const std::size_t Start = NameStart(FileName);
  if (Start == 0) return {};
  if (Start == 1) return "/";
  // Drops the trailing delimiter: "/a/b.txt" gives "/a", while a name directly under the root
  // gives "/".
  return FileName.substr(0, Start - 1);
}

std::string ExtractFileName(const std::string& FileName) { return FileName.substr(NameStart(FileName)); }

std::string ExtractFileExt(const std::string& FileName) {
  const std::size_t Dot = ExtStart(FileName);
  return Dot == std::string::npos ? std::string() : FileName.substr(Dot);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
  const std::size_t Dot = ExtStart(FileName);
  // Only the last extension is replaced: "x.tar.gz" with ".txt" gives "x.tar.txt". A name without
  // an extension just has Extension appended.
  return (Dot == std::string::npos ? FileName : FileName.substr(0, Dot)) + Extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& Path) {
  // An empty path stays empty instead of becoming the root.
  if (Path.empty() || Path.back() == PathDelim) return Path;
  return Path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& Path) {
  // A lone delimiter is kept, so the root stays "/".
  if (Path.size() > 1 && Path.back() == PathDelim) return Path.substr(0, Path.size() - 1);
  return Path;
}

}  // namespace zyl
