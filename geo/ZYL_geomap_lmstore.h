#pragma once
// Memory of the landmark list. A map may hold millions of landmarks, and a list that size
// faulted in page by page costs far more than writing the landmarks, every time it is
// filled again after being emptied. Blocks of two megabytes and more therefore come
// straight from the system, aligned to and offered as huge pages; smaller ones come from
// the ordinary heap.

#include "platform/core/HugePages.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace zyl::geomap {

/// Blocks of at least this many bytes are mapped as huge pages.
inline constexpr std::size_t HugeBlockMin = HugePageBytes;

/// Allocator of std::vector that takes large blocks from MapHugePages.
template <class T>
struct THugePageAllocator {
  using value_type = T;

  THugePageAllocator() = default;
  template <class U>
  THugePageAllocator(const THugePageAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t N) {
    if (N > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    if (N * sizeof(T) < HugeBlockMin) return std::allocator<T>().allocate(N);
    return static_cast<T*>(MapHugePages(N * sizeof(T)));
  }
  void deallocate(T* P, std::size_t N) noexcept {
    if (N * sizeof(T) < HugeBlockMin)
      std::allocator<T>().deallocate(P, N);
    else
      UnmapHugePages(P, N * sizeof(T));
  }

  friend bool operator==(const THugePageAllocator&, const THugePageAllocator&) noexcept { return true; }
};

}  // namespace zyl::geomap

namespace zyl {
struct TLandMark;
/// The landmarks of a map, in number order.
using TLandMarkList = std::vector<TLandMark, geomap::THugePageAllocator<TLandMark>>;
}  // namespace zyl
