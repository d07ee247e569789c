#pragma once
// Lowest layer of the suite: shared enumerations and records, the root exception, the
// progress counter, frames and marker symbols, and the date/time label format.

#include "platform/core/Exception.h"
#include "platform/core/TObject.h"
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zyl {

// ---- Enumerations (declaration order is the ordinal order used by stored forms) ----

enum TFrameStyle { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum TColorScheme { csBWG, csSystem };
enum TFigType { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum TScaleType { sctXB, sctXT, sctYL, sctYR };
enum TVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TYearLength { ylNone, ylYY, ylYYYY };
enum TDateOrder { doMMDDYY, doDDMMYY, doYYMMDD };
enum TDateForTime { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
enum TTimeFormat { tfHHMMSS, tfHHhMM, tfAMPM };
enum TShadowStyle { ssFlying, ssBox };
enum TBkgFill { bfSimple, bfStretch, bfTile };
enum TCrossHMode { chOff, chHoriz, chVert, chBoth };
enum TTxtLblAttachMode { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum TTxtLblMode { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
enum TMouseActMode {
  maNone, maPan, maPanHoriz, maPanVert, maRubberBand, maZoom, maZoomWind, maZoomWindPos,
  maZoomDrag, maDragCrossH, maDragLabel, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly
};
enum TZoomState { zsNormal, zsDrawWin };
enum TMouseBoxState { msNormal, msFirstCorner, msRectDraw, msFinished };
/// Angle text formats of DegreeToStr: degrees; degrees and minutes; degrees, minutes and
/// seconds; signed decimal degrees.
enum TDegreeFormat { dfDeg, dfDegMin, dfDegMinSec, dfDecimal };

// ---- Value name tables, in declaration order (the spellings stored in forms) ----

inline constexpr std::array<std::string_view, 6> FrameStyleNames{
    "fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
inline constexpr std::array<std::string_view, 2> ColorSchemeNames{"csBWG", "csSystem"};
inline constexpr std::array<std::string_view, 5> FigTypeNames{
    "ftNoFigs", "ftNum", "ftTime", "ftDateTime", "ftUserText"};
inline constexpr std::array<std::string_view, 4> ScaleTypeNames{"sctXB", "sctXT", "sctYL", "sctYR"};
inline constexpr std::array<std::string_view, 3> VerticalAlignmentNames{"vaTop", "vaCenter", "vaBottom"};
inline constexpr std::array<std::string_view, 3> YearLengthNames{"ylNone", "ylYY", "ylYYYY"};
inline constexpr std::array<std::string_view, 3> DateOrderNames{"doMMDDYY", "doDDMMYY", "doYYMMDD"};
inline constexpr std::array<std::string_view, 4> DateForTimeNames{
    "dtNone", "dtOnePerChart", "dtOnePerDay", "dtAllTicks"};
inline constexpr std::array<std::string_view, 3> TimeFormatNames{"tfHHMMSS", "tfHHhMM", "tfAMPM"};
inline constexpr std::array<std::string_view, 2> ShadowStyleNames{"ssFlying", "ssBox"};
inline constexpr std::array<std::string_view, 3> BkgFillNames{"bfSimple", "bfStretch", "bfTile"};
inline constexpr std::array<std::string_view, 4> CrossHModeNames{"chOff", "chHoriz", "chVert", "chBoth"};
inline constexpr std::array<std::string_view, 4> TxtLblAttachModeNames{
    "tlamNone", "tlamXOnly", "tlamYOnly", "tlamBoth"};
inline constexpr std::array<std::string_view, 5> TxtLblModeNames{
    "tlOff", "tlsimple", "tlBox", "tlUnderline", "tlShadow"};
inline constexpr std::array<std::string_view, 15> MouseActModeNames{
    "maNone", "maPan", "maPanHoriz", "maPanVert", "maRubberBand", "maZoom", "maZoomWind",
    "maZoomWindPos", "maZoomDrag", "maDragCrossH", "maDragLabel", "maRotate", "maRotAndZoom",
    "maRotXOnly", "maRotZOnly"};
inline constexpr std::array<std::string_view, 2> ZoomStateNames{"zsNormal", "zsDrawWin"};
inline constexpr std::array<std::string_view, 4> MouseBoxStateNames{
    "msNormal", "msFirstCorner", "msRectDraw", "msFinished"};
inline constexpr std::array<std::string_view, 4> DegreeFormatNames{
    "dfDeg", "dfDegMin", "dfDegMinSec", "dfDecimal"};
inline constexpr std::array<std::string_view, 3> AlignmentNames{
    "taLeftJustify", "taRightJustify", "taCenter"};
inline constexpr std::array<std::string_view, 4> FontStyleNames{
    "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// ---- Records ----

/// A rectangle in world coordinates: Left < Right and Top > Bottom (y grows upwards).
struct TRectDouble {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  /// True when (X, Y) lies strictly inside the rectangle.
  bool ContainsStrictly(double X, double Y) const {
    return Left < X && X < Right && Bottom < Y && Y < Top;
  }
  friend bool operator==(const TRectDouble&, const TRectDouble&) = default;
};
static_assert(sizeof(TRectDouble) == 32);

// ---- Errors and progress ----

/// Root of the suite's exceptions; each module raises its own subclass.
class EZYLError : public Exception {
public:
  using Exception::Exception;
};

class TComponent;

/// The message of a component's error: Component "<Name>": <Text>.
std::string ComponentErrorText(const TComponent& C, std::string_view Text);

/// Progress of a long operation, Percent in 0..100.
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int Percent)>;

/// Global progress counter: long numeric routines add 1 per outer iteration so that a host
/// can watch it. Zero at start-up and never reset by the library. GUI thread only.
extern std::int32_t ProcStat;

// ---- Frames and marker symbols ----

class TCanvas;

/// Draws a frame whose outermost pixels are the columns Left and Right and the rows Top and
/// Bottom (all inclusive), with the canvas's current pen (only its colour changes; it is
/// left at the last colour used). The caller fills the inside.
///
///   fsNone       nothing
///   fsSimple     the outer ring in ColSimpleLine
///   3-D styles   two nested one-pixel rings: in each ring the top edge (with both its
///                corners) and the left edge take one colour, the right and bottom edges
///                (with both bottom corners) another:
///
///                 style        outer top/left  outer bottom/right  inner top/left  inner bottom/right
///                 fsLowered    ColGrayLine     ColWhiteLine        ColBlackLine    ColSilverLine
///                 fsRaised     ColWhiteLine    ColBlackLine        ColSilverLine   ColGrayLine
///                 fsEmbossed   ColWhiteLine    ColGrayLine         ColGrayLine     ColWhiteLine
///                 fsEngraved   ColGrayLine     ColWhiteLine        ColWhiteLine    ColGrayLine
///
/// ColWhiteLine is the highlight, ColSilverLine the light face, ColGrayLine the shadow,
/// ColBlackLine the dark shadow. Any coordinates are accepted; the canvas clips.
void DrawFrame(TCanvas& Canvas, TFrameStyle FrameStyle, int Left, int Top, int Right, int Bottom,
               TColor ColWhiteLine, TColor ColSilverLine, TColor ColGrayLine, TColor ColBlackLine,
               TColor ColSimpleLine);

/// Draws marker symbol MarkerType centred on the pixel (X, Y) in the pen colour.
///
/// Types 0..51 are small symbols about 7 pixels across: dot (0), plus signs (1-3),
/// diagonal crosses (4-6), filled squares (7-9), open squares (10-12), diamonds (13-15,
/// 19), open circles (16, 17, 27), checkerboard (18), carets and Vs (20-23), filled
/// circles (24, 26, 28), bold cross (25), triangles pointing down (29-34), up (35, 36),
/// left (40-43) and right (44-47), pin (37), I-beam (38), circle with cross (39), squares
/// with crosses (48, 49), asterisk (50) and cross with ring (51). Types 1-6, 18 and 25 are
/// stamped as pixel patterns on screens and bitmaps, and drawn with the pen's lines on a
/// printer canvas (TCanvas::IsPrinter), where single pixels would be too small.
/// The brush colour is kept; filled symbols take the pen colour as brush colour and keep
/// the brush style (so a clear brush draws only their outline); hollow symbols, the
/// asterisk and the cross with ring leave the brush style solid.
///
/// Types 52..255 write the character of that code (Latin-1) in the current font and
/// brush, its cell centred on (X, Y) (left at X - width/2, top at Y - height/2, rounded
/// towards zero); nothing is saved or restored. Nothing is ever raised.
void DrawMarker(TCanvas& Canvas, std::uint8_t MarkerType, int X, int Y);

// ---- Date and time label format ----

/// How a scale writes times and dates. A new object has every field zero (tfHHMMSS, no
/// separators, ylNone, numeric months, doMMDDYY, dtNone); its owners set their own defaults
/// and hook OnChange to their repaint. Setters of TimeFormat and DateOrder always raise
/// OnChange, the others only when the value changes.
class TDTLabel : public TPersistent {
public:
  TTimeFormat TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(char Value);
  char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const { return FYearLength; }
  void SetYearLength(TYearLength Value);
  /// True: the month is written as its short name instead of two digits.
  bool MonthName() const { return FMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const { return FDateOrder; }
  void SetDateOrder(TDateOrder Value);
  /// Which time ticks of a scale get a date line.
  TDateForTime DateForTime() const { return FDateForTime; }
  void SetDateForTime(TDateForTime Value);

  /// Copies the seven format properties from another TDTLabel (raising OnChange).
  void Assign(const TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Changed();

  TTimeFormat FTimeFormat = tfHHMMSS;
  char FDateSeparator = 0;
  char FTimeSeparator = 0;
  TYearLength FYearLength = ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = doMMDDYY;
  TDateForTime FDateForTime = dtNone;
};

}  // namespace zyl
#include "base/ZYL_annotations.h"
