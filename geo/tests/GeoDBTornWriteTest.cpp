// A kill can cut a single write short where it crosses a page of the file cache: the kernel
// copies a write page by page and gives up between two pages once the process is killed.
// An entry rewritten in place (a deletion moving the last record, a replacement, a renaming,
// new BLOB metadata) is then half new and half old on the disk. Each such rewrite is stopped
// here by a kill at the exact write, the first page of it is put on the disk as the kernel
// would have, and the database must open with the state before or after the change.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "geo/geodb_save.h"
#include "geo/tests/GeoDBCrashModel.h"
#include "geo/tests/GeoDBTestUtil.h"
#include "platform/rtl/TFileStream.h"

namespace zyl::testing_geodb {
namespace {

constexpr std::int64_t PageSize = 4096;
constexpr std::int64_t SumRec = 120;
// Entry 35's summary record lies at 4080..4199, across the first page border.
constexpr int TornEntry = 35;
constexpr int Towns = 40;
constexpr int BlobEntry = 2;  // its metadata record lies at 3284..4307

// The entries and every BLOB's metadata: what must be whole.
struct TSnapshot {
  std::vector<TModelEntry> Entries;
  std::vector<std::string> Meta;
  bool operator==(const TSnapshot&) const = default;
};

TSnapshot Snapshot(const std::string& Base) {
  TGeoDB db(nullptr);
  db.SetSyncSaves(false);
  db.SetDBName(Base);
  TSnapshot s{ReadEntries(db), {}};
  for (int i = 1; i <= db.NumEntries(); ++i) {
    TMetaInfo m;
    if (db.GetMetaInfo(i, m))
      s.Meta.push_back(m.Keywords.Str() + "|" + m.Caption.Str() + "|" + m.FilePath.Str() + "|" +
                       m.Descriptor.Str() + "|" + m.Comment.Str());
  }
  return s;
}

const char* KillSuffix = "";
bool KillAtWrite(const std::string& FileName) {
  if (FileName.ends_with(KillSuffix)) ::raise(SIGKILL);
  return false;
}

struct TTornCase {
  const char* What;
  const char* File;        // extension of the file rewritten in place
  std::int64_t RecordAt;   // where the rewritten record starts in it
  std::function<void(TGeoDB&)> Change;
};

class GeoDBTornWriteTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    Root = std::filesystem::temp_directory_path() / ("zyl_geodb_torn_" + std::to_string(::getpid()));
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root / "prepared");
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName((Root / "prepared" / "atlas").string());
    TMetaInfo m;
    m.Caption = "first";
    const std::vector<std::uint8_t> bytes(2000, 7);
    db.AddBLOB("a", 45000, 0, 1, 2, 3, 4, 0, 1, 0, m, bytes.data(), 2000);
    m.Caption = "second";
    m.Comment = std::string(60, 'o');  // from 769 on, across the page border
    db.AddBLOB("b", 45000, 0, 1, 2, 3, 4, 0, 1, 0, m, bytes.data(), 10);
    for (int i = 3; i <= Towns; ++i)
      db.AddTown("Town " + std::to_string(i), 45000, 0, TSCoords{float(i), float(2 * i)}, 0, 1, i);
  }
  void TearDown() override { std::filesystem::remove_all(Root); }

  std::string Copy(const char* Name) {
    std::filesystem::remove_all(Root / Name);
    std::filesystem::copy(Root / "prepared", Root / Name);
    return (Root / Name / "atlas").string();
  }

  std::filesystem::path Root;
};

TEST_P(GeoDBTornWriteTest, RecordRewrittenInPlaceIsWholeAfterAKillCutItsWrite) {
  const bool lazy = GetParam();
  TgdbPolygon road{{50, 10}, {50.5f, 10.5f}, {51, 11}};
  const std::vector<TTornCase> cases = {
      {"deleting an entry moves the last record over it", ".zylgds", (TornEntry - 1) * SumRec,
       [](TGeoDB& Db) { Db.DeleteData(TornEntry); }},
      {"replacing a town by a road", ".zylgds", (TornEntry - 1) * SumRec,
       [&road](TGeoDB& Db) { Db.ReplaceRoad(TornEntry, "Road across", road, 45000, 0, 0, 0, 0, 0, 0, 1, 99); }},
      {"renaming an entry", ".zylgds", (TornEntry - 1) * SumRec,
       [](TGeoDB& Db) {
         TgdbData d = Db.GetSumdata(TornEntry);
         d.Name = "Renamed with a much longer name";
         d.Tag = 12345;
         Db.UpdateBasicData(TornEntry, d);
       }},
      {"new metadata of a BLOB", ".zylgdd", 3284,
       [](TGeoDB& Db) {
         TMetaInfo m;
         m.Keywords = "new keywords";
         m.Caption = "new caption";
         m.Comment = std::string(60, 'n');
         Db.UpdateMetaInfo(BlobEntry, m);
       }},
  };
  for (const TTornCase& c : cases) {
    SCOPED_TRACE(std::string(c.What) + (lazy ? " under LazyWrite" : ""));
    const TSnapshot before = Snapshot(Copy("before"));
    const std::string done = Copy("done");
    {
      TGeoDB db(nullptr);
      db.SetSyncSaves(false);
      db.SetDBName(done);
      db.SetLazyWrite(lazy);
      c.Change(db);
    }
    const TSnapshot after = Snapshot(done);
    ASSERT_NE(before, after);

    const std::string torn = Copy("torn");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TGeoDB db(nullptr);
      db.SetSyncSaves(false);
      db.SetDBName(torn);
      db.SetLazyWrite(lazy);
      KillSuffix = c.File;
      SetWriteFaultHook(&KillAtWrite);
      c.Change(db);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "no write to " << c.File;

    // The kernel got as far as the end of the first page.
    const auto doneBytes = ReadBytes(done + c.File);
    auto tornBytes = ReadBytes(torn + c.File);
    const std::int64_t pageEnd = (c.RecordAt / PageSize + 1) * PageSize;
    ASSERT_LE(pageEnd, static_cast<std::int64_t>(tornBytes.size()));
    std::copy(doneBytes.begin() + c.RecordAt, doneBytes.begin() + pageEnd, tornBytes.begin() + c.RecordAt);
    WriteBytes(torn + c.File, tornBytes);

    try {
      const TSnapshot found = Snapshot(torn);
      EXPECT_TRUE(found == before || found == after);
    } catch (const Exception& e) {
      ADD_FAILURE() << "the database does not open: " << e.Message();
    }
  }
}

// A rewrite record that does not fit the files cannot have been written for them (damage,
// or a record that never reached the disk whole): opening removes it and changes nothing.
TEST_F(GeoDBTornWriteTest, RewriteRecordThatDoesNotFitTheFilesIsRemovedUnapplied) {
  using geodb_detail::TRewrite;
  using geodb_detail::TRewriteTarget;
  const auto record = [](TRewriteTarget Target, std::int64_t Offset, std::size_t Count,
                         std::int64_t SummarySize) {
    TRewrite r;
    r.Target = Target;
    r.Offset = Offset;
    r.Bytes.assign(Count, 0x5A);
    r.SummarySize = SummarySize;
    return r;
  };
  const std::int64_t sumSize = Towns * SumRec;
  const struct {
    const char* What;
    TRewrite Record;
  } cases[] = {
      {"summary record beyond the end", record(TRewriteTarget::Summary, sumSize, SumRec, -1)},
      {"summary offset inside a record", record(TRewriteTarget::Summary, 60, SumRec, -1)},
      {"summary record of the wrong size", record(TRewriteTarget::Summary, 0, 100, -1)},
      {"shortening that cuts the record off", record(TRewriteTarget::Summary, 4 * SumRec, SumRec, 2 * SumRec)},
      {"shortening beyond the end", record(TRewriteTarget::Summary, 0, SumRec, sumSize + SumRec)},
      {"metadata inside the header", record(TRewriteTarget::Data, 100, 1024, -1)},
      {"metadata beyond the end", record(TRewriteTarget::Data, 3800, 1024, -1)},
      {"metadata with a shortening", record(TRewriteTarget::Data, 3284, 1024, 0)},
      {"unknown target", record(static_cast<TRewriteTarget>(2), 0, SumRec, -1)},
      {"negative offset", record(TRewriteTarget::Summary, -SumRec, SumRec, -1)},
  };
  const TSnapshot before = Snapshot(Copy("before"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string base = Copy("damaged");
    geodb_detail::WriteRewriteRecord(base, c.Record, false);
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName(base);
    EXPECT_EQ(db.RecoveryReport(), "removed a rewrite record that does not fit the files\n");
    EXPECT_FALSE(std::filesystem::exists(geodb_detail::RewriteFileName(base)));
    db.SetDBName("");
    EXPECT_EQ(Snapshot(base), before);
  }
}

bool FailFirstSummaryWrite(const std::string& FileName) { return FileName.ends_with(".zylgds"); }

std::vector<std::vector<std::uint8_t>> SummaryBeforeEachWrite;
std::string RecordedSummary;
bool RecordSummary(const std::string& FileName) {
  if (FileName == RecordedSummary) SummaryBeforeEachWrite.push_back(ReadBytes(FileName));
  return false;
}

// A deletion of the last entry whose shortening of the summary failed leaves a stale record
// at the end of the file. The entry added next must not be written over it: a kill could cut
// that write short and leave a mix of the deleted and the new entry. Every write to the
// summary must leave the bytes before the shorter of the two lengths as they were.
TEST_P(GeoDBTornWriteTest, EntryAddedAfterAFailedShorteningIsAppendedNotWrittenOverTheStaleRecord) {
  const bool lazy = GetParam();
  const std::string base = Copy("stale");
  {
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName(base);
    db.SetLazyWrite(lazy);
    SetWriteFaultHook(&FailFirstSummaryWrite);
    EXPECT_THROW(db.DeleteData(Towns), Exception);
    RecordedSummary = base + ".zylgds";
    SummaryBeforeEachWrite.clear();
    SetWriteFaultHook(&RecordSummary);
    db.AddTown("Wels", 45000, 0, TSCoords{48, 14}, 0, 1, 0);
    db.SetLazyWrite(false);
    SetWriteFaultHook(nullptr);
  }
  SummaryBeforeEachWrite.push_back(ReadBytes(base + ".zylgds"));
  for (std::size_t i = 1; i < SummaryBeforeEachWrite.size(); ++i) {
    const auto& was = SummaryBeforeEachWrite[i - 1];
    const auto& is = SummaryBeforeEachWrite[i];
    const std::size_t common = std::min(was.size(), is.size());
    EXPECT_TRUE(std::equal(was.begin(), was.begin() + common, is.begin()))
        << "write " << i << " changed bytes already in the file";
  }
  TGeoDB db(nullptr);
  db.SetDBName(base);
  ASSERT_EQ(db.NumEntries(), Towns);
  EXPECT_EQ(db.GetSumdata(Towns).Name.Str(), "Wels");
  EXPECT_EQ(db.GetSumdata(Towns - 1).Name.Str(), "Town 39");
}

INSTANTIATE_TEST_SUITE_P(Modes, GeoDBTornWriteTest, ::testing::Bool(),
                         [](const auto& I) { return I.param ? "LazyWrite" : "SavingEveryChange"; });

}  // namespace
}  // namespace zyl::testing_geodb
