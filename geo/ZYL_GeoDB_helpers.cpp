// Free record helpers and the latitude/longitude texts of the database module.

#include <algorithm>

#include "base/ZYL_math1.h"
#include "geo/ZYL_GeoDB.h"

namespace zyl {

// Indexed by TgdbItem value, so its order must follow that enumeration.
const char* const GDB_ITEMNAMES[GdbItemCount] = {"Border", "Town",  "City", "Lake",     "River",
                                                 "Road",   "Route", "BLOB", "Undefined"};

void ClearMetaInfo(TMetaInfo& MetaInfo) { MetaInfo = TMetaInfo{}; }

void ClearGdbData(TgdbData& Data) {
  // Every field is reset except NumPoints; Date is set to the current time.
  const std::int32_t numPoints = Data.NumPoints;
  Data = TgdbData{};
  Data.Date = Now();
  Data.NumPoints = numPoints;
}

// The location is the south-west corner of the bounds.
TSCoords ExtractLocation(const TgdbData& Data) { return {Data.LatLow, Data.LongLow}; }

std::string GeoLatitude(double Latit, TDegreeFormat Format, int Decimals) {
  const double v = std::clamp(Latit, -90.0, 90.0);
  // The magnitude is written with its hemisphere letter, and zero counts as north.
  return DegreeToStr(v < 0 ? -v : v, Format, Decimals) + (v >= 0 ? " N" : " S");
}

std::string GeoLongitude(double Longit, TDegreeFormat Format, int Decimals) {
  const double v = std::clamp(Longit, -180.0, 180.0);
  return DegreeToStr(v < 0 ? -v : v, Format, Decimals) + (v >= 0 ? " E" : " W");
}

}  // namespace zyl
