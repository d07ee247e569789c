// Reads every tag of the input from a memory stream. Each call must consume input, leave
// the stream inside it, and return an index of the tag list.
#include "base/ZYL_streams.h"

#include "platform/rtl/TMemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::vector<std::string> Tags{"geomap", "/geomap", "calline", "corners",
                                             "utmzone", "landmark", "invalidtag"};
  zyl::TMemoryStream S;
  S.WriteBuffer(Data, static_cast<std::int64_t>(Size));
  S.SetPosition(0);
  std::string Attributes, Contents;
  while (S.Position() < S.Size()) {
    const std::int64_t Before = S.Position();
    const int Index = zyl::ReadNextTagInStream(S, Tags, Attributes, Contents);
    if (Index < 0 || Index >= static_cast<int>(Tags.size())) std::abort();
    if (S.Position() <= Before || S.Position() > S.Size()) std::abort();
    if (Attributes.size() + Contents.size() > Size) std::abort();
  }
  return 0;
}
