// Fuzzes opening a geographic database: the input is cut into the seven files and the
// records an interrupted change leaves beside them, which are written to a scratch
// directory, opened (completing or discarding what the records describe) and, when the
// open succeeds, queried and changed.
//
// Input framing, repeated for the files .zylgdd, .zylgds, .zylgi0 ... .zylgi4, then the
// save commit record .zylgsv, the rewrite record .zylgrw and the compaction marker
// .zylgc: a 4-byte little-endian length (0xFFFFFFFF: the file is absent), then that many
// bytes (cut to what is left of the input). Files the input does not reach are absent.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "geo/ZYL_GeoDB.h"
#include "platform/rtl/TMemoryStream.h"

namespace {

const char* const Extensions[] = {".zylgdd", ".zylgds", ".zylgi0", ".zylgi1", ".zylgi2",
                                  ".zylgi3", ".zylgi4", ".zylgsv", ".zylgrw", ".zylgc"};

// A directory of this process, removed again at exit.
struct TScratch {
  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("geodb_fuzz_" + std::to_string(::getpid()));
  TScratch() { std::filesystem::create_directories(Dir / "out"); }
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

const std::filesystem::path& Scratch() {
  static const TScratch scratch;
  return scratch.Dir;
}

void Exercise(zyl::TGeoDB& Db) {
  using namespace zyl;
  const int n = Db.NumEntries();
  for (int i = 0; i <= n + 1; ++i) {
    (void)Db.GetSumdata(i);
    (void)Db.GetIxItemID(i);
    (void)Db.GetIxLatLow(i);
    (void)Db.GetIxLongHigh(i);
    TgdbPolygon p;
    Db.RetrievePolygon(i, p);
    TMetaInfo m;
    TMemoryStream ms;
    Db.RetrieveBLOB(i, m, ms);
    std::vector<std::uint8_t> buf(64);
    try {
      Db.RetrieveBLOB(i, m, buf.data(), static_cast<int>(buf.size()));
    } catch (const EZYLGeoDBError&) {
    }
    try {
      Db.RetrieveBLOB(i, (Scratch() / "out").string() + "/", m);
    } catch (const EZYLGeoDBError&) {
    }
    Db.SearchForItemID(Db.GetSumdata(i).ItemId);
  }
  for (double v : {-91.0, 0.0, 5.1, 1e30}) {
    Db.GetClosestLatLowIx(v);
    Db.GetClosestLongHighIx(v);
  }
  Db.SearchBoundingBox(-10, 10, -20, 20);
  Db.SearchBoundingBox(-90, 90, 170, -170);
  Db.SearchData(Db.GetSumdata(1).Name.Str());
  Db.AddTown("fuzz", 0, 0, TSCoords{1, 2}, 0, 0, 0);
  Db.DeleteData(1);
  Db.GarbageCollection();
  Db.RecalcIndexes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string base = (Scratch() / "db").string();
  // Each input starts from the files it describes alone: the commit record and temporary
  // index files a previous input left would otherwise decide how this one opens.
  std::vector<std::filesystem::path> Leftovers;
  for (const auto& e : std::filesystem::directory_iterator(Scratch()))
    if (e.path().filename().string().rfind("db.", 0) == 0) Leftovers.push_back(e.path());
  for (const auto& Path : Leftovers) std::filesystem::remove(Path);
  std::size_t at = 0;
  for (const char* ext : Extensions) {
    const std::string name = base + ext;
    if (Size - at < 4) continue;
    const std::uint32_t len = Data[at] | Data[at + 1] << 8 | Data[at + 2] << 16 |
                              static_cast<std::uint32_t>(Data[at + 3]) << 24;
    at += 4;
    if (len == 0xFFFFFFFFu) continue;
    const std::size_t take = std::min<std::size_t>(len, Size - at);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(Data + at),
                                                static_cast<std::streamsize>(take));
    at += take;
  }
  zyl::TGeoDB db(nullptr);
  db.SetSyncSaves(false);  // flushing to the disk is no reader's business, only slow
  try {
    db.SetDBName(base);
  } catch (const zyl::EZYLGeoDBError&) {
    return 0;  // refused with a clear error: fine
  }
  try {
    Exercise(db);
  } catch (const zyl::EZYLGeoDBError&) {
  } catch (const zyl::Exception&) {
  }
  db.SetDBName("");
  // Whatever the names held, nothing may have been written beside the output directory.
  for (const auto& e : std::filesystem::directory_iterator(Scratch()))
    if (e.path().filename() != "out" && e.path().filename().string().rfind("db.", 0) != 0)
      std::abort();
  std::filesystem::remove_all(Scratch() / "out");
  std::filesystem::create_directories(Scratch() / "out");
  return 0;
}
