// The daily puzzle's calendar arithmetic and its request per weekday (see DailyPuzzle.h).
#include "rules/DailyPuzzle.h"

#include <cstdio>

namespace gg::rules {

namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// Writes *out only for a real date. The digit check comes before std::stoi, so each conversion
// gets plain digits.
bool DailyPuzzle::Parse(const std::string& text, CalendarDate* out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  CalendarDate d;
  d.year = std::stoi(text.substr(0, 4));
  d.month = std::stoi(text.substr(5, 2));
  d.day = std::stoi(text.substr(8, 2));
  if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return false;
  *out = d;
  return true;
}

std::string DailyPuzzle::Text(const CalendarDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// Howard Hinnant's days-from-civil.
long long DailyPuzzle::DayNumber(const CalendarDate& d) {
  // Years are counted from March, so a leap day falls at the end of its year and shifts no later
  // month.
  const int y = d.month <= 2 ? d.year - 1 : d.year;
  const int era = y / 400;
  const int yoe = y - era * 400;
  // The fraction gives the days before the month, counting from March: April is month 1, and (153
  // + 2) / 5 = 31.
  const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A span of 400 years has 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080;
  // their sum, 719468, is taken off to leave 0.
  return (long long)era * 146097 + doe - 719468;
}

CalendarDate DailyPuzzle::FromDayNumber(long long z) {
  z += 719468;
  const long long era = z / 146097;
  const long long doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. Day 1460, the first leap day, gives
  // 1459 / 365 = 3, still the fourth year, where 1460 / 365 would give 4.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula of DayNumber: day 30 gives 152 / 153 = 0, March, and day 31 gives 157
  // / 153 = 1, April.
  const long long mp = (5 * doy + 2) / 153;
  CalendarDate d;
  d.day = int(doy - (153 * mp + 2) / 5 + 1);
  d.month = int(mp < 10 ? mp + 3 : mp - 9);
  d.year = int(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

// Adding 7 keeps the remainder from going negative before 1970: day -1 gives (-1 + 7 + 3) % 7 = 2,
// a Wednesday.
int DailyPuzzle::Weekday(const CalendarDate& d) {
  // 1970-01-01 was a Thursday (3 counting from Monday).
  return int(((DayNumber(d) % 7) + 7 + 3) % 7);
}

GenerateRequest DailyPuzzle::Request(const CalendarDate& date) {
  static constexpr int kDifficulty[7] = {1, 1, 2, 2, 3, 3, 4};
  static constexpr int kHeroes[7] = {3, 4, 4, 4, 4, 5, 5};
  const int w = Weekday(date);
  GenerateRequest r;
  // The product is unsigned, so it wraps, and the odd factor keeps the seeds of different days
  // different.
  r.seed = uint64_t(DayNumber(date)) * 0x2545F4914F6CDD1Dull + 0xDA1;
  r.difficulty = kDifficulty[w];
  r.heroes = kHeroes[w];
  return r;
}

}  // namespace gg::rules
