#pragma once
// The locale settings that number and date formatting read.

#include <array>
#include <string>

namespace zyl {

/// Separators and names used by the formatting and conversion routines. The program has
/// one global instance, FormatSettings; it starts with "." as decimal separator and English
/// names, whatever the host's locale, so that output is the same on every machine. A host
/// that wants a comma sets FormatSettings.DecimalSeparator = ','.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';  ///< written for '/' in date patterns
  char TimeSeparator = ':';  ///< written for ':' in date patterns
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  /// Index 0 is Sunday.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
};

extern TFormatSettings FormatSettings;

}  // namespace zyl
