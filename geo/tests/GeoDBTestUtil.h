/*
 * Gives each test an empty directory of its own, with the database files named "atlas" inside it,
 * and closes the database by setting an empty name before the directory is removed. The byte
 * helpers read and write whole files and decode little-endian 32-bit integers and singles at byte
 * offsets. Town adds a town with fixed date, state, altitude, class and tag values, which the
 * format tests then check byte by byte.
 */
#pragma once
// Shared fixture of the database tests: a fresh directory per test and byte-level readers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "geo/ZYL_GeoDB.h"

namespace zyl::testing_geodb {

// A file that cannot be opened yields an empty vector.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& P) {
  std::ifstream f(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& P, const std::vector<std::uint8_t>& B) {
  std::ofstream f(P, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
}

inline std::int32_t I32(const std::vector<std::uint8_t>& B, std::size_t At) {
  // The top byte is widened to uint32 before the shift by 24, so the shift never enters the sign
  // bit of int.
  std::uint32_t u = B[At] | B[At + 1] << 8 | B[At + 2] << 16 | std::uint32_t{B[At + 3]} << 24;
  return static_cast<std::int32_t>(u);
}

inline float F32(const std::vector<std::uint8_t>& B, std::size_t At) {
  // The bits are copied as they are, so a stored value of 47.07f reads back exactly.
  const std::uint32_t u = static_cast<std::uint32_t>(I32(B, At));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

inline void PutI32(std::vector<std::uint8_t>& B, std::size_t At, std::int32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(V) >> (8 * i));
}

// Index 0 is the header file, 1 the summary file, and 2..6 the five index files.
inline const char* const Extensions[7] = {".zylgdd", ".zylgds", ".zylgi0", ".zylgi1",
                                          ".zylgi2", ".zylgi3", ".zylgi4"};

class GeoDBTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int counter = 0;
    // The process id and the counter keep the directories of parallel processes and of successive
    // tests apart.
    Dir = std::filesystem::temp_directory_path() /
          ("zyl_geodb_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Base = (Dir / "atlas").string();
    Db.SetName("GDB");
    // Flushing to the disk guards against power loss, which no test here can cause; it
    // would only make the tests slow. Components created by the tests themselves keep them.
    Db.SetSyncSaves(false);
  }
  void TearDown() override {
    // Closing the database before the removal means the files are no longer open when they are
    // deleted.
    Db.SetDBName("");
    std::filesystem::remove_all(Dir);
  }
  std::filesystem::path File(const char* Ext) const { return Base + Ext; }
  std::vector<std::uint8_t> Bytes(const char* Ext) const { return ReadBytes(File(Ext)); }
  std::uintmax_t SizeOf(const char* Ext) const { return std::filesystem::file_size(File(Ext)); }

  int Town(const std::string& Name, float Lat, float Long) {
    return Db.AddTown(Name, 45000.5, 3, TSCoords{Lat, Long}, 120.5f, 7, 99);
  }
  static TgdbPolygon Poly(std::initializer_list<TSCoords> P) { return TgdbPolygon(P); }

  std::filesystem::path Dir;
  std::string Base;
  TGeoDB Db{nullptr};
};

}  // namespace zyl::testing_geodb
