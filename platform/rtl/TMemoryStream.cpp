#include "platform/rtl/TMemoryStream.h"

#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TFileStream.h"

#include <algorithm>
#include <cstring>

namespace zyl {

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  const std::int64_t Avail = Size() - FPosition;
  const std::int64_t N = std::clamp<std::int64_t>(Count, 0, std::max<std::int64_t>(Avail, 0));
  if (N > 0) std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  const std::int64_t End = FPosition + Count;
  if (End > Size()) {
    // Grow geometrically so that many small writes stay linear overall.
    if (static_cast<std::size_t>(End) > FData.capacity())
      FData.reserve(std::max<std::size_t>(static_cast<std::size_t>(End), FData.capacity() * 2));
    FData.resize(static_cast<std::size_t>(End));
  }
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = End;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t Base = 0;
  if (Origin == soFromCurrent) Base = FPosition;
  else if (Origin == soFromEnd) Base = Size();
  const std::int64_t NewPos = Base + Offset;
  if (NewPos < 0) throw EStreamError("Stream seek before the start");
  FPosition = NewPos;
  return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  if (NewSize < 0) NewSize = 0;
  FData.resize(static_cast<std::size_t>(NewSize));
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
  std::vector<std::uint8_t> Data(static_cast<std::size_t>(N));
  Stream.ReadBuffer(Data.data(), N);
  FData = std::move(Data);
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) { Stream.WriteBuffer(FData.data(), Size()); }

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(F);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream F(FileName, fmCreate);
  SaveToStream(F);
}

}  // namespace zyl
