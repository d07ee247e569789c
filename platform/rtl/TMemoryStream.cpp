/*
 * Keeps a stream's bytes in a vector with a separate position that may lie beyond its end. A write
 * there grows the vector, whose resize fills the gap with zero bytes. Allocation failures surface
 * as EWriteError, and the load and save helpers go through TFileStream and the base class's exact
 * read and write.
 */
#include "platform/rtl/TMemoryStream.h"

#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace zyl {

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  const std::int64_t Avail = Size() - FPosition;
  // Example: size 10 and position 12 give Avail -2, so N is 0; a negative Count also gives 0.
  const std::int64_t N = std::clamp<std::int64_t>(Count, 0, std::max<std::int64_t>(Avail, 0));
  // Skipped when N is 0, where the data pointer may be null.
  if (N > 0) std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  std::int64_t End = 0;
  // Rejects a write whose end would overflow the 64-bit position.
  if (__builtin_add_overflow(FPosition, Count, &End)) throw EWriteError("Stream write error");
  if (End > Size()) {
    // Grow geometrically so that many small writes stay linear overall.
    try {
      // Example: with capacity 100 and End 101, 200 bytes are reserved, so the following small
      // writes need no new allocation.
      if (static_cast<std::size_t>(End) > FData.capacity())
        FData.reserve(std::max<std::size_t>(static_cast<std::size_t>(End), FData.capacity() * 2));
      FData.resize(static_cast<std::size_t>(End));
    } catch (const std::exception&) {
      throw EWriteError("Stream write error: out of memory for " + std::to_string(End) + " bytes");
    }
  }
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = End;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t Base = 0;
  if (Origin == soFromCurrent) Base = FPosition;
  else if (Origin == soFromEnd) Base = Size();
  std::int64_t NewPos = 0;
  if (__builtin_add_overflow(Base, Offset, &NewPos) || NewPos < 0)
    throw EStreamError("Stream seek outside the stream");
  FPosition = NewPos;
  return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  if (NewSize < 0) NewSize = 0;
  try {
    FData.resize(static_cast<std::size_t>(NewSize));
  } catch (const std::exception&) {
    throw EWriteError("Stream write error: out of memory for " + std::to_string(NewSize) + " bytes");
  }
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  const std::int64_t N = Stream.Size();
  // Reads into a separate buffer so the current content stays intact if ReadBuffer raises.
  std::vector<std::uint8_t> Data(static_cast<std::size_t>(N));
  Stream.ReadBuffer(Data.data(), N);
  FData = std::move(Data);
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) { Stream.WriteBuffer(FData.data(), Size()); }

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  // The share mode has no effect in TFileStream; a missing file raises from this constructor
  // before anything changes.
  TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(F);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  // fmCreate truncates an existing file before the content is written.
  TFileStream F(FileName, fmCreate);
  SaveToStream(F);
}

}  // namespace zyl
