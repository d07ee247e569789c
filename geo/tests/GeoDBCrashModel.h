#pragma once
// A model of a database's entries and a random workload that drives a TGeoDB and the model
// in step, so that a test can tell which states a database may be found in after its
// process was killed or a write failed.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "geo/ZYL_GeoDB.h"

namespace zyl::testing_geodb {

struct TModelEntry {
  std::int32_t Id = 0;
  std::string Name;
  TgdbItem Kind = gitUndefined;
  std::array<float, 4> Bounds{};
  std::int32_t Tag = 0;
  TgdbPolygon Polygon;
  std::vector<std::uint8_t> Blob;
  bool operator==(const TModelEntry&) const = default;
};

struct TModel {
  std::vector<TModelEntry> Entries;
  std::int32_t HighestID = 0;
  bool Lazy = false;
};

/// Everything the database holds, in entry order, read the way the model keeps it.
std::vector<TModelEntry> ReadEntries(TGeoDB& Db);

/// One random change (add a town, a road or a BLOB, replace, delete, rewrite basic data,
/// switch LazyWrite), applied to the model and, when Db is given, to the database. The
/// random numbers drawn depend only on Rng and the model, so replaying a seed on a copy of
/// the model reproduces the database's changes. True when the database has completed a
/// save once the change returns.
bool Step(std::mt19937& Rng, TModel& Model, TGeoDB* Db);

/// Empty when the indexes list every entry once, sorted, with the entry's own keys, and the
/// rectangle search agrees with a scan of the model; else what is wrong.
std::string CheckConsistency(TGeoDB& Db, const TModel& Model, std::mt19937& Rng);

}  // namespace zyl::testing_geodb
