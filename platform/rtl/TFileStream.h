#pragma once
// A stream on a file of the file system.

#include "platform/rtl/TStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyl {

/// Open modes of TFileStream, combined with one share mode by "|".
enum : std::uint16_t {
  fmCreate = 0xFF00,       ///< create the file, or truncate it; open for reading and writing
  fmOpenRead = 0x0000,     ///< existing file, read only
  fmOpenWrite = 0x0001,    ///< existing file, write only
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,  ///< share modes are accepted for compatibility; the host's
  fmShareExclusive = 0x0010,  ///< file system has no mandatory locks, so they do not
  fmShareDenyWrite = 0x0020,  ///< restrict other openers
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
};

/// A file opened for the lifetime of the object. Construction raises EFOpenError (or
/// EFCreateError for fmCreate) whose message names the file and the system's reason.
/// Reads go through a small cache, so reading byte by byte is cheap; writes go straight
/// to the file. Read and write errors raise EReadError / EWriteError with the file name.
class TFileStream : public TStream {
public:
  TFileStream(const std::string& FileName, std::uint16_t Mode);
  ~TFileStream() override;

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t NewSize) override;
  /// Waits until the bytes written so far have reached the storage device (fsync), so
  /// that they survive a power loss. Raises EWriteError.
  void FlushToDisk();

  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
  int FHandle = -1;
  std::int64_t FPosition = 0;
  // Cached bytes of the file starting at FCacheStart.
  std::vector<std::uint8_t> FCache;
  std::int64_t FCacheStart = 0;
};

/// Test hook that simulates a full disk: while a hook is set, every write, resize and
/// FlushToDisk of a file for which it returns true raises EWriteError ("No space left on
/// device") without touching the file. nullptr (the default) switches it off.
using TWriteFaultHook = bool (*)(const std::string& FileName);
void SetWriteFaultHook(TWriteFaultHook Hook);

}  // namespace zyl
