#pragma once
// Curve fitting and summary statistics of (x, y) pairs, great-circle distance, and the
// linear least-squares solver built on the singular value decomposition.

#include "base/ZYL_matrix.h"
#include "base/ZYL_vector.h"
#include "base/ZYL_zylbase.h"
#include "platform/core/TComponent.h"

#include <memory>

namespace zyl {

/// Raised by the fits of TCurveFit when too few pairs were entered, with the messages
/// "CalcLinFit: not enough data points" and "CalcParabolFit: not enough data points".
class EZYLMath2Error : public EZYLError {
public:
  using EZYLError::EZYLError;
};

/// The running sums of TCurveFit over all entered pairs (x, y).
///
/// A reciprocal of a value with |v| <= 1e-30 counts as 1.7e38 (its square as 1.7e38^2) and
/// raises the matching "nearly zero" flag; a logarithm of a value <= 0 is left out of its
/// sums and raises the matching "not positive" flag.
struct TCurveFitSums {
  long double X = 0, Y = 0, X2 = 0, Y2 = 0;
  long double XmY = 0, XmY2 = 0;  ///< sum (x - y), sum (x - y)^2
  long double XY = 0, X2Y = 0, XY2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
  long double InvY = 0, InvY2 = 0, XdivY = 0, InvXY = 0, InvX = 0, InvX2 = 0, YdivX = 0;
  long double LnX = 0, LnX2 = 0, YLnX = 0, XLnX = 0, LnXdivY = 0, LnXLnY = 0;
  long double LnY = 0, LnY2 = 0, XLnY = 0, X2LnY = 0;
};

/// Which transformed sums of TCurveFitSums are unusable because of an entered value.
struct TCurveFitFlags {
  bool XNotPositive = false;  ///< some x <= 0 (logarithm of x)
  bool YNotPositive = false;  ///< some y <= 0 (logarithm of y)
  bool XNearlyZero = false;   ///< some |x| <= 1e-30 (reciprocal of x)
  bool YNearlyZero = false;   ///< some |y| <= 1e-30 (reciprocal of y)
};

/// Collects (x, y) pairs and yields a straight-line fit, a parabola fit and summary
/// statistics. The pairs are kept in an internal 2-column matrix (column 1 x, column 2 y)
/// that grows in steps of 1000 rows; running sums make the statistics available without a
/// second pass. Fit results are cached until the next pair is entered.
class TCurveFit : public TComponent {
public:
  explicit TCurveFit(TComponent* AOwner);
  ~TCurveFit() override;

  /// Forgets every pair: count 0, sums and flags cleared, extremes at +/-1.7e308. The
  /// storage keeps its size and is zero-filled.
  void Init();

  /// Adds the pair (X, Y) to the sums and extremes and stores it as row NumData().
  void EnterStatValue(double X, double Y);

  /// Straight line Y = K * X + D through the pairs and its coefficient of determination R2.
  /// All x equal: K = D = R2 = 0. All y equal (distinct x): K = 0, D = y, R2 = 1.
  /// Raises EZYLMath2Error "CalcLinFit: not enough data points" with fewer than 2 pairs
  /// (the results are set to 0 first).
  void CalcLinFit(double& K, double& D, double& R2);

  /// Parabola Y = K0 + K1 * X + K2 * X^2 and its coefficient of determination R2.
  /// Raises EZYLMath2Error "CalcParabolFit: not enough data points" with fewer than 3 pairs
  /// (the results are set to 0 first).
  void CalcParabolFit(double& K0, double& K1, double& K2, double& R2);

  /// Summary statistics from the running sums; standard deviations divide by n - 1.
  ///   NumData  number of pairs
  ///   MeanX, StdDevX, MeanY, StdDevY
  ///   MeanDiff, StdDevDiff   mean and spread of x - y
  ///   CorrCoeff              Pearson correlation of x and y (0 when x or y is constant)
  /// With no pair everything is 0; with one pair the means are the values and the spreads
  /// 0. Never raises.
  void CalcStatistics(int& NumData, double& MeanX, double& StdDevX, double& MeanY,
                      double& StdDevY, double& MeanDiff, double& StdDevDiff, double& CorrCoeff);

  int NumData() const { return FNumData; }
  double MinX() const { return FMinX; }
  double MaxX() const { return FMaxX; }
  double MinY() const { return FMinY; }
  double MaxY() const { return FMaxY; }
  const TCurveFitSums& Sums() const { return FSums; }
  const TCurveFitFlags& Flags() const { return FFlags; }
  /// The stored pairs: column 1 x, column 2 y, rows 1..NumData() (more rows are reserve).
  const TMatrix& Data() const { return *FData; }

private:
  void Means(double& MeanX, double& MeanY) const;

  std::unique_ptr<TMatrix> FData;
  int FNumData = 0;
  double FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
  TCurveFitSums FSums;
  TCurveFitFlags FFlags;

  struct LinFit { double K = 0, D = 0, R2 = 0; };
  struct ParabolFit { double K0 = 0, K1 = 0, K2 = 0, R2 = 0; };
  struct Statistics {
    double MeanX = 0, StdDevX = 0, MeanY = 0, StdDevY = 0, MeanDiff = 0, StdDevDiff = 0,
           CorrCoeff = 0;
  };
  bool FLinFitValid = false;
  bool FParabolFitValid = false;
  bool FStatisticsValid = false;
  LinFit FLinFit;
  ParabolFit FParabolFit;
  Statistics FStatistics;
};

/// Registers TCurveFit (it has no published properties) for form descriptions; runs once
/// however often it is called.
void RegisterMath2Classes();

/// Great-circle distance between (Lat1, Long1) and (Lat2, Long2) on a sphere of the given
/// Radius; angles in degrees, the result in the unit of Radius (0 .. pi * Radius).
double SphereGreatCircleDist(double Radius, double Lat1, double Long1, double Lat2,
                             double Long2);

/// Singular value decomposition A = U * diag(W) * V^T (Golub-Reinsch: Householder
/// bidiagonalisation, then implicit-shift QR), computed in extended precision.
///
/// A has n = NrOfColumns unknowns and m = NrOfRows equations; as a mathematical matrix its
/// element (row i, column j) is A.GetVal(j, i). On return A holds U (m x n), W the n
/// singular values (not sorted, all >= 0) and V the n x n right singular vectors. V and W
/// are resized to n x n and n when they have another size. m < n is allowed: the result is
/// that of A padded with zero rows (same W and V, U's first m rows), so at least n - m
/// singular values are 0.
///
/// Each singular value gets at most 30 QR sweeps; the result is false when one did not
/// converge (the others are still computed), true otherwise. ProcStat grows by one per
/// outer step of each of the three phases.
bool SVDecompose(TMatrix& A, TMatrix& V, TVector& W);

/// Solves U * diag(W) * V^T * X = B in the least-squares sense from the output of
/// SVDecompose: X(j) = sum_k V(j,k) * t(k) with t(k) = (U^T B)(k) / W(k), or 0 where
/// W(k) = 0. When SDev is not nullptr it receives the standard error of each unknown,
/// sqrt(sum_k V(j,k)^2 / W(k)^2) over the W(k) != 0. X and SDev are filled for one unknown
/// per row of V (n for the output of SVDecompose) as far as their sizes reach. Returns true.
bool SVBackSubstitute(const TMatrix& U, const TMatrix& V, const TVector& W, TVector* SDev,
                      TVector& X, const TVector& B);

/// Linear least squares A * X ~ B through the singular value decomposition. Singular values
/// below 1e-14 times the largest are set to 0 (Edited becomes true), which gives the
/// minimum-norm solution of a singular or underdetermined system without an error. The
/// caller sizes X (and SDev, when given) to n = A.NrOfColumns() elements. A is left holding
/// U. Returns false when the decomposition did not converge (X untouched).
///
/// With fewer equations m than unknowns n the work and memory grow with m * n, not n * n:
/// one equation in 10 000 unknowns is solved at once.
bool SolveLinLeastSquares(TMatrix& A, const TVector& B, TVector& X, bool& Edited,
                          TVector* SDev = nullptr);

}  // namespace zyl
