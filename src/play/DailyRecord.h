// What the game keeps about the puzzle of the day, in the stored preferences: the last day
// played ("DailyPlayed") with its tries ("DailyTries") and hints used ("DailyHints"), the
// last day won ("DailyWon") and the streak of days won one after another ("DailyStreak").
// A stored value the game could not have written (no date, a negative count) is reported
// and read as none.
#pragma once
#include <optional>
#include <string>

#include "rules/DailyPuzzle.h"

namespace gg {

class Engine;

class DailyRecord {
 public:
  static constexpr const char* kPlayedKey = "DailyPlayed";
  static constexpr const char* kTriesKey = "DailyTries";
  static constexpr const char* kHintsKey = "DailyHints";
  static constexpr const char* kWonKey = "DailyWon";
  static constexpr const char* kStreakKey = "DailyStreak";

  explicit DailyRecord(Engine& engine) : engine_(engine) {}

  // `today`'s puzzle was loaded: a new day starts its tries and hints from none.
  void Played(const rules::CalendarDate& today);
  void Tried();                // Fight was pressed on it
  void UsedHints(int count);   // hints were spent on it
  // Won: the streak grows when the last win was the day before, stays on a second win the
  // same day, else starts again at 1. Returns it.
  int Won(const rules::CalendarDate& today);
  // The streak as it stands on `today`: broken (0) once a whole day passed without a win.
  int Streak(const rules::CalendarDate& today) const;
  int tries() const { return Count(kTriesKey); }
  int hints() const { return Count(kHintsKey); }
  // The result to share: the date, tries, hints and streak; nothing of the solution.
  std::string ShareText(const rules::CalendarDate& today) const;

 private:
  std::optional<rules::CalendarDate> StoredDate(const char* key) const;
  int Count(const char* key) const;

  Engine& engine_;
};

}  // namespace gg
