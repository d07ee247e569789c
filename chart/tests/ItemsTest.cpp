#include "chart/ZYL_rchart.h"
#include <gtest/gtest.h>
namespace zyl { namespace {
TEST(Items, Smoke) { TRChart C(nullptr); C.DrawTo(1, 2); EXPECT_EQ(C.ItemCount(), 1); }
}}
