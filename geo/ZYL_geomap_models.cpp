// Fitting the calibration models to the reference points: graticule parabolas, the two
// least-squares polynomial models, Miller's projection and the search of the cone apex.

#include "base/ZYL_math2.h"
#include "geo/ZYL_geomap_internal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zyl {

namespace {

// Multiplies degrees into the radians that the Miller fit feeds to its longitude term and to
// tan().
constexpr double DegToRad = std::numbers::pi / 180;

// Solves the design matrix against one observation per row; the coefficients stay 0 when
// the decomposition fails. The solver works on A in place, so each solve gets its own copy.
void SolveInto(const TMatrix& Design, const TVector& Obs, double* Coeffs) {
  TMatrix A(nullptr);
  A.Clone(&Design);
  TVector X(nullptr);
  // X gets one entry per column of the design matrix: six for the biquadratic model and three for
  // the equirectangular one.
  X.SetVecSize(A.NrOfColumns());
  bool Edited = false;
  // The Edited flag is not used. On failure Coeffs is left as it was, so the callers zero their
  // arrays before solving.
  if (!SolveLinLeastSquares(A, Obs, X, Edited)) return;
  // The solver's vector is 1-based, so entry j + 1 goes to Coeffs[j].
  for (int j = 0; j < A.NrOfColumns(); ++j) Coeffs[j] = X.GetVal(j + 1);
}

// The straight-line fit of the cone search: y = K * x + D through centred sums, as the
// curve-fit class computes it, without its storage, since the search runs 500 of them per
// change of a quad. Fewer than two points or equal x give K = D = 0.
struct TLineFit {
  // The means are taken first and then the centred sums, with long double accumulators. For
  // example, X = {0,1,2} and Y = {1,3,5} give Mx = 1, My = 3, Sxx = 2 and Sxy = 4, so K = 2 and D
  // = 3 - 2·1 = 1.
  void Fit(const double* X, const double* Y, int Count, double& K, double& D) const {
    K = D = 0;
    if (Count < 2) return;
    long double Mx = 0, My = 0;
    for (int i = 0; i < Count; ++i) {
      Mx += X[i];
      My += Y[i];
    }
    Mx /= Count;
    My /= Count;
    long double Sxx = 0, Sxy = 0;
    for (int i = 0; i < Count; ++i) {
      const long double dx = X[i] - Mx, dy = Y[i] - My;
      Sxx += dx * dx;
      Sxy += dx * dy;
    }
    // All x equal leaves the zeros set at entry.
    if (Sxx == 0) return;
    const long double k = Sxy / Sxx;
    K = static_cast<double>(k);
    D = static_cast<double>(My - k * Mx);
  }
};

}  // namespace

// Fills one column per calibration line. Row 1 is 1 for a parallel, row 2 is the line value, and
// rows 3 to 5 are the parabola's coefficients. A parallel is fitted as y over x and a meridian as
// x over y, so each curve is a function of the coordinate it runs along. The result is true only
// when at least two parallels and two meridians were fitted; otherwise the matrix shrinks to a
// single zero column.
bool TGeoMap::RecalcGratMat() {
  const TCalibData& D = FCalibData;
  FGratMat->Resize(5, D.NumCalLines);
  FGratMat->Fill(0);
  TCurveFit Fit(nullptr);
  int Parallels = 0, Meridians = 0;
  for (int i = 0; i < D.NumCalLines; ++i) {
    const TCalibLine& L = D.CalLines[i];
    const bool Parallel = L.LineType == gtlParallel;
    FGratMat->SetVal(1, i + 1, Parallel ? 1 : 0);
    FGratMat->SetVal(2, i + 1, L.LineValue);
    // A parabola needs three points. Such a line keeps zero coefficients and is not counted.
    if (L.NumPoints < 3) continue;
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
    FGratMat->SetVal(3, i + 1, K0);
    FGratMat->SetVal(4, i + 1, K1);
    FGratMat->SetVal(5, i + 1, K2);
    ++(Parallel ? Parallels : Meridians);
  }
  if (Parallels > 1 && Meridians > 1) return true;
  FGratMat->Resize(5, 1);
  FGratMat->Fill(0);
  return false;
}

// Fits two six-term least-squares maps. PLSP takes pixels (1, X, Y, X², XY, Y²) to latitude in
// [0..5] and longitude in [6..11]. SPPL takes geographic rows (1, P, L, P², PL, L²) to MapX and
// MapY at the same offsets.
void TGeoMap::CalcBiquadraticCalibration() {
  FCalParsSPPL.fill(0);
  FCalParsPLSP.fill(0);
  const TCalibData& D = FCalibData;
  const int N = D.NumCalQuads;
  // Without quads both arrays stay all zero.
  if (N == 0) return;
  TMatrix Pix(nullptr), Geo(nullptr);
  Pix.Resize(6, N);
  Geo.Resize(6, N);
  TVector Lat(nullptr), Long(nullptr), MapX(nullptr), MapY(nullptr);
  for (TVector* V : {&Lat, &Long, &MapX, &MapY}) V->SetVecSize(N);
  for (int i = 0; i < N; ++i) {
    const TCalQuad& Q = D.CalQuads[i];
    const double X = Q.MapX, Y = Q.MapY, P = Q.Latitude, L = Q.Longitude;
    const double PixRow[6] = {1, X, Y, X * X, X * Y, Y * Y};
    const double GeoRow[6] = {1, P, L, P * P, P * L, L * L};
    for (int j = 0; j < 6; ++j) {
      Pix.SetVal(j + 1, i + 1, PixRow[j]);
      Geo.SetVal(j + 1, i + 1, GeoRow[j]);
    }
    Lat.SetVal(i + 1, P);
    Long.SetVal(i + 1, L);
    MapX.SetVal(i + 1, X);
    MapY.SetVal(i + 1, Y);
  }
  SolveInto(Pix, Lat, &FCalParsPLSP[0]);
  SolveInto(Pix, Long, &FCalParsPLSP[6]);
  SolveInto(Geo, MapX, &FCalParsSPPL[0]);
  SolveInto(Geo, MapY, &FCalParsSPPL[6]);
}

// Has the same layout as the biquadratic fit, with linear terms only: three coefficients per
// output, at offsets 0 and 3.
void TGeoMap::CalcEquiRectCalibration() {
  FEquRectSPPL.fill(0);
  FEquRectPLSP.fill(0);
  const TCalibData& D = FCalibData;
  const int N = D.NumCalQuads;
  if (N == 0) return;
  TMatrix Pix(nullptr), Geo(nullptr);
  Pix.Resize(3, N);
  Geo.Resize(3, N);
  TVector First(nullptr), Second(nullptr), MapX(nullptr), MapY(nullptr);
  for (TVector* V : {&First, &Second, &MapX, &MapY}) V->SetVecSize(N);
  for (int i = 0; i < N; ++i) {
    const TCalQuad& Q = D.CalQuads[i];
    const double PixRow[3] = {1, static_cast<double>(Q.MapX), static_cast<double>(Q.MapY)};
    const double GeoRow[3] = {1, Q.Latitude, Q.Longitude};
    for (int j = 0; j < 3; ++j) {
      Pix.SetVal(j + 1, i + 1, PixRow[j]);
      Geo.SetVal(j + 1, i + 1, GeoRow[j]);
    }
    First.SetVal(i + 1, Q.Latitude);
    Second.SetVal(i + 1, Q.Longitude);
    MapX.SetVal(i + 1, Q.MapX);
    MapY.SetVal(i + 1, Q.MapY);
  }
  SolveInto(Pix, First, &FEquRectPLSP[0]);
  SolveInto(Pix, Second, &FEquRectPLSP[3]);
  SolveInto(Geo, MapX, &FEquRectSPPL[0]);
  SolveInto(Geo, MapY, &FEquRectSPPL[3]);
}

// MapX is fitted linearly against longitude in radians, and MapY against ln(tan(π/4 + 0.4·lat)).
// With fewer than three quads the previous parameters remain. Both R² values are discarded.
void TGeoMap::CalcMillerCylCalibration() {
  const TCalibData& D = FCalibData;
  if (D.NumCalQuads < 3) return;
  TCurveFit FitX(nullptr), FitY(nullptr);
  for (int i = 0; i < D.NumCalQuads; ++i) {
    const TCalQuad& Q = D.CalQuads[i];
    FitX.EnterStatValue(Q.Longitude * DegToRad, Q.MapX);
    FitY.EnterStatValue(std::log(std::tan(0.4 * Q.Latitude * DegToRad + std::numbers::pi / 4)), Q.MapY);
  }
  double R2 = 0;
  FitX.CalcLinFit(FMillercylPar[2], FMillercylPar[3], R2);
  FitY.CalcLinFit(FMillercylPar[0], FMillercylPar[1], R2);
}

// Searches for the apex pixel C[0], C[1] at which latitude is most nearly linear in the distance R
// and longitude in the angle atan(dx/dy).
void TGeoMap::CalcConicCalibration() {
  const TCalibData& D = FCalibData;
  const int N = D.NumCalQuads;
  if (N < 3) return;
  std::vector<double> Lat(N), Long(N), R(N), Theta(N), ThetaLong(N);
  // The apex search starts at the centre of the quads' pixel bounding box. Minimum starts at the
  // image size and maximum at 0.
  int MinX = FMapImgWidth, MinY = FMapImgHeight, MaxX = 0, MaxY = 0;
  for (int i = 0; i < N; ++i) {
    const TCalQuad& Q = D.CalQuads[i];
    Lat[i] = Q.Latitude;
    Long[i] = Q.Longitude;
    MinX = std::min(MinX, Q.MapX);
    MaxX = std::max(MaxX, Q.MapX);
    MinY = std::min(MinY, Q.MapY);
    MaxY = std::max(MaxY, Q.MapY);
  }
  // Sums of two 32-bit pixel values are formed in 64 bits; division rounds toward zero.
  long long CentreX = (static_cast<long long>(MinX) + MaxX) / 2;
  long long CentreY = (static_cast<long long>(MinY) + MaxY) / 2;
  const TLineFit Line;
  std::array<double, 6> Best = FConicPars;
  // The first candidate scoring below 1e10 replaces the previous FConicPars.
  double BestError = 1e10;
  // The step halves by integer division, 1000000, 500000, … 3, 1, which gives 20 passes of 25
  // candidates each.
  for (long long Step = 1000000; Step > 0; Step /= 2) {
    for (int i = -2; i <= 2; ++i)
      for (int j = -2; j <= 2; ++j) {
        std::array<double, 6> C{};
        C[0] = static_cast<double>(CentreX + i * Step);
        C[1] = static_cast<double>(CentreY + j * Step);
        int M = 0;
        for (int q = 0; q < N; ++q) {
          const double dx = D.CalQuads[q].MapX - C[0], dy = D.CalQuads[q].MapY - C[1];
          R[q] = std::sqrt(dx * dx + dy * dy);
          // A quad on the apex row has no angle; it stays out of the longitude fit but
          // still counts in that fit's error divisor.
          if (dy != 0) {
            Theta[M] = std::atan(dx / dy);
            ThetaLong[M] = Long[q];
            ++M;
          }
        }
        // R holds all N quads, while Theta and ThetaLong hold only the M quads with dy ≠ 0.
        Line.Fit(R.data(), Lat.data(), N, C[2], C[3]);
        Line.Fit(Theta.data(), ThetaLong.data(), M, C[4], C[5]);
        long double ELat = 0, ELong = 0;
        for (int q = 0; q < N; ++q) {
          const long double e = Lat[q] - C[2] * R[q] - C[3];
          ELat += e * e;
        }
        for (int q = 0; q < M; ++q) {
          const long double e = ThetaLong[q] - C[4] * Theta[q] - C[5];
          ELong += e * e;
        }
        const double Error = static_cast<double>(ELat / N + ELong / N);
        if (Error < BestError) {
          BestError = Error;
          Best = C;
        }
      }
    // The next, finer pass is centred on the best candidate so far.
    CentreX = static_cast<long long>(std::nearbyint(Best[0]));
    CentreY = static_cast<long long>(std::nearbyint(Best[1]));
    // ProcStat advances once per pass, 20 times per call.
    ++ProcStat;
  }
  FConicPars = Best;
  double Side = 0;
  // The side is -1 only when the summed vertical offsets of the quads from the apex are negative.
  // A sum of zero gives +1.
  for (int q = 0; q < N; ++q) Side += D.CalQuads[q].MapY - Best[1];
  FConicSide = Side < 0 ? -1 : 1;
}

}  // namespace zyl
