// SolveLinLeastSquares on a 200 x 12 system (a large map calibration) against GSL's
// Golub-Reinsch SVD (gsl_linalg_SV_decomp + gsl_linalg_SV_solve) on the same system.
// Both copy the system matrix first, since both overwrite it with U.

#include "base/ZYL_math2.h"
#include "bench/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_linalg.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Rows = 200;
constexpr int Columns = 12;

// A holds Rows × Columns values, and B holds one right-hand value per row.
struct System {
  std::vector<double> A;  // row-major
  std::vector<double> B;
};

// Built once with seed 7. Each row holds twelve monomials, up to degree four, of a random point in
// [-1, 1]². For x = 0.5 and y = -0.5 the row is 1, 0.5, -0.5, -0.25, 0.25, 0.25, -0.125, 0.125,
// 0.125, -0.125, 0.0625, -0.0625.
const System& TheSystem() {
  static const System S = [] {
    System Sys;
    std::mt19937 Gen(7);
    std::uniform_real_distribution<double> U(-1, 1);
    for (int i = 0; i < Rows; ++i) {
      const double x = U(Gen), y = U(Gen);
      const double Terms[Columns] = {1, x, y, x * y, x * x, y * y, x * x * y, x * y * y,
                                     x * x * x, y * y * y, x * x * y * y, x * x * x * y};
      Sys.A.insert(Sys.A.end(), Terms, Terms + Columns);
      Sys.B.push_back(U(Gen));
    }
    return Sys;
  }();
  return S;
}

void SolveLinLeastSquares(benchmark::State& State) {
  const System& S = TheSystem();
  zyl::TMatrix Source(nullptr), A(nullptr);
  zyl::TVector B(nullptr), X(nullptr);
  // Indices are 1-based, and SetVal receives the column j before the row i, matching Resize's
  // argument order. Element (i, j) comes from (i - 1) * Columns + (j - 1) of the row-major data.
  Source.Resize(Columns, Rows);
  B.SetVecSize(Rows);
  X.SetVecSize(Columns);
  for (int i = 1; i <= Rows; ++i) {
    for (int j = 1; j <= Columns; ++j) Source.SetVal(j, i, S.A[(i - 1) * Columns + (j - 1)]);
    B.SetVal(i, S.B[static_cast<std::size_t>(i - 1)]);
  }
  bool Edited = false;
  for (auto _ : State) {
    // A is refreshed from Source on every iteration, inside the timed loop, just as the GSL side
    // refills its matrix. Without this each solve after the first would run on the overwritten
    // matrix.
    A.Clone(&Source);
    benchmark::DoNotOptimize(zyl::SolveLinLeastSquares(A, B, X, Edited));
  }
}

void GslSvdSolve(benchmark::State& State) {
  const System& S = TheSystem();
  // The matrices, vectors and workspace are allocated once, outside timing. GSL's SVD needs V of
  // size Columns × Columns, plus W and Work with Columns entries each.
  gsl_matrix* A = gsl_matrix_alloc(Rows, Columns);
  gsl_matrix* V = gsl_matrix_alloc(Columns, Columns);
  gsl_vector* W = gsl_vector_alloc(Columns);
  gsl_vector* Work = gsl_vector_alloc(Columns);
  gsl_vector* X = gsl_vector_alloc(Columns);
  // The view points at S.B's storage without copying it. GSL's solve only reads B.
  gsl_vector_const_view B = gsl_vector_const_view_array(S.B.data(), Rows);
  for (auto _ : State) {
    for (int i = 0; i < Rows; ++i)
      for (int j = 0; j < Columns; ++j) gsl_matrix_set(A, i, j, S.A[i * Columns + j]);
    gsl_linalg_SV_decomp(A, V, W, Work);
    gsl_linalg_SV_solve(A, V, W, &B.vector, X);
    benchmark::DoNotOptimize(X->data);
  }
  // Everything is freed after the loop, once the last measurement is done.
  gsl_vector_free(X);
  gsl_vector_free(Work);
  gsl_vector_free(W);
  gsl_matrix_free(V);
  gsl_matrix_free(A);
}

BENCHMARK(GslSvdSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(SolveLinLeastSquares)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  zyl::bench::SummaryReporter Reporter;
  // An unsuccessful run returns 1 before any summary is printed.
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  std::printf("\n");
  // The solver is compared for information; no speed goal is set for it.
  zyl::bench::PrintGoal(Reporter, "SolveLinLeastSquares 200 x 12", "SolveLinLeastSquares", "GSL SVD",
                        "GslSvdSolve", 0);
  return 0;
}
