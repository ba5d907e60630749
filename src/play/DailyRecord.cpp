// The daily puzzle's stored record (see DailyRecord.h).
#include "play/DailyRecord.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace gg {

using rules::CalendarDate;
using rules::DailyPuzzle;

// Keeps the daily puzzle's results in the engine's preferences and works each answer out from them
// anew, holding no copy of its own. The caller passes in the current day, so no clock is read
// here. Played has to come before Tried and UsedHints on a new day, because it zeroes the counts
// those two add to.
std::optional<CalendarDate> DailyRecord::StoredDate(const char* key) const {
  const std::string text = engine_.prefs().GetString(key, "");
  if (text.empty()) return std::nullopt;
  CalendarDate d;
  if (DailyPuzzle::Parse(text, &d)) return d;
  engine_.log().Error("Stored \"" + std::string(key) + "\" = \"" + text + "\" is not a date (YYYY-MM-DD); read as none");
  return std::nullopt;
}

int DailyRecord::Count(const char* key) const {
  const int n = engine_.prefs().GetInt(key, 0);
  if (n >= 0) return n;
  engine_.log().Error("Stored \"" + std::string(key) + "\" = " + std::to_string(n) + " is not a count (0 or more); using 0");
  return 0;
}

void DailyRecord::Played(const CalendarDate& today) {
  // Loading the same day's puzzle again leaves its tries and hints adding up.
  if (StoredDate(kPlayedKey) == today) return;
  Prefs& p = engine_.prefs();
  p.SetString(kPlayedKey, DailyPuzzle::Text(today));
  p.SetInt(kTriesKey, 0);
  p.SetInt(kHintsKey, 0);
}

void DailyRecord::Tried() {
  const int n = tries();
  if (n < 1000000) engine_.prefs().SetInt(kTriesKey, n + 1);
}

void DailyRecord::UsedHints(int count) {
  const int n = hints();
  // With both parts capped the sum stays below 2000000, so it cannot overflow.
  if (count > 0 && n < 1000000) engine_.prefs().SetInt(kHintsKey, n + std::min(count, 1000000));
}

int DailyRecord::Streak(const CalendarDate& today) const {
  const auto won = StoredDate(kWonKey);
  if (!won) return 0;
  const long long gap = DailyPuzzle::DayNumber(today) - DailyPuzzle::DayNumber(*won);
  // A gap of 0 is a win today and 1 a win yesterday; a negative gap, a stored win later than
  // `today`, counts as no streak.
  if (gap < 0 || gap > 1) return 0;
  return std::max(1, Count(kStreakKey));
}

int DailyRecord::Won(const CalendarDate& today) {
  const auto won = StoredDate(kWonKey);
  if (won == today) return Streak(today);
  // Worked out before the new date is stored, since Streak reads the old one: a streak of 4 won
  // yesterday gives 5, a last win three days ago gives 1.
  const int streak = Streak(today) >= 1 && won ? std::min(Streak(today), 999999) + 1 : 1;
  Prefs& p = engine_.prefs();
  p.SetString(kWonKey, DailyPuzzle::Text(today));
  p.SetInt(kStreakKey, streak);
  return streak;
}

std::string DailyRecord::ShareText(const CalendarDate& today) const {
  const int t = std::max(1, tries()), h = hints(), s = Streak(today);
  return "Gridguard daily " + DailyPuzzle::Text(today) + ": solved in " + std::to_string(t) + (t == 1 ? " try" : " tries") +
         ", " + std::to_string(h) + (h == 1 ? " hint" : " hints") + "; streak " + std::to_string(s) +
         (s == 1 ? " day" : " days");
}

}  // namespace gg
