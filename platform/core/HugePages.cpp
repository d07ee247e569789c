// Huge-page blocks from anonymous mappings.

#include "platform/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace zyl {

namespace {
// Whole huge pages: a partial one at the end would be mapped in small pages.
std::size_t WholeHugePages(std::size_t Bytes) { return (Bytes + HugePageBytes - 1) & ~(HugePageBytes - 1); }
}  // namespace

void* MapHugePages(std::size_t Bytes) {
  if (Bytes == 0 || Bytes > SIZE_MAX / 2) throw std::bad_alloc();
  const std::size_t Size = WholeHugePages(Bytes);
  // A huge page more than needed, then the ends around the aligned block given back: the
  // system aligns a mapping to its base page only.
  void* P = mmap(nullptr, Size + HugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (P == MAP_FAILED) throw std::bad_alloc();
  auto* Begin = static_cast<unsigned char*>(P);
  auto* Aligned = reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(Begin) + HugePageBytes - 1) &
                                                   ~std::uintptr_t{HugePageBytes - 1});
  if (Aligned > Begin) munmap(Begin, static_cast<std::size_t>(Aligned - Begin));
  const std::size_t Tail = static_cast<std::size_t>(Begin + Size + HugePageBytes - (Aligned + Size));
  if (Tail > 0) munmap(Aligned + Size, Tail);
  madvise(Aligned, Size, MADV_HUGEPAGE);
  return Aligned;
}

void UnmapHugePages(void* Block, std::size_t Bytes) noexcept { munmap(Block, WholeHugePages(Bytes)); }

}  // namespace zyl
