#include "mathcomp/DaubechiesCoefficients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zyl {
namespace {

// Sums in binary128, so that the checks below measure the table and not the check.
using Wide = __float128;

double Abs(Wide V) { return static_cast<double>(V < 0 ? -V : V); }

TEST(DaubechiesTable, QuotedCoefficients) {
  const long double InvSqrt2 = std::sqrt(0.5L);
  EXPECT_EQ(DaubechiesFilter(1)[0], InvSqrt2);
  EXPECT_EQ(DaubechiesFilter(1)[1], InvSqrt2);
  const double Order2[] = {0.48296291314453416, 0.8365163037378079, 0.2241438680420134,
                           -0.12940952255126037};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(static_cast<double>(DaubechiesFilter(2)[k]), Order2[k]) << k;
  // Closed form of order 2: (1 + sqrt 3, 3 + sqrt 3, 3 - sqrt 3, 1 - sqrt 3) / (4 sqrt 2).
  const long double S3 = std::sqrt(3.0L);
  const long double Den = 4 * std::sqrt(2.0L);
  const long double Exact2[] = {(1 + S3) / Den, (3 + S3) / Den, (3 - S3) / Den, (1 - S3) / Den};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(DaubechiesFilter(2)[k], Exact2[k], 2e-19L) << k;
  EXPECT_EQ(static_cast<double>(DaubechiesFilter(3)[0]), 0.33267055295008263);
  EXPECT_EQ(static_cast<double>(DaubechiesFilter(3)[1]), 0.8068915093110925);
}

TEST(DaubechiesTable, LayoutCoversTheWholeTable) {
  EXPECT_EQ(DaubechiesFilter(1).data(), DaubechiesCoefficients.data());
  EXPECT_EQ(DaubechiesFilter(30).data() + 60,
            DaubechiesCoefficients.data() + DaubechiesCoefficients.size());
}

TEST(DaubechiesTable, EveryOrderIsOrthonormalAndHasItsVanishingMoments) {
  for (int N = 1; N <= DaubechiesMaxOrder; ++N) {
    SCOPED_TRACE(N);
    const auto H = DaubechiesFilter(N);
    ASSERT_EQ(H.size(), static_cast<std::size_t>(2 * N));
    Wide Sum = 0;
    for (long double C : H) Sum += C;
    EXPECT_LT(Abs(Sum - static_cast<Wide>(std::sqrt(2.0L))), 1e-18);
    for (int Shift = 0; Shift < 2 * N; Shift += 2) {
      Wide Dot = 0;
      for (int k = 0; k + Shift < 2 * N; ++k)
        Dot += static_cast<Wide>(H[k]) * static_cast<Wide>(H[k + Shift]);
      EXPECT_LT(Abs(Dot - (Shift == 0 ? 1 : 0)), 1e-18) << "shift " << Shift;
    }
    // The high-pass filter annihilates polynomials of degree < N (checked loosely: the
    // moments grow like (2N)^m).
    for (int m = 0; m < std::min(N, 4); ++m) {
      Wide Moment = 0;
      for (int k = 0; k < 2 * N; ++k) {
        Wide Power = 1;
        for (int e = 0; e < m; ++e) Power *= k;
        Moment += (k % 2 == 0 ? 1 : -1) * static_cast<Wide>(H[k]) * Power;
      }
      EXPECT_LT(Abs(Moment), 1e-15) << "moment " << m;
    }
    // Extremal phase puts the energy first: the first half outweighs the second (Haar is
    // symmetric).
    Wide Front = 0, Back = 0;
    for (int k = 0; k < N; ++k) Front += static_cast<Wide>(H[k]) * static_cast<Wide>(H[k]);
    for (int k = N; k < 2 * N; ++k) Back += static_cast<Wide>(H[k]) * static_cast<Wide>(H[k]);
    if (N > 1) {
      EXPECT_GT(static_cast<double>(Front), static_cast<double>(Back));
    }
  }
}

}  // namespace
}  // namespace zyl
