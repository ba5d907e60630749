// The puzzle of the day: one generated level per calendar date, the same for every player,
// harder from Monday (difficulty 1, three heroes) to Sunday (difficulty 4, five heroes).
#pragma once
#include <string>

#include "rules/GenerateRequest.h"

namespace gg::rules {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const CalendarDate&) const = default;
};

class DailyPuzzle {
 public:
  // "YYYY-MM-DD", a real date from 2000 to 9999; false otherwise.
  static bool Parse(const std::string& text, CalendarDate* out);
  static std::string Text(const CalendarDate& date);
  // Days since 1970-01-01 (proleptic Gregorian).
  static long long DayNumber(const CalendarDate& date);
  static CalendarDate FromDayNumber(long long days);
  // 0 Monday ... 6 Sunday.
  static int Weekday(const CalendarDate& date);
  static GenerateRequest Request(const CalendarDate& date);
};

}  // namespace gg::rules
