#include "core/files/FileText.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/files/ProgramSideFile.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

namespace vapra {

namespace {

constexpr double MSecsPerDay = 86400000.0;
// Days from 1970-01-01 back to the TDateTime origin, 1899-12-30.
constexpr long long DateDelta = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// A date part and a time part joined as the older files did: before the origin the time counts away
// from zero.
TDateTime Combine(TDateTime date, TDateTime time) {
  return date < 0 ? date - time : date + time;
}

// Whole milliseconds of the time of day (the fraction's absolute value).
long long TimeMSecs(TDateTime t) {
  double frac = std::fabs(t - std::trunc(t));
  long long ms = std::llround(frac * MSecsPerDay);
  return ms >= static_cast<long long>(MSecsPerDay) ? static_cast<long long>(MSecsPerDay) - 1 : ms;
}

// Reads up to maxDigits decimal digits at s[pos]; false without a digit.
bool TakeNumber(std::string_view s, std::size_t& pos, int maxDigits, int& value) {
  int n = 0;
  value = 0;
  while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  return n > 0;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

bool ParseDatePart(std::string_view s, TDateTime& date) {
  std::size_t pos = 0;
  int y, m, d;
  if (!TakeNumber(s, pos, 4, y) || !Expect(s, pos, '-') || !TakeNumber(s, pos, 2, m) ||
      !Expect(s, pos, '-') || !TakeNumber(s, pos, 2, d) || pos != s.size())
    return false;
  return TryEncodeDate(y, m, d, date);
}

// "h:n", "h:n:s" or "h:n:s.zzz".
bool ParseTimePart(std::string_view s, TDateTime& time) {
  std::size_t pos = 0;
  int h, n, sec = 0, ms = 0;
  if (!TakeNumber(s, pos, 2, h) || !Expect(s, pos, ':') || !TakeNumber(s, pos, 2, n)) return false;
  if (Expect(s, pos, ':')) {
    if (!TakeNumber(s, pos, 2, sec)) return false;
    if (Expect(s, pos, '.') && !TakeNumber(s, pos, 3, ms)) return false;
  }
  return pos == s.size() && TryEncodeTime(h, n, sec, ms, time);
}

} // namespace

// --- Dates ---------------------------------------------------------------------------------------

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  Date = static_cast<double>(DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) +
                             DateDelta);
  return true;
}

bool TryEncodeTime(int Hour, int Minute, int Second, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || MSec < 0 ||
      MSec > 999)
    return false;
  Time = ((Hour * 60.0 + Minute) * 60.0 + Second) * 1000.0 / MSecsPerDay + MSec / MSecsPerDay;
  return true;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day) {
  if (!std::isfinite(Date) || std::fabs(Date) > 3.0e6) {
    Year = Month = Day = 0;
    return;
  }
  CivilFromDays(static_cast<long long>(std::trunc(Date)) - DateDelta, Year, Month, Day);
}

void DecodeTime(TDateTime Time, int& Hour, int& Minute, int& Second, int& MSec) {
  if (!std::isfinite(Time)) {
    Hour = Minute = Second = MSec = 0;
    return;
  }
  long long ms = TimeMSecs(Time);
  MSec = static_cast<int>(ms % 1000);
  ms /= 1000;
  Second = static_cast<int>(ms % 60);
  ms /= 60;
  Minute = static_cast<int>(ms % 60);
  Hour = static_cast<int>(ms / 60);
}

TDateTime Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  TDateTime date = 0, time = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, ms < 0 ? 0 : ms, time);
  return Combine(date, time);
}

std::string DateToStr(TDateTime Date) {
  int y, m, d;
  DecodeDate(Date, y, m, d);
  return Format("%04d-%02d-%02d", y, m, d);
}

std::string TimeToStr(TDateTime Time) {
  int h, n, s, ms;
  DecodeTime(Time, h, n, s, ms);
  return Format("%02d:%02d:%02d", h, n, s);
}

std::string DateTimeToStr(TDateTime DateTime) {
  if (std::isfinite(DateTime) && TimeMSecs(DateTime) == 0) return DateToStr(DateTime);
  return DateToStr(DateTime) + " " + TimeToStr(DateTime);
}

bool TryStrToDate(std::string_view Text, TDateTime& Date) {
  return ParseDatePart(Trim(Text), Date);
}

bool TryStrToTime(std::string_view Text, TDateTime& Time) {
  return ParseTimePart(Trim(Text), Time);
}

bool TryStrToDateTime(std::string_view Text, TDateTime& DateTime) {
  const std::string s = Trim(Text);
  TDateTime date = 0, time = 0;
  const std::size_t blank = s.find(' ');
  if (blank == std::string::npos) {
    if (ParseDatePart(s, date)) {
      DateTime = date;
      return true;
    }
    if (ParseTimePart(s, time)) {
      DateTime = time;
      return true;
    }
    return false;
  }
  if (!ParseDatePart(std::string_view(s).substr(0, blank), date) ||
      !ParseTimePart(Trim(std::string_view(s).substr(blank + 1)), time))
    return false;
  DateTime = Combine(date, time);
  return true;
}

// --- Lines and fields ----------------------------------------------------------------------------

bool SplitNameValue(std::string_view Line, std::string& Name, std::string& Value) {
  const std::size_t eq = Line.find('=');
  if (eq == std::string_view::npos) {
    Name.clear();
    Value.clear();
    return false;
  }
  Name = Trim(Line.substr(0, eq));
  Value = Trim(Line.substr(eq + 1));
  return true;
}

std::string AppIniPath() {
  return ProgramSidePath(".ini").string();
}

std::vector<std::string> SplitToArray(std::string_view Text, char Sep) {
  std::vector<std::string> fields;
  std::string rest = Trim(Text);
  std::string_view r = rest;
  while (!r.empty()) {
    const std::size_t p = r.find(Sep);
    if (p == std::string_view::npos) {
      fields.emplace_back(r);
      break;
    }
    fields.emplace_back(r.substr(0, p));
    r.remove_prefix(p + 1);
    std::size_t lead = 0;
    while (lead < r.size() && static_cast<unsigned char>(r[lead]) <= ' ') ++lead;
    r.remove_prefix(lead);
  }
  return fields;
}

std::string NthField(int Count, char Sep, std::string_view Text) {
  if (Count < 1) return {};
  std::vector<std::string> fields = SplitToArray(Text, Sep);
  return static_cast<std::size_t>(Count) <= fields.size() ? fields[static_cast<std::size_t>(Count) - 1]
                                                          : std::string();
}

std::string ReplaceChar(std::string_view Text, char From, char To) {
  std::string s(Text);
  for (char& c : s)
    if (c == From) c = To;
  return s;
}

std::string EncodeLineBreaks(std::string_view Text) {
  std::string s;
  s.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\r' || c == '\n') {
      s += "%13%10";
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    } else {
      s += c;
    }
  }
  return s;
}

std::string DecodeLineBreaks(std::string_view Text) {
  static constexpr std::string_view Marker = "%13%10";
  std::string s;
  s.reserve(Text.size());
  std::size_t i = 0;
  while (i < Text.size()) {
    const std::size_t p = Text.find(Marker, i);
    if (p == std::string_view::npos) {
      s.append(Text.substr(i));
      break;
    }
    s.append(Text.substr(i, p - i));
    s += "\r\n";
    i = p + Marker.size();
  }
  return s;
}

bool TryParseDayMonthYear(std::string_view Text, char Sep, TDateTime& Date) {
  int day, month, year;
  std::string rest = Trim(Text);
  std::size_t p = rest.find(Sep);
  if (p == std::string::npos || !TryStrToInt(std::string_view(rest).substr(0, p), day)) return false;
  rest = Trim(std::string_view(rest).substr(p + 1));
  p = rest.find(Sep);
  if (p == std::string::npos || !TryStrToInt(std::string_view(rest).substr(0, p), month)) return false;
  if (!TryStrToInt(std::string_view(rest).substr(p + 1), year)) return false;
  return TryEncodeDate(year, month, day, Date);
}

TDateTime ParseDayMonthYear(std::string_view Text, char Sep) {
  TDateTime date = 0;
  return TryParseDayMonthYear(Text, Sep, date) ? date : Now();
}

} // namespace vapra
