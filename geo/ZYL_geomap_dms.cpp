// Angles typed by people: degrees, minutes and seconds in the usual notations.

#include "base/ZYL_stringl.h"
#include "geo/ZYL_geomap.h"

#include <cmath>
#include <string>

namespace zyl {

namespace {

// The unit values double as indexes into the degrees, minutes and seconds array of ParseDegrees,
// so their order is what lets the out-of-order check compare them.
enum TUnit { uNone = -1, uDeg = 0, uMin = 1, uSec = 2 };

// One number as read: its value, whether it had a decimal separator, and the unit sign that
// follows it directly, if there is one.
struct TPart {
  double Value = 0;
  bool Decimals = false;
  int Unit = uNone;
};

[[noreturn]] void Invalid(std::string_view Text, const std::string& Reason) {
  throw EZYLGeoMapError("Invalid angle \"" + std::string(Text) + "\": " + Reason);
}

// The unit sign at Text[i], and its length in bytes (0 when there is none). Degrees: the
// degree and masculine ordinal signs, "d"; minutes: the apostrophe, the prime and the right
// single quotation mark, "m"; seconds: the double quote, the double prime, two apostrophes.
int UnitAt(std::string_view T, std::size_t i, int& Len) {
  // substr clamps at the end of the text, so a sign longer than what is left simply fails to
  // match.
  auto Is = [&](std::string_view S) { return T.substr(i, S.size()) == S; };
  Len = 0;
  // Two apostrophes are tested before the single apostrophe in the switch, so 10'' reads as
  // seconds rather than as minutes followed by a stray sign.
  if (Is("''")) return Len = 2, uSec;
  if (Is("\xC2\xB0") || Is("\xC2\xBA")) return Len = 2, uDeg;
  if (Is("\xE2\x80\xB2") || Is("\xE2\x80\x99")) return Len = 3, uMin;
  if (Is("\xE2\x80\xB3")) return Len = 3, uSec;
  switch (T[i]) {
    case 'd': return Len = 1, uDeg;
    case '\'':
    case 'm': return Len = 1, uMin;
    case '"': return Len = 1, uSec;
    default: return uNone;
  }
}

}  // namespace

double ParseDegrees(std::string_view Text, TAngleKind Kind) {
  std::vector<TPart> Parts;
  char Hemisphere = 0;
  bool Negative = false, Signed = false;
  const std::string_view T = Text;
  std::size_t i = 0;
  while (i < T.size()) {
    const char C = T[i];
    // Blanks, tabs and colons only separate numbers, so "12:30:15" reads like "12 30 15".
    if (C == ' ' || C == '\t' || C == ':') {
      ++i;
    } else if ((C == '-' || C == '+') && Parts.empty() && !Signed) {
      Negative = C == '-';
      Signed = true;
      ++i;
    } else if ((C >= '0' && C <= '9') || C == '.' || C == ',') {
      std::string Number;
      bool Separator = false, Digits = false;
      // Takes the longest run of digits with at most one separator, and turns a comma into a point
      // so that "12,5" becomes "12.5". A second separator ends the number and starts the next one,
      // so "1.2.3" fails the rule on decimals.
      for (; i < T.size(); ++i) {
        const char D = T[i];
        if (D >= '0' && D <= '9') {
          Digits = true;
          Number += D;
        } else if ((D == '.' || D == ',') && !Separator) {
          Separator = true;
          Number += '.';
        } else {
          break;
        }
      }
      if (!Digits) Invalid(Text, "a decimal separator without digits");
      TPart P;
      int Pos = 1;
      P.Value = ScanFloat(Number, false, 1, Pos);
      P.Decimals = Separator;
      int Len = 0;
      // The sign must follow the number directly. In "12 °" the blank leaves 12 without a unit,
      // and the sign then fails as a unit sign without a number.
      if (i < T.size() && (P.Unit = UnitAt(T, i, Len)) != uNone) i += Len;
      Parts.push_back(P);
    } else {
      // Only ASCII letters are raised, so "d" and "m" become D and M and go on to the unit check,
      // while the bytes of multibyte signs pass through unchanged.
      const char Upper = static_cast<char>(C >= 'a' && C <= 'z' ? C - 32 : C);
      if (Upper != 'N' && Upper != 'S' && Upper != 'E' && Upper != 'W') {
        int Len = 0;
        if (UnitAt(T, i, Len) != uNone) Invalid(Text, "a unit sign without a number");
        Invalid(Text, std::string("unexpected character '") + C + "'");
      }
      if (Hemisphere != 0) Invalid(Text, "two hemisphere letters");
      // A hemisphere letter leads or trails, never stands between the numbers.
      if (!Parts.empty()) {
        // "N 12 30" and "12 30 N " pass, but "12 N 30" is rejected.
        std::size_t k = i + 1;
        while (k < T.size() && (T[k] == ' ' || T[k] == '\t')) ++k;
        if (k != T.size()) Invalid(Text, "a hemisphere letter between the numbers");
      }
      Hemisphere = Upper;
      ++i;
    }
  }
  if (Parts.empty()) Invalid(Text, "no number");
  if (Parts.size() > 3) Invalid(Text, "more than degrees, minutes and seconds");
  double Values[3] = {0, 0, 0};
  // Next is the lowest slot the next number may take. A number without a unit takes Next, and a
  // number with a unit takes its own slot, which may skip one: "12° 15\"" gives 12 degrees, 0
  // minutes and 15 seconds.
  int Next = uDeg;
  for (std::size_t p = 0; p < Parts.size(); ++p) {
    const TPart& P = Parts[p];
    const int Slot = P.Unit == uNone ? Next : P.Unit;
    // "30' 12°" fails because slot 0 is below Next 1, and "10\" 5" fails because slot 3 is past
    // seconds.
    if (Slot < Next || Slot > uSec) Invalid(Text, "degrees, minutes and seconds out of order");
    // "12.5 30" is rejected; "12 30.5" is accepted.
    if (P.Decimals && p + 1 < Parts.size()) Invalid(Text, "only the last number may have decimals");
    Values[Slot] = P.Value;
    Next = Slot + 1;
  }
  if (Values[uMin] >= 60) Invalid(Text, "minutes must be below 60");
  if (Values[uSec] >= 60) Invalid(Text, "seconds must be below 60");
  if (Hemisphere != 0 && Signed) Invalid(Text, "both a sign and a hemisphere letter");
  const bool NorthSouth = Hemisphere == 'N' || Hemisphere == 'S';
  if (Kind == akLatitude && Hemisphere != 0 && !NorthSouth)
    Invalid(Text, std::string("hemisphere ") + Hemisphere + " does not fit a latitude");
  if (Kind == akLongitude && NorthSouth)
    Invalid(Text, std::string("hemisphere ") + Hemisphere + " does not fit a longitude");
  // "12° 30' 36\" S" gives 12 + 0.5 + 0.01 = 12.51, which the next step negates to -12.51.
  double V = Values[uDeg] + Values[uMin] / 60 + Values[uSec] / 3600;
  // The range is checked on the magnitude before the sign is applied, so both -90 and 90 pass; for
  // any other Kind neither check applies.
  if (Kind == akLatitude && V > 90) Invalid(Text, "a latitude lies within 90 degrees");
  if (Kind == akLongitude && V > 180) Invalid(Text, "a longitude lies within 180 degrees");
  if (Negative || Hemisphere == 'S' || Hemisphere == 'W') V = -V;
  return V;
}

}  // namespace zyl
