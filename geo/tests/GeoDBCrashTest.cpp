// A process changing a database is killed at random moments; every time, the database
// must open, be consistent, and hold the state of its last completed save or of a later
// change, whole. Writes that fail (a full disk) are reported and leave the database
// opening in its previous state or with the failed change whole.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "geo/tests/GeoDBCrashModel.h"
#include "platform/rtl/TFileStream.h"

namespace zyl::testing_geodb {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Trials = 120;  // the sanitizers make every change several times slower
#else
constexpr int Trials = 300;
#endif
constexpr auto TimeBudget = std::chrono::seconds(40);

std::filesystem::path ScratchDir(const char* Name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string(Name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::uint32_t SeedOfThisRun() {
  if (const char* s = std::getenv("GEODB_CRASH_SEED")) return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Runs the workload of one trial in a child process, which reports the number of every
// change it completes through Pipe, until it is killed.
[[noreturn]] void RunChild(const std::string& Base, TModel Model, std::uint32_t Seed, bool Sync,
                           int Pipe) {
  ::alarm(60);  // never outlive a parent that failed to kill
  try {
    TGeoDB db(nullptr);
    db.SetSyncSaves(Sync);
    db.SetDBName(Base);
    std::mt19937 rng(Seed);
    for (std::int32_t done = 1;; ++done) {
      Step(rng, Model, &db);
      if (::write(Pipe, &done, sizeof done) != sizeof done) ::_exit(2);
      if (done == 3000) ::pause();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child failed: %s\n", e.what());
    const std::int32_t failed = -1;
    (void)::write(Pipe, &failed, sizeof failed);
  }
  ::_exit(3);
}

// Waits up to Ms milliseconds for the next report; nullopt when none came.
std::optional<std::int32_t> NextReport(int Pipe, int Ms) {
  pollfd p{Pipe, POLLIN, 0};
  if (::poll(&p, 1, Ms) <= 0) return std::nullopt;
  std::int32_t v;
  if (::read(Pipe, &v, sizeof v) != sizeof v) return std::nullopt;
  return v;
}

TEST(GeoDBCrashTest, KilledAtRandomMomentsTheDatabaseOpensWithAWholeState) {
  const std::uint32_t seed = SeedOfThisRun();
  std::printf("seed %u (GEODB_CRASH_SEED=%u repeats the workload)\n", seed, seed);
  const auto dir = ScratchDir("zyl_geodb_crash");
  const std::string base = (dir / "towns").string();
  std::mt19937 plan(seed);
  TModel model;
  int trials = 0, repairs = 0, beyondSave = 0;
  std::map<std::string, int> repairKinds;
  const auto start = std::chrono::steady_clock::now();
  for (; trials < Trials && std::chrono::steady_clock::now() - start < TimeBudget; ++trials) {
    const std::uint32_t trialSeed = plan();
    // Flushed saves take milliseconds each, so trials with them wait for fewer changes.
    const bool sync = plan() % 16 == 0;
    const int waitFor = static_cast<int>(plan() % (sync ? 4 : 25));
    const int delayUs = static_cast<int>(plan() % 1500);
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      RunChild(base, model, trialSeed, sync, pipe[1]);
    }
    ::close(pipe[1]);
    std::int32_t reported = 0;
    for (int i = 0; i < waitFor; ++i) {
      const auto r = NextReport(pipe[0], 10000);
      if (!r) break;
      ASSERT_GE(*r, 0) << "the child failed; seed " << seed << ", trial " << trials;
      reported = *r;
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself; seed " << seed << ", trial " << trials;
    while (const auto r = NextReport(pipe[0], 0)) {
      ASSERT_GE(*r, 0) << "the child failed; seed " << seed << ", trial " << trials;
      reported = *r;
    }
    ::close(pipe[0]);

    // The states the database may be in: after change j, from the last completed save up to
    // the change that was running when the kill came.
    std::vector<TModel> states{model};
    int lastSave = 0;
    {
      std::mt19937 rng(trialSeed);
      TModel m = model;
      for (int j = 1; j <= reported + 1; ++j) {
        if (Step(rng, m, nullptr) && j <= reported) lastSave = j;
        states.push_back(m);
      }
    }
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    ASSERT_NO_THROW(db.SetDBName(base)) << "seed " << seed << ", trial " << trials;
    if (!db.RecoveryReport().empty()) {
      ++repairs;
      std::string report = db.RecoveryReport();
      for (std::size_t at = 0; at < report.size();) {
        const std::size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end - at);
        ++repairKinds[line.substr(0, line.find_first_of("0123456789("))];
        at = end + 1;
      }
    }
    const std::vector<TModelEntry> found = ReadEntries(db);
    int match = -1;
    for (int j = static_cast<int>(states.size()) - 1; j >= lastSave && match < 0; --j)
      if (states[j].Entries == found) match = j;
    ASSERT_GE(match, 0) << "no whole state between the last save (change " << lastSave
                        << ") and change " << reported + 1 << "; seed " << seed << ", trial "
                        << trials << ", " << found.size() << " entries found";
    if (match > lastSave) ++beyondSave;
    model = states[match];
    model.Lazy = false;
    model.HighestID = ReadSystemInformation(base).HighestID;
    std::mt19937 check(trialSeed ^ 0x9e3779b9u);
    const std::string problem = CheckConsistency(db, model, check);
    ASSERT_EQ(problem, "") << "seed " << seed << ", trial " << trials;
  }
  std::printf("%d trials, %d kills: %d repaired on opening, %d held changes made after the last "
              "completed save; %zu entries at the end\n",
              trials, trials, repairs, beyondSave, model.Entries.size());
  for (const auto& [kind, count] : repairKinds) std::printf("  %4d x %s\n", count, kind.c_str());
  // The time budget ends a run early on a machine that is busy with other work; a run
  // that got nowhere means something hangs.
  EXPECT_GE(trials, 20);
  std::filesystem::remove_all(dir);
}

// ---- Failing writes ----

// Counts the writes, resizes and flushes of files, and fails every one from number FailFrom
// on, as a disk that has become full would.
int WriteCalls = 0;
int FailFrom = 0;
bool CountAndFail(const std::string&) { return ++WriteCalls >= FailFrom; }

struct THook {
  explicit THook(int From) {
    WriteCalls = 0;
    FailFrom = From;
    SetWriteFaultHook(&CountAndFail);
  }
  ~THook() { SetWriteFaultHook(nullptr); }
};

class GeoDBWriteFailureTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = ScratchDir("zyl_geodb_full");
    Base = (Dir / "towns").string();
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // A database of a dozen entries of every kind, saved; returns its model.
  TModel Prepare() {
    TModel m;
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName(Base);
    std::mt19937 rng(7);
    while (m.Entries.size() < 12) Step(rng, m, &db);
    db.SetDBName("");
    m.Lazy = false;
    return m;
  }
  std::vector<TModelEntry> Reopen() {
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName(Base);
    return ReadEntries(db);
  }
  void Restore(const std::filesystem::path& Copy) {
    std::filesystem::remove_all(Dir);
    std::filesystem::copy(Copy, Dir);
  }

  std::filesystem::path Dir;
  std::string Base;
};

// Each kind of change, with LazyWrite off and with a save at the end under LazyWrite, is
// cut off at every one of its writes in turn.
TEST_F(GeoDBWriteFailureTest, EveryWriteOfAChangeMayFailAndTheDatabaseStillOpens) {
  const TModel before = Prepare();
  const auto copy = Dir.string() + "_copy";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(Dir, copy);
  int cases = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    const bool lazy = seed % 3 == 0;
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", failing write " + std::to_string(failAt));
      Restore(copy);
      TModel after = before;
      after.HighestID = ReadSystemInformation(Base).HighestID;
      std::mt19937 rng(seed);
      bool failed = false, changed = false;
      {
        TGeoDB db(nullptr);
        db.SetName("GDB");
        db.SetSyncSaves(seed == 1);  // flushes can fail too; once is enough, they are slow
        db.SetDBName(Base);
        db.SetLazyWrite(lazy);
        after.Lazy = lazy;
        THook hook(failAt);
        try {
          Step(rng, after, &db);
          changed = true;
          db.SetLazyWrite(false);
        } catch (const Exception&) {
          failed = true;
          // A save that failed leaves the changes marked unsaved.
          if (changed) {
            EXPECT_TRUE(db.LazyWrite());
          }
        }
        if (!failed) {
          EXPECT_LT(WriteCalls, failAt);
        }
        SetWriteFaultHook(nullptr);  // the disk has room again
        if (changed) db.SetLazyWrite(false);
      }
      const std::vector<TModelEntry> found = Reopen();
      EXPECT_TRUE(found == before.Entries || found == after.Entries);
      if (changed) {
        EXPECT_TRUE(found == after.Entries);
      }
      ++cases;
      if (!failed) break;
    }
  }
  std::filesystem::remove_all(copy);
  EXPECT_GT(cases, 40);
}

// The entries added under LazyWrite survive a save that failed when LazyWrite was switched
// off: the flag stays set, so closing saves them.
TEST_F(GeoDBWriteFailureTest, FailedSaveWhenSwitchingLazyWriteOffKeepsTheChanges) {
  TGeoDB db(nullptr);
  db.SetName("GDB");
  db.SetDBName(Base);
  db.SetLazyWrite(true);
  db.AddTown("Linz", 0, 0, TSCoords{48.3f, 14.3f}, 0, 0, 0);
  db.AddTown("Enns", 0, 0, TSCoords{48.2f, 14.5f}, 0, 0, 0);
  {
    THook hook(1);
    EXPECT_THROW(db.SetLazyWrite(false), Exception);
  }
  EXPECT_TRUE(db.LazyWrite());
  db.SetDBName("");
  db.SetDBName(Base);
  EXPECT_EQ(db.NumEntries(), 2);
  EXPECT_EQ(db.RecoveryReport(), "");
}

// Fails every change of the summary file from number FailSummaryFrom on.
int SummaryWrites = 0, FailSummaryFrom = 0;
bool FailSummaryWrites(const std::string& FileName) {
  return FileName.ends_with(".zylgds") && ++SummaryWrites >= FailSummaryFrom;
}

// The deletion stands in memory; the entry added after the disk has room again must reach
// the summary file too, not leave the stale copy of the moved record in its place (which
// opening would then take for an interrupted deletion and drop, with the new entry).
TEST_F(GeoDBWriteFailureTest, EntryAddedAfterAFailedShorteningOfTheSummaryIsKept) {
  // The shortening is the second change of the file, under LazyWrite the third (after the
  // collected records); the copy of the last record over the deleted one comes before it.
  for (const auto& [lazy, shortening] : {std::pair{false, 2}, std::pair{true, 3}}) {
    SCOPED_TRACE(lazy ? "LazyWrite" : "without LazyWrite");
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    {
      TGeoDB db(nullptr);
      db.SetSyncSaves(false);
      db.SetDBName(Base);
      db.SetLazyWrite(lazy);
      for (const char* name : {"Linz", "Enns", "Steyr"}) db.AddTown(name, 0, 0, TSCoords{48, 14}, 0, 0, 0);
      SummaryWrites = 0;
      FailSummaryFrom = shortening;
      SetWriteFaultHook(&FailSummaryWrites);
      EXPECT_THROW(db.DeleteData(1), Exception);
      SetWriteFaultHook(nullptr);
      EXPECT_EQ(db.AddTown("Wels", 0, 0, TSCoords{48, 14}, 0, 0, 0), 3);
      db.SetDBName("");
    }
    TGeoDB db(nullptr);
    db.SetDBName(Base);
    ASSERT_EQ(db.NumEntries(), 3);
    EXPECT_EQ(db.GetSumdata(1).Name.Str(), "Steyr");
    EXPECT_EQ(db.GetSumdata(2).Name.Str(), "Enns");
    EXPECT_EQ(db.GetSumdata(3).Name.Str(), "Wels");
    EXPECT_EQ(db.RecoveryReport(), "");
  }
}

bool FailAll(const std::string&) { return true; }

// Under LazyWrite an entry added before a change of a BLOB's metadata must not be missing
// from a database that holds the change, when the process ends without a save (every write
// after the change fails, as a kill would stop them). The metadata of an entry that is itself
// still collected may be written at once: it is invisible until its record is.
TEST_F(GeoDBWriteFailureTest, MetadataChangeUnderLazyWriteKeepsTheOrderOfChanges) {
  for (const bool ofNewEntry : {false, true}) {
    SCOPED_TRACE(ofNewEntry ? "metadata of the collected entry" : "metadata of a saved entry");
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    {
      TGeoDB db(nullptr);
      db.SetSyncSaves(false);
      db.SetDBName(Base);
      TMetaInfo m;
      m.Caption = "old";
      const char b[3] = {1, 2, 3};
      db.AddBLOB("saved", 0, 0, 0, 0, 0, 0, 0, 0, 0, m, b, 3);
      db.SetLazyWrite(true);
      const int added = db.AddBLOB("added", 0, 0, 0, 0, 0, 0, 0, 0, 0, m, b, 3);
      m.Caption = "new";
      EXPECT_TRUE(db.UpdateMetaInfo(ofNewEntry ? added : 1, m));
      SetWriteFaultHook(&FailAll);
    }  // the save on destruction fails
    SetWriteFaultHook(nullptr);
    TGeoDB db(nullptr);
    db.SetDBName(Base);
    TMetaInfo m;
    ASSERT_TRUE(db.GetMetaInfo(1, m));
    if (ofNewEntry) {
      // Still collected when the process ended: the record and the change are gone together.
      EXPECT_EQ(m.Caption.Str(), "old");
      EXPECT_EQ(db.NumEntries(), 1);
    } else if (m.Caption.Str() == "new") {
      EXPECT_EQ(db.NumEntries(), 2);
    }
  }
}

}  // namespace
}  // namespace zyl::testing_geodb
