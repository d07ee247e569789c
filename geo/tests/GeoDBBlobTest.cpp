// BLOBs in their five add forms and three retrieve forms, metadata, progress and helpers.

#include <numeric>
#include <set>

#include "geo/tests/GeoDBTestUtil.h"
#include "platform/rtl/TMemoryStream.h"

namespace zyl::testing_geodb {
namespace {

// Each byte is i*7 plus i/251, cut to eight bits. The extra term shifts the sequence every 251
// bytes, so it does not simply repeat every 256 bytes.
std::vector<std::uint8_t> Pattern(std::size_t N) {
  std::vector<std::uint8_t> v(N);
  for (std::size_t i = 0; i < N; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return v;
}

TEST_F(GeoDBTest, BlobFromMemoryIntoEveryTarget) {
  Db.SetDBName(Base);
  const std::vector<std::uint8_t> data = Pattern(40000);  // three chunks
  TMetaInfo meta;
  meta.Keywords = "k";
  meta.Comment = "c";
  std::vector<int> progress;
  Db.OnPercentDone = [&](TObject*, int p) { progress.push_back(p); };
  // AddBLOB returns the new entry number, 1 for the first item. The progress values 41 and 82
  // match 16384 and 32768 of 40000 bytes, rounded.
  ASSERT_EQ(Db.AddBLOB("img.png", 3.5, 1, 1, 2, 3, 4, 0, 0, 0, meta, data.data(), 40000), 1);
  EXPECT_EQ(progress, (std::vector<int>{0, 41, 82, 100}));
  const TgdbData d = Db.GetSumdata(1);
  EXPECT_EQ(d.Size(), 40000);
  EXPECT_EQ(d.LatHigh, 2.0f);  // a BLOB keeps the caller's bounds
  EXPECT_EQ(d.Date, 3.5);

  TMetaInfo got;
  std::vector<std::uint8_t> buf(40000);
  progress.clear();
  ASSERT_TRUE(Db.RetrieveBLOB(1, got, buf.data(), 40000));
  EXPECT_EQ(buf, data);
  EXPECT_EQ(got, meta);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  // Retrieval into a buffer reports progress five times, starting at 0 and ending at 100.
  EXPECT_EQ(progress.size(), 5u);

  TMemoryStream ms;
  ASSERT_TRUE(Db.RetrieveBLOB(1, got, ms));
  ASSERT_EQ(ms.Size(), 40000);
  // After filling, the stream's position is back at 0, so it can be read without seeking.
  EXPECT_EQ(ms.Position(), 0);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), ms.Memory()));

  ASSERT_TRUE(Db.RetrieveBLOB(1, (Dir / "out.bin").string(), got));
  EXPECT_EQ(ReadBytes(Dir / "out.bin"), data);
  // With a path ending in a separator, the stored name img.png becomes the file name inside that
  // directory.
  ASSERT_TRUE(Db.RetrieveBLOB(0, Dir.string() + "/", got));  // entry <= 0 counts as 1
  EXPECT_EQ(ReadBytes(Dir / "img.png"), data);

  // Adding from a memory stream stores the stream's whole contents.
  ASSERT_EQ(Db.AddBLOB("s", 0, 0, 0, 0, 0, 0, 0, 0, 0, meta, ms), 2);
  EXPECT_EQ(Db.GetSumdata(2).Size(), 40000);
}

TEST_F(GeoDBTest, RetrieveBlobFailures) {
  Db.SetDBName(Base);
  const char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Db.AddBLOB("b", 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, ten, 10);
  Town("t", 1, 1);
  TMetaInfo m;
  char small[9];
  try {
    Db.RetrieveBLOB(1, m, small, 9);
    FAIL();
  } catch (const EZYLGeoDBError& e) {
    // A buffer one byte short raises an exception rather than returning false, unlike the
    // wrong-kind and out-of-range entries below.
    EXPECT_STREQ(e.what(),
                 "Component \"GDB\": RetrieveBLOB: BLOB to be retrieved is larger than SizeOfBlobData.");
  }
  EXPECT_FALSE(Db.RetrieveBLOB(2, m, small, 9));  // a town
  // Entry 3 does not exist yet, so this is the out-of-range case.
  EXPECT_FALSE(Db.RetrieveBLOB(3, m, small, 9));
  TgdbPolygon p;
  EXPECT_FALSE(Db.RetrievePolygon(1, p));  // a BLOB
  EXPECT_FALSE(Db.RetrievePolygon(2, p));  // a town
  TMemoryStream ms;
  EXPECT_FALSE(Db.RetrieveBLOB(2, m, ms));
  // A failed retrieve leaves the stream empty.
  EXPECT_EQ(ms.Size(), 0);
  // A name that reduces to nothing leaves no file name.
  Db.AddBLOB("///", 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, ten, 10);
  try {
    Db.RetrieveBLOB(3, "", m);
    FAIL();
  } catch (const EZYLGeoDBError& e) {
    EXPECT_STREQ(e.what(), "Component \"GDB\": RetrieveBLOB: invalid filename.");
  }
}

TEST_F(GeoDBTest, RetrieveBlobStaysInTheGivenDirectory) {
  Db.SetDBName(Base);
  const char ten[10] = {};
  const std::filesystem::path out = Dir / "out";
  std::filesystem::create_directories(out);
  // Each name tries to leave out/ through parent references, an absolute path or backslashes.
  // Retrieval is tried with both separator styles.
  for (const char* name : {"../../escape", "/etc/evil", "..\\..\\evil2", "..", "sub/../../x"}) {
    const int e = Db.AddBLOB(name, 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, ten, 10);
    TMetaInfo m;
    try {
      // An exception is an accepted outcome here; only where files end up is checked below.
      Db.RetrieveBLOB(e, out.string() + "/", m);
    } catch (const EZYLGeoDBError&) {
    }
    try {
      Db.RetrieveBLOB(e, out.string() + "\\", m);
    } catch (const EZYLGeoDBError&) {
    }
  }
  // Everything written is directly inside out/, nothing next to it or above it.
  std::set<std::string> outside;
  for (const auto& f : std::filesystem::recursive_directory_iterator(Dir)) {
    // Skips out/ itself, files directly in out/, and the database files whose paths start with
    // Base. Anything left was written elsewhere.
    if (f.path().parent_path() != out && f.path() != out &&
        f.path().string().rfind(Base, 0) != 0)
      outside.insert(f.path().string());
  }
  // gtest builds the message only on failure, so begin() is read only when the set is not empty.
  EXPECT_TRUE(outside.empty()) << *outside.begin();
  EXPECT_FALSE(std::filesystem::exists(Dir.parent_path() / "escape"));
}

TEST_F(GeoDBTest, BlobFromFileForms) {
  Db.SetDBName(Base);
  const std::filesystem::path src = Dir / "photo.jpg";
  const std::vector<std::uint8_t> data = Pattern(20000);
  WriteBytes(src, data);
  TMetaInfo meta;
  meta.Caption = "cap";
  // When adding from a path, the stored name is the file name without directories and the date
  // comes from the file. The meta info records the full source path.
  ASSERT_EQ(Db.AddBLOB(src.string(), 4, 1, 2, 3, 4, 5, 6, 7, meta), 1);
  TgdbData d = Db.GetSumdata(1);
  EXPECT_EQ(d.Name.Str(), "photo.jpg");
  EXPECT_EQ(d.Size(), 20000);
  EXPECT_GT(d.Date, 40000.0);  // the file's modification time
  TMetaInfo got;
  ASSERT_TRUE(Db.GetMetaInfo(1, got));
  EXPECT_EQ(got.FilePath.Str(), src.string());
  EXPECT_EQ(got.Caption.Str(), "cap");

  // The second string names the entry, and its directories are dropped as well.
  ASSERT_EQ(Db.AddBLOB(src.string(), "/x/y/inside.dat", 0, 0, 0, 0, 0, 0, 0, 0, meta), 2);
  EXPECT_EQ(Db.GetSumdata(2).Name.Str(), "inside.dat");
  // The third string replaces the source path kept in the meta info.
  ASSERT_EQ(Db.AddBLOB(src.string(), "n3", "C:\\orig\\photo.jpg", 0, 0, 0, 0, 0, 0, 0, 0, meta), 3);
  ASSERT_TRUE(Db.GetMetaInfo(3, got));
  EXPECT_EQ(got.FilePath.Str(), "C:\\orig\\photo.jpg");
  std::vector<std::uint8_t> buf(20000);
  ASSERT_TRUE(Db.RetrieveBLOB(3, got, buf.data(), 20000));
  EXPECT_EQ(buf, data);

  // A missing source raises the stream error and leaves every file as it was.
  const auto sizeBefore = SizeOf(".zylgdd");
  // The size and the first four header bytes are taken before the failing add, to show afterwards
  // that nothing was written.
  const auto header = Bytes(".zylgdd");
  EXPECT_THROW(Db.AddBLOB((Dir / "missing").string(), 0, 0, 0, 0, 0, 0, 0, 0, meta), Exception);
  EXPECT_EQ(SizeOf(".zylgdd"), sizeBefore);
  EXPECT_EQ(I32(Bytes(".zylgdd"), 0), I32(header, 0));
  EXPECT_EQ(Db.NumEntries(), 3);

  WriteBytes(src, Pattern(5));
  // Replacing keeps the entry number and takes the new file's size.
  Db.ReplaceBLOB(2, src.string(), 0, 0, 0, 0, 0, 0, 0, 0, meta);
  EXPECT_EQ(Db.GetSumdata(2).Size(), 5);
  EXPECT_EQ(Db.GetSumdata(2).ItemId, 2);
}

TEST_F(GeoDBTest, MetaInfoUpdatedInPlace) {
  Db.SetDBName(Base);
  const char b[3] = {1, 2, 3};
  Db.AddBLOB("b", 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, b, 3);
  Town("t", 0, 0);
  // The size is recorded to show that the update rewrites the metadata in place without growing
  // the file.
  const auto size = SizeOf(".zylgdd");
  TMetaInfo m;
  m.Descriptor = std::string(300, 'q');  // cut to 255
  EXPECT_TRUE(Db.UpdateMetaInfo(1, m));
  // Only BLOB entries carry meta info, so the town at entry 2 is refused for both update and read.
  EXPECT_FALSE(Db.UpdateMetaInfo(2, m));
  EXPECT_FALSE(Db.GetMetaInfo(2, m));
  EXPECT_EQ(SizeOf(".zylgdd"), size);
  TMetaInfo got;
  ASSERT_TRUE(Db.GetMetaInfo(1, got));
  EXPECT_EQ(got.Descriptor.Str(), std::string(255, 'q'));
  ClearMetaInfo(got);
  EXPECT_EQ(got, TMetaInfo{});
}

TEST_F(GeoDBTest, PolygonProgressAndRoundTrip) {
  Db.SetDBName(Base);
  TgdbPolygon p;
  for (int i = 0; i < 250; ++i) p.push_back({i * 0.1f, -i * 0.2f});
  Db.AddRoute("r", p, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  std::vector<int> progress;
  // The callback receives the database itself as the sender.
  Db.OnPercentDone = [&](TObject* s, int v) {
    EXPECT_EQ(s, &Db);
    progress.push_back(v);
  };
  TgdbPolygon got;
  ASSERT_TRUE(Db.RetrievePolygon(1, got));
  EXPECT_EQ(got, p);
  // every third point (250 div 100 + 1), then 100
  EXPECT_EQ(progress.size(), 1u + 83u + 1u);
  EXPECT_EQ(progress[1], 1);
  EXPECT_EQ(progress.back(), 100);
  // SetOnPercDoneEnabled(false) suppresses all reports while OnPercentDone stays assigned.
  Db.SetOnPercDoneEnabled(false);
  progress.clear();
  Db.RetrievePolygon(1, got);
  EXPECT_TRUE(progress.empty());
}

TEST(GeoDBHelpers, RecordsAndCoordinateTexts) {
  TgdbData d;
  d.NumPoints = 17;
  d.ItemId = 5;
  d.Name = "x";
  // Clearing keeps NumPoints and resets the name and id. It sets the BLOB offset to -1, the kind
  // to gitUndefined, and Date to a value above 40000 instead of zero.
  ClearGdbData(d);
  EXPECT_EQ(d.NumPoints, 17);
  EXPECT_EQ(d.ItemId, 0);
  EXPECT_TRUE(d.Name.Empty());
  EXPECT_EQ(d.BlobOffset, -1);
  EXPECT_EQ(d.ItemKind, gitUndefined);
  EXPECT_GT(d.Date, 40000.0);
  d.LatLow = 3;
  d.LongLow = 4;
  EXPECT_EQ(ExtractLocation(d), (TSCoords{3, 4}));
  // A latitude beyond -90 is shown as 90 with hemisphere S. The text must equal the 90 N text with
  // its last two characters replaced by " S".
  EXPECT_EQ(GeoLatitude(-95, dfDecimal, 1), GeoLatitude(90, dfDecimal, 1).substr(0, GeoLatitude(90, dfDecimal, 1).size() - 2) + " S");
  const std::string lon0 = GeoLongitude(0, dfDegMin, 0);
  EXPECT_EQ(lon0.substr(lon0.size() - 2), " E");
  // Longitude -200 must come out as a west value containing 180, not as an east value.
  const std::string w = GeoLongitude(-200, dfDeg, 0);
  EXPECT_EQ(w.substr(w.size() - 2), " W");
  EXPECT_NE(w.find("180"), std::string::npos);
  EXPECT_STREQ(GDB_ITEMNAMES[gitBLOB], "BLOB");
  EXPECT_STREQ(GDB_ITEMNAMES[gitUndefined], "Undefined");
}

}  // namespace
}  // namespace zyl::testing_geodb
