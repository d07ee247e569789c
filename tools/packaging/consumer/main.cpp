// Calls one routine of each package through the headers the package installs; prints
// what it got and fails when a result is wrong.
#include "base/ZYL_stringl.h"
#include "base/ZYL_vector.h"
#include "geo/ZYL_geoatlas.h"
#include "geo/ZYL_geobasics.h"
#include "geo/terrapkg.h"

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

  // The atlas and its map come from terrapkg, the controls they are made of from corepkg.
  terrapkg_load();
  bool AtlasOk = false;
  {
    TGeoAtlas Atlas(nullptr);
    AtlasOk = !Atlas.RegisterMap("no-such-map.xml") && Atlas.NumRegMaps() == 0 &&
              Atlas.CurrentMap().Height() == Atlas.Height() - 33;
  }
  terrapkg_unload();

  std::printf("text %d vector %d utm zone %d easting %.3f atlas %d\n", TextOk, VectorOk, Zone, Easting,
              AtlasOk);
  return TextOk && VectorOk && GeoOk && AtlasOk ? 0 : 1;
}
