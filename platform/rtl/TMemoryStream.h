#pragma once
// A stream held in memory.

#include "platform/rtl/TStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyl {

/// A growable block of bytes with a position. Memory() points at the first byte and stays
/// valid until the size changes.
class TMemoryStream : public TStream {
public:
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
  void SetSize(std::int64_t NewSize) override;

  std::uint8_t* Memory() { return FData.data(); }
  const std::uint8_t* Memory() const { return FData.data(); }

  /// Empties the stream and moves the position to 0.
  void Clear();
  /// Replaces the content with all of Stream (read from its start); position 0 afterwards.
  void LoadFromStream(TStream& Stream);
  /// Writes the whole content to Stream at its position.
  void SaveToStream(TStream& Stream);
  /// Replaces the content with the bytes of a file; raises EFOpenError (with the file
  /// name) when it cannot be read, leaving the content untouched.
  void LoadFromFile(const std::string& FileName);
  /// Writes the content to a file, replacing it; raises EFCreateError on failure.
  void SaveToFile(const std::string& FileName);

private:
  std::vector<std::uint8_t> FData;
  std::int64_t FPosition = 0;
};

}  // namespace zyl
