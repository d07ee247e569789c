// A program that links only the shared libraries, as a host loading them would, and calls
// one routine of each of their layers.
#include "base/ZYL_stringl.h"
#include "base/ZYL_vector.h"
#include "geo/ZYL_geobasics.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(SharedLibraries, ExportTheirModules) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");

  TVector V(nullptr);
  V.SetNrOfElem(3);
  V.SetVal(2, 4.5);
  EXPECT_EQ(V.GetVal(2), 4.5);

  int Zone = 0;
  double Easting = 0, Northing = 0;
  LatLongToUTM(0.0, 9.0, gelWGS84, Zone, Easting, Northing);
  EXPECT_EQ(Zone, 32);
  EXPECT_NEAR(Easting, 500000.0, 1e-6);
}

}  // namespace
}  // namespace zyl
