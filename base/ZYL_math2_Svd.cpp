#include "base/ZYL_math2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyl {

namespace {

constexpr int MaxSweeps = 30;
constexpr long double RelativeSingularFloor = 1e-14L;

// Dense 1-based working matrix in extended precision, column-major: the QR sweeps and the
// accumulation of V, which dominate the work, walk down columns.
class Work {
public:
  Work(int Rows, int Columns)
      : FRows(Rows),
        FCells(static_cast<std::size_t>(Rows + 1) * static_cast<std::size_t>(Columns + 1)) {}
  long double& operator()(int Row, int Column) {
    return FCells[static_cast<std::size_t>(Column) * static_cast<std::size_t>(FRows + 1) +
                  static_cast<std::size_t>(Row)];
  }

private:
  int FRows;
  std::vector<long double> FCells;
};

// Magnitude of A with the sign of B, where B = 0 counts as positive.
long double Sign(long double A, long double B) { return B >= 0 ? std::fabs(A) : -std::fabs(A); }

}  // namespace

bool SVDecompose(TMatrix& A, TMatrix& V, TVector& W) {
  const int n = A.NrOfColumns();
  const int m = A.NrOfRows();
  if (V.NrOfColumns() != n || V.NrOfRows() != n) V.Resize(n, n);
  if (W.NrOfElem() != n) W.SetVecSize(n);

  Work a(m, n);
  Work v(n, n);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) a(i, j) = A.GetVal(j, i);
  std::vector<long double> w(static_cast<std::size_t>(n) + 1);
  std::vector<long double> rv1(static_cast<std::size_t>(n) + 1);

  // Householder reduction to bidiagonal form; rv1 receives the superdiagonal.
  long double g = 0, scale = 0, anorm = 0;
  int l = 0;
  for (int i = 1; i <= n; ++i) {
    ++ProcStat;
    l = i + 1;
    rv1[i] = scale * g;
    long double s = 0;
    g = scale = 0;
    if (i <= m) {
      for (int k = i; k <= m; ++k) scale += std::fabs(a(k, i));
      if (scale != 0) {
        for (int k = i; k <= m; ++k) {
          a(k, i) /= scale;
          s += a(k, i) * a(k, i);
        }
        const long double f = a(i, i);
        g = -Sign(std::sqrt(s), f);
        const long double h = f * g - s;
        a(i, i) = f - g;
        for (int j = l; j <= n; ++j) {
          long double sum = 0;
          for (int k = i; k <= m; ++k) sum += a(k, i) * a(k, j);
          const long double factor = sum / h;
          for (int k = i; k <= m; ++k) a(k, j) += factor * a(k, i);
        }
        for (int k = i; k <= m; ++k) a(k, i) *= scale;
      }
    }
    w[i] = scale * g;
    s = 0;
    g = scale = 0;
    if (i <= m && i != n) {
      for (int k = l; k <= n; ++k) scale += std::fabs(a(i, k));
      if (scale != 0) {
        for (int k = l; k <= n; ++k) {
          a(i, k) /= scale;
          s += a(i, k) * a(i, k);
        }
        const long double f = a(i, l);
        g = -Sign(std::sqrt(s), f);
        const long double h = f * g - s;
        a(i, l) = f - g;
        for (int k = l; k <= n; ++k) rv1[k] = a(i, k) / h;
        for (int j = l; j <= m; ++j) {
          long double sum = 0;
          for (int k = l; k <= n; ++k) sum += a(j, k) * a(i, k);
          for (int k = l; k <= n; ++k) a(j, k) += sum * rv1[k];
        }
        for (int k = l; k <= n; ++k) a(i, k) *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }

  // Accumulation of the right-hand transformations into V.
  for (int i = n; i >= 1; --i) {
    ++ProcStat;
    if (i < n) {
      if (g != 0) {
        // Two divisions instead of one product keep a tiny a(i, l) * g from underflowing.
        for (int j = l; j <= n; ++j) v(j, i) = (a(i, j) / a(i, l)) / g;
        for (int j = l; j <= n; ++j) {
          long double sum = 0;
          for (int k = l; k <= n; ++k) sum += a(i, k) * v(k, j);
          for (int k = l; k <= n; ++k) v(k, j) += sum * v(k, i);
        }
      }
      // Row i beyond the diagonal is still zero: earlier steps wrote only rows below it.
      for (int j = l; j <= n; ++j) v(j, i) = 0;
    }
    v(i, i) = 1;
    g = rv1[i];
    l = i;
  }

  // Accumulation of the left-hand transformations into U, which replaces A.
  for (int i = std::min(m, n); i >= 1; --i) {
    ++ProcStat;
    l = i + 1;
    g = w[i];
    for (int j = l; j <= n; ++j) a(i, j) = 0;
    if (g != 0) {
      g = 1 / g;
      for (int j = l; j <= n; ++j) {
        long double sum = 0;
        for (int k = l; k <= m; ++k) sum += a(k, i) * a(k, j);
        const long double f = (sum / a(i, i)) * g;
        for (int k = i; k <= m; ++k) a(k, j) += f * a(k, i);
      }
      for (int j = i; j <= m; ++j) a(j, i) *= g;
    } else {
      for (int j = i; j <= m; ++j) a(j, i) = 0;
    }
    a(i, i) += 1;
  }

  // Diagonalisation of the bidiagonal form by implicit-shift QR sweeps, last value first.
  const double Norm = static_cast<double>(anorm);
  const auto Negligible = [Norm](long double E) {
    return Norm + static_cast<double>(std::fabs(E)) == Norm;
  };
  bool Converged = true;
  for (int k = n; k >= 1; --k) {
    ++ProcStat;
    for (int Sweep = 1;; ++Sweep) {
      // Find the start l of the unreduced block ending at k; rv1[1] is always 0.
      bool CancelSuperdiagonal = true;
      int nm = 0;
      for (l = k; l >= 1; --l) {
        nm = l - 1;
        if (Negligible(rv1[l])) {
          CancelSuperdiagonal = false;
          break;
        }
        if (Negligible(w[nm])) break;
      }
      if (CancelSuperdiagonal) {
        // w[nm] is negligible: chase rv1[l] out with Givens rotations from the left.
        long double c = 0, s = 1;
        for (int i = l; i <= k; ++i) {
          const long double f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (Negligible(f)) break;
          g = w[i];
          long double h = std::hypot(f, g);
          w[i] = h;
          h = 1 / h;
          c = g * h;
          s = -f * h;
          for (int j = 1; j <= m; ++j) {
            const long double y = a(j, nm);
            const long double z = a(j, i);
            a(j, nm) = y * c + z * s;
            a(j, i) = z * c - y * s;
          }
        }
      }
      long double z = w[k];
      if (l == k) {
        if (z < 0) {
          w[k] = -z;
          for (int j = 1; j <= n; ++j) v(j, k) = -v(j, k);
        }
        break;
      }
      if (Sweep > MaxSweeps) {
        Converged = false;
        break;
      }
      // Shift from the bottom 2 x 2 minor, then one implicit QR sweep over l..k.
      long double x = w[l];
      nm = k - 1;
      long double y = w[nm];
      g = rv1[nm];
      long double h = rv1[k];
      long double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
      g = std::hypot(f, 1.0L);
      f = ((x - z) * (x + z) + h * ((y / (f + Sign(g, f))) - h)) / x;
      long double c = 1, s = 1;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = std::hypot(f, h);
        rv1[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        for (int jj = 1; jj <= n; ++jj) {
          const long double vx = v(jj, j);
          const long double vz = v(jj, i);
          v(jj, j) = vx * c + vz * s;
          v(jj, i) = vz * c - vx * s;
        }
        z = std::hypot(f, h);
        w[j] = z;
        if (z != 0) {
          z = 1 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        for (int jj = 1; jj <= m; ++jj) {
          const long double ay = a(jj, j);
          const long double az = a(jj, i);
          a(jj, j) = ay * c + az * s;
          a(jj, i) = az * c - ay * s;
        }
      }
      rv1[l] = 0;
      rv1[k] = f;
      w[k] = x;
    }
  }

  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) A.SetVal(j, i, static_cast<double>(a(i, j)));
  for (int i = 1; i <= n; ++i) {
    W.SetVal(i, static_cast<double>(w[i]));
    for (int j = 1; j <= n; ++j) V.SetVal(j, i, static_cast<double>(v(i, j)));
  }
  return Converged;
}

bool SVBackSubstitute(const TMatrix& U, const TMatrix& V, const TVector& W, TVector* SDev,
                      TVector& X, const TVector& B) {
  const int n = U.NrOfColumns();
  const int m = U.NrOfRows();
  const int Unknowns = V.NrOfRows();
  std::vector<long double> t(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    const long double Wj = W.GetVal(j);
    if (Wj == 0) continue;
    long double Sum = 0;
    for (int i = 1; i <= m; ++i)
      Sum += static_cast<long double>(U.GetVal(j, i)) * B.GetVal(i);
    t[j] = Sum / Wj;
  }
  for (int j = 1; j <= Unknowns; ++j) {
    long double Sum = 0;
    for (int k = 1; k <= n; ++k) Sum += static_cast<long double>(V.GetVal(k, j)) * t[k];
    X.SetVal(j, static_cast<double>(Sum));
  }
  if (SDev != nullptr) {
    for (int j = 1; j <= Unknowns; ++j) {
      long double Sum = 0;
      for (int k = 1; k <= n; ++k) {
        const long double Wk = W.GetVal(k);
        if (Wk == 0) continue;
        const long double Vjk = V.GetVal(k, j);
        Sum += Vjk * Vjk / (Wk * Wk);
      }
      SDev->SetVal(j, static_cast<double>(std::sqrt(Sum)));
    }
  }
  return true;
}

namespace {

// Zeroes the singular values below the relative floor; true when there were any.
bool ZeroSmallSingularValues(TVector& W) {
  double WMax = 0;
  for (int j = 1; j <= W.NrOfElem(); ++j) WMax = std::max(WMax, W.GetVal(j));
  const double Floor = static_cast<double>(RelativeSingularFloor * WMax);
  bool Any = false;
  for (int j = 1; j <= W.NrOfElem(); ++j)
    if (W.GetVal(j) < Floor) {
      W.SetVal(j, 0);
      Any = true;
    }
  return Any;
}

// Fewer equations than unknowns: A^T (n x m) = U' diag(W) V'^T is A = V' diag(W) U'^T, so
// V' (m x m) holds A's left and U' (n x m) its right singular vectors for the m values
// that can be non-zero; the other n - m are zero. This needs m x n cells, where the
// decomposition of A itself needs an n x n V (800 MB for one equation in 10 000 unknowns).
bool SolveUnderdetermined(TMatrix& A, const TVector& B, TVector& X, bool& Edited, TVector* SDev) {
  const int n = A.NrOfColumns();
  const int m = A.NrOfRows();
  TMatrix At(nullptr), Left(nullptr);
  TVector W(nullptr);
  At.Resize(m, n);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) At.SetVal(i, j, A.GetVal(j, i));
  Left.Resize(m, m);
  W.SetVecSize(m);
  if (!SVDecompose(At, Left, W)) return false;
  ZeroSmallSingularValues(W);
  Edited = true;
  // A is left holding its U, as the direct decomposition leaves it: the left singular
  // vectors, then zero columns for the singular values that are zero by shape.
  for (int i = 1; i <= m; ++i)
    for (int k = 1; k <= n; ++k) A.SetVal(k, i, k <= m ? Left.GetVal(k, i) : 0);
  return SVBackSubstitute(Left, At, W, SDev, X, B);
}

}  // namespace

bool SolveLinLeastSquares(TMatrix& A, const TVector& B, TVector& X, bool& Edited,
                          TVector* SDev) {
  Edited = false;
  const int n = A.NrOfColumns();
  if (A.NrOfRows() < n) return SolveUnderdetermined(A, B, X, Edited, SDev);
  TMatrix V(nullptr);
  TVector W(nullptr);
  V.Resize(n, n);
  W.SetVecSize(n);
  if (!SVDecompose(A, V, W)) return false;
  Edited = ZeroSmallSingularValues(W);
  return SVBackSubstitute(A, V, W, SDev, X, B);
}

}  // namespace zyl
