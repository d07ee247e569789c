// The graticule drawn over the map image: parabolas of the interpolating model, polylines
// of constant latitude and longitude for the quad models, the UTM grid and the markers of
// the calibration points.

#include "base/ZYL_math2.h"
#include "geo/ZYL_geomap_internal.h"
#include "mathcomp/ZYL_strake.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyl {

using geomap::RoundPixel;

namespace geomap {

double GridLineDensity(double Dist, double Range) {
  double A = 1;
  if (Dist > 0) {
    A = 1 / Dist;
  } else {
    // A zero or undefined range would never reach one unit.
    double R = std::fabs(Range);
    if (R > 0 && std::isfinite(R))
      while (R < 1) {
        A *= 10;
        R *= 10;
      }
  }
  const double Span = std::fabs(Range);
  if (std::isfinite(Span))
    while (Span * A > MaxGridLinesPerPaint) A /= 10;
  return A;
}

}  // namespace geomap

namespace {

bool ShowsLines(TShowGrat S) { return S == sgLines || S == sgPointsAndLines; }
bool ShowsPoints(TShowGrat S) { return S == sgPoints || S == sgPointsAndLines; }

// Values Low + k/A (from the multiple of 1/A at or below Low) up to below High. Counting
// the steps instead of adding 1/A keeps a long series free of accumulated error.
template <class F>
void ForEachGridValue(double Low, double High, double A, F Visit) {
  if (!std::isfinite(Low) || !std::isfinite(High) || !(A > 0)) return;
  const double First = std::trunc(Low * A);
  for (int k = 0; k <= MaxGridLinesPerPaint + 1; ++k) {
    const double V = (First + k) / A;
    if (!(V < High)) break;
    Visit(V);
  }
}

void Diamond(TCanvas& C, TPoint P, int R) {
  const TPoint Path[] = {{P.X - R, P.Y}, {P.X, P.Y - R}, {P.X + R, P.Y}, {P.X, P.Y + R},
                         {P.X - R, P.Y}};
  C.Polyline(Path);
}

}  // namespace

void TGeoMap::DrawCalibPointMarker(TCanvas& C, TPoint MapPixel) {
  const TPoint P = MapImageToControl(MapPixel);
  C.Pen().SetColor(FColorGratPoints);
  C.MoveTo(P.X - 8, P.Y);
  C.LineTo(P.X + 8, P.Y);
  C.MoveTo(P.X, P.Y - 8);
  C.LineTo(P.X, P.Y + 8);
  Diamond(C, P, 8);
  C.Pen().SetColor(clWhite);
  Diamond(C, P, 9);
  C.Pen().SetColor(FColorGratPoints);
  Diamond(C, P, 10);
}

void TGeoMap::DrawGraticule(TCanvas& C) {
  switch (FCalibModel) {
    case cmParabolicIp: DrawParabolicGraticule(C); break;
    case cmUndefined: break;
    default:
      DrawQuadGraticule(C);
      if (FCalibModel == cmUTM) DrawUTMGrid(C);
  }
}

void TGeoMap::DrawParabolicGraticule(TCanvas& C) {
  TCurveFit Fit(nullptr);
  std::vector<TPoint> Path;
  for (int i = 0; i < FCalibData.NumCalLines; ++i) {
    const TCalibLine& L = FCalibData.CalLines[i];
    const bool Parallel = L.LineType == gtlParallel;
    if (ShowsLines(FShowGrat) && L.NumPoints >= 3) {
      Fit.Init();
      for (int k = 0; k < L.NumPoints; ++k) {
        const TPoint P = L.CalPoints[k];
        if (Parallel)
          Fit.EnterStatValue(P.X, P.Y);
        else
          Fit.EnterStatValue(P.Y, P.X);
      }
      double K0 = 0, K1 = 0, K2 = 0, R2 = 0;
      Fit.CalcParabolFit(K0, K1, K2, R2);
      // One map pixel per step along the visible part of the free coordinate.
      const double From = Parallel ? FTopLeft.X : FTopLeft.Y;
      const double To = From + (Parallel ? ViewWidth() : ViewHeight()) / FMagnify;
      Path.clear();
      for (double t = From;; t += 1) {
        const int Dep = RoundPixel(K0 + K1 * t + K2 * t * t);
        const int Free = RoundPixel(t);
        Path.push_back(MapImageToControl(Parallel ? TPoint{Free, Dep} : TPoint{Dep, Free}));
        if (t >= To) break;
      }
      C.Pen().SetColor(FColorGratLine);
      C.Polyline(Path);
    }
    if (ShowsPoints(FShowGrat))
      for (int k = 0; k < L.NumPoints; ++k) DrawCalibPointMarker(C, L.CalPoints[k]);
  }
}

// A polyline of constant latitude (Parallel) or longitude through Steps + 1 equally spaced
// values of the other coordinate.
void TGeoMap::DrawGratLine(TCanvas& C, bool Parallel, double Value, double From, double To,
                           int Steps) {
  std::vector<TPoint> Path;
  Path.reserve(static_cast<std::size_t>(Steps) + 1);
  for (int k = 0; k <= Steps; ++k) {
    const double Other = From + (To - From) * k / Steps;
    int x = 0, y = 0;
    if (Parallel)
      CalcPixelCoords(Value, Other, x, y);
    else
      CalcPixelCoords(Other, Value, x, y);
    Path.push_back(MapImageToControl(TPoint{x, y}));
  }
  C.Polyline(Path);
}

void TGeoMap::DrawQuadGraticule(TCanvas& C) {
  const TCalibData& D = FCalibData;
  const int MinQuads = FCalibModel == cmBiquadraticPn ? 5 : 2;
  if (ShowsLines(FShowGrat) && D.NumCalQuads > MinQuads) {
    const TCornerArray& K = D.Corners;
    const double LatLow = std::min(K[gcoBottomLeft].Latit, K[gcoBottomRight].Latit);
    const double LatHigh = std::max(K[gcoTopLeft].Latit, K[gcoTopRight].Latit);
    const double LongLow = std::min(K[gcoTopLeft].Longit, K[gcoBottomLeft].Longit);
    const double LongHigh = std::max(K[gcoTopRight].Longit, K[gcoBottomRight].Longit);
    const int Steps = (FCalibModel == cmEquiRect || FCalibModel == cmUTM) ? 10 : 100;
    C.Pen().SetColor(FColorGratLine);
    ForEachGridValue(LatLow, LatHigh, geomap::GridLineDensity(FGratLineDist, LatHigh - LatLow),
                     [&](double Lat) { DrawGratLine(C, true, Lat, LongLow, LongHigh, Steps); });
    // Meridians of a cone are straight lines through its apex.
    const int MeridianSteps = FCalibModel == cmConicConformal ? 1 : Steps;
    ForEachGridValue(LongLow, LongHigh,
                     geomap::GridLineDensity(FGratLineDist, LongHigh - LongLow),
                     [&](double Long) { DrawGratLine(C, false, Long, LatLow, LatHigh, MeridianSteps); });
  }
  const bool Points = ShowsPoints(FShowGrat) ||
                      (FCalibModel == cmUTM && FShowGrat == sgPointsAndUTMGrid);
  if (Points)
    for (int i = 0; i < D.NumCalQuads; ++i)
      DrawCalibPointMarker(C, TPoint{D.CalQuads[i].MapX, D.CalQuads[i].MapY});
}

// The straight line through two map points, clipped to the image as it lies on the control.
void TGeoMap::DrawClippedMapLine(TCanvas& C, double X0, double Y0, double X1, double Y1) {
  const auto CX = [this](double X) { return (X - FTopLeft.X) * FMagnify; };
  const auto CY = [this](double Y) { return (Y - FTopLeft.Y) * FMagnify; };
  TStrake Line(nullptr);
  if (!Line.LineFrom2Points(CX(X0), CY(Y0), CX(X1), CY(Y1))) return;
  double AX = 0, AY = 0, BX = 0, BY = 0;
  if (!Line.ClipBox(CX(0), CY(0), CX(FMapImgWidth), CY(FMapImgHeight), AX, AY, BX, BY)) return;
  C.MoveTo(RoundPixel(AX), RoundPixel(AY));
  C.LineTo(RoundPixel(BX), RoundPixel(BY));
}

void TGeoMap::DrawUTMGrid(TCanvas& C) {
  const TCalibData& D = FCalibData;
  if (D.NumCalQuads <= 2 || (FShowGrat != sgUTMGrid && FShowGrat != sgPointsAndUTMGrid)) return;
  const TCornerArray& K = D.Corners;
  double NBL = 0, EBL = 0, NBR = 0, EBR = 0, NTL = 0, ETL = 0;
  UTMOfPosition(K[gcoBottomLeft].Latit, K[gcoBottomLeft].Longit, NBL, EBL);
  UTMOfPosition(K[gcoBottomRight].Latit, K[gcoBottomRight].Longit, NBR, EBR);
  UTMOfPosition(K[gcoTopLeft].Latit, K[gcoTopLeft].Longit, NTL, ETL);
  const double Dist = FUTMGridDist >= 1 ? FUTMGridDist : 0;
  C.Pen().SetColor(FColorGratLine);
  const double AN = geomap::GridLineDensity(Dist, NTL - NBL);
  ForEachGridValue(NBL, NTL + 1 / AN, AN, [&](double N) {
    DrawClippedMapLine(C, 0, CalcUTMyFromNorthingX(0, N), FMapImgWidth,
                       CalcUTMyFromNorthingX(FMapImgWidth, N));
  });
  // The eastings run from the left to the right corner; their spread decides the density.
  const double AE = geomap::GridLineDensity(Dist, EBR - EBL);
  ForEachGridValue(EBL, EBR, AE, [&](double E) {
    DrawClippedMapLine(C, CalcUTMxFromEastingY(0, E), 0, CalcUTMxFromEastingY(FMapImgHeight, E),
                       FMapImgHeight);
  });
}

}  // namespace zyl
