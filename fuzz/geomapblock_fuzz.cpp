// Reads the input as a calibration file with both block readers, from a text file and from
// a stream: errors are allowed, crashes and records beyond their limits are not.
#include "geo/ZYL_geomap.h"

#include "platform/core/Exception.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void CheckLimits(const zyl::TCalibData& D) {
  if (D.NumCalLines < 0 || D.NumCalLines > zyl::MaxCalLines) std::abort();
  if (D.NumCalQuads < 0 || D.NumCalQuads > zyl::MaxCalQuads) std::abort();
  for (const zyl::TCalibLine& L : D.CalLines)
    if (L.NumPoints < 0 || L.NumPoints > zyl::MaxCalLinePoints) std::abort();
}

template <typename F>
void Guarded(F&& Read) {
  try {
    Read();
  } catch (const zyl::Exception&) {
    // Malformed blocks and unreadable images are reported by exceptions.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // An anonymous in-memory file keeps the run off the disk.
  const int Fd = memfd_create("geomap", 0);
  if (Fd < 0) std::abort();
  if (Size > 0 && write(Fd, Data, Size) != static_cast<ssize_t>(Size)) std::abort();
  const std::string FileName = "/proc/self/fd/" + std::to_string(Fd);
  zyl::TMemoryStream S;
  S.WriteBuffer(Data, static_cast<std::int64_t>(Size));

  for (const char* Id : {"", "b"}) {
    zyl::TCalibData D;
    zyl::TCalibModel M = zyl::cmUndefined;
    Guarded([&] { zyl::ParseCalibData(FileName, Id, D, M); });
    CheckLimits(D);
    S.SetPosition(0);
    Guarded([&] { zyl::ParseCalibData(&S, Id, D, M); });
    CheckLimits(D);
    zyl::TGeoMap Map(nullptr);
    Guarded([&] { Map.LoadCalDataFromXML(FileName, Id); });
    CheckLimits(Map.CalibData());
    S.SetPosition(0);
    Guarded([&] { Map.LoadCalDataFromXML(S, Id); });
    CheckLimits(Map.CalibData());
    // Whatever was read converts without crashing.
    bool Valid;
    int X = 0, Y = 0;
    Map.CalcLatitude(10, 10, Valid);
    Map.CalcPixelCoords(47, 11, X, Y);
  }
  close(Fd);
  return 0;
}
