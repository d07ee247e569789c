// The geographic database against SQLite with an R*Tree table holding the same bounds.
//
//   Add110k        100 000 towns and 10 000 polylines of 100 points (TGeoDB with LazyWrite
//                  and SyncSaves off; SQLite in one transaction with synchronous=OFF)
//   Add110kSync    the same, made durable: SyncSaves on, synchronous=FULL
//   CommitOne      one town added to the 110 000 entries and made durable (TGeoDB: a save
//                  with SyncSaves; SQLite: one insert in its own transaction, synchronous=FULL)
//   CommitOneNoSync  the same without flushes
//   QuerySmall100k, QuerySmall1M   10 000 boxes of 0.2..1 degrees
//   QueryLarge100k, QueryLarge1M   1 000 boxes of 5..20 degrees
//                  over 100 000 and 1 000 000 entries, points and polyline bounds mixed
//                  (one polyline in eleven)
//   AddFirst1000   the first 1 000 items with and without LazyWrite (without it every add
//                  is a save, so the cost per item grows with the database)
//
// Both databases live in files of the same directory.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geo/ZYL_GeoDB.h"

namespace {

using namespace zyl;

// Towns plus lines give the 110 000 entries of the add and commit benchmarks.
constexpr int TownCount = 100000;
constexpr int LineCount = 10000;
constexpr int LinePoints = 100;
// Number of small boxes; the large set has a tenth as many.
constexpr int QueryCount = 10000;

// Either a town at Pos or a polyline in Line. The Low and High fields are its bounding box, which
// for a town shrinks to Pos itself; SQLite receives only this box.
struct Item {
  bool Town;
  TSCoords Pos;
  TgdbPolygon Line;
  float LatLow, LatHigh, LongLow, LongHigh;
};

// S and N bound latitude, W and E bound longitude, in degrees.
struct Box {
  double S, N, W, E;
};

std::vector<Item> MakeItems(int Count, int Points) {
  // The fixed seed makes each set identical from run to run.
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> lat(-60, 70), lon(-180, 180), step(-0.01f, 0.01f);
  std::vector<Item> v;
  v.reserve(Count);
  for (int i = 0; i < Count; ++i) {
    Item it{};
    // Lines are spread among the towns so that both kinds are added in a mixed order.
    it.Town = i % 11 != 10;
    it.Pos = {lat(rng), lon(rng)};
    it.LatLow = it.LatHigh = it.Pos.Latit;
    it.LongLow = it.LongHigh = it.Pos.Longit;
    if (!it.Town) {
      it.Line.push_back(it.Pos);
      // Each point moves at most 0.01 degrees per axis from the previous one, so 100 points stay
      // within 0.99 degrees of the start.
      for (int k = 1; k < Points; ++k)
        it.Line.push_back({it.Line.back().Latit + step(rng), it.Line.back().Longit + step(rng)});
      for (const TSCoords& p : it.Line) {
        it.LatLow = std::min(it.LatLow, p.Latit);
        it.LatHigh = std::max(it.LatHigh, p.Latit);
        it.LongLow = std::min(it.LongLow, p.Longit);
        it.LongHigh = std::max(it.LongHigh, p.Longit);
      }
    }
    v.push_back(std::move(it));
  }
  return v;
}

// Built on the first call. The add benchmarks call it before timing so that the build is not
// measured.
const std::vector<Item>& Items() {
  static const std::vector<Item> items = MakeItems(TownCount + LineCount, LinePoints);
  return items;
}

// The query sets: shorter lines, whose bounds are all that matters to a search.
const std::vector<Item>& QueryItems(int Count) {
  // One set per requested count, built once; lines here have 20 points instead of 100.
  static std::map<int, std::vector<Item>> sets;
  auto it = sets.find(Count);
  if (it == sets.end()) it = sets.emplace(Count, MakeItems(Count, 20)).first;
  return it->second;
}

std::vector<Box> MakeBoxes(int Count, double MinSize, double MaxSize) {
  std::mt19937 rng(2);
  // Corners are uniform; the size is drawn separately for height and width.
  std::uniform_real_distribution<double> lat(-60, 69), lon(-180, 179), size(MinSize, MaxSize);
  std::vector<Box> v;
  for (int i = 0; i < Count; ++i) {
    const double s = lat(rng), w = lon(rng);
    // Braced initializers evaluate left to right, so the first size is the height and the second
    // the width; s = 10 with sizes 0.5 and 0.8 gives latitudes 10 to 10.5 and longitudes w to w +
    // 0.8.
    v.push_back({s, s + size(rng), w, w + size(rng)});
  }
  return v;
}

const std::vector<Box>& Boxes(bool Large) {
  static const std::vector<Box> small = MakeBoxes(QueryCount, 0.2, 1.0);
  static const std::vector<Box> large = MakeBoxes(QueryCount / 10, 5.0, 20.0);
  return Large ? large : small;
}

std::filesystem::path WorkDir() {
  // The first call empties and recreates the directory; later calls return the same path, so files
  // from earlier benchmarks stay until overwritten or removed.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "zyl_bench_geodb";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Deletes the database files for a base path by appending each listed extension; missing files are
// skipped.
void RemoveDb(const std::string& Base) {
  for (const char* ext : {".zylgdd", ".zylgds", ".zylgi0", ".zylgi1", ".zylgi2", ".zylgi3", ".zylgi4"})
    std::filesystem::remove(Base + ext);
}

// Adds items 0 to Count - 1 in order, passing each item's index i as the last argument.
void AddAll(TGeoDB& Db, const std::vector<Item>& items, int Count) {
  for (int i = 0; i < Count; ++i) {
    const Item& it = items[i];
    if (it.Town)
      Db.AddTown("Town", 40000, 0, it.Pos, 100, 1, i);
    else
      Db.AddRoad("Road", it.Line, 40000, 0, 0, 0, 0, 0, 100, 1, i);
  }
}

// ---- SQLite ----

void Check(int Rc, sqlite3* Db) {
  // DONE and ROW count as success as well as OK; any other code prints SQLite's message and aborts
  // the whole run.
  if (Rc != SQLITE_OK && Rc != SQLITE_DONE && Rc != SQLITE_ROW) {
    std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Db));
    std::abort();
  }
}

sqlite3* OpenSqlite(const std::string& File, bool Fresh, bool Sync = false) {
  if (Fresh) std::filesystem::remove(File);
  sqlite3* db = nullptr;
  Check(sqlite3_open(File.c_str(), &db), db);
  Check(sqlite3_exec(db, Sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", nullptr,
                     nullptr, nullptr),
        db);
  if (Fresh)
    Check(sqlite3_exec(db, "CREATE VIRTUAL TABLE rt USING rtree(id, latlo, lathi, longlo, longhi)",
                       nullptr, nullptr, nullptr), db);
  return db;
}

void SqliteAddAll(sqlite3* Db, const std::vector<Item>& items, int Count) {
  // All inserts run in one transaction through one prepared statement; ids are 1 based.
  Check(sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr), Db);
  sqlite3_stmt* st = nullptr;
  Check(sqlite3_prepare_v2(Db, "INSERT INTO rt VALUES(?1, ?2, ?3, ?4, ?5)", -1, &st, nullptr), Db);
  for (int i = 0; i < Count; ++i) {
    const Item& it = items[i];
    sqlite3_bind_int(st, 1, i + 1);
    sqlite3_bind_double(st, 2, it.LatLow);
    sqlite3_bind_double(st, 3, it.LatHigh);
    sqlite3_bind_double(st, 4, it.LongLow);
    sqlite3_bind_double(st, 5, it.LongHigh);
    Check(sqlite3_step(st), Db);
    // Reset is needed before the statement can run again; every parameter is bound anew on the
    // next row.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  Check(sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr), Db);
}

// ---- Adding ----

void AddZyl(benchmark::State& state, bool Sync) {
  const std::string base = (WorkDir() / "add").string();
  // Builds the items before the first timed iteration.
  Items();
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from empty files, and their removal is not timed.
    RemoveDb(base);
    state.ResumeTiming();
    // The database is created inside the loop, so its construction and destruction are timed along
    // with the adds.
    TGeoDB db(nullptr);
    db.SetSyncSaves(Sync);
    db.SetDBName(base);
    db.SetLazyWrite(true);
    AddAll(db, Items(), TownCount + LineCount);
    db.SetDBName("");  // saves the indexes
  }
  state.SetItemsProcessed(state.iterations() * (TownCount + LineCount));
}
void Add_zyl(benchmark::State& state) { AddZyl(state, false); }
void AddSync_zyl(benchmark::State& state) { AddZyl(state, true); }

void AddSqlite(benchmark::State& state, bool Sync) {
  const std::string file = (WorkDir() / "add.sqlite").string();
  Items();
  for (auto _ : state) {
    // The fresh open deletes the previous iteration's file; open, inserts and close are all timed.
    sqlite3* db = OpenSqlite(file, true, Sync);
    SqliteAddAll(db, Items(), TownCount + LineCount);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * (TownCount + LineCount));
}
void Add_SQLite(benchmark::State& state) { AddSqlite(state, false); }
void AddSync_SQLite(benchmark::State& state) { AddSqlite(state, true); }

// Without LazyWrite every add rewrites the five index files, so the cost per item grows
// with the size of the database; measured on the first N items.
void AddWithoutLazyWrite(benchmark::State& state, bool Lazy) {
  // The number of items, taken from Arg; the registration passes 1000.
  const int n = static_cast<int>(state.range(0));
  const std::string base = (WorkDir() / "nolazy").string();
  Items();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveDb(base);
    state.ResumeTiming();
    TGeoDB db(nullptr);
    db.SetSyncSaves(false);
    db.SetDBName(base);
    db.SetLazyWrite(Lazy);
    AddAll(db, Items(), n);
    db.SetDBName("");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void AddSmall_zyl(benchmark::State& state) { AddWithoutLazyWrite(state, true); }
void AddSmall_zyl_nolazy(benchmark::State& state) { AddWithoutLazyWrite(state, false); }

// ---- Making one change durable in a database of 110 000 entries ----

void CommitZyl(benchmark::State& state, bool Sync) {
  // Separate files for each variant keep the two commit benchmarks from sharing a database.
  const std::string base = (WorkDir() / (Sync ? "commit" : "commitnosync")).string();
  RemoveDb(base);
  TGeoDB db(nullptr);
  db.SetSyncSaves(Sync);
  db.SetDBName(base);
  db.SetLazyWrite(true);
  AddAll(db, Items(), TownCount + LineCount);
  // The bulk load runs before the timed loop; with LazyWrite off, each AddTown in the loop is a
  // save.
  db.SetLazyWrite(false);
  int i = 0;
  // Latitude 1 and longitude ++i % 180, so the first iteration uses longitude 1 and index 1.
  for (auto _ : state) db.AddTown("Town", 40000, 0, TSCoords{1, static_cast<float>(++i % 180)}, 0, 1, i);
  state.SetItemsProcessed(state.iterations());
}
void Commit_zyl(benchmark::State& state) { CommitZyl(state, true); }
void CommitNoSync_zyl(benchmark::State& state) { CommitZyl(state, false); }

void CommitSqlite(benchmark::State& state, bool Sync) {
  // The database is created fresh and bulk-loaded before the timed loop.
  sqlite3* db = OpenSqlite((WorkDir() / (Sync ? "commit.sqlite" : "commitnosync.sqlite")).string(),
                           true, Sync);
  SqliteAddAll(db, Items(), TownCount + LineCount);
  sqlite3_stmt* st = nullptr;
  // ?2 and ?3 are each bound once and used twice, so every inserted box is a point.
  Check(sqlite3_prepare_v2(db, "INSERT INTO rt VALUES(?1, ?2, ?2, ?3, ?3)", -1, &st, nullptr), db);
  // Ids continue after the loaded 1 to 110 000, so the first timed insert uses 110 001.
  int i = TownCount + LineCount;
  // With no BEGIN, each step commits in its own transaction under the chosen synchronous mode.
  for (auto _ : state) {
    sqlite3_bind_int(st, 1, ++i);
    sqlite3_bind_double(st, 2, 1);
    sqlite3_bind_double(st, 3, i % 180);
    Check(sqlite3_step(st), db);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}
void Commit_SQLite(benchmark::State& state) { CommitSqlite(state, true); }
void CommitNoSync_SQLite(benchmark::State& state) { CommitSqlite(state, false); }

// ---- Queries ----

TGeoDB& QueryDb(int Count) {
  // One database per entry count, built on first use, which happens before the first query
  // benchmark's timed loop.
  static std::map<int, std::unique_ptr<TGeoDB>> dbs;
  auto& d = dbs[Count];
  if (!d) {
    // The file name carries the count, so the 100 000 and 1 000 000 databases coexist.
    const std::string base = (WorkDir() / ("query" + std::to_string(Count))).string();
    RemoveDb(base);
    d = std::make_unique<TGeoDB>(nullptr);
    d->SetSyncSaves(false);
    d->SetDBName(base);
    d->SetLazyWrite(true);
    AddAll(*d, QueryItems(Count), Count);
    d->SetLazyWrite(false);
    std::vector<int> hits;
    d->SearchBoundingBox(0, 1, 0, 1, hits);  // packs the search tree
  }
  return *d;
}

sqlite3* QuerySqlite(int Count) {
  // One open connection per count, loaded on first use with synchronous=OFF.
  static std::map<int, sqlite3*> dbs;
  sqlite3*& d = dbs[Count];
  if (!d) {
    d = OpenSqlite((WorkDir() / ("query" + std::to_string(Count) + ".sqlite")).string(), true);
    SqliteAddAll(d, QueryItems(Count), Count);
  }
  return d;
}

void QueryZyl(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // A nonzero second argument selects the large boxes.
  const std::vector<Box>& boxes = Boxes(state.range(1) != 0);
  TGeoDB& db = QueryDb(count);
  std::vector<int> hits;
  std::int64_t total = 0;
  for (auto _ : state) {
    // Reset each pass, so the hits counter reports one pass over the boxes.
    total = 0;
    for (const Box& b : boxes) {
      db.SearchBoundingBox(b.S, b.N, b.W, b.E, hits);
      total += static_cast<std::int64_t>(hits.size());
    }
    benchmark::DoNotOptimize(total);
  }
  // The counter lets the two engines' hit counts be compared.
  state.counters["hits"] = static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}

void QuerySqliteRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<Box>& boxes = Boxes(state.range(1) != 0);
  sqlite3* db = QuerySqlite(count);
  sqlite3_stmt* st = nullptr;
  Check(sqlite3_prepare_v2(db,
                           "SELECT id FROM rt WHERE latlo <= ?2 AND lathi >= ?1 AND longlo <= ?4 "
                           "AND longhi >= ?3",
                           -1, &st, nullptr),
        db);
  std::vector<int> hits;
  std::int64_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (const Box& b : boxes) {
      hits.clear();
      sqlite3_bind_double(st, 1, b.S);
      sqlite3_bind_double(st, 2, b.N);
      sqlite3_bind_double(st, 3, b.W);
      sqlite3_bind_double(st, 4, b.E);
      while (sqlite3_step(st) == SQLITE_ROW) hits.push_back(sqlite3_column_int(st, 0));
      sqlite3_reset(st);
      total += static_cast<std::int64_t>(hits.size());
    }
    benchmark::DoNotOptimize(total);
  }
  sqlite3_finalize(st);
  state.counters["hits"] = static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}

}  // namespace

// Fixed iteration counts, because each add pass loads 110 000 entries.
BENCHMARK(Add_zyl)->Name("Add110k/zyl")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Add_SQLite)->Name("Add110k/SQLite")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AddSync_zyl)->Name("Add110kSync/zyl")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AddSync_SQLite)->Name("Add110kSync/SQLite")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Commit_zyl)->Name("CommitOne/zyl")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Commit_SQLite)->Name("CommitOne/SQLite")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CommitNoSync_zyl)->Name("CommitOneNoSync/zyl")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CommitNoSync_SQLite)->Name("CommitOneNoSync/SQLite")->Unit(benchmark::kMillisecond)->Iterations(20);
// Arg becomes range(0), the number of items to add.
BENCHMARK(AddSmall_zyl)->Name("AddFirst1000/zyl")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddSmall_zyl_nolazy)->Name("AddFirst1000/zyl_nolazy")->Arg(1000)->Unit(benchmark::kMillisecond);
// Args are the entry count and the large-box flag, read as range(0) and range(1).
BENCHMARK(QueryZyl)->Name("QuerySmall100k/zyl")->Args({100000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(QuerySqliteRun)->Name("QuerySmall100k/SQLite")->Args({100000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryZyl)->Name("QueryLarge100k/zyl")->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(QuerySqliteRun)->Name("QueryLarge100k/SQLite")->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryZyl)->Name("QuerySmall1M/zyl")->Args({1000000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(QuerySqliteRun)->Name("QuerySmall1M/SQLite")->Args({1000000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryZyl)->Name("QueryLarge1M/zyl")->Args({1000000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(QuerySqliteRun)->Name("QueryLarge1M/SQLite")->Args({1000000, 1})->Unit(benchmark::kMillisecond);
