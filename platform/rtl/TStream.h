#pragma once
// Byte streams: the abstract stream with position and size, and the helpers every stream
// shares (exact reads and writes, copying).

#include "platform/core/TObject.h"

#include <cstdint>

namespace zyl {

/// Where Seek counts its offset from.
enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

/// A sequence of bytes with a current position. Read and Write move the position by the
/// number of bytes transferred. Positions and sizes are in bytes; the first byte is at
/// position 0.
class TStream : public TObject {
public:
  /// Reads up to Count bytes into Buffer and returns how many were read (0 at the end).
  /// A negative Count reads nothing.
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  /// Writes up to Count bytes and returns how many were written.
  virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
  /// Moves the position and returns the new one. A position before the start (or beyond
  /// the 64-bit range) raises EStreamError; one beyond the end is allowed (writing there
  /// extends the stream).
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

  /// Current position.
  std::int64_t Position() { return Seek(0, soFromCurrent); }
  void SetPosition(std::int64_t Value) { Seek(Value, soFromBeginning); }
  /// Number of bytes in the stream.
  virtual std::int64_t Size();
  /// Truncates or extends (with zero bytes) the stream; the position is kept unless it
  /// would lie beyond the new end, then it moves to the end.
  virtual void SetSize(std::int64_t NewSize) = 0;

  /// Reads exactly Count bytes or raises EReadError ("Stream read error"); on a short read
  /// the position is restored to where it was.
  void ReadBuffer(void* Buffer, std::int64_t Count);
  /// Writes exactly Count bytes or raises EWriteError ("Stream write error").
  void WriteBuffer(const void* Buffer, std::int64_t Count);
  /// Copies Count bytes from Source's position (Count = 0: all of Source from its start)
  /// and returns the number copied. Raises EReadError when Source has fewer bytes.
  std::int64_t CopyFrom(TStream& Source, std::int64_t Count);
};

}  // namespace zyl
