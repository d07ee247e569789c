#pragma once
// Text routines of the base library: scanning numbers and name="value" attributes out of
// text, searching, trimming, and writing booleans and fixed-width numbers.
//
// Positions are 1-based character (byte) indexes into the text, as the callers count them;
// a scanner leaves Pos on the first character it did not use (Size + 1 at the end). None of
// these routines raises for malformed text.

#include <string>
#include <string_view>
#include <vector>

namespace zyl {

// ---- Number scanning ----

/// Reads a decimal integer starting at Pos: blanks are skipped while Pos is before the
/// last character, then an optional "-" or "+" and the digits. Pos stays on the first
/// non-digit. No digits give 0; an empty S gives 0 and leaves Pos alone. Values beyond the
/// 32-bit range saturate at -2147483648 / 2147483647. A Pos below 1 counts as 1.
int ScanInteger(std::string_view S, int& Pos);

/// Reads a decimal number starting at Pos by this state machine (characters taken as upper
/// case; the end of S counts as the letter Z, blank means the character 32):
///
///   state               separator  digit  E                   +/-   blank  other
///   1 start             4          3      fail                2     stay   fail
///   2 after sign        4          3      fail                fail  fail   fail
///   3 integer digits    4          3      6 (end if !AllowE)  end   end    end
///   4 after separator   fail       5      6 (end if !AllowE)  end   end    end
///   5 fraction digits   fail       5      6 (end if !AllowE)  end   end    end
///   6 after E           fail       8      fail                7     fail   end
///   7 after exp. sign   fail       8      fail                fail  fail   end
///   8 exponent digits   end        8      end                 end   end    end
///
/// SeparatorMode picks the decimal separators: 1 ".", 2 ",", 3 both (any other value:
/// none). On "end" the number read so far is converted (a trailing separator reads as
/// ".0", an incomplete exponent is ignored); on "fail" the result is 0. Either way Pos is
/// left on the character that stopped the scan. Exponent digits beyond a value of 4200 are
/// not taken into account (such a number is out of range anyway). The result is correctly
/// rounded to double and clamped to +-uc_MaxDouble; values too small for a double give 0.
///
/// Examples: "  -12.5e3x" (exponent allowed, mode 1) gives -12500 with Pos on the x; with
/// mode 2 it gives -12 with Pos on the point; "3,25" (mode 3) gives 3.25; "7." gives 7;
/// a lone sign fails with 0.
double ScanFloat(std::string_view S, bool AllowExponent, int SeparatorMode, int& Pos);

// ---- Attributes ----

/// Reads the next name=value pair of an attribute text (as in `type="parallel" value=45`)
/// starting at Pos, and leaves Pos after the character that ended the pair. Name (trimmed
/// of blanks) and Value are set; the value may be quoted (blanks and "=" allowed inside)
/// or unquoted (ended by a blank or a quote). Returns
///   0  a pair was read (also when S ends first),
///   1  a quote appeared inside the name,
///   2  a second "=" followed the "=",
///   3  an unquoted value contained "=",
///   4  Pos is beyond the end of S (Name and Value empty).
int NextAttribute(std::string_view S, int& Pos, std::string& Name, std::string& Value);

/// The value of the attribute named AttrName (compared without regard to ASCII case) in
/// an attribute text, or "" when it is missing or the text is malformed before it.
/// AttributeValue(R"(id="a b" Model=utm)", "model") is "utm".
std::string AttributeValue(std::string_view S, std::string_view AttrName);

// ---- Searching and small conversions ----

/// 1-based position in S of the N-th occurrence of SubStr that starts at or after
/// StartPos (below 1 counts as 1); occurrences may overlap. 0 when there are fewer than N,
/// or N < 1, or SubStr is empty. IgnoreCase compares ASCII letters without case.
int PosNth(std::string_view SubStr, std::string_view S, int StartPos, bool IgnoreCase, int N);

/// 1-based index of the first entry of List equal to S (case-sensitive), 0 if none.
int StringInList(std::string_view S, const std::vector<std::string>& List);

/// S without leading and trailing blanks (character 32 only; tabs stay).
std::string TrimBlanks(std::string_view S);

/// A boolean as text: Mode 0 "TRUE"/"FALSE", 1 "T"/"F", 2 ".T."/".F.", 3 "1"/"0",
/// 4 "-1"/"0", 5 "FF"/"00"; any other mode as mode 0.
std::string BoolToText(bool Value, int Mode);

/// Value right-aligned in at least |Width| characters with Decimals decimals and a point
/// as decimal separator, whatever the locale (FloatToStrWD(1, 5, 12.34) = "12.34000").
///
/// Decimals = -2 selects the exponential form: a sign position (blank or "-"), one digit,
/// the point, as many digits as fit, "E", the exponent's sign and two digits, at least
/// |Width| characters wide (from 8 on exactly that wide). An exponent of 100 or more
/// turns every character into "*". Other negative Decimals count as 0.
///
/// A negative Width pads with zeros instead of blanks, the sign going first:
/// FloatToStrWD(-8, 2, -3.14159) = "-0003.14".
std::string FloatToStrWD(int Width, int Decimals, double Value);

// ---- File names ----

/// S reduced to characters that can name a file on any host: ASCII letters, digits, "_"
/// and "-" are kept, blanks become "_", dots are kept singly but never lead (so neither
/// "." nor ".." can result), and everything else - path separators, drive colons, control
/// and non-ASCII bytes - is removed. The result may be empty.
std::string ReduceStringToFN83CompliantChars(std::string_view S);

}  // namespace zyl
