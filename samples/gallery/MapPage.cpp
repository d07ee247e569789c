#include "samples/gallery/MapPage.h"

#include "base/ZYL_math1.h"
#include "geo/ZYL_geomap.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "samples/gallery/MapPageParts.h"
#include "tools/worldmaps/AlpsUTM.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace zyl {

using namespace mappage;

namespace {

constexpr const char* WorldImage = "/usr/share/xplanet/images/earth.jpg";
// The build makes the UTM map from the world image, among mapstudio's bundled maps.
const std::string AlpsCalibration = std::string(ZYL_WORLDMAPS_DIR) + "/" + worldmaps::AlpsUTM.Name + ".xml";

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

std::string Position(TGeoMap& Map, int X, int Y) {
  const TPoint P = Map.ControlToMapImage(TPoint{X, Y});
  if (!OnImage(Map, P)) return "outside the map";
  bool LatOk = false, LongOk = false;
  const double Lat = Map.CalcLatitude(P, LatOk), Long = Map.CalcLongitude(P, LongOk);
  if (!LatOk || !LongOk) return "outside the map";
  // The hemisphere of the value as shown (to a tenth of a minute), so 0° 0.0′ is never "W".
  const auto Below = [](double V) { return std::round(V * 600) < 0; };
  std::string Text = DegreeToStr(std::fabs(Lat), dfDegMin, 1) + (Below(Lat) ? " S   " : " N   ") +
                     DegreeToStr(std::fabs(Long), dfDegMin, 1) + (Below(Long) ? " W" : " E");
  if (Map.CalibModel() == cmUTM) {
    double E = 0, N = 0;
    Map.UTMOfPosition(Lat, Long, N, E);
    char Grid[64];
    std::snprintf(Grid, sizeof Grid, "     E %.1f km  N %.1f km", E / 1000, N / 1000);
    Text += Grid;
  }
  return Text;
}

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

// Loads the chosen map with its landmarks and first view, or on the same map only switches
// between the UTM grid and the graticule. Shown is the choice made before.
void ShowMap(TGeoMap& Map, TMapChoice& Shown, TMapChoice Choice) {
  const bool SameMap = (Choice == mcWorld) == (Shown == mcWorld) && Map.MapImgHeight() > 0;
  Shown = Choice;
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
  Map->OnDataRendered = [Map](TObject*, TCanvas& C) { DrawGridLabels(*Map, C); };
  Map->SetSuppressPaint(false);
  auto Shown = std::make_shared<TMapChoice>(mcWorld);
  ShowMap(*Map, *Shown, mcWorld);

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
  Which->SetItemIndex(mcWorld);
  Which->OnClick = [Map, Shown, Which, BackSteps](TObject*) {
    ShowMap(*Map, *Shown, static_cast<TMapChoice>(Which->ItemIndex() < 0 ? 0 : Which->ItemIndex()));
    *BackSteps = 0;
  };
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
