/*
 * Implements TCurveFit. EnterStatValue appends each pair to the 2-column matrix, growing it by
 * 1000 rows at a time, and updates the extremes, the plain and transformed running sums and the
 * flags. It then invalidates all three cached results. CalcStatistics works from the running sums
 * alone. CalcLinFit and CalcParabolFit instead take a second pass over the stored rows, centred on
 * the means. Each result stays cached until the next pair or Init.
 */
#include "base/ZYL_math2.h"

#include "base/ZYL_univconst.h"
#include "platform/core/Properties.h"

#include <cmath>

namespace zyl {

namespace {

constexpr int StorageStep = 1000;
constexpr long double NearlyZero = 1e-30L;
constexpr long double HugeReciprocal = 1.7e38L;

// 1/V, or 1.7e38 (and the flag) when V is too close to 0 to divide by.
long double Reciprocal(long double V, bool& NearlyZeroFlag) {
  if (std::fabs(V) <= NearlyZero) {
    NearlyZeroFlag = true;
    return HugeReciprocal;
  }
  return 1 / V;
}

}  // namespace

TCurveFit::TCurveFit(TComponent* AOwner)
    : TComponent(AOwner), FData(std::make_unique<TMatrix>(nullptr)) {
  FData->Resize(2, StorageStep);
  Init();
}

TCurveFit::~TCurveFit() = default;

void TCurveFit::Init() {
  FNumData = 0;
  // The extremes start at opposite limits so that the first pair sets both minimum and maximum.
  FMinX = FMinY = uc_MaxDouble;
  FMaxX = FMaxY = -uc_MaxDouble;
  FSums = {};
  FFlags = {};
  FLinFitValid = FParabolFitValid = FStatisticsValid = false;
  FData->Fill(0);
}

void TCurveFit::EnterStatValue(double X, double Y) {
  // Storage is full when NumData equals the row count; the 1001st pair grows it to 2000 rows.
  if (FNumData >= FData->NrOfRows()) FData->Resize(2, FData->NrOfRows() + StorageStep);
  // std::fmin and std::fmax return the other argument when one is NaN, so a NaN pair leaves the
  // extremes alone but still enters the sums.
  FMinX = std::fmin(FMinX, X);
  FMaxX = std::fmax(FMaxX, X);
  FMinY = std::fmin(FMinY, Y);
  FMaxY = std::fmax(FMaxY, Y);

  const long double x = X;
  const long double y = Y;
  TCurveFitSums& S = FSums;
  S.X += x;
  S.Y += y;
  S.X2 += x * x;
  S.Y2 += y * y;
  S.XmY += x - y;
  S.XmY2 += (x - y) * (x - y);
  S.XY += x * y;
  S.X2Y += x * x * y;
  S.XY2 += x * y * y;
  S.X3 += x * x * x;
  S.Y3 += y * y * y;
  S.X4 += x * x * x * x;
  S.Y4 += y * y * y * y;

  // A flag, once set, stays set until Init; a nearly zero x adds 1.7e38 to InvX and its square to
  // InvX2.
  const long double InvX = Reciprocal(x, FFlags.XNearlyZero);
  const long double InvY = Reciprocal(y, FFlags.YNearlyZero);
  S.InvY += InvY;
  S.InvY2 += InvY * InvY;
  S.XdivY += x * InvY;
  S.InvXY += InvX * InvY;
  S.InvX += InvX;
  S.InvX2 += InvX * InvX;
  S.YdivX += y * InvX;

  // Logarithm sums skip non-positive values, so after a flag they cover fewer than NumData pairs;
  // LnXLnY needs both x and y positive.
  if (x > 0) {
    const long double LnX = std::log(x);
    S.LnX += LnX;
    S.LnX2 += LnX * LnX;
    S.YLnX += y * LnX;
    S.XLnX += x * LnX;
    S.LnXdivY += LnX * InvY;
    if (y > 0) S.LnXLnY += LnX * std::log(y);
  } else {
    FFlags.XNotPositive = true;
  }
  if (y > 0) {
    const long double LnY = std::log(y);
    S.LnY += LnY;
    S.LnY2 += LnY * LnY;
    S.XLnY += x * LnY;
    S.X2LnY += x * x * LnY;
  } else {
    FFlags.YNotPositive = true;
  }

  ++FNumData;
  FData->SetVal(1, FNumData, X);
  FData->SetVal(2, FNumData, Y);
  FLinFitValid = FParabolFitValid = FStatisticsValid = false;
}

void TCurveFit::Means(double& MeanX, double& MeanY) const {
  double Variance = 0;
  FData->MeanVar(1, 1, 1, FNumData, MeanX, Variance);
  FData->MeanVar(2, 1, 2, FNumData, MeanY, Variance);
}

void TCurveFit::CalcLinFit(double& K, double& D, double& R2) {
  K = D = R2 = 0;
  // The outputs were zeroed first, so a caller that catches the exception sees 0, 0, 0.
  if (FNumData < 2) throw EZYLMath2Error("CalcLinFit: not enough data points");
  if (!FLinFitValid) {
    double MeanX = 0, MeanY = 0;
    Means(MeanX, MeanY);
    long double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
    // Sx and Sy of the deviations come out near 0 but stay in the formulas.
    for (int I = 1; I <= FNumData; ++I) {
      const long double dx = static_cast<long double>(FData->GetVal(1, I)) - MeanX;
      const long double dy = static_cast<long double>(FData->GetVal(2, I)) - MeanY;
      Sx += dx;
      Sy += dy;
      Sxx += dx * dx;
      Syy += dy * dy;
      Sxy += dx * dy;
    }
    const long double n = FNumData;
    // Det is 0 when every dx is 0 (all x equal), which leaves K = D = R2 = 0.
    const long double Det = Sxx * n - Sx * Sx;
    LinFit Fit;
    if (Det != 0) {
      // Pairs (0,1), (1,3), (2,5): the means are 1 and 3, Sxx = 2, Sxy = 4 and Det = 6, so k =
      // 12/6 = 2 and d = 0 - 2*1 + 3 = 1.
      const long double k = (Sxy * n - Sy * Sx) / Det;
      // The centred fit gives y - MeanY = k(x - MeanX) + c, so shifting back adds MeanY - k*MeanX
      // to the intercept.
      const long double d = (Sxx * Sy - Sxy * Sx) / Det - k * MeanX + MeanY;
      const long double T = Syy - Sy * Sy / n;
      Fit.K = static_cast<double>(k);
      Fit.D = static_cast<double>(d);
      // With all y equal, T is 0 and the fit counts as perfect, R2 = 1.
      Fit.R2 = T != 0 ? static_cast<double>((Sy * d + Sxy * k - Sy * Sy / n) / T) : 1.0;
    }
    FLinFit = Fit;
    FLinFitValid = true;
  }
  K = FLinFit.K;
  D = FLinFit.D;
  R2 = FLinFit.R2;
}

void TCurveFit::CalcParabolFit(double& K0, double& K1, double& K2, double& R2) {
  K0 = K1 = K2 = R2 = 0;
  if (FNumData < 3) throw EZYLMath2Error("CalcParabolFit: not enough data points");
  if (!FParabolFitValid) {
    double MeanX = 0, MeanY = 0;
    Means(MeanX, MeanY);
    long double Sx = 0, Sy = 0, Sxx = 0, Sxxx = 0, Sxxxx = 0, Sxy = 0, Sxxy = 0, Syy = 0;
    for (int I = 1; I <= FNumData; ++I) {
      const long double dx = static_cast<long double>(FData->GetVal(1, I)) - MeanX;
      const long double dy = static_cast<long double>(FData->GetVal(2, I)) - MeanY;
      const long double dx2 = dx * dx;
      Sx += dx;
      Sy += dy;
      Sxx += dx2;
      Sxxx += dx2 * dx;
      Sxxxx += dx2 * dx2;
      Sxy += dx * dy;
      Sxxy += dx2 * dy;
      Syy += dy * dy;
    }
    const long double n = FNumData;
    const long double P = n * Sxx - Sx * Sx;
    const long double Q = P * (n * Sxxxx - Sxx * Sxx);
    const long double R = n * Sxxx - Sxx * Sx;
    const long double S = n * Sxy - Sy * Sx;
    // P, Q, R and S eliminate c0 and c1 from the three normal equations of the centred parabola;
    // when the denominator Q - R² is 0, c2 is taken as 0.
    const long double c2 = Q != R * R ? (P * (n * Sxxy - Sxx * Sy) - R * S) / (Q - R * R) : 0;
    const long double c1 = P != 0 ? (S - c2 * R) / P : 0;
    const long double c0 = (Sy - Sx * c1 - c2 * Sxx) / n;
    const long double T = Syy - Sy * Sy / n;
    ParabolFit Fit;
    Fit.K2 = static_cast<double>(c2);
    // The centred parabola c0 + c1*u + c2*u² with u = x - MeanX is expanded back into powers of x,
    // and MeanY is added to the constant.
    Fit.K1 = static_cast<double>(c1 - 2 * c2 * MeanX);
    Fit.K0 = static_cast<double>(c2 * MeanX * MeanX + c0 - c1 * MeanX + MeanY);
    Fit.R2 = T != 0 ? static_cast<double>((Sy * c0 + Sxy * c1 + c2 * Sxxy - Sy * Sy / n) / T)
                    : 1.0;
    FParabolFit = Fit;
    FParabolFitValid = true;
  }
  K0 = FParabolFit.K0;
  K1 = FParabolFit.K1;
  K2 = FParabolFit.K2;
  R2 = FParabolFit.R2;
}

namespace {

// Sample standard deviation from a sum and a sum of squares; 0 below two values, and
// cancellation below zero counts as no spread.
long double StdDev(long double Sum, long double SumSq, long double n) {
  if (n < 2) return 0;
  const long double Var = (SumSq - Sum * Sum / n) / (n - 1);
  return Var > 0 ? std::sqrt(Var) : 0;
}

}  // namespace

void TCurveFit::CalcStatistics(int& NumData, double& MeanX, double& StdDevX, double& MeanY,
                               double& StdDevY, double& MeanDiff, double& StdDevDiff,
                               double& CorrCoeff) {
  if (!FStatisticsValid) {
    Statistics St;
    // With no pair every statistic stays 0; with one pair StdDev returns 0 for each spread.
    if (FNumData > 0) {
      const TCurveFitSums& S = FSums;
      const long double n = FNumData;
      St.MeanX = static_cast<double>(S.X / n);
      St.MeanY = static_cast<double>(S.Y / n);
      St.MeanDiff = static_cast<double>(S.XmY / n);
      St.StdDevX = static_cast<double>(StdDev(S.X, S.X2, n));
      St.StdDevY = static_cast<double>(StdDev(S.Y, S.Y2, n));
      St.StdDevDiff = static_cast<double>(StdDev(S.XmY, S.XmY2, n));
      // Qx and Qy are n² times the population variances; unless both are positive, CorrCoeff stays
      // 0.
      const long double Qx = n * S.X2 - S.X * S.X;
      const long double Qy = n * S.Y2 - S.Y * S.Y;
      if (Qx > 0 && Qy > 0)
        St.CorrCoeff = static_cast<double>((n * S.XY - S.X * S.Y) / std::sqrt(Qx * Qy));
    }
    FStatistics = St;
    FStatisticsValid = true;
  }
  NumData = FNumData;
  MeanX = FStatistics.MeanX;
  StdDevX = FStatistics.StdDevX;
  MeanY = FStatistics.MeanY;
  StdDevY = FStatistics.StdDevY;
  MeanDiff = FStatistics.MeanDiff;
  StdDevDiff = FStatistics.StdDevDiff;
  CorrCoeff = FStatistics.CorrCoeff;
}

void RegisterMath2Classes() {
  static const bool Done = [] {
    RegisterComponentClass();
    RegisterClass<TCurveFit>("TCurveFit", "TComponent");
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
