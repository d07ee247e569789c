#pragma once
// The picture every chart benchmark draws: an 800 × 600 plot area, world x in [0, 1] and
// y in [-1.25, 1.25], one blue one-pixel polyline of N points x_i = i/(N-1),
// y_i = sin(2π(x_i + 19.5 x_i²)) + 0.2(u_i - 0.5) with u_i uniform in [0, 1).

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace chart_bench {

inline constexpr int PlotW = 800, PlotH = 600;
// Margins of the chart around the plot area (its standard layout); the peers use the same.
inline constexpr int Left = 50, Right = 20, Top = 20, Bottom = 40;
inline constexpr int Million = 1000000;

struct TPicture {
  std::vector<double> X, Y;
};

inline const TPicture& Picture(int N) {
  static TPicture P;
  if (static_cast<int>(P.X.size()) != N) {
    std::mt19937_64 Rng(2014);
    std::uniform_real_distribution<double> U(0, 1);
    P.X.resize(N);
    P.Y.resize(N);
    for (int I = 0; I < N; ++I) {
      const double X = static_cast<double>(I) / (N - 1);
      P.X[I] = X;
      P.Y[I] = std::sin(2 * std::numbers::pi * (X + 19.5 * X * X)) + 0.2 * (U(Rng) - 0.5);
    }
  }
  return P;
}

}  // namespace chart_bench
