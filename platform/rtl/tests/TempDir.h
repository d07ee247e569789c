#pragma once
// A scratch directory for file tests, removed with everything in it at the end of a test.

#include <filesystem>
#include <string>
#include <unistd.h>

namespace zyl::test {

class TempDir {
public:
  TempDir() {
    static int Counter = 0;
    FPath = std::filesystem::temp_directory_path() /
            ("zyl-rtl-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter));
    std::filesystem::create_directories(FPath);
  }
  ~TempDir() {
    std::error_code Ec;
    std::filesystem::remove_all(FPath, Ec);
  }
  std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }
  std::string Path() const { return FPath.string(); }

private:
  std::filesystem::path FPath;
};

}  // namespace zyl::test
