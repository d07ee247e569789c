#pragma once
// Shared pieces of the map tests: a temporary directory and access to fitted coefficients.

#include "base/ZYL_matrix.h"
#include "geo/ZYL_geomap.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace zyl {

struct TGeoMapAccess {
  static const std::array<double, 6>& Conic(const TGeoMap& M) { return M.FConicPars; }
  static const std::array<double, 4>& Miller(const TGeoMap& M) { return M.FMillercylPar; }
  static const TMatrix& GratMat(const TGeoMap& M) { return *M.FGratMat; }
  static void SetImageSize(TGeoMap& M, int W, int H) {
    M.FMapImgWidth = W;
    M.FMapImgHeight = H;
  }
};

namespace testutil {

/// A fresh directory below the system's temporary directory, removed at the end.
class TTempDir {
public:
  TTempDir() {
    std::random_device Rd;
    Path = std::filesystem::temp_directory_path() / ("geomap_test_" + std::to_string(Rd()));
    std::filesystem::create_directories(Path);
  }
  ~TTempDir() {
    std::error_code Ec;
    std::filesystem::remove_all(Path, Ec);
  }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  std::filesystem::path Path;
};

inline std::string ReadAll(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

inline void WriteAll(const std::string& Name, const std::string& Text) {
  std::ofstream Out(Name, std::ios::binary);
  Out << Text;
}

}  // namespace testutil
}  // namespace zyl
