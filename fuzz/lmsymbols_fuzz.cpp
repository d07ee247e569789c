// Reads the input as a symbol repository file with every reader form (whole file, open
// text file, stream): errors are allowed, crashes are not, and entries that are not
// replaced must stay as they were.
#include "geo/ZYL_geomap.h"

#include "platform/core/Exception.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const int Fd = memfd_create("lmsymbols", 0);
  if (Fd < 0) std::abort();
  if (Size > 0 && write(Fd, Data, Size) != static_cast<ssize_t>(Size)) std::abort();
  const std::string FileName = "/proc/self/fd/" + std::to_string(Fd);
  zyl::TMemoryStream S;
  S.WriteBuffer(Data, static_cast<std::int64_t>(Size));

  zyl::TSymbolRepository R(nullptr);
  // Each reader form starts from two entries, which a failed read must keep.
  for (const char* Id : {"", "b"}) {
    try {
      R.SetNumEntries(2);
      if (!R.LoadFromFile(FileName, Id) && R.NumEntries() != 2) std::abort();
      R.SetNumEntries(2);
      S.SetPosition(0);
      if (!R.LoadFromStream(S, Id) && R.NumEntries() != 2) std::abort();
      R.SetNumEntries(2);
      zyl::TTextFile F;
      F.Assign(FileName);
      F.Reset();
      if (!R.ReadFromOpenXMLFile(F, Id) && R.NumEntries() != 2) std::abort();
    } catch (const zyl::Exception&) {
      // Unreadable files are reported by exceptions.
    }
    for (int i = 1; i <= R.NumEntries(); ++i)
      if (R.GetValues(i).Name.Length() > 40) std::abort();
  }
  zyl::TMemoryStream Out;
  R.StoreOnStream(Out, "x");
  close(Fd);
  return 0;
}
