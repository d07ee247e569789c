#include "platform/core/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace zyl {
namespace {

// Blocks of every size class start on a huge-page boundary and read as zero up to the
// last byte of their last huge page, which is theirs to write.
TEST(HugePages, BlocksAreAlignedZeroedAndWholePages) {
  for (std::size_t Bytes : {std::size_t{1}, HugePageBytes - 1, HugePageBytes, HugePageBytes + 4096, 5 * HugePageBytes}) {
    auto* P = static_cast<unsigned char*>(MapHugePages(Bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(P) % HugePageBytes, 0u) << Bytes;
    const std::size_t Whole = (Bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    for (std::size_t At : {std::size_t{0}, Bytes - 1, Whole - 1}) EXPECT_EQ(P[At], 0) << Bytes << " at " << At;
    for (std::size_t At : {std::size_t{0}, Bytes - 1, Whole - 1}) P[At] = 0xA5;
    UnmapHugePages(P, Bytes);
  }
}

TEST(HugePages, SizesNoSystemCanMapRaiseBadAlloc) {
  for (std::size_t Bytes : {std::size_t{0}, SIZE_MAX, SIZE_MAX / 2 + 1, SIZE_MAX / 4})
    EXPECT_THROW(MapHugePages(Bytes), std::bad_alloc) << Bytes;
}

}  // namespace
}  // namespace zyl
