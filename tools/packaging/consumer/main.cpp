// Calls one routine of each package through the headers the package installs; prints
// what it got and fails when a result is wrong.
#include "base/ZYL_stringl.h"
#include "base/ZYL_vector.h"
#include "geo/ZYL_geobasics.h"

#include <cmath>
#include <cstdio>

int main() {
  using namespace zyl;
  const bool TextOk = TrimBlanks("  a b  ") == "a b";

  TVector V(nullptr);
  V.SetNrOfElem(3);
  V.SetVal(2, 4.5);
  const bool VectorOk = V.GetVal(2) == 4.5;

  int Zone = 0;
  double Easting = 0, Northing = 0;
  LatLongToUTM(0.0, 9.0, gelWGS84, Zone, Easting, Northing);
  const bool GeoOk = Zone == 32 && std::fabs(Easting - 500000.0) < 1e-6;

  std::printf("text %d vector %d utm zone %d easting %.3f\n", TextOk, VectorOk, Zone, Easting);
  return TextOk && VectorOk && GeoOk ? 0 : 1;
}
