// Byte layout of the seven files.

#include <unistd.h>

#include "geo/tests/GeoDBTestUtil.h"

namespace zyl::testing_geodb {
namespace {

// A new database has a 260-byte header file; every other file starts empty.
TEST_F(GeoDBTest, NewDatabaseIsAHeaderAndSixEmptyFiles) {
  Db.SetDBName(Base + ".xyz");  // any extension names the same database
  EXPECT_EQ(Db.DBName(), Base);
  const std::vector<std::uint8_t> gdd = Bytes(".zylgdd");
  // The header is 260 bytes long. Its first four bytes count the identifiers handed out, which is
  // still zero here.
  ASSERT_EQ(gdd.size(), 260u);
  EXPECT_EQ(I32(gdd, 0), 0);
  EXPECT_EQ(I32(gdd, 4), 4);
  for (std::size_t i = 8; i < 260; ++i) EXPECT_EQ(gdd[i], 0) << i;
  // Extensions[0] is the header file, so the loop starts at 1 and checks the summary file and the
  // five index files.
  for (int k = 1; k < 7; ++k) EXPECT_EQ(SizeOf(Extensions[k]), 0u) << Extensions[k];
  EXPECT_EQ(Db.NumEntries(), 0);
}

// A summary record is 120 bytes long. The name occupies bytes 5..63 (a length byte, then up to 59
// characters). Every other field follows at a fixed offset. The fixture's Town helper supplies
// 45000.5, 3, 120.5, 7 and 99.
TEST_F(GeoDBTest, TownSummaryRecordFieldByField) {
  Db.SetDBName(Base);
  ASSERT_EQ(Town("Graz", 47.07f, 15.44f), 1);
  // A town stores no block, so the header file keeps its 260 bytes.
  EXPECT_EQ(SizeOf(".zylgdd"), 260u);
  const std::vector<std::uint8_t> s = Bytes(".zylgds");
  ASSERT_EQ(s.size(), 120u);
  EXPECT_EQ(I32(s, 0), 1);                       // ItemId
  EXPECT_EQ(s[4], 4);                             // name length
  EXPECT_EQ(std::string(s.begin() + 5, s.begin() + 9), "Graz");
  for (int i = 9; i < 64; ++i) EXPECT_EQ(s[i], ' ') << i;  // unused name bytes are blanks
  EXPECT_EQ(F32(s, 64), 120.5f);                 // Altitude
  EXPECT_EQ(s[68], 7);                            // ClassFlag
  EXPECT_EQ(I32(s, 72), 99);                      // Tag
  EXPECT_EQ(I32(s, 76), -1);                      // BlobOffset
  double date;
  std::memcpy(&date, s.data() + 80, 8);
  EXPECT_EQ(date, 45000.5);
  EXPECT_EQ(I32(s, 88), 3);                       // StateFlag
  // A single point gives equal low and high bounds: latitude at 92/96 and longitude at 100/104.
  EXPECT_EQ(F32(s, 92), 47.07f);
  EXPECT_EQ(F32(s, 96), 47.07f);
  EXPECT_EQ(F32(s, 100), 15.44f);
  EXPECT_EQ(F32(s, 104), 15.44f);
  EXPECT_EQ(s[108], gitTown);
  // The header counts the identifier handed out.
  EXPECT_EQ(I32(Bytes(".zylgdd"), 0), 1);
  // Each index holds one 8-byte record: key, then the 0-based position.
  const std::vector<std::uint8_t> i0 = Bytes(".zylgi0"), i3 = Bytes(".zylgi3");
  ASSERT_EQ(i0.size(), 8u);
  EXPECT_EQ(I32(i0, 0), 1);
  EXPECT_EQ(I32(i0, 4), 0);
  ASSERT_EQ(i3.size(), 8u);
  // The index file i3 is keyed by the longitude, stored as a single.
  EXPECT_EQ(F32(i3, 0), 15.44f);
  EXPECT_EQ(I32(i3, 4), 0);
}

TEST_F(GeoDBTest, PolylineAndBlobBlocks) {
  Db.SetDBName(Base);
  ASSERT_EQ(Db.AddRiver("Mur", Poly({{47.1f, 15.4f}, {47.0f, 15.5f}, {46.9f, 15.45f}}), 1.0, 0,
                        0, 0, 0, 0, 0, 0, 0),
            1);
  // Three points of two 4-byte singles each add 24 bytes after the header.
  EXPECT_EQ(SizeOf(".zylgdd"), 260u + 24u);
  std::vector<std::uint8_t> s = Bytes(".zylgds");
  // The first block starts right after the 260-byte header.
  EXPECT_EQ(I32(s, 76), 260);   // BlobOffset of the first block
  EXPECT_EQ(I32(s, 112), 3);    // NumPoints
  EXPECT_EQ(s[116], 0);         // rivers are open
  const std::vector<std::uint8_t> gdd = Bytes(".zylgdd");
  // Each point is stored as latitude, then longitude, so the third point starts at 260 + 2 * 8 =
  // 276.
  EXPECT_EQ(F32(gdd, 260), 47.1f);
  EXPECT_EQ(F32(gdd, 264), 15.4f);
  EXPECT_EQ(F32(gdd, 276), 46.9f);

  TMetaInfo meta;
  meta.Caption = "ten bytes";
  const char data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(Db.AddBLOB("blob", 2.0, 0, 1, 2, 3, 4, 0, 0, 0, meta, data, 10), 2);
  // A BLOB block is 1024 bytes of metadata followed by the data: 1024 + 10 = 1034 bytes, starting
  // at 284.
  EXPECT_EQ(SizeOf(".zylgdd"), 284u + 1034u);
  s = Bytes(".zylgds");
  EXPECT_EQ(I32(s, 120 + 76), 284);
  // For a BLOB, offset 112 holds the data size rather than a point count.
  EXPECT_EQ(I32(s, 120 + 112), 10);  // Size
  const std::vector<std::uint8_t> all = Bytes(".zylgdd");
  EXPECT_EQ(all[284 + 256], 9);      // Caption length at offset 256 of the metadata
  EXPECT_EQ(std::string(all.begin() + 284 + 257, all.begin() + 284 + 266), "ten bytes");
  // The data follows the metadata. Its byte 9 holds the value 9.
  EXPECT_EQ(all[284 + 1024 + 9], 9);
}

TEST_F(GeoDBTest, NamesAreCutTo59AndKeptInLatin1) {
  Db.SetDBName(Base);
  const std::string longName(70, 'x');
  Town(longName, 1, 1);
  // 70 characters are cut to the 59 that fit in bytes 5..63 of the record.
  EXPECT_EQ(Db.GetSumdata(1).Name.Str(), std::string(59, 'x'));
  Town("Zürich Genève Ærø", 2, 2);  // Latin-1 letters survive
  EXPECT_EQ(Db.GetSumdata(2).Name.Str(), "Zürich Genève Ærø");
  std::vector<std::uint8_t> s = Bytes(".zylgds");
  // "Zürich Genève Ærø" is 6 + 1 + 6 + 1 + 3 = 17 characters, so Latin-1 takes 17 bytes.
  EXPECT_EQ(s[120 + 4], 17);            // 17 characters, one byte each
  EXPECT_EQ(s[120 + 5 + 1], 0xFC);      // ü
  Town("Łódź", 3, 3);                   // beyond Latin-1
  // Characters outside Latin-1 are stored as '?'.
  EXPECT_EQ(Db.GetSumdata(3).Name.Str(), "?ód?");
  // Closing and reopening makes the later reads come from the files, not from memory.
  Db.SetDBName("");
  Db.SetDBName(Base);
  EXPECT_EQ(Db.GetSumdata(1).Name.Str(), std::string(59, 'x'));
  EXPECT_EQ(Db.GetSumdata(2).Name.Str(), "Zürich Genève Ærø");
}

TEST_F(GeoDBTest, HeaderDescriptionAndRevision) {
  // While the database is closed, the description is neither stored nor reported.
  Db.SetDescription("ignored while closed");
  EXPECT_EQ(Db.Description(), "");
  Db.SetDBName(Base);
  Db.SetDescription(std::string(70, 'd'));
  Db.SetRevision(12);
  // The description is cut to 60 characters. Its length byte is at header offset 8 and the
  // revision at offset 72.
  EXPECT_EQ(Db.Description(), std::string(60, 'd'));
  const std::vector<std::uint8_t> h = Bytes(".zylgdd");
  EXPECT_EQ(h[8], 60);
  EXPECT_EQ(I32(h, 72), 12);
  // Any extension on the path reaches the same header. A base name with no files throws.
  const TgdbSystemData sys = ReadSystemInformation(Base + ".zylgi3");
  EXPECT_EQ(sys.Revision, 12);
  EXPECT_EQ(sys.Description.Str(), std::string(60, 'd'));
  EXPECT_THROW(ReadSystemInformation(Base + "-missing"), EZYLGeoDBError);
}

}  // namespace
}  // namespace zyl::testing_geodb
