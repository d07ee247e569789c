// Reads the input as a landmark file with every reader form (whole file, open text file,
// stream) and draws what was read: errors are allowed, crashes are not, and a list that is
// not replaced must stay as it was.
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
  // An anonymous in-memory file keeps the run off the disk.
  const int Fd = memfd_create("landmarks", 0);
  if (Fd < 0) std::abort();
  if (Size > 0 && write(Fd, Data, Size) != static_cast<ssize_t>(Size)) std::abort();
  const std::string FileName = "/proc/self/fd/" + std::to_string(Fd);
  zyl::TMemoryStream S;
  S.WriteBuffer(Data, static_cast<std::int64_t>(Size));

  zyl::TGeoMap Map(nullptr);
  Map.SetSuppressPaint(true);
  // Each reader form starts from one stored landmark, which a failed read must keep.
  auto Reset = [&] {
    Map.RemoveAllLandMarks();
    Map.AddLandMark(1, 2, 3);
  };
  for (const char* Id : {"", "b"}) {
    try {
      Reset();
      if (!Map.LoadLandMarks(FileName, Id) && Map.NumLandMarks() != 1) std::abort();
      Reset();
      S.SetPosition(0);
      if (!Map.LoadLandMarks(S, Id) && Map.NumLandMarks() != 1) std::abort();
      Reset();
      zyl::TTextFile F;
      F.Assign(FileName);
      F.Reset();
      if (!Map.ReadLandMarksFromOpenXMLFile(F, Id) && Map.NumLandMarks() != 1) std::abort();
    } catch (const zyl::Exception&) {
      // Unreadable files are reported by exceptions.
    }
    if (Map.LandMarkCapacity() < Map.NumLandMarks()) std::abort();
  }
  // Whatever was read can be drawn and written again.
  for (int i = 1; i <= Map.NumLandMarks() && i <= 50; ++i) {
    const zyl::TLandMark LM = Map.GetLandMarkData(i);
    const zyl::TSymbolProperties& P = LM.SymbolProps;
    zyl::TBitmap Bmp(64, 64);
    zyl::DrawLandMarkSymbolOnCanvas(Bmp.Canvas(), 32, 32, P.Kind, P.FGColor, P.BGColor, P.Size % 200,
                                    P.Direction, P.Length % 200, P.Transparent);
  }
  zyl::TMemoryStream Out;
  Map.SaveLandmarks(Out, "x");
  close(Fd);
  return 0;
}
