// Names and spacing of the grid lines on the gallery's map page.

#include "geo/ZYL_geomap.h"
#include "platform/graphics/Canvas.h"
#include "samples/gallery/MapPageParts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace zyl::mappage {

namespace {

// Grid lines come no closer than this on the control (pixels); the spacing grows and
// shrinks with the magnification through these steps.
constexpr double MinGridGap = 56;
constexpr double GraticuleSteps[] = {0.25, 0.5, 1, 2, 5, 10, 15, 30};                       // degrees
constexpr int UTMGridSteps[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};  // metres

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

}  // namespace

void RimmedText(TCanvas& C, int X, int Y, const std::string& Text) {
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(clBlack);
  for (const TPoint D : {TPoint{-1, 0}, TPoint{1, 0}, TPoint{0, -1}, TPoint{0, 1}}) C.TextOut(X + D.X, Y + D.Y, Text);
  C.Font().SetColor(clWhite);
  C.TextOut(X, Y, Text);
  C.Brush().SetStyle(bsSolid);
}

// Names the grid lines where they leave the visible image: meridians and eastings at its
// top, right of the line, parallels and northings at its left, above the line (a line
// running into a name from the left would read as a minus sign). A name that would cover
// another one is left out, so a dense grid names every other line. A box in the bottom left
// corner gives the map's caption and says what the grid is.
void DrawGridLabels(TGeoMap& Map, TCanvas& C) {
  if (Map.MapImgWidth() < 1) return;
  const bool UTMGrid = Map.ShowGraticule() == sgUTMGrid || Map.ShowGraticule() == sgPointsAndUTMGrid;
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
  const std::string Grid = UTMGrid
                               ? "UTM grid of zone " + std::to_string(Map.CalibData().UTMZone) +
                                     (Map.CalibData().UTMSouth ? " S" : " N") + ", lines " +
                                     std::to_string(Map.UTMGridDist() / 1000) + " km apart, labels in km"
                               : "latitude and longitude every " + AngleText(Map.GratLineDist());
  const int LineH = C.TextHeight(Grid);
  const TRect Legend{2, Map.Height() - 2 - 2 * LineH - 8,
                     2 + 8 + std::max(C.TextWidth(Grid), C.TextWidth(Map.Caption())), Map.Height() - 2};
  Taken.push_back(Legend);
  if (UTMGrid) {
    // The grid of a north-up UTM map: eastings are columns, northings rows, each within
    // the range the image's corners span.
    double ELow = 1e9, EHigh = -1e9, NLow = 1e9, NHigh = -1e9;
    for (const TCoords& K : Map.CalibData().Corners) {
      double E = 0, N = 0;
      Map.UTMOfPosition(K.Latit, K.Longit, N, E);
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

}  // namespace zyl::mappage
