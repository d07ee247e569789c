#include "samples/gallery/MapPage.h"

#include "base/ZYL_math1.h"
#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "tools/worldmaps/AlpsUTM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace zyl {

namespace {

constexpr const char* WorldImage = "/usr/share/xplanet/images/earth.jpg";
// The build makes the UTM map from the world image, among mapstudio's bundled maps.
const std::string AlpsCalibration = std::string(ZYL_WORLDMAPS_DIR) + "/" + worldmaps::AlpsUTM.Name + ".xml";
// Grid lines come no closer than this on the control (pixels); the spacing grows and
// shrinks with the magnification through these steps.
constexpr double MinGridGap = 56;
constexpr double GraticuleSteps[] = {0.25, 0.5, 1, 2, 5, 10, 15, 30};                       // degrees
constexpr int UTMGridSteps[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};  // metres

struct TPlace {
  const char* Name;
  double Lat, Long;
};

// Cities are drawn by the page itself (lmUserDef): a dot and the name.
constexpr TPlace Cities[] = {
    {"London", 51.51, -0.13},    {"Paris", 48.86, 2.35},       {"Cairo", 30.04, 31.24},
    {"Lagos", 6.52, 3.38},       {"Addis Ababa", 9.03, 38.74}, {"Cape Town", -33.92, 18.42},
    {"Moscow", 55.76, 37.62},    {"Mumbai", 19.08, 72.88},     {"Beijing", 39.90, 116.41},
    {"Tokyo", 35.68, 139.69},    {"Singapore", 1.35, 103.82},  {"Sydney", -33.87, 151.21},
    {"Auckland", -36.85, 174.76}, {"Honolulu", 21.31, -157.86}, {"Anchorage", 61.22, -149.90},
    {"Vancouver", 49.28, -123.12}, {"Mexico City", 19.43, -99.13}, {"New York", 40.71, -74.01},
    {"Lima", -12.05, -77.04},    {"Buenos Aires", -34.60, -58.38}, {"Sao Paulo", -23.55, -46.63},
    {"Reykjavik", 64.15, -21.94}, {"Dubai", 25.20, 55.27},     {"Jakarta", -6.21, 106.85}};

// Mountains as triangles, ports as circles, research stations as boxed crosses, lighthouses
// and capes as diamonds, weather stations as squares.
constexpr TPlace Peaks[] = {{"Everest", 27.99, 86.93},   {"Aconcagua", -32.65, -70.01},
                            {"Chimborazo", -1.47, -78.82}, {"Kilimanjaro", -3.07, 37.35},
                            {"Elbrus", 43.35, 42.44},    {"Ararat", 39.70, 44.30},
                            {"Olympus", 40.09, 22.36}, {"Vinson", -78.53, -85.62}};
constexpr TPlace Ports[] = {{"Panama", 8.95, -79.57},     {"Shanghai", 31.23, 121.47},
                            {"Murmansk", 68.97, 33.09},   {"Durban", -29.86, 31.02},
                            {"Los Angeles", 33.74, -118.27}, {"Perth", -32.06, 115.74}};
constexpr TPlace Stations[] = {{"McMurdo", -77.85, 166.67}, {"Vostok", -78.46, 106.84},
                               {"Ny-Alesund", 78.92, 11.93}, {"Alert", 82.50, -62.35}};
constexpr TPlace Capes[] = {{"Cape Horn", -55.98, -67.27},  {"Cape Verde", 14.72, -17.47},
                            {"Nordkapp", 71.17, 25.78},     {"Cape York", -10.69, 142.53}};

// On the map of the Alps: cities, summits and lakes.
constexpr TPlace AlpineCities[] = {
    {"Munich", 48.14, 11.58},    {"Zurich", 47.38, 8.54},      {"Bern", 46.95, 7.45},
    {"Geneva", 46.20, 6.14},     {"Milan", 45.46, 9.19},       {"Turin", 45.07, 7.69},
    {"Genoa", 44.41, 8.95},      {"Venice", 45.44, 12.33},     {"Innsbruck", 47.27, 11.39},
    {"Stuttgart", 48.78, 9.18},  {"Frankfurt", 50.11, 8.68},   {"Strasbourg", 48.57, 7.75},
    {"Lyon", 45.76, 4.84},       {"Brussels", 50.85, 4.35},    {"Amsterdam", 52.37, 4.90},
    {"Hamburg", 53.55, 9.99},    {"Berlin", 52.52, 13.40},     {"Prague", 50.08, 14.42},
    {"Copenhagen", 55.68, 12.57}, {"Cologne", 50.94, 6.96},    {"Bologna", 44.49, 11.34}};
constexpr TPlace AlpineSummits[] = {{"Mont Blanc", 45.83, 6.86}, {"Matterhorn", 45.98, 7.66},
                                    {"Zugspitze", 47.42, 10.99}, {"Grossglockner", 47.07, 12.69}};
constexpr TPlace AlpineLakes[] = {{"Lake Geneva", 46.45, 6.55}, {"Lake Constance", 47.63, 9.38},
                                  {"Lake Garda", 45.65, 10.68}};

// A wind field in the style of the mean surface winds: trade winds from the east near the
// equator, westerlies in the middle latitudes, polar easterlies beyond.
// Gives the direction the wind blows towards, in degrees clockwise from north.
int WindDirection(double Lat) {
  const double a = std::fabs(Lat);
  const bool Easterly = a < 30 || a >= 60;
  if (Lat >= 0) return Easterly ? 250 : 70;
  return Easterly ? 290 : 110;
}

void AddPlace(TGeoMap& Map, const TPlace& P, TLandMarkElement Kind, std::uint8_t Class, TColor FG, TColor BG,
              int Size, bool Transparent) {
  Map.AddLandMark(P.Lat, P.Long, 0, Kind, Class, TLMIdentifier(P.Name), 0, 0, FG, BG, Size, Transparent, 0, 0);
}

void AddAlpineLandMarks(TGeoMap& Map) {
  for (const TPlace& P : AlpineCities) AddPlace(Map, P, lmUserDef, 1, clWhite, clBlack, 3, false);
  for (const TPlace& P : AlpineSummits) AddPlace(Map, P, lmTriangle, 2, clBlack, 0x40A0FF, 7, false);
  for (const TPlace& P : AlpineLakes) AddPlace(Map, P, lmCircle, 3, clNavy, clAqua, 5, false);
}

void AddWorldLandMarks(TGeoMap& Map) {
  auto Add = [&](const TPlace& P, TLandMarkElement Kind, std::uint8_t Class, TColor FG, TColor BG, int Size,
                 bool Transparent) { AddPlace(Map, P, Kind, Class, FG, BG, Size, Transparent); };
  for (const TPlace& P : Cities) Add(P, lmUserDef, 1, clWhite, clBlack, 3, false);
  for (const TPlace& P : Peaks) Add(P, lmTriangle, 2, clBlack, 0x40A0FF, 7, false);
  for (const TPlace& P : Ports) Add(P, lmCircle, 3, clNavy, clAqua, 5, false);
  for (const TPlace& P : Stations) Add(P, lmCrossBox, 4, clRed, clWhite, 6, false);
  for (const TPlace& P : Capes) Add(P, lmSpade, 5, clYellow, clMaroon, 6, false);
  // Wind arrows on a 15 degree grid over the oceans' latitudes; weather stations as
  // squares and crosses between them.
  std::mt19937 Rng(5);
  std::uniform_int_distribution<int> Jitter(-25, 25);
  for (int Lat = -60; Lat <= 60; Lat += 15)
    for (int Long = -172; Long < 180; Long += 15) {
      const bool From = (Long / 15) % 2 == 0;
      Map.AddLandMark(Lat + 0.5, Long, 0, From ? lmArrowFrom : lmArrowTo, 6, TLMIdentifier(), 0, 0,
                      From ? 0xFFFFC0 : 0xC0FFFF, clNavy, 5, Lat % 30 == 0,
                      // An arrow "to" has its head on the point: its tail lies upwind.
                      WindDirection(Lat) + Jitter(Rng) + (From ? 0 : 180), 16);
    }
  std::uniform_real_distribution<double> La(-55, 70), Lo(-180, 180);
  for (int i = 0; i < 60; ++i) {
    const TPlace P{nullptr, La(Rng), Lo(Rng)};
    Map.AddLandMark(P.Lat, P.Long, 0, i % 2 ? lmSquare : lmCross, 7, TLMIdentifier(), 0, 0, clLime, clGreen, 3,
                    i % 4 == 0, 0, 0);
  }
}

// The map calibrated as plate carree: the image spans 180 degrees of latitude and 360 of
// longitude, so five reference points fix the affine model exactly.
void Calibrate(TGeoMap& Map) {
  const int W = Map.MapImgWidth(), H = Map.MapImgHeight();
  Map.SetCalibModel(cmEquiRect);
  for (const TPoint P : {TPoint{0, 0}, TPoint{W, 0}, TPoint{0, H}, TPoint{W, H}, TPoint{W / 2, H / 2}})
    Map.AddCalibPoint(90.0 - 180.0 * P.Y / H, -180.0 + 360.0 * P.X / W, P.X, P.Y);
}

enum TMapChoice { mcWorld, mcAlpsUTMGrid, mcAlpsGraticule };

bool OnImage(const TGeoMap& Map, TPoint P) {
  return P.X >= 0 && P.Y >= 0 && P.X < Map.MapImgWidth() && P.Y < Map.MapImgHeight();
}

// Easting and northing in the grid of the map's own zone, also beyond the zone's borders.
void ZoneGrid(const TGeoMap& Map, double Lat, double Long, double& Easting, double& Northing) {
  constexpr double Rad = std::numbers::pi / 180;
  const TCalibData& D = Map.CalibData();
  double X = 0, Y = 0;
  LatLongToTM(Lat * Rad, Long * Rad, UTMCentralMeridian(D.UTMZone), D.Ellipsoid, X, Y);
  Easting = 0.9996 * X + 500000;
  Northing = 0.9996 * Y + (D.UTMSouth ? 10000000 : 0);
}

std::string Position(TGeoMap& Map, int X, int Y) {
  const TPoint P = Map.ControlToMapImage(TPoint{X, Y});
  if (!OnImage(Map, P)) return "outside the map";
  bool LatOk = false, LongOk = false;
  const double Lat = Map.CalcLatitude(P, LatOk), Long = Map.CalcLongitude(P, LongOk);
  if (!LatOk || !LongOk) return "outside the map";
  std::string Text = DegreeToStr(std::fabs(Lat), dfDegMin, 1) + (Lat < 0 ? " S   " : " N   ") +
                     DegreeToStr(std::fabs(Long), dfDegMin, 1) + (Long < 0 ? " W" : " E");
  if (Map.CalibModel() == cmUTM) {
    double E = 0, N = 0;
    ZoneGrid(Map, Lat, Long, E, N);
    char Grid[64];
    std::snprintf(Grid, sizeof Grid, "     E %.1f km  N %.1f km", E / 1000, N / 1000);
    Text += Grid;
  }
  return Text;
}

// White text with a dark rim, readable on land, sea and ice alike.
void RimmedText(TCanvas& C, int X, int Y, const std::string& Text) {
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(clBlack);
  for (const TPoint D : {TPoint{-1, 0}, TPoint{1, 0}, TPoint{0, -1}, TPoint{0, 1}}) C.TextOut(X + D.X, Y + D.Y, Text);
  C.Font().SetColor(clWhite);
  C.TextOut(X, Y, Text);
  C.Brush().SetStyle(bsSolid);
}

// An angle in whole degrees and minutes: 30°, 47°30'.
std::string AngleText(double Degrees) {
  const long Minutes = std::lround(std::fabs(Degrees) * 60);
  return std::to_string(Minutes / 60) + "°" + (Minutes % 60 ? std::to_string(Minutes % 60) + "'" : "");
}

// A latitude or longitude with its hemisphere letter; none on the equator, the prime meridian
// and the date line.
std::string DegreeLabel(double Value, char Positive, char Negative) {
  const std::string Text = AngleText(Value);
  return Text == "0°" || Text == "180°" ? Text : Text + (Value > 0 ? Positive : Negative);
}

// The map pixel of From..To (whose value rises or falls steadily along the way) nearest to
// where the value passes Target, as the map rounds a line's points to pixels; false when
// Target lies outside the values at the ends.
bool FindCrossing(int From, int To, double Target, const std::function<double(int)>& Value, int& At) {
  const bool Rising = Value(To) >= Value(From);
  const auto Before = [&](int I) { return Rising ? Value(I) < Target : Value(I) > Target; };
  if (Before(To) || !Before(From)) return false;
  while (To - From > 1) {
    const int Mid = From + (To - From) / 2;
    (Before(Mid) ? From : To) = Mid;
  }
  At = std::fabs(Value(To) - Target) <= std::fabs(Value(From) - Target) ? To : From;
  return true;
}

// Values of the grid lines, Dist apart, in Low..High.
std::vector<double> GridValues(double Low, double High, double Dist) {
  std::vector<double> Values;
  for (long K = std::lround(std::ceil(Low / Dist)); K * Dist <= High; ++K) Values.push_back(K * Dist);
  return Values;
}

// Names the grid lines where they leave the visible image: meridians and eastings at its
// top, right of the line, parallels and northings at its left, above the line (a line
// running into a name from the left would read as a minus sign). A name that would cover
// another one is left out, so a dense grid names every other line. A box in the bottom left
// corner gives the map's caption and says what the grid is.
void DrawGridLabels(TGeoMap& Map, TCanvas& C, TMapChoice Choice) {
  if (Map.MapImgWidth() < 1) return;
  C.Font().SetName("DejaVu Sans");
  C.Font().SetSize(8);
  // The visible part of the image on the control, inside the two-pixel frame.
  const TPoint ImgTL = Map.MapImageToControl({0, 0});
  const TPoint ImgBR = Map.MapImageToControl({Map.MapImgWidth(), Map.MapImgHeight()});
  const TRect View{std::max(ImgTL.X, 2), std::max(ImgTL.Y, 2), std::min(ImgBR.X, Map.Width() - 2),
                   std::min(ImgBR.Y, Map.Height() - 2)};
  if (View.Right <= View.Left || View.Bottom <= View.Top) return;
  const TPoint MapTL = Map.ControlToMapImage({View.Left, View.Top});
  const TPoint MapBR = Map.ControlToMapImage({View.Right - 1, View.Bottom - 1});
  std::vector<TRect> Taken;
  const auto Place = [&](int X, int Y, const std::string& Text) {
    const TRect R{X - 1, Y, X + C.TextWidth(Text) + 1, Y + C.TextHeight(Text)};
    if (R.Left < View.Left || R.Right > View.Right || R.Top < View.Top || R.Bottom > View.Bottom) return;
    for (const TRect& T : Taken)
      if (R.Left < T.Right + 4 && T.Left < R.Right + 4 && R.Top < T.Bottom && T.Top < R.Bottom) return;
    Taken.push_back(R);
    RimmedText(C, X, Y, Text);
  };
  const auto AtTop = [&](int MapX, const std::string& Text) {
    Place(Map.MapImageToControl({MapX, MapTL.Y}).X + 3, View.Top + 2, Text);
  };
  const auto AtLeft = [&](int MapY, const std::string& Text) {
    Place(View.Left + 3, Map.MapImageToControl({MapTL.X, MapY}).Y - C.TextHeight(Text) - 2, Text);
  };
  const std::string Grid = Choice == mcAlpsUTMGrid
                               ? "UTM grid of zone " + std::to_string(Map.CalibData().UTMZone) +
                                     (Map.CalibData().UTMSouth ? " S" : " N") + ", lines " +
                                     std::to_string(Map.UTMGridDist() / 1000) + " km apart, labels in km"
                               : "latitude and longitude every " + AngleText(Map.GratLineDist());
  const int LineH = C.TextHeight(Grid);
  const TRect Legend{2, Map.Height() - 2 - 2 * LineH - 8,
                     2 + 8 + std::max(C.TextWidth(Grid), C.TextWidth(Map.Caption())), Map.Height() - 2};
  Taken.push_back(Legend);
  if (Choice == mcAlpsUTMGrid) {
    // The grid of a north-up UTM map: eastings are columns, northings rows, each within
    // the range the image's corners span.
    double ELow = 1e9, EHigh = -1e9, NLow = 1e9, NHigh = -1e9;
    for (const TCoords& K : Map.CalibData().Corners) {
      double E = 0, N = 0;
      ZoneGrid(Map, K.Latit, K.Longit, E, N);
      ELow = std::min(ELow, E), EHigh = std::max(EHigh, E), NLow = std::min(NLow, N), NHigh = std::max(NHigh, N);
    }
    const double Dist = Map.UTMGridDist();
    for (const double E : GridValues(ELow, EHigh, Dist))
      AtTop(Map.CalcUTMxFromEastingY(MapTL.Y, E), std::to_string(std::lround(E / 1000)));
    for (const double N : GridValues(NLow, NHigh, Dist))
      AtLeft(Map.CalcUTMyFromNorthingX(MapTL.X, N), std::to_string(std::lround(N / 1000)));
  } else {
    const double Dist = Map.GratLineDist();
    bool Ok = false;
    const auto Long = [&](int X) { return Map.CalcLongitude(TPoint{X, MapTL.Y}, Ok); };
    const auto Lat = [&](int Y) { return Map.CalcLatitude(TPoint{MapTL.X, Y}, Ok); };
    // Only the lines between the values at the ends of the top row and the left column.
    const auto Between = [Dist](double A, double B) { return GridValues(std::min(A, B), std::max(A, B), Dist); };
    int At = 0;
    for (const double L : Between(Long(MapTL.X), Long(MapBR.X)))
      if (FindCrossing(MapTL.X, MapBR.X, L, Long, At)) AtTop(At, DegreeLabel(L, 'E', 'W'));
    for (const double L : Between(Lat(MapTL.Y), Lat(MapBR.Y)))
      if (FindCrossing(MapTL.Y, MapBR.Y, L, Lat, At)) AtLeft(At, DegreeLabel(L, 'N', 'S'));
  }
  C.Pen().SetColor(0x80C0E0);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(0x403020);
  C.Rectangle(Legend.Left, Legend.Top, Legend.Right, Legend.Bottom);
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(clWhite);
  C.TextOut(Legend.Left + 4, Legend.Top + 4, Map.Caption());
  C.TextOut(Legend.Left + 4, Legend.Top + 4 + LineH, Grid);
  C.Brush().SetStyle(bsSolid);
}

// The closest grid spacing whose lines lie at least MinGridGap pixels apart: of the UTM grid
// from the map's resolution, of the graticule from the length of a degree of longitude in
// the middle of the image.
void FollowZoom(TGeoMap& Map) {
  const double Resolution = Map.CalibData().Resolution;  // metres per map pixel
  if (Map.MapImgWidth() < 1 || !(Resolution > 0)) return;
  const double PixelsPerMetre = Map.Magnification() / Resolution;
  int UTMDist = UTMGridSteps[std::size(UTMGridSteps) - 1];
  for (const int D : UTMGridSteps)
    if (D * PixelsPerMetre >= MinGridGap) {
      UTMDist = D;
      break;
    }
  bool Ok = false;
  const double MidLat = Map.CalcLatitude(Map.MapImgWidth() / 2, Map.MapImgHeight() / 2, Ok);
  const double PixelsPerDegree = PixelsPerMetre * 111320 * std::cos(MidLat * std::numbers::pi / 180);
  double GratDist = GraticuleSteps[std::size(GraticuleSteps) - 1];
  for (const double D : GraticuleSteps)
    if (D * PixelsPerDegree >= MinGridGap) {
      GratDist = D;
      break;
    }
  // Each setter repaints, so only a spacing that changes is set.
  if (Map.UTMGridDist() != UTMDist) Map.SetUTMGridDist(UTMDist);
  if (Map.GratLineDist() != GratDist) Map.SetGratLineDist(GratDist);
}

// What the page shows; the map's handlers read it.
struct TPageState {
  TGeoMap* Map = nullptr;
  TMapChoice Choice = mcWorld;
};

// The world as high as the control, centred on the prime meridian; the Alps as wide as it
// and centred on them, so that no graticule line runs on beyond the image's edge into view.
// "Fit" shows all of either.
void FirstView(TGeoMap& Map, TMapChoice Choice) {
  if (Map.MapImgHeight() < 1) return;
  TPoint Centre{Map.MapImgWidth() / 2, Map.MapImgHeight() / 2};
  if (Choice == mcWorld) {
    Map.SetMagnification(static_cast<double>(Map.Height()) / Map.MapImgHeight());
  } else {
    Map.SetMagnification(static_cast<double>(Map.Width()) / Map.MapImgWidth());
    Map.CalcPixelCoords(46.7, 9.5, Centre.X, Centre.Y);
  }
  Map.BringMapPixelToCenter(Centre);
}

void ShowMap(TPageState& Page, TMapChoice Choice) {
  TGeoMap& Map = *Page.Map;
  const bool SameMap = (Choice == mcWorld) == (Page.Choice == mcWorld) && Map.MapImgHeight() > 0;
  Page.Choice = Choice;
  Map.SetSuppressPaint(true);
  if (!SameMap) {
    Map.RemoveAllLandMarks();
    Map.Clear();
    if (Choice == mcWorld) {
      Map.SetEmptyMsg(std::string("GeoMap: the world image ") + WorldImage +
                      " (Debian package xplanet-images) is not installed");
      if (FileExists(WorldImage)) {
        Map.SetMapImgFile(WorldImage);
        Calibrate(Map);
        Map.SetCaption("World (NASA Blue Marble), plate carree");
        AddWorldLandMarks(Map);
      }
    } else {
      Map.SetEmptyMsg("GeoMap: the build makes " + AlpsCalibration + " from the world image " + WorldImage +
                      " (Debian package xplanet-images)");
      if (FileExists(AlpsCalibration) && Map.LoadCalDataFromXML(AlpsCalibration, "")) AddAlpineLandMarks(Map);
    }
    FirstView(Map, Choice);
    FollowZoom(Map);
  }
  Map.SetShowGraticule(Choice == mcAlpsUTMGrid ? sgUTMGrid : sgLines);
  Map.SetSuppressPaint(false);
  if (!SameMap) Map.ClearZoomHistory();
}

}  // namespace

void AddMapPage(TWinControl& Page) {
  auto* Strip = new TPanel(&Page);
  Strip->SetParent(&Page);
  Strip->SetHeight(68);
  Strip->SetAlign(alTop);
  Strip->SetBevelOuter(bvNone);
  auto* Mode = new TRadioGroup(&Page);
  Mode->SetParent(Strip);
  Mode->SetBounds(4, 0, 390, 32);
  Mode->SetColumns(3);
  Mode->Items().Assign({"Pan", "Zoom window", "Zoom drag"});
  auto* Fit = new TButton(&Page);
  Fit->SetParent(Strip);
  Fit->SetBounds(404, 4, 70, 26);
  Fit->SetCaption("Fit");
  auto* Back = new TButton(&Page);
  Back->SetParent(Strip);
  Back->SetBounds(480, 4, 70, 26);
  Back->SetCaption("Back");
  auto* Hint = new TLabel(&Page);
  Hint->SetParent(Strip);
  Hint->SetBounds(566, 9, 420, 20);
  Hint->SetCaption("drag: pan   wheel: zoom");
  auto* Which = new TRadioGroup(&Page);
  Which->SetName("MapChoice");
  Which->SetParent(Strip);
  Which->SetBounds(4, 34, 546, 32);
  Which->SetColumns(3);
  Which->Items().Assign({"World", "Alps, UTM grid", "Alps, graticule"});
  auto* Where = new TLabel(&Page);
  Where->SetParent(Strip);
  Where->SetBounds(566, 43, 430, 20);
  Where->SetCaption("");

  auto* Map = new TGeoMap(&Page);
  Map->SetName("GalleryMap");
  Map->SetParent(&Page);
  Map->SetAlign(alClient);
  Map->SetSuppressPaint(true);
  Map->SetFrameStyle(fsLowered);
  Map->SetColorBackGnd(0x403020);
  Map->SetColorFrame(clWhite);
  Map->SetColorGraticule(0x80C0E0);
  Map->SetWheelZoom(true);
  Map->SetCursor(crHandPoint);
  auto State = std::make_shared<TPageState>();
  State->Map = Map;
  Map->OnDrawLandmark = [Map](TObject*, bool& Handled, TCanvas& C, TPoint P, const TLandMark& LM) {
    if (LM.SymbolProps.Kind != lmUserDef) return;
    Handled = true;
    // As the built-in symbols: nothing for a place outside the control.
    if (P.X <= 0 || P.Y <= 0 || P.X >= Map->Width() || P.Y >= Map->Height()) return;
    C.Pen().SetColor(clBlack);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clWhite);
    C.Ellipse(P.X - 3, P.Y - 3, P.X + 4, P.Y + 4);
    C.Font().SetSize(8);
    const std::string Name = LM.Identifier.Str();
    // Right of the dot, or left of it where the name would leave the map.
    const int W = C.TextWidth(Name), H = C.TextHeight(Name);
    RimmedText(C, P.X + 6 + W < Map->Width() - 3 ? P.X + 6 : P.X - 6 - W, P.Y - H / 2, Name);
  };
  Map->OnDataRendered = [State](TObject*, TCanvas& C) { DrawGridLabels(*State->Map, C, State->Choice); };
  Map->SetSuppressPaint(false);
  ShowMap(*State, mcWorld);

  auto BackSteps = std::make_shared<int>(0);
  Map->OnZoomPan = [Map, BackSteps](TObject*) {
    *BackSteps = 0;
    FollowZoom(*Map);
  };
  Map->OnMouseMove = [Map, Where](TObject*, TShiftState, int X, int Y) {
    if (!Map->MapImgFile().empty()) Where->SetCaption(Position(*Map, X, Y));
  };
  Mode->OnClick = [Map, Mode](TObject*) {
    constexpr TMouseActMode Modes[] = {maPan, maZoomWind, maZoomDrag};
    Map->SetMouseAction(Modes[Mode->ItemIndex() < 0 ? 0 : Mode->ItemIndex()]);
  };
  Mode->SetItemIndex(0);
  Which->OnClick = [State, Which, BackSteps](TObject*) {
    ShowMap(*State, static_cast<TMapChoice>(Which->ItemIndex() < 0 ? 0 : Which->ItemIndex()));
    *BackSteps = 0;
  };
  Which->SetItemIndex(mcWorld);
  Fit->OnClick = [Map, BackSteps](TObject*) {
    Map->ZoomFitPage();
    Map->ZoomStateOnStack();
    FollowZoom(*Map);
    *BackSteps = 0;
  };
  // Each press goes one view further back; a new pan or zoom starts again from the latest.
  Back->OnClick = [Map, BackSteps](TObject*) {
    if (*BackSteps > 1 - ZoomStackSize && Map->GetZoomStackEntry(*BackSteps - 1) != TgmZoomStackEntry{}) --*BackSteps;
    Map->ZoomHistory(*BackSteps);
    FollowZoom(*Map);
  };
}

}  // namespace zyl
