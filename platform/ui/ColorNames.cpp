/*
 * Converts colours to and from their names through one constant table of 47 entries, which
 * ColorIdents also hands out as a map. ColorToString returns the name of the first entry with the
 * colour's value, or else "$" and eight hex digits. StringToColor matches a name ignoring ASCII
 * case, or else parses "$" hex or plain decimal digits. It rejects empty digits, values past 32
 * bits and trailing characters.
 */
#include "platform/ui/ColorNames.h"

#include "platform/core/AsciiText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace zyl {

namespace {
// Lookups by value scan in this order and stop at the first match, so if two entries share a value
// the earlier name is the one written.
constexpr std::array<TIdentMapEntry, 47> Names{{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
}};
}  // namespace

TIdentMap ColorIdents() { return Names; }

std::string ColorToString(TColor Color) {
  for (const TIdentMapEntry& E : Names)
    if (E.Value == Color) return std::string(E.Name);
  char Buf[16];
  // The cast to unsigned prints a negative colour as its bit pattern; with a 32-bit unsigned, -1
  // gives $FFFFFFFF, which fits in the 16-byte buffer.
  std::snprintf(Buf, sizeof Buf, "$%08X", static_cast<unsigned>(Color));
  return Buf;
}

std::optional<TColor> StringToColor(std::string_view Text) {
  for (const TIdentMapEntry& E : Names)
    if (SameTextAscii(E.Name, Text))
      return static_cast<TColor>(E.Value);
  std::uint32_t V = 0;
  // A leading "$" selects base 16 for the rest, so "$FF" gives 255, while "255" is read as
  // decimal.
  const bool Hex = !Text.empty() && Text.front() == '$';
  const std::string_view Digits = Hex ? Text.substr(1) : Text;
  const auto R = std::from_chars(Digits.data(), Digits.data() + Digits.size(), V, Hex ? 16 : 10);
  // This rejects "" and a bare "$", values too large for 32 bits, and leftovers such as "12x" or
  // "$1G".
  if (Digits.empty() || R.ec != std::errc() || R.ptr != Digits.data() + Digits.size()) return std::nullopt;
  return static_cast<TColor>(V);
}

}  // namespace zyl
