// Reads the input line by line in the line-end mode its first byte selects. Lines hold no
// control bytes but TAB, and together never hold more bytes than the input.
#include "base/ZYL_streams.h"

#include "platform/rtl/TMemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const int Mode = Data[0] % 7 - 1;  // -1..5: every mode and two that never end a line
  zyl::TMemoryStream S;
  S.WriteBuffer(Data + 1, static_cast<std::int64_t>(Size - 1));
  S.SetPosition(0);
  std::size_t Total = 0;
  bool End = false;
  while (!End) {
    const std::int64_t Before = S.Position();
    const std::string Line = zyl::ReadLnStream(S, End, Mode);
    for (const char C : Line)
      if (static_cast<unsigned char>(C) < 32 && C != '\t') std::abort();
    Total += Line.size();
    if (!End && S.Position() <= Before) std::abort();
  }
  if (Total > Size - 1 || S.Position() != S.Size()) std::abort();
  return 0;
}
