// The date/time walk: clock levels (hundredths, seconds, minutes, hours) with date lines,
// and the calendar levels days, months and years.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "scales/ScaleWalks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace zyl::scalewalks {

namespace {

enum TLevel { lvHundredths, lvSeconds, lvMinutes, lvHours, lvDays, lvMonths, lvYears };

struct ClockTable {
  long double UnitsPerDay;
  std::array<int, 6> Long, Short;
};

constexpr ClockTable Clock[4] = {
    {8640000, {1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}},
    {86400, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},
    {1440, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},
    {24, {1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}},
};
constexpr std::array<int, 6> DaySteps{1, 2, 3, 7, 14, 28};
constexpr std::array<int, 5> MonthSteps{1, 2, 3, 4, 6};

// Ticks past the last calendar day have no date; every level stops there.
constexpr long double EndOfCalendar = MaxDateTime + 1;

// A separator character as literal pattern text. A zero character (an unset separator)
// writes nothing rather than a NUL into the label.
std::string Literal(char C) {
  if (C == 0) return {};
  const char Quote = C == '"' ? '\'' : '"';
  return std::string{Quote, C, Quote};
}

// Pattern of the date line under a time label.
std::string DateLinePattern(const TDTLabel& F) {
  const std::string M = F.MonthName() ? "mmm" : "mm";
  const std::string Y = F.YearLength() == ylNone ? "" : F.YearLength() == ylYY ? "yy" : "yyyy";
  const std::string S = Literal(F.DateSeparator());
  switch (F.DateOrder()) {
    case doMMDDYY: return Y.empty() ? M + S + "dd" : M + S + "dd" + S + Y;
    case doDDMMYY: return Y.empty() ? "dd" + S + M : "dd" + S + M + S + Y;
    case doYYMMDD: return Y.empty() ? M + S + "dd" : Y + S + M + S + "dd";
  }
  return {};
}

// Pattern of the day labels of the days level: the full date, the separator next to an
// absent year left out.
std::string DayPattern(const TDTLabel& F) {
  const std::string M = F.MonthName() ? "mmm" : "mm";
  const std::string Y = F.YearLength() == ylNone ? "" : F.YearLength() == ylYY ? "yy" : "yyyy";
  const std::string S = Literal(F.DateSeparator());
  switch (F.DateOrder()) {
    case doMMDDYY: return M + S + "dd" + (Y.empty() ? "" : S + Y);
    case doDDMMYY: return "dd" + S + M + (Y.empty() ? "" : S + Y);
    case doYYMMDD: return (Y.empty() ? "" : Y + S) + M + S + "dd";
  }
  return {};
}

std::string MonthPattern(const TDTLabel& F) {
  const std::string M = F.MonthName() ? "mmm" : "mm";
  const std::string Y = F.YearLength() == ylNone ? "" : F.YearLength() == ylYY ? "yy" : "yyyy";
  if (Y.empty()) return M;
  const std::string S = Literal(F.DateSeparator());
  return F.DateOrder() == doYYMMDD ? Y + S + M : M + S + Y;
}

std::string ClockPattern(TLevel Level, const TDTLabel& F) {
  const std::string S = Literal(F.TimeSeparator());
  switch (F.TimeFormat()) {
    case tfHHMMSS:
      if (Level == lvHours || Level == lvMinutes) return "hh" + S + "nn";
      if (Level == lvSeconds) return "hh" + S + "nn" + S + "ss";
      return "hh" + S + "nn" + S + "ss.zz";
    case tfHHhMM:
      if (Level == lvHours) return "h\"h\"";
      if (Level == lvMinutes) return "h\"h\"nn";
      if (Level == lvSeconds) return "h\"h\"nn" + S + "ss";
      return "h\"h\"nn" + S + "ss.zz";
    case tfAMPM:
      if (Level == lvHours) return "ham/pm";
      if (Level == lvMinutes) return "h" + S + "nnam/pm";
      if (Level == lvSeconds) return "h" + S + "nn\".\"ssam/pm";
      return "h" + S + "nn\".\"ss.zzam/pm";
  }
  return {};
}

// An axis value in the date-time convention of the runtime library: before the epoch the
// whole part counts the day and the fraction is the time since that day's midnight.
long double ToPlatform(long double V) {
  if (std::fabs(V) < 1e-8L) return 0;
  if (V >= 0) return V;
  const long double Frac = V - std::trunc(V);
  return Frac <= -1e-8L ? std::floor(V) - Frac - 1 : std::floor(V) - Frac;
}

std::string FormatDay(std::string_view Pattern, long double V) {
  return FormatDateTime(Pattern, static_cast<double>(ToPlatform(V)));
}

// Calendar date of the day an axis value falls on.
void DateOf(long double V, int& Y, int& M, int& D) {
  DecodeDate(static_cast<double>(std::floor(V)), Y, M, D);
}

long double FloorMod(long double A, long double B) {
  const long double R = std::fmod(A, B);
  return R < 0 ? R + B : R;
}

// The format a scale starts with, for walks that were given none.
struct DefaultDateFormat : TDTLabel {
  DefaultDateFormat() {
    SetDateSeparator('-');
    SetTimeSeparator(':');
    SetYearLength(ylYYYY);
    SetMonthName(true);
    SetDateOrder(doDDMMYY);
    SetDateForTime(dtOnePerDay);
  }
};

class DateTimeWalker {
public:
  DateTimeWalker(const TTickSettings& S, const TDTLabel& F, TTickVisitor& V)
      : S(S), F(F), V(V), L(S.RangeLow), H(S.RangeHigh) {}

  void Clock(TLevel Level, long double D);
  void Days(long double D);
  void Months();
  void Years();

private:
  void Emit(long double P, bool Long, const std::string& Label, const std::string* DateLine = nullptr) {
    Mark.Value = static_cast<double>(P);
    Mark.Long = Long;
    Mark.Label = Label;
    Mark.HasDateLine = DateLine != nullptr;
    Mark.DateLine = DateLine ? std::string_view(*DateLine) : std::string_view();
    V.Tick(Mark);
  }

  const TTickSettings& S;
  const TDTLabel& F;
  TTickVisitor& V;
  const long double L, H;
  TTickMark Mark;
};

void DateTimeWalker::Clock(TLevel Level, long double D) {
  const ClockTable& T = scalewalks::Clock[Level];
  const long double U = T.UnitsPerDay;
  int I = 5;
  while (I > 0 && !(T.Long[I] <= U * D)) --I;
  const int LongUnits = T.Long[I];
  const long double Step = LongUnits / U, ShortStep = T.Short[I] / U;

  // Units since the midnight at or before L: zero for a whole day, negative ones included.
  const long double D0 = std::floor(L);
  const long double Units = U * (L - D0);
  long double E = std::ceil(Units);
  if (E != 0) {
    const long double Rest = std::fmod(E, LongUnits);
    E = Rest != 0 ? LongUnits - Rest : 0;
  }
  long double First = D0 + std::ceil(E + Units) / U;
  if (S.ShortTicks)
    while (First > L) First -= ShortStep;

  const std::string Pattern = ClockPattern(Level, F);
  const std::string DatePattern = DateLinePattern(F);
  const TDateForTime Rule = F.DateForTime();
  bool AnyDateLine = false;
  int LastDay = 0;
  const long double Advance = S.ShortTicks ? ShortStep : Step;
  const long double Stride = PixelStride((H - First) / Advance + 1, S);
  for (long double P = First; P - H < 1e-8L && P < EndOfCalendar; P += Advance * Stride) {
    if (P < L) continue;
    const bool Long = !S.ShortTicks || std::fabs(P / Step - std::nearbyint(P / Step)) <= 0.1L;
    if (!Long) {
      Emit(P, false, {});
      continue;
    }
    const std::string Label = FormatDay(Pattern, P);
    bool WithDate = false;
    if (Rule == dtAllTicks || (Rule != dtNone && !AnyDateLine)) {
      WithDate = true;
    } else if (Rule == dtOnePerDay) {
      int Y, M, Day;
      DecodeDate(static_cast<double>(ToPlatform(P)), Y, M, Day);
      WithDate = Day != LastDay;
    }
    if (!WithDate) {
      Emit(P, true, Label);
      continue;
    }
    int Y, M;
    DecodeDate(static_cast<double>(ToPlatform(P)), Y, M, LastDay);
    AnyDateLine = true;
    const std::string DateLine = FormatDay(DatePattern, P);
    Emit(P, true, Label, &DateLine);
  }
}

void DateTimeWalker::Days(long double D) {
  int I = 5;
  while (I > 0 && !(DaySteps[I] <= D)) --I;
  const int Step = DaySteps[I];
  int Y, M, Day;
  DateOf(L, Y, M, Day);
  const long double J = EncodeDate(Y, 1, 1);
  const long double First = J + Step * std::trunc(std::trunc(L - J) / Step);
  // A floored remainder keeps the phase of the long ticks across the epoch, where day
  // numbers change sign.
  const long double Phase = FloorMod(std::nearbyint(First), Step);
  const long double ShortStep = Step <= 7 ? 1 : 7;
  const std::string Pattern = DayPattern(F);
  const long double Advance = S.ShortTicks ? ShortStep : Step;
  const long double Stride = PixelStride((H - First) / Advance + 1, S);
  for (long double P = First; P - H < 1e-8L && P < EndOfCalendar; P += Advance * Stride) {
    if (P < L) continue;
    const bool Long = !S.ShortTicks || FloorMod(std::nearbyint(P), Step) == Phase;
    Emit(P, Long, Long ? FormatDay(Pattern, P) : std::string());
  }
}

void DateTimeWalker::Months() {
  int Y, M, Day;
  DateOf(L, Y, M, Day);
  const long double A = (H - L) / 30.4375L / std::max(S.MinTicks, 1);
  int I = 4;
  while (I > 0 && !(MonthSteps[I] <= A)) --I;
  const int Step = MonthSteps[I];
  const auto NextMonth = [&](int By) {
    M += By;
    while (M > 12) {
      M -= 12;
      ++Y;
    }
  };
  if (Step > 1 && !S.ShortTicks) {
    do NextMonth(1);
    while (M % Step != 1);
  }
  const std::string Pattern = MonthPattern(F);
  TDateTime P;
  // The calendar (years 1..9999) bounds the months walked.
  while (TryEncodeDate(Y, M, 1, P) && P - H < 1e-8L) {
    if (P >= L) {
      const bool Short = S.ShortTicks && Step != 1 && M % Step != 1;
      Emit(P, !Short, Short ? std::string() : FormatDay(Pattern, P));
    }
    NextMonth(S.ShortTicks ? 1 : Step);
  }
}

void DateTimeWalker::Years() {
  int Y0, M, Day;
  DateOf(L, Y0, M, Day);
  const long double A = std::max<long double>((H - L) / 365.25L / std::max(S.MinTicks, 1), 1);
  const long double G = std::log(A) / std::log(10.0L);
  const long double Mant = std::pow(10.0L, G - std::trunc(G));
  const int Fig = Mant < 2 ? 1 : Mant < 5 ? 2 : 5;
  const int Step = static_cast<int>(std::nearbyint(std::pow(10.0L, std::trunc(G)) * Fig));
  int ShortStep = Step;
  if (S.ShortTicks && Step > 1)
    ShortStep = static_cast<int>(std::nearbyint(Fig == 5 ? Step / 5.0L : Step / 2.0L));
  int O = (Y0 + ShortStep - 1) / ShortStep * ShortStep;
  if (O == Y0 && L > EncodeDate(Y0, 1, 1)) O += ShortStep;

  const std::string Pattern =
      F.YearLength() == ylNone ? "" : F.YearLength() == ylYY ? "yy" : "yyyy";
  for (;; O += ShortStep) {
    // Past the last calendar year the tick goes to its last day, and the walk ends there.
    const bool Beyond = O > 9999;
    const long double P = Beyond ? MaxDateTime : EncodeDate(O, 1, 1);
    if (!(P - H < 1e-8L)) break;
    const bool Long = !S.ShortTicks || O % Step == 0;
    std::string Label;
    if (Long && !Pattern.empty()) {
      Label = FormatDay(Pattern, P);
      if (F.YearLength() == ylYYYY) Label.erase(0, std::min(Label.find_first_not_of('0'), Label.size() - 1));
    }
    Emit(P, Long, Label);
    if (Beyond) break;
  }
}

}  // namespace

void DateTimeWalk(const TTickSettings& S, bool Vertical, TTickVisitor& V) {
  const long double L = S.RangeLow, H = S.RangeHigh;
  V.Walk(twDateTime);
  if (!(H >= L && L >= MinDateTime && H <= 3000000)) {
    V.Message(smInvalidDateTime);
    return;
  }
  // MinTicks 0 (one tick per integer on numeric scales) has no meaning in time; such a
  // scale is treated as asking for one interval.
  const long double D = (H - L) / std::max(S.MinTicks, 1);

  TLevel Level;
  if (Vertical) {
    if (D <= 1.0L / 86400) {
      if (!(D > 1.0L / 8640000)) {
        V.Message(smBelowOneSecond);
        return;
      }
      Level = lvHundredths;
    } else {
      Level = D <= 1.0L / 1440 ? lvSeconds : D <= 0.041667L ? lvMinutes : D <= 1 ? lvHours
            : D <= 30 ? lvDays : D <= 366 ? lvMonths : lvYears;
    }
  } else {
    if (D <= 1.1574e-5L) {
      V.Message(smBelowOneSecond);
      return;
    }
    Level = D <= 0.00069444L ? lvSeconds : D <= 0.041667L ? lvMinutes : D <= 1 ? lvHours
          : D <= 30 ? lvDays : D <= 366 ? lvMonths : lvYears;
  }

  static const DefaultDateFormat Default;
  DateTimeWalker Walker(S, S.DateFormat ? *S.DateFormat : Default, V);
  switch (Level) {
    case lvHundredths:
    case lvSeconds:
    case lvMinutes:
    case lvHours: Walker.Clock(Level, D); break;
    case lvDays: Walker.Days(D); break;
    case lvMonths: Walker.Months(); break;
    case lvYears: Walker.Years(); break;
  }
}

}  // namespace zyl::scalewalks
