/*
 * Builds the shared stream operations only on the virtual Read, Write and Seek, so any stream gets
 * them by overriding those.
 */
#include "platform/rtl/TStream.h"

#include "platform/rtl/RtlErrors.h"

#include <algorithm>
#include <vector>

namespace zyl {

std::int64_t TStream::Size() {
  // Seeking by 0 from the current position returns it without moving.
  const std::int64_t Pos = Seek(0, soFromCurrent);
  const std::int64_t End = Seek(0, soFromEnd);
  Seek(Pos, soFromBeginning);
  return End;
}

void TStream::ReadBuffer(void* Buffer, std::int64_t Count) {
  if (Count <= 0) return;
  const std::int64_t Start = Position();
  auto* Dest = static_cast<std::uint8_t*>(Buffer);
  std::int64_t Done = 0;
  while (Done < Count) {
    const std::int64_t N = Read(Dest + Done, Count - Done);
    // A zero result means the end; the position goes back to Start, though the bytes already read
    // stay in Buffer.
    if (N <= 0) {
      Seek(Start, soFromBeginning);
      throw EReadError("Stream read error");
    }
    Done += N;
  }
}

void TStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return;
  const auto* Src = static_cast<const std::uint8_t*>(Buffer);
  std::int64_t Done = 0;
  while (Done < Count) {
    const std::int64_t N = Write(Src + Done, Count - Done);
    if (N <= 0) throw EWriteError("Stream write error");
    Done += N;
  }
}

std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count) {
  // Example: Count 0 on a 150 KiB source copies all of it from position 0, in chunks of 64, 64 and
  // 22 KiB.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  constexpr std::int64_t Chunk = 64 * 1024;
  // Sized to the smaller of Count and the chunk, so a short copy does not allocate the full chunk.
  std::vector<std::uint8_t> Buf(static_cast<std::size_t>(std::min(Count, Chunk)));
  std::int64_t Left = Count;
  while (Left > 0) {
    const std::int64_t N = std::min(Left, Chunk);
    Source.ReadBuffer(Buf.data(), N);
    WriteBuffer(Buf.data(), N);
    Left -= N;
  }
  return Count;
}

}  // namespace zyl
