/*
 * Tests SVDecompose, SVBackSubstitute and SolveLinLeastSquares on TMatrix and TVector data.
 * SVDecompose overwrites A with U and fills V and W, and it sizes V and W itself.
 * ExpectDecomposition rebuilds A from the three factors to check the factorisation and the
 * orthogonality. The least-squares tests cover exact, overdetermined and rank-deficient systems
 * with the Edited flag these set, standard errors, the route for fewer equations than unknowns, a
 * very wide single equation, non-convergence on NaN, and a 200 x 12 polynomial fit.
 */
#include "base/ZYL_math2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace zyl {
namespace {

using Rows = std::vector<std::vector<double>>;

// Loads a row-major table into a matrix addressed as (column, row).
void Load(TMatrix& A, const Rows& R) {
  // Sizes come from R[0], so R needs at least one row and every row needs at least that many
  // values.
  A.Resize(static_cast<int>(R[0].size()), static_cast<int>(R.size()));
  for (int i = 1; i <= A.NrOfRows(); ++i)
    for (int j = 1; j <= A.NrOfColumns(); ++j) A.SetVal(j, i, R[i - 1][j - 1]);
}

void LoadVector(TVector& V, const std::vector<double>& Values) {
  V.SetVecSize(static_cast<int>(Values.size()));
  for (int i = 1; i <= V.NrOfElem(); ++i) V.SetVal(i, Values[i - 1]);
}

// Builds m rows of n values uniform in [-1, 1); the same seed gives the same table.
Rows RandomRows(int m, int n, unsigned Seed) {
  std::mt19937 Gen(Seed);
  std::uniform_real_distribution<double> U(-1, 1);
  Rows R(m, std::vector<double>(n));
  for (auto& Row : R)
    for (double& V : Row) V = U(Gen);
  return R;
}

// Checks A = U diag(W) V^T, V^T V = I, U^T U = I on the columns with W > 0 (the values
// that are 0 only up to rounding for m < n have no partner row in U), and W >= 0.
void ExpectDecomposition(const Rows& A, const TMatrix& U, const TMatrix& V, const TVector& W) {
  const int m = static_cast<int>(A.size());
  const int n = static_cast<int>(A[0].size());
  for (int k = 1; k <= n; ++k) EXPECT_GE(W.GetVal(k), 0.0);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      double Sum = 0;
      // Reads column k of U and of V through GetVal(column, row), summing U[i][k] W[k] V[j][k]
      // over k.
      for (int k = 1; k <= n; ++k) Sum += U.GetVal(k, i) * W.GetVal(k) * V.GetVal(k, j);
      EXPECT_NEAR(Sum, A[i - 1][j - 1], 1e-13) << i << "," << j;
    }
  for (int p = 1; p <= n; ++p)
    for (int q = 1; q <= n; ++q) {
      double VtV = 0, UtU = 0;
      // Dot products of columns p and q: for V over its n rows, for U over its m rows.
      for (int k = 1; k <= n; ++k) VtV += V.GetVal(p, k) * V.GetVal(q, k);
      for (int i = 1; i <= m; ++i) UtU += U.GetVal(p, i) * U.GetVal(q, i);
      EXPECT_NEAR(VtV, p == q ? 1 : 0, 1e-13) << p << "," << q;
      if (W.GetVal(p) > 1e-12 && W.GetVal(q) > 1e-12) {
        EXPECT_NEAR(UtU, p == q ? 1 : 0, 1e-13);
      }
    }
}

TEST(SVDecompose, ReconstructsRandomMatricesOfEveryShape) {
  // Pairs are (rows, columns); the last two have fewer rows than columns.
  const std::pair<int, int> Shapes[] = {{1, 1}, {5, 3}, {3, 3}, {12, 1}, {200, 12}, {2, 5}, {1, 4}};
  unsigned Seed = 1;
  for (auto [m, n] : Shapes) {
    SCOPED_TRACE(testing::Message() << m << " x " << n);
    const Rows R = RandomRows(m, n, Seed++);
    TMatrix A(nullptr), V(nullptr);
    TVector W(nullptr);
    Load(A, R);
    // V and W are sized beforehand here; SizesVAndWAndCountsProgress covers them left at their
    // default size.
    V.Resize(n, n);
    W.SetVecSize(n);
    EXPECT_TRUE(SVDecompose(A, V, W));
    ExpectDecomposition(R, A, V, W);
    int Zeros = 0;
    // A rank of at most m leaves at least n - m values below 1e-14.
    for (int k = 1; k <= n; ++k) Zeros += W.GetVal(k) < 1e-14;
    EXPECT_GE(Zeros, n - m);
  }
}

TEST(SVDecompose, FewerEquationsEqualZeroRowPadding) {
  const Rows R = RandomRows(2, 5, 77);
  Rows Padded = R;
  // Three zero rows turn the 2 x 5 system into a 5 x 5 one; W, V and the two real rows of U must
  // agree to 1e-15.
  Padded.resize(5, std::vector<double>(5, 0.0));
  TMatrix A(nullptr), V(nullptr), AP(nullptr), VP(nullptr);
  TVector W(nullptr), WP(nullptr);
  Load(A, R);
  Load(AP, Padded);
  ASSERT_TRUE(SVDecompose(A, V, W));
  ASSERT_TRUE(SVDecompose(AP, VP, WP));
  // U keeps the caller's two rows rather than being padded.
  EXPECT_EQ(A.NrOfRows(), 2);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_NEAR(W.GetVal(j), WP.GetVal(j), 1e-15);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(V.GetVal(j, k), VP.GetVal(j, k), 1e-15);
    for (int i = 1; i <= 2; ++i) EXPECT_NEAR(A.GetVal(j, i), AP.GetVal(j, i), 1e-15);
  }
}

TEST(SVDecompose, SizesVAndWAndCountsProgress) {
  TMatrix A(nullptr), V(nullptr);
  TVector W(nullptr);
  Load(A, RandomRows(3, 4, 5));
  // ProcStat is read before and after, so only this call's increments are counted.
  const int Before = ProcStat;
  EXPECT_TRUE(SVDecompose(A, V, W));  // V and W start as 1 x 1 and 1
  EXPECT_EQ(V.NrOfColumns(), 4);
  EXPECT_EQ(V.NrOfRows(), 4);
  EXPECT_EQ(W.NrOfElem(), 4);
  // reduction n, right accumulation n, left accumulation min(m, n), diagonalisation n
  EXPECT_EQ(ProcStat - Before, 4 + 4 + 3 + 4);
}

TEST(SVDecompose, KnownSingularValues) {
  TMatrix A(nullptr), V(nullptr);
  TVector W(nullptr);
  // Orthogonal columns of lengths 3 and 2 give those singular values. Since W is never negative,
  // the sign of -2 must land in U or V. W is sorted so that the order of the values does not
  // matter.
  Load(A, {{3, 0}, {0, -2}, {0, 0}});
  ASSERT_TRUE(SVDecompose(A, V, W));
  std::vector<double> Values{W.GetVal(1), W.GetVal(2)};
  std::sort(Values.begin(), Values.end());
  EXPECT_NEAR(Values[0], 2, 1e-15);
  EXPECT_NEAR(Values[1], 3, 1e-15);
}

// The name for the trace, the rows of A, the right side, the expected X, and the Edited value the
// solver must report.
struct LsqCase {
  const char* Name;
  Rows A;
  std::vector<double> B;
  std::vector<double> X;
  bool Edited;
};

TEST(SolveLinLeastSquares, Cases) {
  // Edited rows are rank-deficient and expect the minimum-norm solution: x1 + x2 = 2 gives (1, 1),
  // and the zero column gets 0. The least-squares row fits the points (0,0), (1,2), (2,1), giving
  // intercept 0.5 and slope 0.5.
  const LsqCase Cases[] = {
      {"square", {{2, 1}, {1, 3}}, {3, 5}, {0.8, 1.4}, false},
      {"overdetermined line fit", {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, {1, 3, 5, 7}, {1, 2}, false},
      {"least squares", {{1, 0}, {1, 1}, {1, 2}}, {0, 2, 1}, {0.5, 0.5}, false},
      {"one equation two unknowns", {{1, 1}}, {2}, {1, 1}, true},
      {"two identical columns", {{1, 1}, {2, 2}, {3, 3}}, {2, 4, 6}, {1, 1}, true},
      {"zero column", {{0, 1}, {0, 2}}, {3, 6}, {0, 3}, true},
  };
  for (const LsqCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMatrix A(nullptr);
    TVector B(nullptr), X(nullptr);
    Load(A, C.A);
    LoadVector(B, C.B);
    X.SetVecSize(A.NrOfColumns());
    // Edited is preset to the opposite of the expected value, so the check proves the solver wrote
    // it.
    bool Edited = !C.Edited;
    EXPECT_TRUE(SolveLinLeastSquares(A, B, X, Edited));
    EXPECT_EQ(Edited, C.Edited);
    for (int j = 1; j <= A.NrOfColumns(); ++j) EXPECT_NEAR(X.GetVal(j), C.X[j - 1], 1e-13) << j;
  }
}

TEST(SolveLinLeastSquares, StandardErrors) {
  TMatrix A(nullptr);
  TVector B(nullptr), X(nullptr), SDev(nullptr);
  // Diagonal A has singular values 2 and 4, so X is b divided by them and each standard error is 1
  // / w.
  Load(A, {{2, 0}, {0, 4}});
  LoadVector(B, {1, 1});
  X.SetVecSize(2);
  SDev.SetVecSize(2);
  bool Edited = true;
  ASSERT_TRUE(SolveLinLeastSquares(A, B, X, Edited, &SDev));
  EXPECT_FALSE(Edited);
  EXPECT_NEAR(X.GetVal(1), 0.5, 1e-15);
  EXPECT_NEAR(X.GetVal(2), 0.25, 1e-15);
  EXPECT_NEAR(SDev.GetVal(1), 0.5, 1e-15);
  EXPECT_NEAR(SDev.GetVal(2), 0.25, 1e-15);
}

// Fewer equations than unknowns take their own route; it must give what the direct
// decomposition gives: the minimum-norm solution, its standard errors and Edited.
TEST(SolveLinLeastSquares, FewerEquationsAgreeWithTheDirectDecomposition) {
  const std::pair<int, int> Shapes[] = {{1, 2}, {1, 4}, {2, 5}, {3, 7}, {5, 6}};
  unsigned Seed = 40;
  for (auto [m, n] : Shapes) {
    SCOPED_TRACE(testing::Message() << m << " x " << n);
    const Rows R = RandomRows(m, n, Seed++);
    // One random row supplies the m right-hand values.
    const Rows Bs = RandomRows(1, m, Seed++);
    TMatrix A(nullptr), U(nullptr), V(nullptr);
    TVector B(nullptr), W(nullptr), X(nullptr), SDev(nullptr), XRef(nullptr), SDevRef(nullptr);
    Load(A, R);
    Load(U, R);
    LoadVector(B, Bs[0]);
    for (TVector* Out : {&X, &SDev, &XRef, &SDevRef}) Out->SetVecSize(n);

    ASSERT_TRUE(SVDecompose(U, V, W));
    // Values below 1e-14 are zeroed so that the reference back substitution gives the minimum-norm
    // solution, which the solver's own route must match.
    for (int k = 1; k <= n; ++k)
      if (W.GetVal(k) < 1e-14) W.SetVal(k, 0);
    SVBackSubstitute(U, V, W, &SDevRef, XRef, B);

    bool Edited = false;
    ASSERT_TRUE(SolveLinLeastSquares(A, B, X, Edited, &SDev));
    EXPECT_TRUE(Edited);
    for (int j = 1; j <= n; ++j) {
      EXPECT_NEAR(X.GetVal(j), XRef.GetVal(j), 1e-12) << j;
      EXPECT_NEAR(SDev.GetVal(j), SDevRef.GetVal(j), 1e-9 * SDevRef.GetVal(j)) << j;
    }
    // A holds U: orthonormal columns for the m non-zero singular values.
    for (int p = 1; p <= m; ++p) {
      double Norm = 0;
      for (int i = 1; i <= m; ++i) Norm += A.GetVal(p, i) * A.GetVal(p, i);
      EXPECT_NEAR(Norm, 1, 1e-13) << p;
    }
  }
}

TEST(SolveLinLeastSquares, OneEquationInTenThousandUnknowns) {
  constexpr int n = 10000;
  TMatrix A(nullptr);
  TVector B(nullptr), X(nullptr), SDev(nullptr);
  A.Resize(n, 1);
  double Norm2 = 0;
  for (int j = 1; j <= n; ++j) {
    // Entries cycle through -3 to 3; those with j % 7 == 3 are 0 and expect x and a standard error
    // of 0.
    const double Aj = (j % 7) - 3;
    A.SetVal(j, 1, Aj);
    Norm2 += Aj * Aj;
  }
  LoadVector(B, {3});
  X.SetVecSize(n);
  SDev.SetVecSize(n);
  bool Edited = false;
  ASSERT_TRUE(SolveLinLeastSquares(A, B, X, Edited, &SDev));
  EXPECT_TRUE(Edited);
  // The minimum-norm solution of a . x = b is x = b a / |a|^2.
  for (int j = 1; j <= n; ++j) {
    const double Aj = (j % 7) - 3;
    ASSERT_NEAR(X.GetVal(j), 3 * Aj / Norm2, 1e-15) << j;
    // The single singular value is |a| with right vector a / |a|, so the standard error of x_j is
    // |a_j| / |a|^2.
    ASSERT_NEAR(SDev.GetVal(j), std::fabs(Aj) / Norm2, 1e-15) << j;
  }
}

TEST(SolveLinLeastSquares, NonConvergenceReportsFalseAndLeavesXAlone) {
  // A NaN never lets a superdiagonal element become negligible: every sweep budget runs
  // out, and the routine must still end and report it.
  TMatrix A(nullptr), V(nullptr);
  TVector W(nullptr), B(nullptr), X(nullptr);
  Load(A, {{NAN, 1, 2}, {1, 1, 0}, {0, 3, 1}});
  EXPECT_FALSE(SVDecompose(A, V, W));
  // A is loaded again because SVDecompose works on A in place.
  Load(A, {{NAN, 1, 2}, {1, 1, 0}, {0, 3, 1}});
  LoadVector(B, {1, 2, 3});
  // X is preset to 7, 8, 9 so that any write by the failing solver would show.
  LoadVector(X, {7, 8, 9});
  bool Edited = true;
  EXPECT_FALSE(SolveLinLeastSquares(A, B, X, Edited));
  EXPECT_FALSE(Edited);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(X.GetVal(j), 6.0 + j);
}

TEST(SolveLinLeastSquares, RecoversPolynomialFromNoiselessCalibrationData) {
  // 200 equations in 12 unknowns, as a large calibration would produce.
  std::mt19937 Gen(3);
  std::uniform_real_distribution<double> U(-1, 1);
  std::vector<double> Truth(12);
  for (double& T : Truth) T = U(Gen);
  TMatrix A(nullptr);
  TVector B(nullptr), X(nullptr);
  A.Resize(12, 200);
  B.SetVecSize(200);
  X.SetVecSize(12);
  for (int i = 1; i <= 200; ++i) {
    const double x = U(Gen), y = U(Gen);
    // Each row holds the monomials of x and y up to degree 4, and B is their exact combination
    // with Truth.
    const double Terms[12] = {1, x, y, x * y, x * x, y * y, x * x * y, x * y * y,
                              x * x * x, y * y * y, x * x * y * y, x * x * x * y};
    double Sum = 0;
    for (int j = 1; j <= 12; ++j) {
      A.SetVal(j, i, Terms[j - 1]);
      Sum += Terms[j - 1] * Truth[j - 1];
    }
    B.SetVal(i, Sum);
  }
  bool Edited = true;
  ASSERT_TRUE(SolveLinLeastSquares(A, B, X, Edited));
  // The 200 random points give no rank deficiency here, so Edited must end false.
  EXPECT_FALSE(Edited);
  for (int j = 1; j <= 12; ++j) EXPECT_NEAR(X.GetVal(j), Truth[j - 1], 1e-11) << j;
}

}  // namespace
}  // namespace zyl
