// The geographic database against SQLite with an R*Tree table holding the same bounds:
// adding 100 000 towns and 10 000 polylines of 100 points (TGeoDB with LazyWrite; SQLite
// in one transaction), then 10 000 rectangle queries. Also the cost of adding without
// LazyWrite, which rewrites the five index files after every item.
//
// Both databases live in files of the same directory; SQLite runs with synchronous=OFF
// because TGeoDB does not force its writes to disk either.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "geo/ZYL_GeoDB.h"

namespace {

using namespace zyl;

constexpr int TownCount = 100000;
constexpr int LineCount = 10000;
constexpr int LinePoints = 100;
constexpr int QueryCount = 10000;

struct Item {
  bool Town;
  TSCoords Pos;
  TgdbPolygon Line;
  float LatLow, LatHigh, LongLow, LongHigh;
};

struct Box {
  double S, N, W, E;
};

const std::vector<Item>& Items() {
  static const std::vector<Item> items = [] {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> lat(-60, 70), lon(-180, 180), step(-0.01f, 0.01f);
    std::vector<Item> v;
    v.reserve(TownCount + LineCount);
    for (int i = 0; i < TownCount + LineCount; ++i) {
      Item it{};
      // Lines are spread among the towns so that both kinds are added in a mixed order.
      it.Town = i % 11 != 10;
      it.Pos = {lat(rng), lon(rng)};
      it.LatLow = it.LatHigh = it.Pos.Latit;
      it.LongLow = it.LongHigh = it.Pos.Longit;
      if (!it.Town) {
        it.Line.push_back(it.Pos);
        for (int k = 1; k < LinePoints; ++k)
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
  }();
  return items;
}

const std::vector<Box>& Boxes() {
  static const std::vector<Box> boxes = [] {
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> lat(-60, 69), lon(-180, 179), size(0.2, 1.0);
    std::vector<Box> v;
    for (int i = 0; i < QueryCount; ++i) {
      const double s = lat(rng), w = lon(rng);
      v.push_back({s, s + size(rng), w, w + size(rng)});
    }
    return v;
  }();
  return boxes;
}

std::filesystem::path WorkDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "zyl_bench_geodb";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void RemoveDb(const std::string& Base) {
  for (const char* ext : {".zylgdd", ".zylgds", ".zylgi0", ".zylgi1", ".zylgi2", ".zylgi3", ".zylgi4"})
    std::filesystem::remove(Base + ext);
}

void AddAll(TGeoDB& Db, int Count) {
  const std::vector<Item>& items = Items();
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
  if (Rc != SQLITE_OK && Rc != SQLITE_DONE && Rc != SQLITE_ROW) {
    std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Db));
    std::abort();
  }
}

sqlite3* OpenSqlite(const std::string& File, bool Fresh) {
  if (Fresh) std::filesystem::remove(File);
  sqlite3* db = nullptr;
  Check(sqlite3_open(File.c_str(), &db), db);
  Check(sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr), db);
  if (Fresh)
    Check(sqlite3_exec(db, "CREATE VIRTUAL TABLE rt USING rtree(id, latlo, lathi, longlo, longhi)",
                       nullptr, nullptr, nullptr), db);
  return db;
}

void SqliteAddAll(sqlite3* Db, int Count) {
  const std::vector<Item>& items = Items();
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
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  Check(sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr), Db);
}

// ---- Adding ----

void Add_zyl(benchmark::State& state) {
  const std::string base = (WorkDir() / "add").string();
  Items();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveDb(base);
    state.ResumeTiming();
    TGeoDB db(nullptr);
    db.SetDBName(base);
    db.SetLazyWrite(true);
    AddAll(db, TownCount + LineCount);
    db.SetDBName("");  // saves the indexes
  }
  state.SetItemsProcessed(state.iterations() * (TownCount + LineCount));
}

void Add_SQLite(benchmark::State& state) {
  const std::string file = (WorkDir() / "add.sqlite").string();
  Items();
  for (auto _ : state) {
    sqlite3* db = OpenSqlite(file, true);
    SqliteAddAll(db, TownCount + LineCount);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * (TownCount + LineCount));
}

// Without LazyWrite every add rewrites the five index files, so the cost per item grows
// with the size of the database; measured on the first N items.
void AddWithoutLazyWrite(benchmark::State& state, bool Lazy) {
  const int n = static_cast<int>(state.range(0));
  const std::string base = (WorkDir() / "nolazy").string();
  Items();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveDb(base);
    state.ResumeTiming();
    TGeoDB db(nullptr);
    db.SetDBName(base);
    db.SetLazyWrite(Lazy);
    AddAll(db, n);
    db.SetDBName("");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void AddSmall_zyl(benchmark::State& state) { AddWithoutLazyWrite(state, true); }
void AddSmall_zyl_nolazy(benchmark::State& state) { AddWithoutLazyWrite(state, false); }

// ---- Queries ----

TGeoDB& QueryDb() {
  static TGeoDB* db = [] {
    const std::string base = (WorkDir() / "query").string();
    RemoveDb(base);
    auto* d = new TGeoDB(nullptr);
    d->SetDBName(base);
    d->SetLazyWrite(true);
    AddAll(*d, TownCount + LineCount);
    d->SetLazyWrite(false);
    return d;
  }();
  return *db;
}

sqlite3* QuerySqlite() {
  static sqlite3* db = [] {
    sqlite3* d = OpenSqlite((WorkDir() / "query.sqlite").string(), true);
    SqliteAddAll(d, TownCount + LineCount);
    return d;
  }();
  return db;
}

void Query_zyl(benchmark::State& state) {
  TGeoDB& db = QueryDb();
  std::vector<int> hits;
  hits.reserve(1024);
  std::int64_t total = 0;
  db.SearchBoundingBox(0, 1, 0, 1, hits);  // warm up
  for (auto _ : state) {
    total = 0;
    for (const Box& b : Boxes()) {
      db.SearchBoundingBox(b.S, b.N, b.W, b.E, hits);
      total += static_cast<std::int64_t>(hits.size());
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["hits"] = static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * QueryCount);
}

void Query_SQLite(benchmark::State& state) {
  sqlite3* db = QuerySqlite();
  sqlite3_stmt* st = nullptr;
  Check(sqlite3_prepare_v2(db,
                           "SELECT id FROM rt WHERE latlo <= ?2 AND lathi >= ?1 AND longlo <= ?4 "
                           "AND longhi >= ?3",
                           -1, &st, nullptr),
        db);
  std::vector<int> hits;
  hits.reserve(1024);
  std::int64_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (const Box& b : Boxes()) {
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
  state.SetItemsProcessed(state.iterations() * QueryCount);
}

}  // namespace

BENCHMARK(Add_zyl)->Name("Add110k/zyl")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Add_SQLite)->Name("Add110k/SQLite")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AddSmall_zyl)->Name("AddFirst1000/zyl")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddSmall_zyl_nolazy)->Name("AddFirst1000/zyl_nolazy")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Query_zyl)->Name("Query10k/zyl")->Unit(benchmark::kMillisecond);
BENCHMARK(Query_SQLite)->Name("Query10k/SQLite")->Unit(benchmark::kMillisecond);
