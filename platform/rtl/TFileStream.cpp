/*
 * Implements TFileStream on a POSIX file descriptor, using pread and pwrite at the object's own
 * FPosition, so the descriptor's offset is never relied on. Read keeps a cache of up to 64 KiB,
 * filled from the position where a read first falls outside it, and serves later reads from it
 * until the position leaves that window. Write and SetSize empty the cache, so it never holds
 * bytes older than the file. A process-wide hook installed by SetWriteFaultHook is consulted
 * before every write, resize and fsync.
 */
#include "platform/rtl/TFileStream.h"

#include "platform/rtl/RtlErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyl {

namespace {
// Bytes fetched per cache fill; a read of at least this many bytes that misses the cache skips it.
constexpr std::int64_t CacheSize = 64 * 1024;

// Reads errno, so it must run before anything else that may change it.
std::string Reason() { return std::strerror(errno); }

TWriteFaultHook WriteFault = nullptr;

// Runs before any system call, so a simulated full disk leaves the file exactly as it was.
void CheckWriteFault(const std::string& FileName) {
  if (WriteFault && WriteFault(FileName))
    throw EWriteError("Cannot write file \"" + FileName + "\". " + std::strerror(ENOSPC));
}
}  // namespace

void SetWriteFaultHook(TWriteFaultHook Hook) { WriteFault = Hook; }

TFileStream::TFileStream(const std::string& FileName, std::uint16_t Mode) : FFileName(FileName) {
  // fmCreate fills the whole high byte, so share flags in bits 0x00F0 never match it; creation
  // truncates an existing file, and the mode 0666 is further narrowed by the process umask.
  if ((Mode & 0xFF00) == fmCreate) {
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason());
    return;
  }
  int Flags = O_RDONLY;
  // Only the low two bits choose access; the value 3 matches neither test and opens read only.
  if ((Mode & 3) == fmOpenWrite) Flags = O_WRONLY;
  else if ((Mode & 3) == fmOpenReadWrite) Flags = O_RDWR;
  FHandle = ::open(FileName.c_str(), Flags | O_CLOEXEC);
  if (FHandle < 0) throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason());
  struct stat St {};
  // Opening a directory read only succeeds on POSIX, so it is caught here and the descriptor is
  // closed before raising.
  if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) {
    ::close(FHandle);
    throw EFOpenError("Cannot open file \"" + FileName + "\". Is a directory");
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  // Nothing lies beyond the largest offset; the system rejects reads that would reach it.
  Count = std::min(Count, INT64_MAX - FPosition);
  // A zero or negative count, or one clipped to zero at the largest offset, returns without
  // touching the cache.
  if (Count <= 0) return 0;
  auto* Dest = static_cast<std::uint8_t*>(Buffer);
  const std::int64_t CacheEnd = FCacheStart + static_cast<std::int64_t>(FCache.size());
  // A miss: the position lies before the cached window or at or past its end; an empty cache, at
  // first or after a fill at end of file, always misses.
  if (FPosition < FCacheStart || FPosition >= CacheEnd) {
    if (Count >= CacheSize) {
      // Large reads bypass the cache.
      std::int64_t Done = 0;
      while (Done < Count) {
        const ssize_t N = ::pread(FHandle, Dest + Done, static_cast<std::size_t>(Count - Done),
                                  FPosition + Done);
        if (N < 0) {
          if (errno == EINTR) continue;
          throw EReadError("Cannot read file \"" + FFileName + "\". " + Reason());
        }
        if (N == 0) break;
        Done += N;
      }
      FPosition += Done;
      return Done;
    }
    // Capped so the requested range never passes the largest offset.
    FCache.resize(static_cast<std::size_t>(std::min(CacheSize, INT64_MAX - FPosition)));
    ssize_t N;
    do N = ::pread(FHandle, FCache.data(), FCache.size(), FPosition);
    while (N < 0 && errno == EINTR);
    if (N < 0) {
      FCache.clear();
      throw EReadError("Cannot read file \"" + FFileName + "\". " + Reason());
    }
    // Shrinks to what was actually read, which is fewer near the end of the file and 0 at or past
    // it.
    FCache.resize(static_cast<std::size_t>(N));
    FCacheStart = FPosition;
  }
  // Example: a cache from 1000 holding 65536 bytes, position 1050, Count 10: Offset is 50 and N =
  // min(10, 65486) = 10.
  const std::int64_t Offset = FPosition - FCacheStart;
  const std::int64_t N = std::min(Count, static_cast<std::int64_t>(FCache.size()) - Offset);
  // Reached when a refill read nothing, so 0 reports the end of the file.
  if (N <= 0) return 0;
  std::memcpy(Dest, FCache.data() + Offset, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  CheckWriteFault(FFileName);
  // Emptied before writing so that a later read cannot return bytes cached before this write.
  FCache.clear();
  const auto* Src = static_cast<const std::uint8_t*>(Buffer);
  std::int64_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::pwrite(FHandle, Src + Done, static_cast<std::size_t>(Count - Done),
                               FPosition + Done);
    if (N < 0) {
      if (errno == EINTR) continue;
      throw EWriteError("Cannot write file \"" + FFileName + "\". " + Reason());
    }
    Done += N;
  }
  FPosition += Done;
  return Done;
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t Base = 0;
  if (Origin == soFromCurrent) Base = FPosition;
  else if (Origin == soFromEnd) Base = Size();
  std::int64_t NewPos = 0;
  // The sum is checked for overflow; any origin other than current or end counts from 0. Example:
  // Seek(-10, soFromEnd) on a 5-byte file gives -5 and raises, leaving the position unchanged.
  if (__builtin_add_overflow(Base, Offset, &NewPos) || NewPos < 0)
    throw EStreamError("Stream seek outside \"" + FFileName + "\"");
  FPosition = NewPos;
  return FPosition;
}

std::int64_t TFileStream::Size() {
  struct stat St {};
  if (::fstat(FHandle, &St) != 0)
    throw EStreamError("Cannot get the size of \"" + FFileName + "\". " + Reason());
  return St.st_size;
}

void TFileStream::SetSize(std::int64_t NewSize) {
  CheckWriteFault(FFileName);
  FCache.clear();
  // A negative size truncates the file to empty.
  if (NewSize < 0) NewSize = 0;
  if (::ftruncate(FHandle, NewSize) != 0)
    throw EWriteError("Cannot resize file \"" + FFileName + "\". " + Reason());
  // Keeps the position within the new size, as the base class promises.
  if (FPosition > NewSize) FPosition = NewSize;
}

void TFileStream::FlushToDisk() {
  CheckWriteFault(FFileName);
  int Rc;
  // fsync is retried when a signal interrupts it.
  do Rc = ::fsync(FHandle);
  while (Rc != 0 && errno == EINTR);
  if (Rc != 0) throw EWriteError("Cannot write file \"" + FFileName + "\" to disk. " + Reason());
}

}  // namespace zyl
