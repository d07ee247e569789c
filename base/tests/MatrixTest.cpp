/*
 * Tests TMatrix through a fixture that names the matrix and counts OnChange calls. Cells are
 * addressed (column, row) from 1; reads out of range give 0 and writes out of range are dropped.
 * Numbered fills a known pattern and resets the counter. Further cases cover resizing that keeps
 * the overlapping block, a failed allocation that raises and leaves the data, Clone, Fill and
 * MeanVar.
 */
#include "base/ZYL_matrix.h"

#include <gtest/gtest.h>

#include <limits>

namespace zyl {
namespace {

struct MatrixFixture : ::testing::Test {
  MatrixFixture() {
    M.SetName("Mat");
    M.OnChange = [this](TObject*) { ++Changes; };
  }
  // Fills an NC x NR matrix with 10 * column + row.
  void Numbered(int NC, int NR) {
    M.Resize(NC, NR);
    for (int C = 1; C <= NC; ++C)
      for (int R = 1; R <= NR; ++R) M.SetVal(C, R, 10 * C + R);
    // Resize fires OnChange, once per call in the resize test, so the count is reset after setup
    // and each test counts only its own changes.
    Changes = 0;
  }
  TMatrix M{nullptr};
  int Changes = 0;
};

TEST_F(MatrixFixture, NewMatrixIsOneByOneZero) {
  EXPECT_EQ(M.NrOfColumns(), 1);
  EXPECT_EQ(M.NrOfRows(), 1);
  EXPECT_EQ(M.GetVal(1, 1), 0.0);
  EXPECT_TRUE(M.DataID().empty());
}

TEST_F(MatrixFixture, AddressingIsColumnThenRow) {
  Numbered(3, 2);
  EXPECT_EQ(M.GetVal(3, 2), 32.0);
  EXPECT_EQ(M.GetVal(2, 3), 0.0);  // row 3 does not exist
  for (auto [C, R] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}}) {
    M.SetVal(C, R, -1);
    EXPECT_EQ(M.GetVal(C, R), 0.0);
  }
  EXPECT_EQ(Changes, 0);
}

TEST_F(MatrixFixture, ResizeKeepsCommonBlockAndClampsToOne) {
  Numbered(3, 3);
  M.SetNrOfColumns(0);
  EXPECT_EQ(M.NrOfColumns(), 1);
  EXPECT_EQ(M.NrOfRows(), 3);
  M.Resize(2, 4);
  EXPECT_EQ(M.GetVal(1, 3), 13.0);
  EXPECT_EQ(M.GetVal(2, 1), 0.0);
  EXPECT_EQ(M.GetVal(1, 4), 0.0);
  M.SetNrOfRows(-3);
  EXPECT_EQ(M.NrOfRows(), 1);
  EXPECT_EQ(M.GetVal(1, 1), 11.0);
  // One change for each of the three size calls, including the two that were clamped.
  EXPECT_EQ(Changes, 3);
}

TEST_F(MatrixFixture, ImpossibleSizeRaisesAndKeepsTheMatrix) {
  Numbered(2, 2);
  M.OnChange = nullptr;
  const int Huge = std::numeric_limits<int>::max();
  try {
    M.Resize(Huge, Huge);
    FAIL() << "no exception";
  } catch (const EZYLMatrixError& E) {
    EXPECT_STREQ(E.what(), "Component \"Mat\": not enough memory on heap");
  }
  EXPECT_EQ(M.NrOfColumns(), 2);
  EXPECT_EQ(M.GetVal(2, 2), 22.0);
}

TEST_F(MatrixFixture, FillAndClone) {
  Numbered(2, 3);
  TMatrix Copy(nullptr);
  // Cloning from null leaves the copy at its default 1 x 1.
  Copy.Clone(nullptr);
  EXPECT_EQ(Copy.NrOfColumns(), 1);
  Copy.Clone(&M);
  EXPECT_EQ(Copy.NrOfColumns(), 2);
  EXPECT_EQ(Copy.NrOfRows(), 3);
  EXPECT_EQ(Copy.GetVal(2, 3), 23.0);
  M.Fill(7);
  EXPECT_EQ(M.GetVal(2, 3), 7.0);
  EXPECT_EQ(Copy.GetVal(2, 3), 23.0);
  // Clone changes only Copy, which has no handler, so Fill is the one change counted.
  EXPECT_EQ(Changes, 1);
}

TEST_F(MatrixFixture, MeanVarOverBlocks) {
  Numbered(3, 3);
  M.SetVal(3, 1, 5);
  M.SetVal(3, 2, 5);
  M.SetVal(3, 3, 5);
  struct Case {
    int C1, R1, C2, R2;
    double Mean, Var;
  };
  // Sample variance: 11, 12, 21, 22 has mean 16.5 and squared deviations summing to 101, divided
  // by 4 - 1. Column 1 clamped gives 11, 12, 13, mean 12 and variance 2 / 2.
  const Case Cases[] = {
      {1, 1, 1, 2, 11.5, 1.0},            // two cells: variance fixed at 1
      {3, 1, 3, 3, 5.0, 0.0},             // three equal cells
      {3, 3, 3, 1, 5.0, 0.0},             // reversed rows
      {0, -4, 1, 99, 12.0, 1.0},          // clamped to column 1, rows 1..3
      {1, 1, 2, 2, 16.5, 101.0 / 3.0},    // 11 12 21 22
      {1, 1, 1, 1, 11.0, 1.0},            // single cell
  };
  for (const Case& K : Cases) {
    double Mean = 0, Var = 0;
    M.MeanVar(K.C1, K.R1, K.C2, K.R2, Mean, Var);
    EXPECT_DOUBLE_EQ(Mean, K.Mean) << K.C1 << "," << K.R1 << " " << K.C2 << "," << K.R2;
    EXPECT_NEAR(Var, K.Var, 1e-12) << K.C1 << "," << K.R1 << " " << K.C2 << "," << K.R2;
  }
}

}  // namespace
}  // namespace zyl
