/*
 * Writes a TDateTime by a pattern. The value is decoded once into its date and time fields, and
 * then a single pass reads the pattern. A run of one repeated letter, in any case, forms a token
 * whose length chooses the field's form. Quoted text is copied, '/' and ':' become the configured
 * separators, and everything else is copied as written. AfterHour carries state between tokens so
 * that m or mm after an hour token prints minutes. Each hour token looks ahead in the pattern for
 * am/pm or a/p to choose the 12-hour clock.
 */
#include "platform/rtl/FormatDateTime.h"

#include "platform/rtl/FormatSettings.h"

#include <cctype>

namespace zyl {

namespace {

// Writes Value's digits zero-padded to MinDigits, with '-' before them for negative values: 7 with
// MinDigits 2 gives "07", and 123 with MinDigits 2 is written whole.
void AppendNumber(std::string& Out, int Value, int MinDigits) {
  char Buf[16];
  int N = 0;
  unsigned V = static_cast<unsigned>(Value < 0 ? -Value : Value);
  do {
    Buf[N++] = static_cast<char>('0' + V % 10);
    V /= 10;
  } while (V != 0);
  while (N < MinDigits) Buf[N++] = '0';
  if (Value < 0) Out.push_back('-');
  while (N > 0) Out.push_back(Buf[--N]);
}

bool StartsWithNoCase(std::string_view S, std::size_t I, std::string_view What) {
  if (S.size() - I < What.size()) return false;
  for (std::size_t K = 0; K < What.size(); ++K)
    if (std::tolower(static_cast<unsigned char>(S[I + K])) != What[K]) return false;
  return true;
}

// True when an am/pm or a/p token follows position I outside quoted text.
bool TwelveHourAhead(std::string_view F, std::size_t I) {
  // Quoted sections are skipped, so am/pm inside quotes does not switch the clock, and an unclosed
  // quote ends the search. Only the text after the hour token is searched.
  while (I < F.size()) {
    const char C = F[I];
    if (C == '"' || C == '\'') {
      const std::size_t Close = F.find(C, I + 1);
      if (Close == std::string_view::npos) return false;
      I = Close + 1;
      continue;
    }
    if (StartsWithNoCase(F, I, "am/pm") || StartsWithNoCase(F, I, "a/p")) return true;
    ++I;
  }
  return false;
}

}  // namespace

std::string FormatDateTime(std::string_view F, TDateTime DateTime) {
  int Year = 0, Month = 0, Day = 0, DOW = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
  DecodeDateFully(DateTime, Year, Month, Day, DOW);
  DecodeTime(DateTime, Hour, Min, Sec, MSec);
  const TFormatSettings& FS = FormatSettings;

  std::string Out;
  Out.reserve(F.size() + 16);
  bool AfterHour = false;
  std::size_t I = 0;
  while (I < F.size()) {
    const char C = F[I];
    const char L = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    std::size_t Count = 1;
    // Only letters are grouped into runs, so "dd" is one token of count 2, while quotes and
    // slashes are always single tokens.
    if (std::isalpha(static_cast<unsigned char>(C)))
      while (I + Count < F.size() &&
             std::tolower(static_cast<unsigned char>(F[I + Count])) == L)
        ++Count;
    bool WasHour = false;
    switch (L) {
      case '"':
      case '\'': {
        std::size_t Close = F.find(C, I + 1);
        if (Close == std::string_view::npos) Close = F.size();
        Out.append(F.substr(I + 1, Close - I - 1));
        Count = Close + 1 - I;
        if (I + Count > F.size()) Count = F.size() - I;
        break;
      }
      case 'd':
        if (Count <= 2) AppendNumber(Out, Day, static_cast<int>(Count));
        else if (DOW > 0) Out += (Count == 3 ? FS.ShortDayNames : FS.LongDayNames)[DOW - 1];
        break;
      case 'm':
        // After an hour token, m and mm give minutes, while mmm and longer still give the month
        // name.
        if (AfterHour && Count <= 2) AppendNumber(Out, Min, static_cast<int>(Count));
        else if (Count <= 2) AppendNumber(Out, Month, static_cast<int>(Count));
        else if (Month > 0) Out += (Count == 3 ? FS.ShortMonthNames : FS.LongMonthNames)[Month - 1];
        break;
      case 'y':
        // One or two y's give the last two digits, and three or more give at least four digits.
        if (Count <= 2) AppendNumber(Out, Year % 100, 2);
        else AppendNumber(Out, Year, 4);
        break;
      case 'h': {
        int H = Hour;
        // On the 12-hour clock, hour 0 becomes 12 and hours 13..23 become 1..11.
        if (TwelveHourAhead(F, I + Count)) {
          H %= 12;
          if (H == 0) H = 12;
        }
        AppendNumber(Out, H, Count >= 2 ? 2 : 1);
        WasHour = true;
        break;
      }
      case 'n': AppendNumber(Out, Min, Count >= 2 ? 2 : 1); break;
      case 's': AppendNumber(Out, Sec, Count >= 2 ? 2 : 1); break;
      // A single z prints milliseconds without padding, and zz or longer pads them to three
      // digits.
      case 'z': AppendNumber(Out, MSec, Count >= 2 ? 3 : 1); break;
      case 'a':
        // The case of the pattern's first letter sets the output case: "AM/PM" gives "PM" at 15
        // o'clock and "am/pm" gives "pm". Count is reset to the token's full length so that the
        // '/' and the second letters are consumed too.
        if (StartsWithNoCase(F, I, "am/pm")) {
          const bool Upper = C == 'A';
          Out += Hour < 12 ? (Upper ? "AM" : "am") : (Upper ? "PM" : "pm");
          Count = 5;
        } else if (StartsWithNoCase(F, I, "a/p")) {
          const bool Upper = C == 'A';
          Out.push_back(Hour < 12 ? (Upper ? 'A' : 'a') : (Upper ? 'P' : 'p'));
          Count = 3;
        } else {
          // A run of a's that starts neither am/pm nor a/p is copied as written.
          Out.append(F.substr(I, Count));
        }
        break;
      case '/': Out.push_back(FS.DateSeparator); break;
      case ':': Out.push_back(FS.TimeSeparator); break;
      default: Out.append(F.substr(I, Count)); break;
    }
    // A minute token may follow the hour with separators in between ("hh:mm").
    if (WasHour) AfterHour = true;
    else if (std::isalpha(static_cast<unsigned char>(C))) AfterHour = false;
    I += Count;
  }
  return Out;
}

}  // namespace zyl
