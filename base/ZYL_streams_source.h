#pragma once
// Character sources of the tag and line readers (internal to the streams module).

#include "platform/rtl/TStream.h"
#include "platform/rtl/TTextFile.h"

#include <cstdint>

namespace zyl::detail {

/// Reads a stream in blocks and, when done, moves the stream back to the first byte that
/// was not used, so callers see byte-exact consumption without a call per byte.
class TStreamChars {
public:
  explicit TStreamChars(TStream& S) : FStream(S) {}
  TStreamChars(const TStreamChars&) = delete;
  TStreamChars& operator=(const TStreamChars&) = delete;
  ~TStreamChars() {
    if (FLen > FPos) FStream.Seek(FPos - FLen, soFromCurrent);
  }
  bool Get(char& C) {
    if (FPos == FLen) {
      if (FEnd) return false;
      FLen = FStream.Read(FBuf, sizeof FBuf);
      FPos = 0;
      if (FLen <= 0) {
        FLen = 0;
        FEnd = true;
        return false;
      }
    }
    C = FBuf[FPos++];
    return true;
  }

private:
  TStream& FStream;
  char FBuf[4096];
  std::int64_t FPos = 0;
  std::int64_t FLen = 0;
  bool FEnd = false;
};

class TFileChars {
public:
  explicit TFileChars(TTextFile& F) : FFile(F) {}
  bool Get(char& C) { return FFile.ReadChar(C); }

private:
  TTextFile& FFile;
};

}  // namespace zyl::detail
