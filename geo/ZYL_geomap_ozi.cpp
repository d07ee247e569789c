// OziExplorer .map calibration files: a plain-text format that navigation programs share.
// Pixels are 0-based whole pixel indexes from the image's top left corner in both that
// format and this map, so they are taken over unchanged.

#include "base/ZYL_filesys.h"
#include "base/ZYL_stringl.h"
#include "geo/ZYL_geomap_internal.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TTextFile.h"

#include <cmath>

namespace zyl {

using geomap::Lower;

namespace {

// The export always writes exactly this many point lines, blank ones included, and never more
// calibration points than this.
constexpr int OziMaxPoints = 30;

// Splits at every comma and trims each field, so the result always holds at least one field: an
// empty line gives one empty field, and "a, b,," gives "a", "b", "", "". Callers may therefore
// read F[0] unchecked.
std::vector<std::string> SplitFields(std::string_view Line) {
  std::vector<std::string> F;
  std::size_t From = 0;
  while (true) {
    const std::size_t Comma = Line.find(',', From);
    F.push_back(TrimBlanks(Line.substr(From, Comma == std::string_view::npos ? std::string_view::npos : Comma - From)));
    if (Comma == std::string_view::npos) return F;
    From = Comma + 1;
  }
}

// A number field; false when it is empty or not entirely a number.
bool Number(const std::string& Field, double& V) {
  if (Field.empty()) return false;
  int Pos = 1;
  V = ScanFloat(Field, true, 1, Pos);
  // Pos is a 1-based scan position, so the whole field was read only when it stops one past the
  // last character: "12.5" must end at 5, while "12x" stops at 3 and fails.
  return Pos == static_cast<int>(Field.size()) + 1;
}

[[noreturn]] void Malformed(int LineNo) {
  throw EZYLGeoMapError("OziExplorer map: malformed point in line " + std::to_string(LineNo));
}

// A point line: "PointNN,xy,X,Y,in,deg,LatDeg,LatMin,N|S,LongDeg,LongMin,E|W,grid,Zone,
// Easting,Northing,N|S". False for an unused point (no pixel, or no position).
bool ParsePoint(const std::vector<std::string>& F, int LineNo, TCalQuad& Q) {
  // Too few fields or an empty pixel field marks an unused point, not an error; the blank lines
  // the export writes trim to empty fields and end here.
  if (F.size() < 12 || F[2].empty() || F[3].empty()) return false;
  double X, Y;
  // The 2e9 bound keeps the int32 casts below in range; the casts truncate, so 12.7 becomes 12.
  if (!Number(F[2], X) || !Number(F[3], Y) || std::fabs(X) > 2e9 || std::fabs(Y) > 2e9)
    Malformed(LineNo);
  Q.MapX = static_cast<std::int32_t>(X);
  Q.MapY = static_cast<std::int32_t>(Y);
  // A degrees-and-minutes position wins over a grid one. Twelve fields guarantee that indexes 6 to
  // 11 exist.
  if (!F[6].empty()) {
    double LatDeg, LatMin, LongDeg, LongMin;
    if (!Number(F[6], LatDeg) || !Number(F[7], LatMin) || !Number(F[9], LongDeg) ||
        !Number(F[10], LongMin))
      Malformed(LineNo);
    const std::string NS = Lower(F[8]), EW = Lower(F[11]);
    if ((NS != "n" && NS != "s") || (EW != "e" && EW != "w")) Malformed(LineNo);
    // For example 51, 30.0000, S gives -(51 + 30/60) = -51.5.
    Q.Latitude = (LatDeg + LatMin / 60) * (NS == "s" ? -1 : 1);
    Q.Longitude = (LongDeg + LongMin / 60) * (EW == "w" ? -1 : 1);
  } else if (F.size() >= 17 && !F[13].empty()) {
    double Zone, Easting, Northing;
    if (!Number(F[13], Zone) || !Number(F[14], Easting) || !Number(F[15], Northing) ||
        Zone < 1 || Zone > 60)
      Malformed(LineNo);
    // The zone is truncated to an int. Only "s" selects the southern hemisphere; any other letter
    // counts as north.
    UTMToLatLong(Easting, Northing, static_cast<int>(Zone), Lower(F[16]) == "s", gelWGS84,
                 Q.Latitude, Q.Longitude);
  } else {
    return false;
  }
  // Written negated so that a NaN latitude or longitude also fails. Longitudes up to 360 are
  // accepted.
  if (!(std::fabs(Q.Latitude) <= 90 && std::fabs(Q.Longitude) <= 360)) Malformed(LineNo);
  return true;
}

std::string DegMin(double V, int DegWidth) {
  const double A = std::fabs(V);
  double Deg = std::floor(A);
  double Min = (A - Deg) * 60;
  // For example 10.9999999 degrees has 59.999994 minutes, which would print as 60.0000; it is
  // written as 11 degrees and 0.0000 minutes instead. The sign is left to the caller's hemisphere
  // letter.
  if (std::nearbyint(Min * 1e4) >= 600000) {  // minutes that round up to 60 carry over
    Deg += 1;
    Min = 0;
  }
  return Format("%*d,%8s", DegWidth, static_cast<int>(Deg), FloatToStrWD(1, 4, Min).c_str());
}

}  // namespace

// Returns false only when the header line is missing. An unsupported datum or a malformed point
// throws, and Data keeps whatever was parsed up to that point.
bool ParseOziMap(std::string_view Text, TOziMapData& Data) {
  Data = TOziMapData{};
  std::vector<std::string_view> Lines;
  // Splits on line feeds and strips a trailing carriage return, so CRLF files parse too. A final
  // newline adds no empty line, because the loop stops once From reaches the end.
  for (std::size_t From = 0; From < Text.size();) {
    std::size_t End = Text.find('\n', From);
    if (End == std::string_view::npos) End = Text.size();
    std::string_view L = Text.substr(From, End - From);
    if (!L.empty() && L.back() == '\r') L.remove_suffix(1);
    Lines.push_back(L);
    From = End + 1;
  }
  // The header is matched case-insensitively, as a prefix of the first line.
  if (Lines.empty() || Lower(Lines[0]).rfind("oziexplorer map data file", 0) != 0) return false;
  if (Lines.size() > 1) Data.Title = TrimBlanks(Lines[1]);
  if (Lines.size() > 2) Data.ImageName = TrimBlanks(Lines[2]);
  if (Lines.size() > 4) {
    // The datum is the first field of the fifth line. Spaces are dropped and case is ignored, so
    // "WGS 84" and "wgs84" both pass.
    const std::string Datum = SplitFields(Lines[4])[0];
    std::string Key;
    for (char C : Lower(Datum))
      if (C != ' ') Key += C;
    if (Key != "wgs84")
      throw EZYLGeoMapError("OziExplorer map: datum \"" + Datum + "\" is not supported (only WGS 84)");
  }
  // From the sixth line on, lines are told apart by their first field, not by their position.
  for (std::size_t i = 5; i < Lines.size(); ++i) {
    const std::vector<std::string> F = SplitFields(Lines[i]);
    const std::string Key = Lower(F[0]);
    if (Key == "map projection" && F.size() > 1) {
      Data.Projection = F[1];
    } else if (Key.rfind("point", 0) == 0 && F.size() > 1 && Lower(F[1]) == "xy") {
      TCalQuad Q;
      // ParsePoint runs before the count check. Points beyond MaxCalQuads are dropped, but a
      // malformed one still throws. i + 1 turns the index into a 1-based line number.
      if (ParsePoint(F, static_cast<int>(i) + 1, Q) &&
          static_cast<int>(Data.Points.size()) < MaxCalQuads)
        Data.Points.push_back(Q);
    } else if (Key == "iwh" && F.size() >= 4) {
      double W, H;
      // Missing, negative or oversized values leave the width and height at the zero of the reset.
      if (Number(F[2], W) && Number(F[3], H) && W >= 0 && H >= 0 && W < 1e9 && H < 1e9) {
        Data.Width = static_cast<int>(W);
        Data.Height = static_cast<int>(H);
      }
    }
  }
  return true;
}

// Returns false when the file cannot be read or is not such a map. Parsing and the image lookup
// both come before ClearCalibData, so a parse error leaves the current calibration untouched.
bool TGeoMap::ImportOziMap(const std::string& FileName) {
  TMemoryStream S;
  try {
    S.LoadFromFile(FileName);
  } catch (const Exception&) {
    return false;
  }
  TOziMapData Ozi;
  if (!ParseOziMap(std::string_view(reinterpret_cast<const char*>(S.Memory()), S.Size()), Ozi))
    return false;
  std::string Image;
  if (!Ozi.ImageName.empty()) {
    // The image is searched for relative to the folder of the .map file.
    Image = FindMapImageFile(Ozi.ImageName, ExtractFilePath(FileName));
    if (Image.empty()) Fail("cannot find map image \"" + Ozi.ImageName + "\"");
  }
  const std::string P = Lower(Ozi.Projection);
  // "latitude/longitude" must match the whole name, while the other projections match by
  // substring. Any other name falls back to the biquadratic model.
  TCalibModel Model = cmBiquadraticPn;
  if (P == "latitude/longitude")
    Model = cmEquiRect;
  else if (P.find("utm") != std::string::npos)
    Model = cmUTM;
  else if (P.find("lambert") != std::string::npos)
    Model = cmConicConformal;
  else if (P.find("miller") != std::string::npos)
    Model = cmMillerCylindrical;
  ClearCalibData();
  FCalibModel = Model;
  FCalibData.Caption = Ozi.Title;
  FCalibData.MapFName = Image;
  if (!Image.empty()) SetMapImgFile(Image);
  // The zone and hemisphere come from the first point, and every point is then expressed in that
  // zone.
  if (Model == cmUTM && !Ozi.Points.empty()) {
    char Band;
    GeoToUTMZone(Ozi.Points[0].Latitude, Ozi.Points[0].Longitude, FCalibData.UTMZone, Band);
    FCalibData.UTMSouth = Ozi.Points[0].Latitude < 0;
  }
  for (const TCalQuad& Q : Ozi.Points) {
    TCalQuad& Stored = FCalibData.CalQuads[FCalibData.NumCalQuads++];
    Stored = Q;
    // In the UTM model, the stored Longitude holds the easting and the stored Latitude holds the
    // northing, as the export's conversion back reads them.
    if (Model == cmUTM) UTMOfPosition(Q.Latitude, Q.Longitude, Stored.Latitude, Stored.Longitude);
  }
  // Runs only after all points are stored.
  RecalcCalibration();
  return true;
}

void TGeoMap::ExportOziMap(const std::string& FileName) const {
  const TCalibData& D = FCalibData;
  const char* Projection = "Latitude/Longitude";
  // Every other model is written as Latitude/Longitude.
  if (FCalibModel == cmUTM) Projection = "(UTM) Universal Transverse Mercator";
  if (FCalibModel == cmConicConformal) Projection = "Lambert Conformal Conic";
  if (FCalibModel == cmMillerCylindrical) Projection = "Miller Cylindrical";
  TTextFile F;
  F.Assign(FileName);
  F.Rewrite();
  F.WriteLn("OziExplorer Map Data File Version 2.2");
  F.WriteLn(D.Caption.empty() ? ExtractFileName(FMapImgName) : D.Caption);
  F.WriteLn(ExtractFileName(FMapImgName));
  F.WriteLn("1 ,Map Code,");
  // The datum is always WGS 84, the only one the import accepts.
  F.WriteLn("WGS 84,WGS 84,   0.0000,   0.0000,WGS 84");
  F.WriteLn("Reserved 1");
  F.WriteLn("Reserved 2");
  F.WriteLn("Magnetic Variation,,,E");
  F.WriteLn(std::string("Map Projection,") + Projection + ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No");
  // Relies on the enum order: only models from cmBiquadraticPn to cmUTM export their points, and
  // all others write 30 blank point lines.
  const bool Quads = FCalibModel >= cmBiquadraticPn && FCalibModel <= cmUTM;
  const int N = Quads ? std::min(D.NumCalQuads, OziMaxPoints) : 0;
  for (int i = 0; i < OziMaxPoints; ++i) {
    const std::string Name = Format("Point%.2d,xy,", i + 1);
    if (i >= N) {
      // The empty pixel fields make a re-import skip this line.
      F.WriteLn(Name + "     ,     ,in, deg,    ,        ,N,    ,        ,W, grid,   ,           ,           ,N");
      continue;
    }
    const TCalQuad& Q = D.CalQuads[i];
    double Lat = Q.Latitude, Long = Q.Longitude;
    if (FCalibModel == cmUTM)
      UTMToLatLong(Q.Longitude, Q.Latitude, D.UTMZone, D.UTMSouth, D.Ellipsoid, Lat, Long);
    // For example, Lat -33.5 becomes "  33, 30.0000" followed by ",S,".
    F.WriteLn(Name + Format("%5d,%5d,in, deg,", Q.MapX, Q.MapY) + DegMin(Lat, 4) +
              (Lat < 0 ? ",S," : ",N,") + DegMin(Long, 4) + (Long < 0 ? ",W" : ",E") +
              ", grid,   ,           ,           ,N");
  }
  F.WriteLn("Projection Setup,,,,,,,,,,");
  F.WriteLn("Map Feature = MF ; Map Comment = MC     These follow if they exist");
  F.WriteLn("Track File = TF      These follow if they exist");
  F.WriteLn("Moving Map Parameters = MM?    These follow if they exist");
  F.WriteLn("MM0,Yes");
  F.WriteLn("MMPNUM,4");
  // The corners are last-pixel indexes: an 800x600 image gives (799,0), (799,599) and (0,599). An
  // empty image gives all zeros.
  const int W = std::max(FMapImgWidth - 1, 0), H = std::max(FMapImgHeight - 1, 0);
  const TPoint Corners[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
  for (int i = 0; i < 4; ++i) F.WriteLn(Format("MMPXY,%d,%d,%d", i + 1, Corners[i].X, Corners[i].Y));
  for (int i = 0; i < 4; ++i) {
    bool Valid;
    const double Lat = CalcLatitude(Corners[i], Valid), Long = CalcLongitude(Corners[i], Valid);
    // MMPLL lists longitude before latitude, with six decimals each.
    F.WriteLn(Format("MMPLL,%d,", i + 1) + FloatToStrWD(11, 6, Long) + "," + FloatToStrWD(11, 6, Lat));
  }
  F.WriteLn("MM1B," + FloatToStrWD(1, 6, D.Resolution));
  F.WriteLn("MOP,Map Open Position,0,0");
  // The full width and height are written here, which the import's IWH branch reads back.
  F.WriteLn(Format("IWH,Map Image Width/Height,%d,%d", FMapImgWidth, FMapImgHeight));
  F.Close();
}

}  // namespace zyl
