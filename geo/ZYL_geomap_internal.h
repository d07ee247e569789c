#pragma once
// Pieces shared by the implementation files of the map module.

#include "base/ZYL_stringl_ascii.h"
#include "geo/ZYL_geomap.h"
#include "platform/core/Properties.h"
#include "platform/rtl/TTextFile.h"

#include <cmath>
#include <string>
#include <vector>

namespace zyl {

class TStream;
class TTextFile;

namespace geomap {

/// Nearest integer with halves to even, after clamping to the 32-bit range; NaN gives 0.
inline int RoundPixel(double V) {
  if (!(V == V)) return 0;
  if (V > 2147483647.0) V = 2147483647.0;
  if (V < -2147483647.0) V = -2147483647.0;
  return static_cast<int>(std::nearbyint(V));
}

/// S with ASCII letters in lower case (names in files compare that way).
inline std::string Lower(std::string_view S) {
  std::string R(S);
  for (char& C : R) C = detail::AsciiLower(C);
  return R;
}

/// Tag names of every block of the module, in the order of their indexes.
const std::vector<std::string>& TagList();
inline constexpr int tgGeomap = 0, tgGeomapEnd = 1, tgCalline = 2, tgCorners = 3,
                     tgResolution = 4, tgCalquads = 8, tgUtmzone = 12, tgUtmsouth = 13,
                     tgEllipsoid = 14, tgInvalid = 15;

/// Lines and tags of an open text file or of a stream, for the block readers.
class TLineSource {
public:
  virtual ~TLineSource() = default;
  /// Next line; false when the input is exhausted and nothing was read.
  virtual bool ReadLine(std::string& Line) = 0;
  virtual int ReadTag(std::string& Attributes, std::string& Contents) = 0;
};

class TFileLineSource : public TLineSource {
public:
  explicit TFileLineSource(TTextFile& F) : FFile(F) {}
  bool ReadLine(std::string& Line) override;
  int ReadTag(std::string& Attributes, std::string& Contents) override;

private:
  TTextFile& FFile;
};

class TStreamLineSource : public TLineSource {
public:
  explicit TStreamLineSource(TStream& S) : FStream(S) {}
  bool ReadLine(std::string& Line) override;
  int ReadTag(std::string& Attributes, std::string& Contents) override;

private:
  TStream& FStream;
};

/// The value of the first NAME="..." in Text: from that quote to the next one (or the end
/// of the text). False when Text has no such attribute.
bool QuotedAttribute(const std::string& Text, const std::string& Name, std::string& Value);

/// True when the lower-cased Line opens a block with Tag ("<gmlandmarks", "<lmsymbols")
/// of this suite whose id is WantedId (lower case; an empty WantedId takes any block).
bool IsBlockHeader(const std::string& Line, std::string_view Tag, const std::string& WantedId);

/// The appearance attributes shared by landmarks and repository symbols (colorfg, colorbg,
/// size, transp, dir, leng, element) from a tag's attribute text; a missing attribute
/// gives 0, false or lmCross.
TSymbolProperties ReadSymbolProperties(std::string_view Attributes);
/// Element name as written: the display name of the kind ("Cross" for an unknown kind).
std::string_view ElementName(TLandMarkElement Kind);
/// TRUE or FALSE.
inline const char* TranspText(bool Transparent) { return Transparent ? "TRUE" : "FALSE"; }

inline constexpr int tgLandmarksEnd = 6, tgLandmark = 7, tgSymbolsEnd = 10, tgSymbol = 11;

/// What a header line of a geomap block says.
struct THeader {
  std::string Id;             ///< trimmed, lower case
  bool HasModel = false;
  std::string Model;          ///< trimmed, lower case
  bool HasMap = false;
  std::string Map;            ///< trimmed, lower case
  std::string Caption;        ///< trimmed, as written
};

/// True when Line is a geomap header line; fills Header then.
bool ParseHeaderLine(const std::string& Line, THeader& Header);

/// The block's elements after its header, read into Data (from the current state of Data):
/// what the readers share. ErrorPrefix starts the two error messages.
void ReadBlockBody(TLineSource& Source, TCalibData& Data, bool DropShortLines,
                   const std::string& ErrorPrefix);

/// Model name as written in the files, by ordinal.
extern const char* const ModelFileNames[7];

/// Adds the published view and appearance properties to the class registration.
void RegisterViewProperties(TClassRegistrar<TGeoMap> R);

/// Grid lines per unit (degree or metre) over a range of Range units: 1/Dist when Dist > 0,
/// else the first power of ten that puts at least one line into the range; then divided by
/// ten while more than MaxGridLinesPerPaint lines would fall into the range.
double GridLineDensity(double Dist, double Range);

/// Opens FName for reading into F; false when it cannot be opened (the readers' "not found").
bool OpenForReading(TTextFile& F, const std::string& FName);

/// Earth radius of the map's ground distances, metres.
inline constexpr double EarthRadius = 6378000.0;

}  // namespace geomap
}  // namespace zyl
