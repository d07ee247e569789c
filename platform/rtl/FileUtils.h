#pragma once
// Questions and small operations on files and file names. Paths use '/' as separator.

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace zyl {

inline constexpr char PathDelim = '/';

/// True when FileName names an existing regular file (or a link to one).
bool FileExists(const std::string& FileName);
/// True when Dir names an existing directory.
bool DirectoryExists(const std::string& Dir);
/// Renames (moves) a file; false when the system refuses, nothing changed then.
bool RenameFile(const std::string& OldName, const std::string& NewName);
/// Deletes a file; false when it does not exist or cannot be removed.
bool DeleteFile(const std::string& FileName);
/// Size of a file in bytes, or -1 when it does not exist or is not a regular file.
std::int64_t FileSize(const std::string& FileName);
/// Last modification time of a file as a local date-time value (to the millisecond);
/// false when the file does not exist, Age unchanged then.
bool FileAge(const std::string& FileName, TDateTime& Age);

/// The directory part including its final '/', or "" ("/a/b.txt" -> "/a/").
std::string ExtractFilePath(const std::string& FileName);
/// The directory part without a final '/' unless it is the root ("/a/b.txt" -> "/a").
std::string ExtractFileDir(const std::string& FileName);
/// The name after the last '/' ("/a/b.txt" -> "b.txt").
std::string ExtractFileName(const std::string& FileName);
/// The extension of the name part including its '.', or "" ("/a.d/b" -> "").
std::string ExtractFileExt(const std::string& FileName);
/// FileName with its extension replaced by Extension (which includes its '.', or is
/// empty to remove it).
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);
/// Path with a final '/' added when missing. An empty path stays empty, so that joining it
/// with a name gives the name itself (relative to the working directory), never "/name".
std::string IncludeTrailingPathDelimiter(const std::string& Path);
/// Path without its final '/' (the root "/" stays).
std::string ExcludeTrailingPathDelimiter(const std::string& Path);

}  // namespace zyl
