// Conversion between map pixels and geographic coordinates under each model, the quality
// of a fit, the map's corners and resolution, and per-point residuals.

#include "base/ZYL_math2.h"
#include "geo/ZYL_geomap_internal.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace zyl {

using geomap::RoundPixel;

namespace {

constexpr double DegToRad = std::numbers::pi / 180;
constexpr double RadToDeg = 180 / std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Interpolates between the two graticule lines of one kind nearest to the point: for
// parallels (Kind 1) u = x and v = y, for meridians (Kind 0) u = y and v = x. False when the
// two lines meet at u, where the interpolation would divide by zero.
bool InterpolateLines(const TMatrix& M, int Kind, double u, double v, double& Result) {
  double BestRes = 1e20, SecondRes = 1e20;
  int g = 0, e = 0;
  for (int r = 1; r <= M.NrOfRows(); ++r) {
    if (RoundPixel(M.GetVal(1, r)) != Kind) continue;
    const double Res = std::fabs(v - M.GetVal(3, r) - M.GetVal(4, r) * u - M.GetVal(5, r) * u * u);
    if (Res < BestRes) {
      SecondRes = BestRes;
      e = g;
      BestRes = Res;
      g = r;
    } else if (Res < SecondRes) {
      SecondRes = Res;
      e = r;
    }
  }
  if (g == 0 || e == 0) return false;
  const double vg = M.GetVal(3, g) + M.GetVal(4, g) * u + M.GetVal(5, g) * u * u;
  const double ve = M.GetVal(3, e) + M.GetVal(4, e) * u + M.GetVal(5, e) * u * u;
  if (vg == ve) return false;
  const double Vg = M.GetVal(2, g), Ve = M.GetVal(2, e);
  Result = (Vg - Ve) * (v - ve) / (vg - ve) + Ve;
  return std::isfinite(Result);
}

// The two lines of one kind whose values are nearest to Value, and the line through Value
// interpolated between their coefficients. False when there are not two such lines or they
// have the same value.
bool InterpolateCoefficients(const TMatrix& M, int Kind, double Value, double (&C)[3]) {
  double BestDist = 1e20, SecondDist = 1e20;
  int b = 0, s = 0;
  for (int r = 1; r <= M.NrOfRows(); ++r) {
    if (RoundPixel(M.GetVal(1, r)) != Kind) continue;
    const double Dist = std::fabs(Value - M.GetVal(2, r));
    if (Dist < BestDist) {
      SecondDist = BestDist;
      s = b;
      BestDist = Dist;
      b = r;
    } else if (Dist < SecondDist) {
      SecondDist = Dist;
      s = r;
    }
  }
  if (b == 0 || s == 0) return false;
  const double Vb = M.GetVal(2, b), Vs = M.GetVal(2, s);
  if (Vb == Vs) return false;
  for (int k = 0; k < 3; ++k) {
    const double kb = M.GetVal(3 + k, b), ks = M.GetVal(3 + k, s);
    C[k] = (kb - ks) * (Value - Vs) / (Vb - Vs) + ks;
  }
  return true;
}

double Poly6(const double* P, double u, double v) {
  return P[0] + P[1] * u + P[2] * v + P[3] * u * u + P[4] * u * v + P[5] * v * v;
}

double MillerU(double Lat) { return std::log(std::tan(0.4 * Lat * DegToRad + std::numbers::pi / 4)); }

}  // namespace

void TGeoMap::UTMOfPosition(double Lat, double Long, double& Northing, double& Easting) const {
  const TCalibData& D = FCalibData;
  if (D.UTMZone >= 1 && D.UTMZone <= 60) {
    // Projected in the map's own zone and hemisphere: the zone that the position itself
    // falls into would give eastings of another grid beyond the zone border.
    double X = 0, Y = 0;
    LatLongToTM(Lat * DegToRad, Long * DegToRad, UTMCentralMeridian(D.UTMZone), D.Ellipsoid, X, Y);
    Easting = 0.9996 * X + 500000;
    Northing = 0.9996 * Y + (D.UTMSouth ? 10000000 : 0);
  } else {
    int Zone = 0;
    LatLongToUTM(Lat, Long, D.Ellipsoid, Zone, Easting, Northing);
  }
}

void TGeoMap::PixelToGeo(double x, double y, double& Lat, bool& LatValid, double& Long,
                         bool& LongValid) const {
  Lat = Long = 0;
  LatValid = LongValid = false;
  switch (FCalibModel) {
    case cmParabolicIp: {
      int Parallels = 0, Meridians = 0;
      for (int r = 1; r <= FGratMat->NrOfRows(); ++r) {
        const int Kind = RoundPixel(FGratMat->GetVal(1, r));
        Parallels += Kind == 1;
        Meridians += Kind == 0;
      }
      if (Parallels < 2 || Meridians < 2) return;
      LatValid = InterpolateLines(*FGratMat, 1, x, y, Lat);
      LongValid = InterpolateLines(*FGratMat, 0, y, x, Long);
      if (!LatValid) Lat = 0;
      if (!LongValid) Long = 0;
      return;
    }
    case cmBiquadraticPn:
      Lat = Poly6(&FCalParsPLSP[0], x, y);
      Long = Poly6(&FCalParsPLSP[6], x, y);
      LatValid = LongValid = true;
      return;
    case cmConicConformal: {
      const auto& C = FConicPars;
      Lat = std::hypot(x - C[0], y - C[1]) * C[2] + C[3];
      LatValid = true;
      // On the apex row the angle is a division by zero.
      if (y != C[1]) {
        Long = std::atan((x - C[0]) / (y - C[1])) * C[4] + C[5];
        LongValid = true;
      }
      return;
    }
    case cmMillerCylindrical: {
      const auto& M = FMillercylPar;
      if (M[0] != 0) {
        Lat = 143.2394487827058 * (std::atan(std::exp((y - M[1]) / M[0])) - std::numbers::pi / 4);
        LatValid = true;
      }
      if (M[2] != 0) {
        Long = (x - M[3]) / M[2] * RadToDeg;
        LongValid = true;
      }
      return;
    }
    case cmEquiRect:
      Lat = FEquRectPLSP[0] + FEquRectPLSP[1] * x + FEquRectPLSP[2] * y;
      Long = FEquRectPLSP[3] + FEquRectPLSP[4] * x + FEquRectPLSP[5] * y;
      LatValid = LongValid = true;
      return;
    case cmUTM: {
      const double Northing = FEquRectPLSP[0] + FEquRectPLSP[1] * x + FEquRectPLSP[2] * y;
      const double Easting = FEquRectPLSP[3] + FEquRectPLSP[4] * x + FEquRectPLSP[5] * y;
      UTMToLatLong(Easting, Northing, FCalibData.UTMZone, FCalibData.UTMSouth,
                   FCalibData.Ellipsoid, Lat, Long);
      LatValid = LongValid = true;
      return;
    }
    case cmUndefined: return;
  }
}

double TGeoMap::CalcLatitude(int x, int y, bool& valid) const {
  double Lat, Long;
  bool LongValid;
  PixelToGeo(x, y, Lat, valid, Long, LongValid);
  if (valid && !std::isfinite(Lat)) valid = false;
  return valid ? Lat : 0.0;
}

double TGeoMap::CalcLongitude(int x, int y, bool& valid) const {
  double Lat, Long;
  bool LatValid;
  PixelToGeo(x, y, Lat, LatValid, Long, valid);
  if (valid && !std::isfinite(Long)) valid = false;
  return valid ? Long : 0.0;
}

bool TGeoMap::GeoToPixel(double Lat, double Long, double& x, double& y) const {
  x = y = NaN;
  switch (FCalibModel) {
    case cmParabolicIp: {
      if (FGratMat->NrOfRows() <= 3) return false;
      double Par[3], Mer[3];
      if (!InterpolateCoefficients(*FGratMat, 1, Lat, Par)) return false;
      if (!InterpolateCoefficients(*FGratMat, 0, Long, Mer)) return false;
      double px = 500, py = 0;
      for (int i = 0; i < 15; ++i) {
        py = Par[0] + Par[1] * px + Par[2] * px * px;
        px = Mer[0] + Mer[1] * py + Mer[2] * py * py;
        if (std::fabs(px) > 50000 && std::fabs(py) > 50000) {
          x = px;
          y = py;
          return false;
        }
      }
      x = px;
      y = py;
      return std::isfinite(x) && std::isfinite(y);
    }
    case cmBiquadraticPn:
      x = Poly6(&FCalParsSPPL[0], Lat, Long);
      y = Poly6(&FCalParsSPPL[6], Lat, Long);
      break;
    case cmConicConformal: {
      const auto& C = FConicPars;
      if (C[2] == 0 || C[4] == 0) {
        // No fitted cone: there is no pixel to give.
        x = y = 0;
        return false;
      }
      const double t = std::tan((Long - C[5]) / C[4]);
      const double d = (Lat - C[3]) / C[2] / std::sqrt(t * t + 1);
      // Both rows C1 + d and C1 - d convert back to the same position; the map lies on the
      // side of the apex where its quads are (choosing by hemisphere would put positions
      // south of the equator on the wrong side of a northern cone).
      if (FConicSide != 0)
        y = C[1] + FConicSide * std::fabs(d);
      else
        y = Lat >= 0 ? C[1] + d : C[1] - d;
      x = t * (y - C[1]) + C[0];
      break;
    }
    case cmMillerCylindrical:
      x = Long * DegToRad * FMillercylPar[2] + FMillercylPar[3];
      y = MillerU(Lat) * FMillercylPar[0] + FMillercylPar[1];
      break;
    case cmEquiRect:
      x = FEquRectSPPL[0] + FEquRectSPPL[1] * Lat + FEquRectSPPL[2] * Long;
      y = FEquRectSPPL[3] + FEquRectSPPL[4] * Lat + FEquRectSPPL[5] * Long;
      break;
    case cmUTM: {
      double Northing = 0, Easting = 0;
      UTMOfPosition(Lat, Long, Northing, Easting);
      x = FEquRectSPPL[0] + FEquRectSPPL[1] * Northing + FEquRectSPPL[2] * Easting;
      y = FEquRectSPPL[3] + FEquRectSPPL[4] * Northing + FEquRectSPPL[5] * Easting;
      break;
    }
    case cmUndefined: return false;
  }
  return std::isfinite(x) && std::isfinite(y);
}

bool TGeoMap::CalcPixelCoords(double Lat, double Long, int& x, int& y) const {
  // Without a model there is no pixel; saying otherwise would place every landmark and
  // every centring at whatever the caller's variables held.
  if (FCalibModel == cmUndefined) return false;
  double px = 0, py = 0;
  const bool Valid = GeoToPixel(Lat, Long, px, py);
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  y = RoundPixel(py);
  if (FCalibModel == cmConicConformal && Valid) {
    // The column follows from the already rounded row.
    const auto& C = FConicPars;
    px = std::tan((Long - C[5]) / C[4]) * (y - C[1]) + C[0];
  }
  x = RoundPixel(px);
  return Valid;
}

bool TGeoMap::CalcPixelCoordsUTM(double Northing, double Easting, int& x, int& y) const {
  if (FCalibModel != cmUTM) {
    x = y = 0;
    return false;
  }
  const double px = FEquRectSPPL[0] + FEquRectSPPL[1] * Northing + FEquRectSPPL[2] * Easting;
  const double py = FEquRectSPPL[3] + FEquRectSPPL[4] * Northing + FEquRectSPPL[5] * Easting;
  // A grid position that is not a number has no pixel (rounding would make it 0).
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  x = RoundPixel(px);
  y = RoundPixel(py);
  return true;
}

int TGeoMap::CalcUTMyFromNorthingX(int x, double Northing) const {
  const auto& S = FEquRectSPPL;
  const double Easting = (x - S[0] - S[1] * Northing) / S[2];
  return RoundPixel(S[3] + S[4] * Northing + S[5] * Easting);
}

int TGeoMap::CalcUTMxFromEastingY(int y, double Easting) const {
  const auto& S = FEquRectSPPL;
  const double Northing = (y - S[3] - S[5] * Easting) / S[4];
  return RoundPixel(S[0] + S[1] * Northing + S[2] * Easting);
}

void TGeoMap::CalibQuality(double& QualX, double& QualY) const {
  TCurveFit FitX(nullptr), FitY(nullptr);
  if (FCalibModel >= cmBiquadraticPn && FCalibModel <= cmUTM)
    for (int i = 0; i < FCalibData.NumCalQuads; ++i) {
      const TCalQuad& Q = FCalibData.CalQuads[i];
      int x = 0, y = 0;
      // UTM quads hold northing and easting, not a position to project.
      if (FCalibModel == cmUTM)
        CalcPixelCoordsUTM(Q.Latitude, Q.Longitude, x, y);
      else
        CalcPixelCoords(Q.Latitude, Q.Longitude, x, y);
      FitX.EnterStatValue(Q.MapX, x);
      FitY.EnterStatValue(Q.MapY, y);
    }
  int N = 0;
  double MeanX, SdX, MeanY, SdY, MeanDiff, Corr;
  FitX.CalcStatistics(N, MeanX, SdX, MeanY, SdY, MeanDiff, QualX, Corr);
  FitY.CalcStatistics(N, MeanX, SdX, MeanY, SdY, MeanDiff, QualY, Corr);
}

bool PositionInMap(double Latit, double Longit, const TCornerArray& Corners) {
  auto s = [&](TCorners A, TCorners B) {
    const TCoords& a = Corners[A];
    const TCoords& b = Corners[B];
    return (a.Latit - b.Latit) * (b.Longit - Longit) + (a.Longit - b.Longit) * (Latit - b.Latit);
  };
  const double Top = s(gcoTopRight, gcoTopLeft);
  return Top * s(gcoTopLeft, gcoBottomLeft) > 0 && Top * s(gcoBottomLeft, gcoBottomRight) > 0 &&
         Top * s(gcoBottomRight, gcoTopRight) > 0;
}

void TGeoMap::CalcExtentsAndResolution() {
  const int W = FMapImgWidth, H = FMapImgHeight;
  TCalibData& D = FCalibData;
  auto At = [&](int x, int y) {
    bool Valid;
    return TCoords{CalcLatitude(x, y, Valid), CalcLongitude(x, y, Valid)};
  };
  D.Corners[gcoTopLeft] = At(0, 0);
  D.Corners[gcoBottomLeft] = At(0, H);
  D.Corners[gcoBottomRight] = At(W, H);
  D.Corners[gcoTopRight] = At(W, 0);
  if (W < 1) {
    D.Resolution = 0;
    return;
  }
  const TCoords Left = At(0, H / 2), Right = At(W, H / 2);
  double Dist = SphereGreatCircleDist(geomap::EarthRadius, Left.Latit, Left.Longit, Right.Latit,
                                      Right.Longit);
  // The great circle takes the short way round. A map more than half the globe wide spans
  // the long way (the circumference less the great circle), and one wider than the globe a
  // full circumference more for every whole turn: a world map 360 degrees wide is exact.
  const double DLong = Right.Longit - Left.Longit;
  if (DLong > 180) {
    const double Circumference = 2 * std::numbers::pi * geomap::EarthRadius;
    const double Turns = std::floor(DLong / 360);
    if (DLong - 360 * Turns > 180) Dist = Circumference - Dist;
    Dist += Turns * Circumference;
  }
  D.Resolution = Dist / W;
}

TCalibResiduals TGeoMap::CalcResiduals() const {
  TCalibResiduals R;
  const TCalibData& D = FCalibData;
  if (FCalibModel == cmParabolicIp) {
    for (int i = 0; i < D.NumCalLines; ++i) {
      const TCalibLine& L = D.CalLines[i];
      if (L.NumPoints < 3) continue;
      TCurveFit Fit(nullptr);
      const bool Parallel = L.LineType == gtlParallel;
      for (int k = 0; k < L.NumPoints; ++k)
        Parallel ? Fit.EnterStatValue(L.CalPoints[k].X, L.CalPoints[k].Y)
                 : Fit.EnterStatValue(L.CalPoints[k].Y, L.CalPoints[k].X);
      double K0, K1, K2, R2;
      Fit.CalcParabolFit(K0, K1, K2, R2);
      for (int k = 0; k < L.NumPoints; ++k) {
        const double u = Parallel ? L.CalPoints[k].X : L.CalPoints[k].Y;
        const double v = Parallel ? L.CalPoints[k].Y : L.CalPoints[k].X;
        const double d = K0 + K1 * u + K2 * u * u - v;
        TCalibResidual P{i + 1, k + 1, Parallel ? 0 : d, Parallel ? d : 0, std::fabs(d), 0};
        P.Metres = P.Pixels * D.Resolution;
        R.Points.push_back(P);
      }
    }
  } else if (FCalibModel != cmUndefined) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < D.NumCalQuads; ++i) {
      const TCalQuad& Q = D.CalQuads[i];
      TCalibResidual P{0, i + 1, Inf, Inf, Inf, Inf};
      double px, py;
      if (FCalibModel == cmUTM) {
        px = FEquRectSPPL[0] + FEquRectSPPL[1] * Q.Latitude + FEquRectSPPL[2] * Q.Longitude;
        py = FEquRectSPPL[3] + FEquRectSPPL[4] * Q.Latitude + FEquRectSPPL[5] * Q.Longitude;
        const double N = FEquRectPLSP[0] + FEquRectPLSP[1] * Q.MapX + FEquRectPLSP[2] * Q.MapY;
        const double E = FEquRectPLSP[3] + FEquRectPLSP[4] * Q.MapX + FEquRectPLSP[5] * Q.MapY;
        P.Metres = std::hypot(N - Q.Latitude, E - Q.Longitude);
      } else {
        GeoToPixel(Q.Latitude, Q.Longitude, px, py);
        double Lat, Long;
        bool LatValid, LongValid;
        PixelToGeo(Q.MapX, Q.MapY, Lat, LatValid, Long, LongValid);
        if (LatValid && LongValid)
          P.Metres = SphereGreatCircleDist(geomap::EarthRadius, Q.Latitude, Q.Longitude, Lat, Long);
      }
      if (std::isfinite(px) && std::isfinite(py)) {
        P.DX = px - Q.MapX;
        P.DY = py - Q.MapY;
        P.Pixels = std::hypot(P.DX, P.DY);
      }
      R.Points.push_back(P);
    }
  }
  if (R.Points.empty()) return R;
  double SumP = 0, SumM = 0;
  for (const TCalibResidual& P : R.Points) {
    SumP += P.Pixels * P.Pixels;
    SumM += P.Metres * P.Metres;
    R.MaxPixels = std::max(R.MaxPixels, P.Pixels);
    R.MaxMetres = std::max(R.MaxMetres, P.Metres);
  }
  R.RmsPixels = std::sqrt(SumP / R.Points.size());
  R.RmsMetres = std::sqrt(SumM / R.Points.size());
  return R;
}

}  // namespace zyl
