/*
 * Reads a whole file into memory by seeking to its end to learn the size, and writes a whole file
 * by filling a temporary file beside the target and renaming it over the target. Both functions
 * raise Exception naming the file on any failure.
 */
#include "platform/graphics/ImageFile.h"

#include "platform/core/Exception.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zyl::detail {

std::vector<std::uint8_t> ReadFileBytes(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw Exception("Cannot open file \"" + FileName + "\"");
  In.seekg(0, std::ios::end);
  const std::streamoff Size = In.tellg();
  // tellg returns -1 when the stream cannot report a position, so this is treated as a read
  // failure rather than sized into a huge vector.
  if (Size < 0) throw Exception("Cannot read file \"" + FileName + "\"");
  In.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Size));
  // A zero-length file returns an empty vector without calling read.
  if (!Bytes.empty() && !In.read(reinterpret_cast<char*>(Bytes.data()), Size))
    throw Exception("Cannot read file \"" + FileName + "\"");
  return Bytes;
}

void WriteFileBytes(const std::string& FileName, std::span<const std::uint8_t> Data) {
  // The temporary sits in the same directory as the target, so the rename stays on one file
  // system.
  const std::string Temp = FileName + ".tmp~";
  {
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    if (!Out) throw Exception("Cannot create file \"" + FileName + "\"");
    Out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
    // Closing before the check counts flush errors, such as a full disk, as write failures; the
    // partial temporary is then removed.
    Out.close();
    if (!Out) {
      std::error_code Ignored;
      std::filesystem::remove(Temp, Ignored);
      throw Exception("Cannot write file \"" + FileName + "\"");
    }
  }
  std::error_code Error;
  // The error_code form of rename reports failure instead of throwing, so the temporary can be
  // deleted before raising.
  std::filesystem::rename(Temp, FileName, Error);
  if (Error) {
    std::error_code Ignored;
    std::filesystem::remove(Temp, Ignored);
    throw Exception("Cannot write file \"" + FileName + "\": " + Error.message());
  }
}

}  // namespace zyl::detail
