/*
 * Writes a line and its CR LF with one WriteBuffer call, and reads a line byte by byte through
 * TStreamChars. When that reader is destroyed, it seeks the stream back over buffered bytes not
 * yet used, so the stream ends right after the line end.
 */
#include "base/ZYL_streams.h"

#include "base/ZYL_streams_source.h"

namespace zyl {

void WriteLnStream(TStream& OutStream, std::string_view Text) {
  std::string Line;
  Line.reserve(Text.size() + 2);
  Line.append(Text);
  Line.append("\r\n");
  OutStream.WriteBuffer(Line.data(), static_cast<std::int64_t>(Line.size()));
}

std::string ReadLnStream(TStream& InStream, bool& EndOfStream, int LineEndMode) {
  constexpr unsigned char CR = 13, LF = 10, TAB = 9;
  EndOfStream = false;
  detail::TStreamChars In(InStream);
  std::string Line;
  unsigned char Previous = 0;
  char C = 0;
  for (;;) {
    if (!In.Get(C)) {
      EndOfStream = true;
      break;
    }
    const auto B = static_cast<unsigned char>(C);
    if (B >= 32 || B == TAB) {
      Line.push_back(C);
    } else {
      bool Ends = false;
      switch (LineEndMode) {
        case 0: Ends = B == LF; break;
        case 1: Ends = B == CR; break;
        case 2: Ends = B == CR || B == LF; break;
        // Previous also holds dropped control bytes and starts at 0, so "\r\n" ends at its LF in
        // mode 4 and a lone CR is dropped.
        case 3: Ends = B == CR && Previous == LF; break;
        case 4: Ends = B == LF && Previous == CR; break;
        default: break;
      }
      if (Ends) break;
    }
    Previous = B;
  }
  return Line;
}

}  // namespace zyl
