#pragma once
// TGeoMap: a raster map image calibrated against latitude and longitude.
//
// The calibration is a set of reference points in map-image pixels (x to the right, y
// downwards, origin at the top left pixel, magnification 1) with known geographic meaning.
// One of six models turns them into a conversion in both directions:
//
//   cmParabolicIp        graticule lines (meridians and parallels through clicked points)
//                        fitted as parabolas; a position is interpolated between the two
//                        nearest lines of each kind
//   cmBiquadraticPn      second-order polynomials in both directions, least squares
//   cmConicConformal     a cone apex in pixels; latitude linear in the distance from the
//                        apex, longitude linear in the angle about it. On a real Lambert
//                        conformal conic map the latitude is not linear in that distance
//                        (the radius grows like tan^n of the colatitude), so a continental
//                        map keeps errors of a few pixels
//   cmMillerCylindrical  Miller's projection with a fitted scale and offset per axis
//   cmEquiRect           affine in latitude and longitude (plate carree maps)
//   cmUTM                affine in UTM northing and easting of one zone
//
// Angles are decimal degrees, north and east positive. Conversions never raise; their
// validity is reported through a Boolean. Everything runs on the GUI thread.

#include "base/ZYL_zylbase.h"
#include "geo/ZYL_GeoDB.h"
#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap_lmstore.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/ui/TWinControl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zyl {

class TCanvas;
class TMatrix;
class TMemoryStream;
class TStream;
class TTextFile;
namespace geomap {
class TLineSource;
}

// ---- Calibration data ----

enum TCalibModel : std::uint8_t {
  cmParabolicIp, cmBiquadraticPn, cmConicConformal, cmMillerCylindrical, cmEquiRect, cmUTM,
  cmUndefined
};
inline constexpr std::array<std::string_view, 7> CalibModelNames{
    "cmParabolicIp", "cmBiquadraticPn", "cmConicConformal", "cmMillerCylindrical",
    "cmEquiRect", "cmUTM", "cmUndefined"};

enum TGratLineKind : std::uint8_t { gtlMeridian, gtlParallel };
enum TCorners { gcoTopLeft, gcoBottomLeft, gcoBottomRight, gcoTopRight };

/// A geographic position in degrees.
struct TCoords {
  double Latit = 0;
  double Longit = 0;
  friend bool operator==(const TCoords&, const TCoords&) = default;
};
/// Indexed by TCorners.
using TCornerArray = std::array<TCoords, 4>;

/// A calibration point whose latitude and longitude are both known. Under cmUTM the two
/// floating fields hold the northing and the easting in metres instead.
struct TCalQuad {
  double Latitude = 0;
  double Longitude = 0;
  std::int32_t MapX = 0;
  std::int32_t MapY = 0;
  friend bool operator==(const TCalQuad&, const TCalQuad&) = default;
};

inline constexpr int MaxCalLines = 25;      ///< graticule lines of a calibration
inline constexpr int MaxCalLinePoints = 10; ///< points on one graticule line
inline constexpr int MaxCalQuads = 200;     ///< calibration quads

/// A meridian (LineValue = its longitude) or a parallel (its latitude) with up to ten
/// pixels on it. Point i (1-based) is CalPoints[i - 1].
struct TCalibLine {
  TGratLineKind LineType = gtlMeridian;
  double LineValue = 0;
  std::int32_t NumPoints = 0;
  std::array<TPoint, MaxCalLinePoints> CalPoints{};
  friend bool operator==(const TCalibLine&, const TCalibLine&) = default;
};

/// The whole calibration of a map. Lines 1..NumCalLines are CalLines[0..NumCalLines - 1],
/// quads 1..NumCalQuads are CalQuads[0..NumCalQuads - 1]; the tables are fixed in size.
struct TCalibData {
  std::string MapFName;  ///< the map image the calibration belongs to
  std::string Caption;   ///< free title
  TCornerArray Corners{};  ///< positions of the four corner pixels; computed, never entered
  double Resolution = 0;   ///< metres per pixel; computed
  std::int32_t NumCalLines = 0;
  std::array<TCalibLine, MaxCalLines> CalLines{};
  std::int32_t NumCalQuads = 0;
  std::array<TCalQuad, MaxCalQuads> CalQuads{};
  std::int32_t UTMZone = 0;  ///< 1..60 for cmUTM, 0 = not set
  bool UTMSouth = false;
  TGeoEllipsoid Ellipsoid = gelWGS84;
  friend bool operator==(const TCalibData&, const TCalibData&) = default;
};

/// Raised by the map with the message Component "<Name>": <text>, or by the module-level
/// readers with their own prefix.
class EZYLGeoMapError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

/// True when (Latit, Longit) lies strictly inside the quadrilateral of the corners (top
/// left, bottom left, bottom right, top right); a point on an edge is outside.
bool PositionInMap(double Latit, double Longit, const TCornerArray& Corners);

// ---- Calibration files ----

/// Writes one "geomap" block to an open text file (header line first when WriteHeader).
void WriteRawCalDataToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID,
                                  const TCalibData& CalData, TCalibModel CalModel);

/// Reads the block with DataID (any block when empty; ids compare without case) into
/// CalData and CalModel without touching a control. Fields without an element in the block
/// keep what the caller passed in. The map name is taken as written in the block (lower
/// case) and not checked. Returns false when the file cannot be opened or holds no such
/// block. Raises EZYLGeoMapError "ParseCalibData: ..." for a graticule line of unknown type
/// or a point count that differs from its npoints. Points beyond the record's limits are
/// ignored.
bool ParseCalibData(const std::string& FName, const std::string& DataID, TCalibData& CalData,
                    TCalibModel& CalModel);
/// As above, reading lines from the stream's position; false for a null stream.
bool ParseCalibData(TMemoryStream* InStream, const std::string& DataID, TCalibData& CalData,
                    TCalibModel& CalModel);

/// Finds a map image on a file system that distinguishes case: Name relative to BaseDir
/// (when Name is relative and BaseDir not empty), as written first, then matching each
/// path component without regard to ASCII case, then the bare file name inside BaseDir.
/// Returns the name of the existing file, or "" when there is none.
std::string FindMapImageFile(const std::string& Name, const std::string& BaseDir);

// ---- Beyond the calibration file: exchange formats and text input ----

/// An OziExplorer .map calibration: image name, projection and points. Pixels are 0-based
/// whole pixel indexes in both formats (MapX = Ozi x), so no half-pixel shift is applied.
struct TOziMapData {
  std::string Title;
  std::string ImageName;   ///< as written in the file (may be a Windows path)
  std::string Projection;  ///< Ozi projection name, e.g. "Latitude/Longitude"
  std::vector<TCalQuad> Points;  ///< latitude, longitude and pixel of each point
  int Width = 0, Height = 0;     ///< image size from the IWH line, 0 when missing
};

/// Reads the text of an OziExplorer .map file. Only the WGS 84 datum is accepted. Returns
/// false when the text is not a .map file; raises EZYLGeoMapError "OziExplorer map: ..."
/// for another datum or a malformed point line. At most MaxCalQuads points are kept.
bool ParseOziMap(std::string_view Text, TOziMapData& Data);

/// Which angle a text names for ParseDegrees: any, a latitude (N/S, |v| <= 90) or a
/// longitude (E/W, |v| <= 180).
enum TAngleKind : std::uint8_t { akAny, akLatitude, akLongitude };

/// Reads an angle typed by a person: "47°30'15.5\"N", "47 30 15.5 N", "-47.504306",
/// "47°30.258'", "N 47 30.258", "11d 30m E", "47:30:15", with a point or a comma as decimal
/// separator. Degrees, minutes and seconds are told apart by their signs (degree sign or
/// "d"; apostrophe, prime or "m"; double quote, double prime or two apostrophes) or by
/// their order; only the last number may have decimals; minutes and seconds lie below 60.
/// A hemisphere letter (N, S, E, W, either case) may lead or trail instead of a sign; S and
/// W make the value negative. Raises EZYLGeoMapError "Invalid angle \"<text>\": <reason>"
/// otherwise.
double ParseDegrees(std::string_view Text, TAngleKind Kind = akAny);

// ---- The control ----

/// The host draws map content onto a blank map made by CreateAndLoadEmptyMap.
using TOnDrawMapDataEvent =
    std::function<void(TObject* Sender, TCanvas& MapCanvas, double LatLow, double LongLow,
                       double LatHigh, double LongHigh, int Wid, int Hgt)>;
/// Called before an image file is loaded; the handler may replace the name to load.
using TMapImageRequestEvent = std::function<void(TObject* Sender, std::string& FileName)>;

/// One calibration point's residual under the current fit. For quads: the pixel residual
/// is the model's pixel of the quad's position minus the stored pixel, the ground residual
/// the great-circle distance (6 378 000 m sphere) between the quad's position and the
/// model's position of its pixel (under cmUTM the plane distance in metres). For graticule
/// points: the distance in pixels across the fitted line, and that times Resolution.
struct TCalibResidual {
  int Line = 0;   ///< 1-based graticule line, 0 for a quad
  int Index = 0;  ///< 1-based quad or point on its line
  double DX = 0, DY = 0;  ///< pixel residual (0 across a graticule line's direction)
  double Pixels = 0;      ///< length of the pixel residual
  double Metres = 0;      ///< ground residual
};
struct TCalibResiduals {
  std::vector<TCalibResidual> Points;
  double RmsPixels = 0, MaxPixels = 0;
  double RmsMetres = 0, MaxMetres = 0;
};

/// Largest map image in pixels (width times height).
inline constexpr std::int64_t MaxMapImagePixels = 38000000;

/// What of the graticule a paint draws: calibration point markers, graticule lines, the
/// UTM grid (cmUTM only) or a pair of them.
enum TShowGrat : std::uint8_t {
  sgNone, sgPoints, sgLines, sgPointsAndLines, sgUTMGrid, sgPointsAndUTMGrid
};
inline constexpr std::array<std::string_view, 6> ShowGratNames{
    "sgNone", "sgPoints", "sgLines", "sgPointsAndLines", "sgUTMGrid", "sgPointsAndUTMGrid"};

/// One stored view: top-left map pixel and magnification. All zero = empty slot.
struct TgmZoomStackEntry {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  double MagF = 0;
  friend bool operator==(const TgmZoomStackEntry&, const TgmZoomStackEntry&) = default;
};
inline constexpr int ZoomStackSize = 16;

/// Most graticule or UTM grid lines of one direction a paint draws. The automatic UTM
/// density gives one line per metre, so a large map would draw millions of lines that merge
/// into a solid fill; above the cap the spacing is widened by factors of ten until the
/// lines fit (a 10 km map then gets lines every 10 m).
inline constexpr int MaxGridLinesPerPaint = 2000;

// ---- Landmarks ----

enum TLandMarkElement : std::uint8_t {
  lmCross, lmSquare, lmTriangle, lmCircle, lmArrowFrom, lmArrowTo, lmCrossBox, lmSpade, lmUserDef
};
/// Display names of the symbol kinds.
inline constexpr std::array<std::string_view, 9> LMTypeNames{
    "Cross", "Square", "Triangle", "Circle", "ArrowFrom", "ArrowTo", "CrossBox", "Spade",
    "User-Defined"};

/// How a landmark is drawn. Size and Length in pixels; Direction in degrees, 0 = up,
/// clockwise.
struct TSymbolProperties {
  TLandMarkElement Kind = lmCross;
  std::int32_t Size = 7;
  TColor FGColor = clBlue;
  TColor BGColor = clWhite;
  bool Transparent = false;
  std::int32_t Direction = 0;
  std::int32_t Length = 10;
  friend bool operator==(const TSymbolProperties&, const TSymbolProperties&) = default;
};

/// At most 15 characters.
using TLMIdentifier = TGdbString<15>;

/// A geographic point drawn over the map. Latitude and longitude in degrees; Height in a
/// unit of the host's choice; Time in days.
struct TLandMark {
  double Latitude = 0;
  double Longitude = 0;
  double Height = 0;
  std::uint8_t ClassFlag = 0;
  std::int32_t Tag = 0;
  TSymbolProperties SymbolProps;
  TLMIdentifier Identifier;
  double Time = 0;
};

enum TLandMarkAction : std::uint8_t { lmaAdd, lmaRemove };

/// Asked before each landmark is added or removed; setting Allowed false vetoes it.
using TLandMarkActionEvent = std::function<void(TObject* Sender, bool& Allowed,
                                                TLandMarkAction Action, const TLandMark& LandMarkData)>;
/// Asked before each landmark is drawn at control pixel APoint; setting Handled true
/// suppresses the built-in symbol.
using TDrawLandmarkEvent = std::function<void(TObject* Sender, bool& Handled, TCanvas& Canvas,
                                              TPoint APoint, const TLandMark& LandMarkData)>;

/// Draws a landmark symbol centred on (X, Y): outlines in ColorFG, fills in ColorBG unless
/// Transparent. lmUserDef draws nothing; an unknown kind a small cross. Any values are
/// safe: positions are held within +-2^29 and Size and Length within +-2^28.
void DrawLandMarkSymbolOnCanvas(TCanvas& Canvas, int X, int Y, TLandMarkElement Element,
                                TColor ColorFG, TColor ColorBG, int Size, int Direction,
                                int Length, bool Transparent);

/// Landmark storage grows in blocks of this many.
inline constexpr int LandMarkBlock = 1000;

/// A rubber-band click at map pixel APoint.
using TOnRubberBandActionEvent = std::function<void(TObject* Sender, TPoint APoint)>;

/// Called after the landmarks are drawn with the canvas of the off-screen frame.
using TDataRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;

class TGeoMap : public TCustomControl {
public:
  explicit TGeoMap(TComponent* AOwner);
  ~TGeoMap() override;

  // ---- Calibration data and points ----

  /// Writing stores the model and refits (RecalcCalibration).
  TCalibModel CalibModel() const { return FCalibModel; }
  void SetCalibModel(TCalibModel Value);
  /// The whole record. After writing it the host calls RecalcCalibration itself.
  const TCalibData& CalibData() const { return FCalibData; }
  /// Counts beyond the record's limits are stored clamped to them (0..25 lines, 0..10 points
  /// per line, 0..200 quads).
  void SetCalibData(const TCalibData& Value);
  /// The calibration file last set. Writing an existing file's name loads its first block;
  /// a missing file clears the map image name and size (the calibration stays).
  const std::string& CalibDataFile() const { return FCalDatName; }
  void SetCalibDataFile(const std::string& Value);
  /// CalibData().Caption.
  const std::string& Caption() const { return FCalibData.Caption; }
  void SetCaption(const std::string& Value);

  /// Adds a point to the graticule line of that kind and exactly that value (a new line
  /// when there is none). Only cmParabolicIp; other models raise EZYLGeoMapError. False
  /// when the table (25 lines) or the line (10 points) is full.
  bool AddCalibPoint(TGratLineKind GratLineKind, double LineValue, int PixPosX, int PixPosY);
  /// Adds a quad (latitude and longitude, or northing and easting under cmUTM). Models
  /// cmBiquadraticPn .. cmUTM; others raise EZYLGeoMapError. False when 200 quads exist.
  bool AddCalibPoint(double Latit, double Longit, int PixPosX, int PixPosY);
  /// Stores nothing and gives false: UTM quads go through the form above.
  bool AddCalibPoint(double Northing, double Easting, int Zone, int PixPosX, int PixPosY);
  /// Removes that exact point from that exact line (cmParabolicIp only, else
  /// EZYLGeoMapError). The undo store is not touched.
  bool RemoveCalibPoint(TGratLineKind GratLineKind, double LineValue, int PixPosX, int PixPosY);
  /// Removes the reference point of the current model nearest to the pixel (the first of
  /// equally near ones) and keeps it for RestoreLastDeletedCalPoint.
  bool RemoveCalibPoint(int PixPosX, int PixPosY);
  /// Appends the last removed point again, once.
  void RestoreLastDeletedCalPoint();
  /// Empties the tables, corners, resolution, UTM settings and coefficients; the map name,
  /// caption, model and image stay.
  void ClearCalibData();
  /// ClearCalibData, then no model, no caption, no image.
  void Clear();
  /// Rebuilds the graticule matrix, fits the model, recomputes corners and resolution,
  /// repaints.
  void RecalcCalibration();

  // ---- Models and conversion ----

  double CalcLatitude(int x, int y, bool& valid) const;
  double CalcLatitude(TPoint APoint, bool& valid) const { return CalcLatitude(APoint.X, APoint.Y, valid); }
  double CalcLongitude(int x, int y, bool& valid) const;
  double CalcLongitude(TPoint APoint, bool& valid) const { return CalcLongitude(APoint.X, APoint.Y, valid); }
  /// Pixel of a position; false when it cannot be computed (x, y then unchanged except as
  /// stated per model), also without a model (cmUndefined).
  bool CalcPixelCoords(double Lat, double Long, int& x, int& y) const;
  /// Pixel of a UTM northing and easting (cmUTM only; else x = y = 0 and false). False with
  /// x and y untouched when the pixel is not a finite number.
  bool CalcPixelCoordsUTM(double Northing, double Easting, int& x, int& y) const;
  /// UTM northing and easting in metres of a position in degrees, on the grid of the map's
  /// zone and hemisphere (CalibData().UTMZone 1..60) even beyond the zone's border; without
  /// a zone set, in the zone the position falls into.
  void UTMOfPosition(double Lat, double Long, double& Northing, double& Easting) const;
  /// Row at column x of the line of constant northing (cmUTM fit).
  int CalcUTMyFromNorthingX(int x, double Northing) const;
  /// Column at row y of the line of constant easting (cmUTM fit).
  int CalcUTMxFromEastingY(int y, double Easting) const;
  /// Spread (standard deviation) of stored minus recomputed pixel x and y over the quads;
  /// under cmUTM the quads' northing and easting give the recomputed pixel.
  void CalibQuality(double& QualX, double& QualY) const;
  bool IsPositionWithinMap(double Latit, double Longit) const {
    return PositionInMap(Latit, Longit, FCalibData.Corners);
  }
  /// Fits a parabola to every graticule line with three or more points; true when at least
  /// two parallels and two meridians are fitted (else the matrix is one row of zeros).
  bool RecalcGratMat();
  void CalcBiquadraticCalibration();
  void CalcConicCalibration();
  void CalcMillerCylCalibration();
  void CalcEquiRectCalibration();
  /// Corners from the four corner pixels and the resolution along the middle row.
  void CalcExtentsAndResolution();
  /// Position of the last mouse-down pixel, 0 when not valid.
  double LastClickLatitude() const;
  double LastClickLongitude() const;
  /// Map pixel of the last mouse-down (any button).
  int LastClickPosX() const { return FLastMClickPosX; }
  int LastClickPosY() const { return FLastMClickPosY; }

  /// Residual of every reference point under the current fit, with RMS and maximum.
  TCalibResiduals CalcResiduals() const;

  // ---- View (the part the calibration needs) ----

  /// Control pixel to map pixel and back at the current magnification and top left pixel.
  TPoint ControlToMapImage(TPoint P) const;
  TPoint MapImageToControl(TPoint P) const;
  /// Map pixel shown at the control's top left corner.
  TPoint TopLeft() const { return FTopLeft; }
  /// Screen pixels per map pixel.
  double Magnification() const { return FMagnify; }

  /// The map image file; "$unknown$" for a bitmap given directly; "" = no map. Writing
  /// loads the file: .bmp, .jpg/.jpeg and .png by their lower-cased extension; another
  /// extension keeps the bitmap and takes the name. A missing file empties the map. An
  /// image of more than MaxMapImagePixels raises EZYLGeoMapError.
  const std::string& MapImgFile() const { return FMapImgName; }
  void SetMapImgFile(const std::string& Value);
  /// The full-size map image; writing copies the bitmap as the map.
  const TBitmap& MapBitmap() const { return GrafBmp; }
  void SetMapBitmap(const TBitmap& Value);
  int MapImgWidth() const { return FMapImgWidth; }
  int MapImgHeight() const { return FMapImgHeight; }

  // ---- Files ----

  /// Writes the block of the current calibration (corners recomputed, map name = image
  /// name) to an open text file.
  void WriteCalDataToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID);
  /// Writes one block as a whole file. An image in the file's directory is named without
  /// the directory, so the pair can be moved together.
  void SaveCalDataAsXML(const std::string& FileName, const std::string& DataID);
  /// Writes the stream form of the block at the stream's position.
  void SaveCalDataAsXML(TStream& OutStream, const std::string& DataID);
  /// Reads the block with DataID from an open text file into the control; false when none.
  bool ReadCalDataFromOpenXMLFile(TTextFile& F, const std::string& DataID);
  /// Reads the block with DataID (first block when empty) into the control, loads its
  /// image (relative names resolved against the file's directory) and fits the model.
  /// False when the file cannot be opened or holds no such block. Raises EZYLGeoMapError for a missing image, a graticule line of
  /// unknown type or a wrong point count.
  bool LoadCalDataFromXML(const std::string& FName, const std::string& DataID);
  bool LoadCalDataFromXML(TMemoryStream& InStream, const std::string& DataID);
  /// Writes the calibration (FileName with ".xml") and the image as JPEG beside it (same
  /// directory and base name, ".jpg").
  void SaveMap(const std::string& FileName, const std::string& DataID);
  /// Renames the image file inside its directory, keeping its extension.
  bool RenameMapImg(const std::string& Name);
  /// Builds, writes and loads a blank 4-bit map with a labelled graticule and a 3 x 3 grid
  /// of biquadratic quads. Equal low and high bounds are widened by one step; graticule
  /// steps closer than a pixel are doubled until the lines are a pixel apart. A size of more
  /// than MaxMapImagePixels raises EZYLGeoMapError before anything is drawn or written.
  void CreateAndLoadEmptyMap(const std::string& FName, double LatLow, double LongLow,
                             double LatHigh, double LongHigh, double dLat, double dLong,
                             int Wid, int Hgt, const TOnDrawMapDataEvent& OnDrawMapData);

  // ---- Exchange formats ----

  /// Writes a GDAL VRT that wraps the image file: its bands, the calibration points as
  /// ground control points (lat/long on WGS 84, or the UTM zone's EPSG code), and
  /// for cmEquiRect, cmUTM and cmMillerCylindrical the affine geotransform with its SRS.
  /// The image is referenced relative to the VRT when they share a directory. Raises
  /// EZYLGeoMapError without an image or without points.
  void ExportGdalVrt(const std::string& VrtFileName) const;
  /// Writes the world file of the image (.jgw, .bpw, .pgw or .wld by the image type) for
  /// cmEquiRect (degrees), cmUTM (metres of the zone) and cmMillerCylindrical (metres of
  /// Miller's projection on the WGS 84 major axis) and returns its name. Other models raise
  /// EZYLGeoMapError, since they are not affine in any coordinates.
  std::string ExportWorldFile() const;
  /// Loads an OziExplorer .map file: its points become quads of the model its projection
  /// implies (Latitude/Longitude: cmEquiRect, UTM: cmUTM, Lambert: cmConicConformal,
  /// Miller: cmMillerCylindrical, anything else cmBiquadraticPn) and its image is found as
  /// described for FindMapImageFile beside the .map file. False when the file cannot be
  /// read or is not a .map file.
  bool ImportOziMap(const std::string& FileName);
  /// Writes the quads (at most 30, Ozi's limit) as an OziExplorer .map file on WGS 84.
  void ExportOziMap(const std::string& FileName) const;

  // ---- View ----

  /// Clamped to 0.1..10 (a value that is not a number is ignored); repaints.
  void SetMagnification(double Value);
  /// Stores without confining; repaints.
  void SetTopLeft(TPoint Value);
  /// Fits the whole image into the control from its top left corner; nothing without an
  /// image.
  void ZoomFitPage();
  /// Moves TopLeft so the window stays inside the image (a map smaller than the window is
  /// shown from its top left corner); does not repaint.
  void PanMapToFillWindow();
  /// Centres the view on a map pixel, confined; repaints.
  void BringMapPixelToCenter(TPoint APoint);
  /// Centres the view on a position; nothing when the model cannot place it or there is no
  /// model.
  void BringLocationToCenter(double Latitude, double Longitude);
  /// Resamples the map image itself by Factor (smooth when AntiAlias) and scales the
  /// calibration pixels with it; the view goes back to the top left corner. Nothing
  /// without an image or when a side would become 0 pixels.
  void ResizeMap(double Factor);
  /// ResizeMap so that the longer side of the image becomes LongerEdgeLength pixels.
  void ResizeMap(int LongerEdgeLength);

  /// Stores the current view in the history (16 entries, the oldest overwritten); not
  /// while the component is being read from a form.
  void ZoomStateOnStack();
  /// Restores the view stored Index steps back (0 = last, -15 = oldest); an index outside
  /// -15..0 or an empty slot does nothing.
  void ZoomHistory(int Index);
  /// The history slot that ZoomHistory(Index) would use (an empty entry for a bad index).
  TgmZoomStackEntry GetZoomStackEntry(int Index) const;
  /// Empties the history and stores the current view as its first entry.
  void ClearZoomHistory();
  /// Calls OnZoomPan.
  void DoZoomPanEvent();

  /// Builds the frame in the off-screen bitmap (see Paint for what it holds).
  void ConstructInternalMapImg();
  /// The last frame with a black rectangle one pixel inside its edge, on the clipboard.
  void CopyToClipboard();

  // ---- Exports and printing ----
  //
  // They draw what a paint draws (background, image, graticule, landmarks, OnDataRendered,
  // the highlighted landmark; no border) for a window of the map given by its top left map
  // pixel and a magnification, without changing the view. OnDataRendered and
  // OnDrawLandmark see that window as TopLeft and Magnification meanwhile. Printed sizes
  // are in printer dots: a map drawn on screen at magnification 1 is printed at Scale 100
  // (percent) or ScaleF 1 in the size it has on the screen (Screen().PixelsPerInch()
  // against Printer().Resolution()); symbols and lines keep their sizes in dots. The
  // printed map gets a black outline. The printer forms other than PrintIt need an open
  // printer document (else the printer raises its error).

  /// Renders the window from map pixel TopLeft at MagFact (clamped to 0.1..10) into
  /// DestBmp, Width x Height pixels from (PosHoriz, PosVert); clipped to DestBmp, which
  /// keeps its size. Nothing for an empty size.
  void CopyToBMP(TBitmap& DestBmp, TPoint TopLeft, double MagFact, int PosHoriz, int PosVert,
                 int Width, int Height);
  /// The whole map image at magnification 1 with everything drawn over it, on the
  /// clipboard; nothing without a map.
  void CopyEntireMapToClipboard();
  /// Prints the current view on a page of its own, ScaleF times its size on screen,
  /// horizontally centred half an inch below the top edge, and ends the document (the
  /// printer's PDF or pages hold it then). The document is aborted when drawing fails.
  void PrintIt(double ScaleF);
  /// Draws the current view ScaleF times its size on screen with its top left corner at
  /// printer dot (x, y) of the open page, and moves (x, y) to its bottom right corner.
  void CopyToOpenPrinter(int& x, int& y, double ScaleF);
  /// Draws the map window MapWindow (map pixels; corners in any order) at Scale percent
  /// with its top left corner at printer dot (PosHoriz, PosVert).
  void CopyToOpenPrinter(const TRect& MapWindow, int Scale, int PosHoriz, int PosVert);
  /// Draws the map from map pixel TopLeft at Scale percent into the printer rectangle of
  /// Width x Height dots at (PosHoriz, PosVert).
  void CopyToOpenPrinter(TPoint TopLeft, int Scale, int PosHoriz, int PosVert, int Width,
                         int Height);
  /// Printed size in dots of MapWindow at Scale percent (0 x 0 for Scale <= 0).
  void CalcExtentsOfPrint(const TRect& MapWindow, int Scale, int& Width, int& Height) const;

  // ---- Appearance (each setter repaints) ----

  /// Below this magnification the image is drawn from a reduced copy made once; 0..2/3
  /// (a value that is not a number is ignored).
  double CacheMagLimit() const { return FCacheMagLimit; }
  void SetCacheMagLimit(double Value);
  /// Mouse panning keeps the window inside the image; setting true confines at once.
  bool ConfinePanToMapImage() const { return FConfinePan; }
  void SetConfinePanToMapImage(bool Value);
  /// Smooth (area-averaging) scaling of the image instead of pixel dropping.
  bool AntiAlias() const { return FAntiAlias; }
  void SetAntiAlias(bool Value);
  /// While true, paint requests are ignored; setting false repaints.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  TShowGrat ShowGraticule() const { return FShowGrat; }
  void SetShowGraticule(TShowGrat Value);
  /// Degrees between graticule lines, 0..60; 0 = a density from the map's extent (a value
  /// that is not a number is ignored).
  double GratLineDist() const { return FGratLineDist; }
  void SetGratLineDist(double Value);
  /// Metres between UTM grid lines; 0 = a density from the map's extent.
  int UTMGridDist() const { return FUTMGridDist; }
  void SetUTMGridDist(int Value);
  TColor ColorBackGnd() const { return FColorBakGnd; }
  void SetColorBackGnd(TColor Value);
  TColor ColorGraticule() const { return FColorGratLine; }
  void SetColorGraticule(TColor Value);
  TColor ColorCalibPoints() const { return FColorGratPoints; }
  void SetColorCalibPoints(TColor Value);
  /// Text colour of the empty message.
  TColor ColorFrame() const { return FFrameColor; }
  void SetColorFrame(TColor Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  /// Shown when no map is loaded.
  const std::string& EmptyMsg() const { return FEmptyMsg; }
  void SetEmptyMsg(const std::string& Value);
  TZoomState ZoomState() const { return FZoomState; }

  // ---- Landmarks ----

  /// Appends a landmark with the other fields from LandMarkDefault (after OnLandMarkAction
  /// allowed it) and repaints. The identifier is cut to 15 characters. Raises
  /// EZYLGeoMapError "insufficient memory" when the storage cannot grow. Landmarks are drawn
  /// only on a map with a calibration model.
  void AddLandMark(double Lat, double Long, double Height);
  void AddLandMark(double Lat, double Long, double Height, const TLMIdentifier& Identifier,
                   double Time);
  void AddLandMark(double Lat, double Long, double Height, TLandMarkElement Element,
                   std::uint8_t ClassFlag, const TLMIdentifier& Identifier, double Time, int Tag,
                   TColor ColorFG, TColor ColorBG, int Size, bool Transparent, int Direction,
                   int Length);
  /// Number (1-based) of the landmark nearest in degrees (lowest number on ties), 0 when
  /// none. ClassFlag -1 (or any value outside 0..255) searches every class.
  int FindLandMark(double Lat, double Long, int ClassFlag) const;
  /// Removes the nearest landmark if allowed; gives 0 or 1.
  int RemoveLandMark(double Lat, double Long, int ClassFlag);
  /// Removes every allowed landmark strictly within Radius degrees; gives the count.
  int RemoveLandMark(double Lat, double Long, int ClassFlag, double Radius);
  /// Removes every allowed landmark strictly inside Rect (x = longitude, y = latitude).
  int RemoveLandMark(const TRectDouble& Rect, int ClassFlag);
  void RemoveLastLandMark();
  /// Empties the list without asking OnLandMarkAction.
  void RemoveAllLandMarks();
  /// Removes the allowed landmarks of exactly that class.
  void RemoveAllLandMarks(std::uint8_t ClassFlag);
  int NumLandMarks() const { return static_cast<int>(FLandMarks.size()); }
  /// Room for landmarks in blocks of 1000: 1000 for up to 1000, 2000 from the 1001st, ...;
  /// back to 1000 when the list becomes empty.
  int LandMarkCapacity() const { return FLMCapacity; }
  /// Landmark Index (1-based); LandMarkDefault outside 1..NumLandMarks.
  TLandMark GetLandMarkData(int Index) const;
  /// Ignored outside 1..NumLandMarks.
  void SetLandMarkData(int Index, const TLandMark& LandMark);
  const TLandMark& LandMarkDefault() const { return FDefaultLM; }
  void SetLandMarkDefault(const TLandMark& Value) { FDefaultLM = Value; }
  bool GetClassVisibility(std::uint8_t ClassFlag) const { return FLMClassVisible[ClassFlag]; }
  void SetClassVisibility(std::uint8_t ClassFlag, bool Visible);
  /// Colours and transparency of the highlighted landmark; repaints.
  void SetHighLightProperties(TColor ColorFG, TColor ColorBG, bool Transparent);
  /// Number of the landmark drawn highlighted; 0 = none (values outside 0..NumLandMarks).
  int HighLightLandMark() const { return FHighLM; }
  void SetHighLightLandMark(int Value);
  /// Above this many landmarks in view a paint draws a random sample of about this many.
  /// Only values above 1000 are taken.
  int LMRandomDisplayThreshold() const { return FLMRandSampleLimit; }
  void SetLMRandomDisplayThreshold(int Value);

  /// Writes the "gmlandmarks" block of every landmark, in number order, to an open text
  /// file (the xml line first when WriteHeader). Identifier and time are not written.
  void WriteLandMarksToOpenXMLFile(TTextFile& F, bool WriteHeader, const std::string& DataID);
  /// Writes one block with the xml line as a whole file; write errors raise EInOutError.
  void SaveLandmarks(const std::string& FileName, const std::string& DataID);
  /// Writes the same block at the stream's position.
  void SaveLandmarks(TStream& OutStream, const std::string& DataID);
  /// Reads the "gmlandmarks" block with DataID (the first block when empty; ids compare
  /// without case) from an open text file. When one is found the list is replaced by its
  /// landmarks (without asking OnLandMarkAction and without repainting; a kind written as
  /// "User-Defined" or unknown reads as lmCross) and the result is true; otherwise the list
  /// stays as it was. Reading ends at the block's end tag or at a tag of no block.
  bool ReadLandMarksFromOpenXMLFile(TTextFile& F, const std::string& DataID);
  /// As above from a whole file; false (list unchanged) when it cannot be opened.
  bool LoadLandMarks(const std::string& FName, const std::string& DataID);
  /// As above, reading lines from the stream's position.
  bool LoadLandMarks(TMemoryStream& InStream, const std::string& DataID);

  // ---- Mouse ----

  /// What dragging with the left button does: maPan, maPanHoriz, maPanVert (move the view),
  /// maZoomWind (drag a window to zoom into), maZoomDrag (drag up to enlarge, down to
  /// reduce), maRubberBand (clicks report a polyline), maNone.
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  /// MouseAction() == maPan; writing sets maPan or maNone.
  bool AllowPan() const { return FMouseAction == maPan; }
  void SetAllowPan(bool Value) { FMouseAction = Value ? maPan : maNone; }
  /// Waits, handling the application's pending messages, until the user has dragged a
  /// rectangle with the mouse (button down at one corner, up at the other; the right
  /// button cancels) and gives its corners in control pixels, ordered so that xLo <= xHi and
  /// yLo <= yHi. MouseAction is maNone meanwhile and restored afterwards. False, with the
  /// arguments untouched, when the box was cancelled, MouseBoxAbort was called, the
  /// application is terminating, the control was destroyed meanwhile, or a box is already
  /// being waited for.
  bool MouseBox(int& xLo, int& yLo, int& xHi, int& yHi);
  /// Ends a waiting MouseBox with false and removes its rectangle from the screen.
  void MouseBoxAbort();
  TMouseBoxState MouseBoxState() const { return FMouseBoxState; }

  /// Off by default: the wheel zooms by 1.25 per notch about the pixel under the mouse
  /// (after the host's wheel events declined it) and stores the view in the history.
  bool WheelZoom() const { return FWheelZoom; }
  void SetWheelZoom(bool Value) { FWheelZoom = Value; }

  /// Progress of image decoding and JPEG writing.
  TProgressEvent OnDataLoading;
  TMapImageRequestEvent OnMapImageRequest;
  TDataRenderedEvent OnDataRendered;
  /// After the view was changed by the mouse or by DoZoomPanEvent.
  TNotifyEvent OnZoomPan;
  TLandMarkActionEvent OnLandMarkAction;
  TDrawLandmarkEvent OnDrawLandmark;
  TOnRubberBandActionEvent OnBeginRubberBand;
  TOnRubberBandActionEvent OnContinueRubberBand;
  TOnRubberBandActionEvent OnEndRubberBand;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  /// Builds the frame and copies it to the surface; while SuppressPaint the last frame is
  /// copied unchanged.
  void Paint() override;

private:
  friend struct TGeoMapAccess;  // tests read the fitted coefficients

  [[noreturn]] void Fail(std::string_view Text) const;
  // Raises the oversized-image error when W x H exceeds MaxMapImagePixels.
  void CheckMapImageSize(std::int64_t W, std::int64_t H) const;
  // The repaint that every change of the map ends with.
  void RefreshPaint();
  void FitCurrentModel();
  void ZeroCoefficients();
  void PixelToGeo(double x, double y, double& Lat, bool& LatValid, double& Long,
                  bool& LongValid) const;
  bool GeoToPixel(double Lat, double Long, double& x, double& y) const;
  bool ReadBlock(geomap::TLineSource& Source, const std::string& DataID,
                 const std::string& BaseDir);
  int ZoomSlot(int Index) const;
  void DrawLayers(TCanvas& C, const TRect& Area);
  void DrawMapImage(TCanvas& C);
  // Size of the frame being drawn: the control's, or an export's while one renders.
  int ViewWidth() const { return FExportW >= 0 ? FExportW : Width(); }
  int ViewHeight() const { return FExportH >= 0 ? FExportH : Height(); }
  void RenderWindow(TCanvas& C, TPoint MapTopLeft, double Mag, const TRect& Dest);
  void PrintView(TPoint MapTopLeft, double DotsPerMapPixel, int PosHoriz, int PosVert, int Width,
                 int Height);
  void DrawGraticule(TCanvas& C);
  void DrawParabolicGraticule(TCanvas& C);
  void DrawQuadGraticule(TCanvas& C);
  void DrawUTMGrid(TCanvas& C);
  void DrawGratLine(TCanvas& C, bool Parallel, double Value, double From, double To, int Steps);
  void DrawClippedMapLine(TCanvas& C, double X0, double Y0, double X1, double Y1);
  void DrawCalibPointMarker(TCanvas& C, TPoint MapPixel);
  void XorRect(int X1, int Y1, int X2, int Y2);
  bool ReadLandMarkBlock(geomap::TLineSource& Source, const std::string& DataID);
  bool LandMarkActionAllowed(TLandMarkAction Action, const TLandMark& LM);
  void AppendLandMark(const TLandMark& LM);
  void LandMarksChanged();
  int RemoveMarked(const std::function<bool(const TLandMark&)>& Candidate);
  void DrawLandMarks(TCanvas& C);
  void DrawHighLightedLandMark(TCanvas& C);
  void DrawOneLandMark(TCanvas& C, const TLandMark& LM, TColor FG, TColor BG, bool Transparent);
  void XorLine(int X1, int Y1, int X2, int Y2);
  void DrawFeedback();
  void ZoomToWindow(int X, int Y);

  // Calibration (real names of the design).
  TCalibData FCalibData;
  TCalibModel FCalibModel = cmUndefined;
  TCalQuad FBiQuadOops;
  bool FRestoreBiQuadOK = false;
  TCalibLine FParaIpOops;
  bool FRestoreParaIpOK = false;
  std::string FCalDatName;

  // Model parameters; zero until fitted.
  std::unique_ptr<TMatrix> FGratMat;
  std::array<double, 6> FEquRectSPPL{};
  std::array<double, 6> FEquRectPLSP{};
  std::array<double, 12> FCalParsSPPL{};
  std::array<double, 12> FCalParsPLSP{};
  std::array<double, 4> FMillercylPar{};
  std::array<double, 6> FConicPars{};
  // Side of the apex row on which the quads lie (+1 below, -1 above, 0 before a fit): the
  // cone's conversion from a position has a mirror solution through the apex.
  int FConicSide = 0;

  // Image and view.
  TBitmap GrafBmp;
  std::string FMapImgName;
  int FMapImgWidth = 0;
  int FMapImgHeight = 0;
  double FMagnify = 1.0;
  TPoint FTopLeft;
  int FLastMClickPosX = 0;
  int FLastMClickPosY = 0;

  // Off-screen frame and the image reduced to FCacheMag (0 = no cache).
  TBitmap AuxBmp;
  TBitmap FImgCache;
  double FCacheMag = 0;
  bool FCacheAA = true;
  double FCacheMagLimit = 2.0 / 3.0;
  int FExportW = -1, FExportH = -1;
  bool FConfinePan = true;
  bool FAntiAlias = true;
  bool FSuppressPaint = false;
  TShowGrat FShowGrat = sgNone;
  double FGratLineDist = 0;
  int FUTMGridDist = 0;
  TColor FColorBakGnd = clSilver;
  TColor FColorGratLine = clBlue;
  TColor FColorGratPoints = clRed;
  TColor FFrameColor = clBlack;
  TColor FColBlackLine = clBlack;
  TColor FColGrayLine = clGray;
  TColor FColWhiteLine = clWhite;
  TFrameStyle FFrameStyle = fsSimple;
  std::string FEmptyMsg = "GeoMap: empty";
  std::array<TgmZoomStackEntry, ZoomStackSize> FZoomStack{};
  int FZStackPoi = 1;
  TZoomState FZoomState = zsNormal;

  // Landmarks.
  TLandMarkList FLandMarks;
  int FLMCapacity = LandMarkBlock;
  TLandMark FDefaultLM;
  std::array<bool, 256> FLMClassVisible = [] {
    std::array<bool, 256> A;
    A.fill(true);
    return A;
  }();
  int FLMRandSampleLimit = 20000;
  int FHighLM = 0;
  TColor FHighLMColFG = clBlue;
  TColor FHighLMColBG = clYellow;
  bool FHighLMTrans = false;

  // Mouse.
  TMouseActMode FMouseAction = maPan;
  bool FWheelZoom = false;
  bool FLButtonWasDown = false;
  int MouseAnchorX = 0, MouseAnchorY = 0;
  int FTopLeftXAnchor = 0, FTopLeftYAnchor = 0;
  int FWindAnchorX = 0, FWindAnchorY = 0;
  int FWindOldCornerX = 0, FWindOldCornerY = 0;
  TMouseBoxState FMouseBoxState = msNormal;
  int FMouseBoxX1 = 0, FMouseBoxY1 = 0, FMouseBoxX2 = 0, FMouseBoxY2 = 0;
  // A waiting MouseBox holds a weak reference: when the control is freed by an event
  // handled meanwhile, the wait ends without touching it.
  std::shared_ptr<char> FLifeToken = std::make_shared<char>();
  bool FRubberBandOn = false;
  int FRubberBAnchorX = 0, FRubberBAnchorY = 0;
  int FRubberBandOldX = 0, FRubberBandOldY = 0;
};

// ---- Symbol repository ----

/// At most 40 characters.
using TSymbolName = TGdbString<40>;

/// A named symbol style.
struct TSymbol {
  TSymbolProperties Properties;
  TSymbolName Name;
  std::int32_t Category = 0;
  friend bool operator==(const TSymbol&, const TSymbol&) = default;
};

/// lmCross, size 8, black on red, opaque, direction 90, length 40, no name, category 0.
TSymbol DefaultSymbolRecord();

/// A list of named symbol styles (1-based), with one backup copy of the whole list, kept
/// in "lmsymbols" blocks of text files.
class TSymbolRepository : public TComponent {
public:
  explicit TSymbolRepository(TComponent* AOwner);

  int NumEntries() const { return static_cast<int>(FSymbols.size()); }
  /// A value >= 0 sets the count (new entries are DefaultSymbolRecord) and makes the
  /// storage exactly that long; negative values are ignored.
  void SetNumEntries(int Value);
  /// Entries the storage has room for: 1000 for a new repository and after reading (then
  /// growing in blocks of 1000), exactly NumEntries after SetNumEntries.
  int Capacity() const { return FCapacity; }
  /// Entry Index; DefaultSymbolRecord outside 1..NumEntries.
  TSymbol GetValues(int Index) const;
  /// Ignored outside 1..NumEntries.
  void SetValues(int Index, const TSymbol& Symbol);
  /// Every entry becomes DefaultSymbolRecord; the count stays.
  void Clear();
  /// Copies the entries and the count to the backup.
  void Backup();
  /// Copies the backup back.
  void Restore();
  /// From another repository: its entries and its backup.
  void Assign(const TPersistent* Source) override;

  /// Writes one "lmsymbols" block (with the xml line) as a whole file; write errors raise
  /// EInOutError. Names are written as they are, except that a double quote or an angle
  /// bracket is written as &quot;, &lt; or &gt; (and an "&" that would read as one of
  /// these, or as &amp;, as &amp;), so that every name reads back exactly.
  void StoreOnFile(const std::string& FName, const std::string& DataID) const;
  /// Writes the same block at the stream's position.
  void StoreOnStream(TStream& OutStream, const std::string& DataID) const;
  /// Reads the block with DataID (the first when empty; ids compare without case) from an
  /// open text file. When one is found the entries are replaced by its symbols (names cut
  /// to 40 characters; a missing attribute reads as 0, empty, false or lmCross) and the
  /// result is true; otherwise the entries stay.
  bool ReadFromOpenXMLFile(TTextFile& F, const std::string& DataID);
  /// As above from a whole file; false (entries unchanged) when it cannot be opened.
  bool LoadFromFile(const std::string& FName, const std::string& DataID);
  /// As above, reading lines from the stream's position.
  bool LoadFromStream(TMemoryStream& InStream, const std::string& DataID);

protected:
  void AssignTo(TPersistent* Dest) const override;

private:
  bool ReadBlock(geomap::TLineSource& Source, const std::string& DataID);

  std::vector<TSymbol> FSymbols;
  int FCapacity = LandMarkBlock;
  std::vector<TSymbol> FSymbolsBak;
  int FCapacityBak = LandMarkBlock;
};

/// Registers TGeoMap and its published calibration properties for form descriptions.
void RegisterGeoMapClasses();

}  // namespace zyl
