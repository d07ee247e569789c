#pragma once
// Large blocks of memory straight from the system, laid out for huge pages. A list of
// millions of entries faulted in four kilobytes at a time costs more in traps than writing
// the entries; on huge pages the same list takes one trap per two megabytes.

#include <cstddef>

namespace zyl {

/// Bytes of one huge page (x86-64 and arm64 with 4 KB base pages).
inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

/// Maps a block of at least Bytes (> 0) zero bytes that starts on a huge-page boundary and
/// spans whole huge pages, and offers it to the system as huge pages. Nothing is faulted in
/// until touched. Offering is only a hint: where the system gives no huge pages the block
/// works the same, page by page.
/// Throws std::bad_alloc when the system has no room (or Bytes cannot be rounded up).
void* MapHugePages(std::size_t Bytes);

/// Gives back a block of MapHugePages; Bytes is the number it was mapped with.
void UnmapHugePages(void* Block, std::size_t Bytes) noexcept;

}  // namespace zyl
