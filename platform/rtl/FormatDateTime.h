#pragma once
// Date and time to text by a pattern.

#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace zyl {

/// Writes DateTime by the pattern Format. Tokens (letters in either case):
///
///   d / dd         day 1..31 / two digits        ddd / dddd  short / long day name
///   m / mm         month 1..12 / two digits      mmm / mmmm  short / long month name
///                  (m and mm right after an hour token mean minutes)
///   yy / yyyy      year, last two digits / four digits
///   h / hh         hour / two digits (12-hour clock when the pattern holds am/pm or a/p)
///   n / nn         minute / two digits           s / ss      second / two digits
///   z              milliseconds without leading zeros;  zz, zzz  three digits
///   am/pm, a/p     am or pm (a or p), in the letter case written in the pattern
///   "text", 'text' copied literally
///   /  :           FormatSettings.DateSeparator / TimeSeparator
///
/// Every other character is copied. Names come from FormatSettings. A value without a
/// calendar date (see DecodeDateFully) writes zeros for its date fields.
std::string FormatDateTime(std::string_view Format, TDateTime DateTime);

}  // namespace zyl
