#include "base/ZYL_filesys.h"

namespace zyl {

namespace {
// Index of the first character of the name part.
std::size_t NameStart(std::string_view FileName) {
  const std::size_t Sep = FileName.find_last_of("/\\");
  if (Sep != std::string_view::npos) return Sep + 1;
  // A drive prefix ("C:name"); colons elsewhere are ordinary characters on this host.
  const bool Drive = FileName.size() >= 2 && FileName[1] == ':' &&
                     ((FileName[0] >= 'A' && FileName[0] <= 'Z') || (FileName[0] >= 'a' && FileName[0] <= 'z'));
  return Drive ? 2 : 0;
}
}  // namespace

std::string StripPath(std::string_view FileName) {
  return std::string(FileName.substr(NameStart(FileName)));
}

std::string StripExtension(std::string_view FileName) {
  const std::size_t Dot = FileName.rfind('.');
  if (Dot == std::string_view::npos || Dot < NameStart(FileName)) return std::string(FileName);
  return std::string(FileName.substr(0, Dot));
}

}  // namespace zyl
