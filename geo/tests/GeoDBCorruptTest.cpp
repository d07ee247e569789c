// Damaged and inconsistent files are refused with a clear error and left untouched.

#include "geo/tests/GeoDBTestUtil.h"

namespace zyl::testing_geodb {
namespace {

class GeoDBCorruptTest : public GeoDBTest {
protected:
  void SetUp() override {
    GeoDBTest::SetUp();
    Db.SetDBName(Base);
    Db.AddTown("t", 0, 0, TSCoords{1, 2}, 0, 0, 0);
    Db.AddRoad("r", TgdbPolygon{{1, 1}, {2, 2}}, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const char b[4] = {1, 2, 3, 4};
    Db.AddBLOB("b", 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, b, 4);
    Db.SetDBName("");
    for (const char* ext : Extensions) Saved.push_back(Bytes(ext));
  }
  // Damages one file, expects the open to fail with Reason in the message, the component
  // to stay closed and every file to stay as it was.
  void ExpectRefused(int Which, std::vector<std::uint8_t> Damaged, const std::string& Reason) {
    WriteBytes(File(Extensions[Which]), Damaged);
    try {
      Db.SetDBName(Base);
      ADD_FAILURE() << "opened despite " << Reason;
    } catch (const EZYLGeoDBError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind("Component \"GDB\": SetGDBName: cannot open database", 0), 0u) << msg;
      EXPECT_NE(msg.find(Reason), std::string::npos) << msg;
    }
    EXPECT_EQ(Db.DBName(), "");
    EXPECT_EQ(Db.NumEntries(), 0);
    EXPECT_EQ(Db.AddTown("x", 0, 0, TSCoords{}, 0, 0, 0), -1);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(Bytes(Extensions[k]), k == Which ? Damaged : Saved[k]) << Extensions[k];
    WriteBytes(File(Extensions[Which]), Saved[Which]);
  }
  std::vector<std::vector<std::uint8_t>> Saved;
};

TEST_F(GeoDBCorruptTest, TruncatedFiles) {
  std::vector<std::uint8_t> d = Saved[0];
  d.resize(200);
  ExpectRefused(0, d, "shorter than its header");
  d = Saved[1];
  d.pop_back();
  ExpectRefused(1, d, "truncated");
  d = Saved[3];
  d.resize(5);
  ExpectRefused(3, d, "truncated");
  d = Saved[0];
  d.resize(260 + 8);  // the road's points survive, the BLOB does not
  ExpectRefused(0, d, "beyond the end of the data file");
}

TEST_F(GeoDBCorruptTest, InconsistentSummaryFields) {
  struct Case {
    int Record, Offset;
    std::int32_t Value;
    const char* Reason;
  };
  const Case cases[] = {
      {1, 76, 1 << 30, "beyond the end"},   // road BlobOffset
      {1, 112, 1 << 28, "beyond the end"},  // road NumPoints
      {1, 112, -5, "negative"},
      {2, 112, -1, "negative"},             // BLOB Size
      {2, 112, 0x7fffffff, "beyond the end"},
      {1, 76, 100, "beyond the end"},       // inside the header
      {0, 0, 99, "highest"},                // ItemId above HighestID
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> s = Saved[1];
    PutI32(s, c.Record * 120 + c.Offset, c.Value);
    ExpectRefused(1, s, c.Reason);
  }
  std::vector<std::uint8_t> s = Saved[1];
  s[108] = 9;  // not a kind
  ExpectRefused(1, s, "unknown item kind");
}

TEST_F(GeoDBCorruptTest, InconsistentIndexes) {
  std::vector<std::uint8_t> i = Saved[2];
  i.resize(16);
  ExpectRefused(2, i, "holds 2 records, the summary file 3");
  i = Saved[4];
  PutI32(i, 4, 7);  // position that does not exist
  ExpectRefused(4, i, "does not exist");
  i = Saved[4];
  PutI32(i, 4, I32(i, 12));  // the same position twice
  ExpectRefused(4, i, "zylgi2");
  i = Saved[2];
  std::swap_ranges(i.begin(), i.begin() + 8, i.begin() + 8);  // out of order
  ExpectRefused(2, i, "not sorted");
  std::vector<std::uint8_t> h = Saved[0];
  PutI32(h, 4, 3);
  ExpectRefused(0, h, "version 3");
}

TEST_F(GeoDBCorruptTest, MissingDataFileWithEntries) {
  std::filesystem::remove(File(".zylgdd"));
  EXPECT_THROW(Db.SetDBName(Base), EZYLGeoDBError);
  EXPECT_FALSE(std::filesystem::exists(File(".zylgdd")));
  // A complete database still opens afterwards.
  WriteBytes(File(".zylgdd"), Saved[0]);
  Db.SetDBName(Base);
  EXPECT_EQ(Db.NumEntries(), 3);
}

}  // namespace
}  // namespace zyl::testing_geodb
