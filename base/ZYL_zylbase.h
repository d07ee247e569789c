#pragma once
// Lowest layer of the suite: shared enumerations and records, the root exception, the
// progress counter, frames and marker symbols, and the date/time label format.

#include "platform/core/Exception.h"
#include "platform/core/TObject.h"
#include "platform/core/Types.h"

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

/// Progress of a long operation, Percent in 0..100.
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int Percent)>;

/// Global progress counter: long numeric routines add 1 per outer iteration so that a host
/// can watch it. Zero at start-up and never reset by the library. GUI thread only.
extern std::int32_t ProcStat;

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
