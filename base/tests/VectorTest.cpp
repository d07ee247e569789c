/*
 * Tests TVector's 1-based element access, its size rules and when it raises OnChange. The
 * fixture's handler counts the events and checks that the sender is the vector itself.
 */
#include "base/ZYL_vector.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

struct VectorFixture : ::testing::Test {
  VectorFixture() {
    V.SetName("Vec");
    V.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &V);
      ++Changes;
    };
  }
  TVector V{nullptr};
  int Changes = 0;
};

TEST_F(VectorFixture, StartsWithOneZeroElement) {
  EXPECT_EQ(V.NrOfElem(), 1);
  EXPECT_EQ(V.GetVal(1), 0.0);
}

// Index 0, -1, one past the end and a huge index all read as 0, and writes to them neither change
// data nor fire OnChange.
TEST_F(VectorFixture, OutOfRangeAccessReadsZeroAndWritesNothing) {
  V.SetVecSize(3);
  V.SetVal(1, 1.5);
  V.SetVal(3, 3.5);
  Changes = 0;
  for (int I : {0, -1, 4, 1 << 30}) {
    EXPECT_EQ(V.GetVal(I), 0.0) << I;
    V.SetVal(I, 9);
  }
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(V.GetVal(1), 1.5);
  EXPECT_EQ(V.GetVal(2), 0.0);
  EXPECT_EQ(V.GetVal(3), 3.5);
}

// Shrinking to 2 drops elements 3 and 4, so growing back to 5 shows zeros there rather than the
// old 3 and 4.
TEST_F(VectorFixture, ResizeKeepsCommonElementsAndZeroesNewOnes) {
  V.SetVecSize(4);
  for (int I = 1; I <= 4; ++I) V.SetVal(I, I);
  Changes = 0;
  EXPECT_TRUE(V.SetVecSize(2));
  EXPECT_TRUE(V.SetVecSize(5));
  EXPECT_EQ(Changes, 2);
  const double Expected[] = {1, 2, 0, 0, 0};
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(V.GetVal(I), Expected[I - 1]) << I;
}

// SetVecSize returns false for sizes below 1, and SetNrOfElem(0) leaves the size at 3; neither
// raises an event. Only the real change to 7 is counted.
TEST_F(VectorFixture, SizeRulesOfSetVecSizeAndNrOfElem) {
  V.SetVecSize(3);
  Changes = 0;
  EXPECT_TRUE(V.SetVecSize(3));  // same size: no change, no event
  EXPECT_FALSE(V.SetVecSize(0));
  EXPECT_FALSE(V.SetVecSize(-5));
  V.SetNrOfElem(0);
  EXPECT_EQ(V.NrOfElem(), 3);
  EXPECT_EQ(Changes, 0);
  V.SetNrOfElem(7);
  EXPECT_EQ(V.NrOfElem(), 7);
  EXPECT_EQ(Changes, 1);
}

}  // namespace
}  // namespace zyl
