/*
 * Tests TBitFld, a resizable set of bits numbered 1 to Size.
 */
#include "base/ZYL_dstruct.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

// The set bits sit next to 64 and 128, checking that neighbours stay independent.
TEST(BitFld, SetGetClearAcrossWordBoundaries) {
  TBitFld B(nullptr);
  B.SetSize(130);
  const int Set[] = {1, 63, 64, 65, 128, 130};
  for (int I : Set) B.SetBit(I, true);
  for (int I = 1; I <= 130; ++I) {
    const bool Expected = I == 1 || I == 63 || I == 64 || I == 65 || I == 128 || I == 130;
    EXPECT_EQ(B.GetBit(I), Expected) << I;
  }
  B.SetBit(64, false);
  EXPECT_FALSE(B.GetBit(64));
  EXPECT_TRUE(B.GetBit(65));
  B.Clear();
  for (int I : Set) EXPECT_FALSE(B.GetBit(I)) << I;
}

// Before SetSize the field is empty, so the first SetBit is lost. Indexes outside 1..Size are
// ignored by SetBit and read as false.
TEST(BitFld, OutsideIndexesAreIgnored) {
  TBitFld B(nullptr);
  EXPECT_FALSE(B.GetBit(1));
  B.SetBit(1, true);
  B.SetSize(5);
  for (int I : {0, -1, 6, 1000}) {
    B.SetBit(I, true);
    EXPECT_FALSE(B.GetBit(I)) << I;
  }
  for (int I = 1; I <= 5; ++I) EXPECT_FALSE(B.GetBit(I)) << I;
}

TEST(BitFld, ResizeKeepsBitsInRangeAndShrinkingForgetsTheRest) {
  TBitFld B(nullptr);
  B.SetSize(70);
  B.SetBit(3, true);
  B.SetBit(66, true);
  B.SetBit(70, true);
  B.SetSize(66);
  EXPECT_TRUE(B.GetBit(3));
  EXPECT_TRUE(B.GetBit(66));
  B.SetSize(10);
  B.SetSize(200);  // bits 11.. come back as 0
  EXPECT_TRUE(B.GetBit(3));
  EXPECT_FALSE(B.GetBit(66));
  EXPECT_FALSE(B.GetBit(70));
  // A negative size gives an empty field.
  B.SetSize(-1);
  EXPECT_EQ(B.Size(), 0);
}

}  // namespace
}  // namespace zyl
