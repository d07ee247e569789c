// Reads every tag of the input from a text file and, in step, from a stream holding the
// same bytes: both readers must return the same tags.
#include "base/ZYL_streams.h"

#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::vector<std::string> Tags{"geomap", "/geomap", "calline", "corners",
                                             "utmzone", "landmark", "invalidtag"};
  // An anonymous in-memory file keeps the run off the disk.
  const int Fd = memfd_create("tagfile", 0);
  if (Fd < 0) std::abort();
  if (Size > 0 && write(Fd, Data, Size) != static_cast<ssize_t>(Size)) std::abort();
  zyl::TTextFile F;
  F.Assign("/proc/self/fd/" + std::to_string(Fd));
  F.Reset();
  zyl::TMemoryStream S;
  S.WriteBuffer(Data, static_cast<std::int64_t>(Size));
  S.SetPosition(0);
  std::string A1, C1, A2, C2;
  while (!F.Eof()) {
    const int I1 = zyl::ReadNextTagInTextFile(F, Tags, A1, C1);
    const int I2 = zyl::ReadNextTagInStream(S, Tags, A2, C2);
    if (I1 != I2 || A1 != A2 || C1 != C2) std::abort();
  }
  if (S.Position() != S.Size()) std::abort();
  F.Close();
  close(Fd);
  return 0;
}
