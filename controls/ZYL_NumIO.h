#pragma once
// Module ZYL_NumIO: an edit field that only ever shows a valid number of its notation and
// range.

#include "platform/ui/TEdit.h"

#include <array>
#include <string>
#include <string_view>

namespace zyl {

/// Notations TNumIO accepts:
///   itExp       decimal number with optional exponent ("-1.5e3"; "1e" and "1e-" read as 1
///               while the exponent is being typed)
///   itFloat     decimal number without exponent
///   itFixPoint  decimal number with exactly FixPointDecPlaces decimals
///   itInt       signed decimal integer within the 32-bit range
///   itHex       up to 8 hexadecimal digits, optional leading "$"
///   itOct       up to 32 bits of octal digits, optional leading "&"
///   itBin       up to 32 binary digits, optional leading "%"
///   itDynamic   chosen by the first character: "$" hex, "%" binary, "&" octal, else itExp
/// Hexadecimal, octal and binary texts are 32-bit patterns read as signed ("FFFFFFFF" is -1).
enum TInFormat { itExp, itFloat, itFixPoint, itInt, itHex, itOct, itBin, itDynamic };
inline constexpr std::array<std::string_view, 8> InFormatNames{
    "itExp", "itFloat", "itFixPoint", "itInt", "itHex", "itOct", "itBin", "itDynamic"};

/// Accepted decimal separators: the system's (FormatSettings.DecimalSeparator: comma when
/// it is ",", else point), point, comma, or either.
enum TDecPSep { dsSystem, dsDot, dsComma, dsBoth };
inline constexpr std::array<std::string_view, 4> DecPSepNames{"dsSystem", "dsDot", "dsComma", "dsBoth"};

/// Reads Text by a notation: true with Number set when the whole text is a number of that
/// notation. Leading blanks are skipped, letters may have either case; an empty text is
/// not a number, but a text of blanks only, and the beginnings "-", "+", ".", "$", "%" and
/// "&", read as 0 so that typing is never blocked.
bool ParseNumIOText(std::string_view Text, TInFormat Format, TDecPSep Separator, double& Number);

/// A single-line edit field that accepts only valid numbers of InputFormat within
/// RangeLow..RangeHigh (0 is always accepted, so that intermediate texts such as "-" or
/// "0." never block typing).
///
/// Every change of the text - typed, deleted, pasted, replacing a selection, or set by the
/// program - is checked at once. A change that makes the text invalid or out of range is
/// undone: the text returns to the last valid text and the caret moves one position back
/// (to where it stood before a typed character); with Beep set the system beeps. Only
/// accepted changes raise OnChange. With itFixPoint the text always keeps one decimal
/// separator: removing it restores the last valid text, decimals beyond
/// FixPointDecPlaces are cut off, and a valid text is rewritten with exactly
/// FixPointDecPlaces decimals.
///
/// A field made at run time starts with the range 0..0 (only 0 is accepted until the
/// range is set); one made in a designer with -1.7e308..1.7e308. Nothing is checked in a
/// designer, nor while the field is read from a form description; bounds read from one
/// are taken as stored (not swapped one by one) and put in order once all are read. No
/// operation throws.
class TNumIO : public TEdit {
public:
  explicit TNumIO(TComponent* AOwner);

  /// Accepted notation (default itDynamic).
  TInFormat InputFormat() const { return FInputFormat; }
  void SetInputFormat(TInFormat Value);
  /// Accepted decimal separator (default dsSystem).
  TDecPSep DecPlaceSep() const { return FDecPlaceSep; }
  void SetDecPlaceSep(TDecPSep Value);
  /// Decimals of itFixPoint, 1..8 (values outside are clamped; default 2).
  int FixPointDecPlaces() const { return FFixPointDecPlaces; }
  void SetFixPointDecPlaces(int Value);
  /// Smallest accepted value. A value >= RangeHigh makes the old RangeHigh the low bound
  /// and the value the high bound.
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  /// Largest accepted value. A value <= RangeLow makes it the low bound and the old
  /// RangeLow the high bound.
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  /// Sound the system beep when an edit is refused (default false).
  bool Beep() const { return FBeep; }
  void SetBeep(bool Value) { FBeep = Value; }

  /// The number in the text, or 0 when the text is not valid.
  double Value() const;

  /// From another TNumIO: copies InputFormat, Beep, RangeLow, RangeHigh and DecPlaceSep
  /// (not FixPointDecPlaces). Other sources as TPersistent::Assign.
  void Assign(const TPersistent* Source) override;

protected:
  void Change() override;
  /// A field read from a form description checks its text once all settings are there.
  void Loaded() override;

private:
  /// False in a designer and while reading a form description.
  bool Checking() const;
  /// Forgets the last valid text and checks the current one again.
  void Recheck();
  void Check();
  /// Shows Text with the caret at Caret, without checking it or raising OnChange.
  void Rewrite(const std::string& Text, int Caret);
  /// The decimal separators the field accepts.
  std::string_view Separators() const;

  TInFormat FInputFormat = itDynamic;
  TDecPSep FDecPlaceSep = dsSystem;
  int FFixPointDecPlaces = 2;
  double FRangeLow = 0;
  double FRangeHigh = 0;
  bool FBeep = false;
  std::string FLastValid;
  bool FSelfChange = false;
};

/// Registers TNumIO with its published properties for form descriptions. Runs once.
void RegisterNumIOClass();

}  // namespace zyl
