#pragma once
// Whole-file reads and writes for the image codecs (files are opened and closed inside
// each operation).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zyl::detail {

/// The bytes of a file; raises Exception naming the file when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& FileName);

/// Writes Data as the whole file; raises Exception naming the file when it cannot be
/// written. The file is written under a temporary name first and renamed, so a failed
/// write leaves an existing file as it was.
void WriteFileBytes(const std::string& FileName, std::span<const std::uint8_t> Data);

}  // namespace zyl::detail
