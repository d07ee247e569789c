#include "samples/gallery/MapPage.h"

#include "base/ZYL_math1.h"
#include "geo/ZYL_geomap.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"

#include <cmath>
#include <random>
#include <string>

namespace zyl {

namespace {

constexpr const char* WorldImage = "/usr/share/xplanet/images/earth.jpg";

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

// A wind field in the style of the mean surface winds: trade winds from the east near the
// equator, westerlies in the middle latitudes, polar easterlies beyond.
// Gives the direction the wind blows towards, in degrees clockwise from north.
int WindDirection(double Lat) {
  const double a = std::fabs(Lat);
  const bool Easterly = a < 30 || a >= 60;
  if (Lat >= 0) return Easterly ? 250 : 70;
  return Easterly ? 290 : 110;
}

void AddLandMarks(TGeoMap& Map) {
  auto Add = [&](const TPlace& P, TLandMarkElement Kind, std::uint8_t Class, TColor FG, TColor BG, int Size,
                 bool Transparent) {
    Map.AddLandMark(P.Lat, P.Long, 0, Kind, Class, TLMIdentifier(P.Name), 0, 0, FG, BG, Size, Transparent, 0, 0);
  };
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

std::string Position(TGeoMap& Map, int X, int Y) {
  const TPoint P = Map.ControlToMapImage(TPoint{X, Y});
  bool LatOk = false, LongOk = false;
  const double Lat = Map.CalcLatitude(P, LatOk), Long = Map.CalcLongitude(P, LongOk);
  if (!LatOk || !LongOk || std::fabs(Lat) > 90 || std::fabs(Long) > 180) return "outside the map";
  return DegreeToStr(std::fabs(Lat), dfDegMin, 1) + (Lat < 0 ? " S   " : " N   ") +
         DegreeToStr(std::fabs(Long), dfDegMin, 1) + (Long < 0 ? " W" : " E");
}

}  // namespace

void AddMapPage(TWinControl& Page) {
  auto* Strip = new TPanel(&Page);
  Strip->SetParent(&Page);
  Strip->SetHeight(34);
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
  auto* Where = new TLabel(&Page);
  Where->SetParent(Strip);
  Where->SetBounds(566, 9, 420, 20);
  Where->SetCaption("drag: pan   wheel: zoom");

  auto* Map = new TGeoMap(&Page);
  Map->SetName("GalleryMap");
  Map->SetParent(&Page);
  Map->SetAlign(alClient);
  Map->SetSuppressPaint(true);
  Map->SetFrameStyle(fsLowered);
  Map->SetColorBackGnd(0x403020);
  Map->SetEmptyMsg(std::string("GeoMap: the world image ") + WorldImage +
                   " (Debian package xplanet-images) is not installed");
  Map->SetColorFrame(clWhite);
  if (FileExists(WorldImage)) {
    Map->SetMapImgFile(WorldImage);
    Calibrate(*Map);
    AddLandMarks(*Map);
  }
  Map->SetShowGraticule(sgLines);
  Map->SetGratLineDist(30);
  Map->SetColorGraticule(0x80C0E0);
  Map->SetWheelZoom(true);
  Map->SetCursor(crHandPoint);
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
    C.Font().SetColor(clWhite);
    C.Brush().SetStyle(bsClear);
    const std::string Name = LM.Identifier.Str();
    // Right of the dot, or left of it where the name would leave the map.
    const int W = C.TextWidth(Name), H = C.TextHeight(Name);
    const int X = P.X + 6 + W < Map->Width() - 3 ? P.X + 6 : P.X - 6 - W, Y = P.Y - H / 2;
    // A dark outline keeps the name readable on land and sea alike.
    C.Font().SetColor(clBlack);
    for (const TPoint D : {TPoint{-1, 0}, TPoint{1, 0}, TPoint{0, -1}, TPoint{0, 1}}) C.TextOut(X + D.X, Y + D.Y, Name);
    C.Font().SetColor(clWhite);
    C.TextOut(X, Y, Name);
    C.Brush().SetStyle(bsSolid);
  };
  Map->SetSuppressPaint(false);
  // The world fills the height of the control, centred on the prime meridian; "Fit" shows
  // all of it.
  if (Map->MapImgHeight() > 0) {
    Map->SetSuppressPaint(true);
    Map->SetMagnification(static_cast<double>(Map->Height()) / Map->MapImgHeight());
    Map->BringMapPixelToCenter(TPoint{Map->MapImgWidth() / 2, Map->MapImgHeight() / 2});
    Map->SetSuppressPaint(false);
  }
  Map->ClearZoomHistory();

  auto BackSteps = std::make_shared<int>(0);
  Map->OnZoomPan = [BackSteps](TObject*) { *BackSteps = 0; };
  Map->OnMouseMove = [Map, Where](TObject*, TShiftState, int X, int Y) {
    if (!Map->MapImgFile().empty()) Where->SetCaption(Position(*Map, X, Y));
  };
  Mode->OnClick = [Map, Mode](TObject*) {
    constexpr TMouseActMode Modes[] = {maPan, maZoomWind, maZoomDrag};
    Map->SetMouseAction(Modes[Mode->ItemIndex() < 0 ? 0 : Mode->ItemIndex()]);
  };
  Mode->SetItemIndex(0);
  Fit->OnClick = [Map, BackSteps](TObject*) {
    Map->ZoomFitPage();
    Map->ZoomStateOnStack();
    *BackSteps = 0;
  };
  // Each press goes one view further back; a new pan or zoom starts again from the latest.
  Back->OnClick = [Map, BackSteps](TObject*) {
    if (*BackSteps > 1 - ZoomStackSize && Map->GetZoomStackEntry(*BackSteps - 1) != TgmZoomStackEntry{}) --*BackSteps;
    Map->ZoomHistory(*BackSteps);
  };
}

}  // namespace zyl
