// Damaged and inconsistent files are refused with a clear error and left untouched; what an
// interrupted write leaves behind is repaired.

#include "geo/tests/GeoDBTestUtil.h"
#include "platform/rtl/TMemoryStream.h"

namespace zyl::testing_geodb {
namespace {

class GeoDBCorruptTest : public GeoDBTest {
public:
  using GeoDBTest::File;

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

public:
  std::vector<std::vector<std::uint8_t>> Saved;
};

TEST_F(GeoDBCorruptTest, TruncatedFiles) {
  std::vector<std::uint8_t> d = Saved[0];
  d.resize(200);
  ExpectRefused(0, d, "shorter than its header");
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
      {0, 0, 2, "identifier 2"},            // two entries with one identifier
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
  std::vector<std::uint8_t> i = Saved[4];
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

// Every state an interrupted write can leave opens, with the entries the summary holds and
// a report of the repair; the repaired files then open without one.
TEST_F(GeoDBCorruptTest, LeftoversOfInterruptedWritesAreRepaired) {
  struct TCase {
    const char* Name;
    void (*Damage)(GeoDBCorruptTest& T);
    int Entries;
    const char* Report;
  };
  auto cut = [](GeoDBCorruptTest& T, int Which, std::size_t Size) {
    std::vector<std::uint8_t> b = T.Saved[Which];
    b.resize(Size);
    WriteBytes(T.File(Extensions[Which]), b);
  };
  static decltype(cut)* Cut = &cut;
  const TCase cases[] = {
      {"summary record cut off", [](GeoDBCorruptTest& T) { (*Cut)(T, 1, 2 * 120 + 50); }, 2,
       "dropped a partly written summary record"},
      {"index cut off", [](GeoDBCorruptTest& T) { (*Cut)(T, 3, 5); }, 3, "rebuilt the five indexes"},
      {"index of an earlier save", [](GeoDBCorruptTest& T) { (*Cut)(T, 2, 16); }, 3,
       "rebuilt the five indexes from 3 summary records"},
      {"summary records after the save",
       [](GeoDBCorruptTest& T) {
         for (int k = 2; k < 7; ++k) (*Cut)(T, k, 0);
       },
       3, "rebuilt"},
      {"temporary files of a save",
       [](GeoDBCorruptTest& T) {
         WriteBytes(T.File(".zylgi0.new"), {1, 2, 3});
         WriteBytes(T.File(".zylgsv.new"), {});
       },
       3, "removed the temporary files"},
      {"deletion of entry 1 cut short",
       [](GeoDBCorruptTest& T) {
         std::vector<std::uint8_t> s = T.Saved[1];
         std::copy(s.begin() + 240, s.end(), s.begin());
         WriteBytes(T.File(".zylgds"), s);
       },
       2, "finished an interrupted deletion of entry 1"},
      {"record whose block never reached the disk",
       [](GeoDBCorruptTest& T) {
         std::vector<std::uint8_t> s = T.Saved[1];
         s.insert(s.end(), s.begin() + 240, s.end());  // the BLOB again, as a new entry ...
         PutI32(s, 360, 4);                           // ... with the next identifier
         PutI32(s, 360 + 76, static_cast<std::int32_t>(T.Saved[0].size()));  // at the old end
         WriteBytes(T.File(".zylgds"), s);
         std::vector<std::uint8_t> h = T.Saved[0];
         PutI32(h, 0, 4);
         WriteBytes(T.File(".zylgdd"), h);
       },
       3, "dropped 1 entries added after the last save whose data had not been written"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage(*this);
    ASSERT_NO_THROW(Db.SetDBName(Base));
    EXPECT_EQ(Db.NumEntries(), c.Entries);
    EXPECT_NE(Db.RecoveryReport().find(c.Report), std::string::npos) << Db.RecoveryReport();
    Db.SetDBName("");
    EXPECT_FALSE(std::filesystem::exists(File(".zylgi0.new")));
    Db.SetDBName(Base);
    EXPECT_EQ(Db.RecoveryReport(), "");
    EXPECT_EQ(Db.NumEntries(), c.Entries);
    Db.SetDBName("");
    for (int k = 0; k < 7; ++k) WriteBytes(File(Extensions[k]), Saved[k]);
  }
}

// A count that no block backs must not size anything: the stream form of RetrieveBLOB
// once made a 2 GB stream from it.
TEST_F(GeoDBCorruptTest, CountsWithoutABlockSizeNothing) {
  std::vector<std::uint8_t> s = Saved[1];
  PutI32(s, 120 + 76, -1);          // the road has no block ...
  PutI32(s, 120 + 112, 0x7fffffff);  // ... but claims two thousand million points
  WriteBytes(File(".zylgds"), s);
  Db.SetDBName(Base);
  TMetaInfo m;
  TMemoryStream ms;
  EXPECT_FALSE(Db.RetrieveBLOB(2, m, ms));
  EXPECT_EQ(ms.Size(), 0);
  TgdbPolygon p;
  EXPECT_FALSE(Db.RetrievePolygon(2, p));
  EXPECT_TRUE(Db.RetrieveBLOB(3, m, ms));  // a sound BLOB still sizes its stream
  EXPECT_EQ(ms.Size(), 4);
}

// A database written before commit records existed opens without a single change.
TEST_F(GeoDBCorruptTest, DatabaseWithoutCommitRecordOpensUnchanged) {
  std::filesystem::remove(File(".zylgsv"));
  Db.SetDBName(Base);
  EXPECT_EQ(Db.NumEntries(), 3);
  EXPECT_EQ(Db.RecoveryReport(), "");
  Db.SetDBName("");
  EXPECT_FALSE(std::filesystem::exists(File(".zylgsv")));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Bytes(Extensions[k]), Saved[k]) << Extensions[k];
}

// A process killed while it created a database leaves the data file empty, before its
// header was written: the database opens then, new and empty. An empty data file beside
// summary records is still damage.
TEST_F(GeoDBTest, CreationCutShortBeforeTheHeaderOpensAsANewDatabase) {
  struct TCase {
    const char* Name;
    std::size_t SummaryBytes;
    bool Opens;
  };
  const TCase cases[] = {{"all other files empty", 0, true}, {"a summary record", 120, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const char* ext : Extensions) WriteBytes(File(ext), {});
    WriteBytes(File(".zylgds"), std::vector<std::uint8_t>(c.SummaryBytes, 0));
    if (!c.Opens) {
      EXPECT_THROW(Db.SetDBName(Base), EZYLGeoDBError);
      EXPECT_EQ(SizeOf(".zylgdd"), 0u);
      continue;
    }
    ASSERT_NO_THROW(Db.SetDBName(Base));
    EXPECT_NE(Db.RecoveryReport().find("creation was interrupted"), std::string::npos);
    const std::vector<std::uint8_t> h = Bytes(".zylgdd");
    ASSERT_EQ(h.size(), 260u);
    EXPECT_EQ(I32(h, 4), 4);
    EXPECT_EQ(Town("Linz", 48, 14), 1);
    Db.SetDBName("");
    Db.SetDBName(Base);
    EXPECT_EQ(Db.NumEntries(), 1);
    EXPECT_EQ(Db.RecoveryReport(), "");
    Db.SetDBName("");
  }
}

}  // namespace
}  // namespace zyl::testing_geodb
