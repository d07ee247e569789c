#pragma once
// File-name parts as the stored files of the suite name them. Both "/" and "\" count as
// directory separators here, and a drive prefix such as "C:" at the start counts as a directory, because
// names inside calibration and database files may have been written on another host.

#include <string>
#include <string_view>

namespace zyl {

/// The name without its directory part: "/maps/alps.bmp" and "C:\maps\alps.bmp" give
/// "alps.bmp".
std::string StripPath(std::string_view FileName);

/// The name without its extension (the text from the last "." of the name part), the
/// directory kept: "/maps/alps.v2/area.bmp" gives "/maps/alps.v2/area", "/a.b/c" stays.
std::string StripExtension(std::string_view FileName);

}  // namespace zyl
