// Generated levels in play: the puzzle of the day and "More puzzles" at a chosen
// difficulty. Each is made by a LevelGenerator stepped a slice a frame (never a whole search
// in one frame): today's daily from the first frame on, the next "More puzzles" level while
// the one before is played. A menu command asks for a level (StartDaily, StartMore) and
// plays it once ready(); PlayContext then builds levelText() in place of the selected stage.
//
// Generated levels are nobody's stage: a win on one raises no progress and marks no stage.
#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "rules/DailyPuzzle.h"

namespace gg::rules {
class LevelGenerator;
class RuleBook;
}  // namespace gg::rules

namespace gg {

class GameManager;
class PlayEvents;
class RefRemapper;

class GeneratedPlay : public ComponentT<GeneratedPlay> {
 public:
  enum class Mode { Campaign, Daily, More };
  // Solver steps a frame: while a board is in play about a millisecond's worth; while the
  // menu or the end panel shows or the player waits, a few milliseconds (measured on a
  // desktop core: 95 % of such frames under 4 ms, the longest 12 ms), so the hardest daily
  // (a weekend's) is made within about eight seconds of the start.
  static constexpr long long kPlaySlice = 20000;
  static constexpr long long kMenuSlice = 300000;
  // "More puzzles": the heroes at each difficulty.
  static constexpr int kMoreHeroes[5] = {4, 3, 4, 4, 5};

  static GeneratedPlay* Instance() { return instance_.get(); }
  // The request of "More puzzles" level `number` (from 0) at `difficulty`: one fixed
  // sequence a difficulty, the same for every player.
  static rules::GenerateRequest MoreRequest(int difficulty, int number);

  Ref<GameManager> state;  // the phase: a board in play takes the small slices

  // The player's local date.
  rules::CalendarDate Today() const;

  // Plays today's puzzle of the day (made ahead from the start).
  void StartDaily();
  // Plays "More puzzles" at `difficulty` (1..4): the next one not yet won there.
  void StartMore(int difficulty);
  // After a win of a "More puzzles" level: the one after it (made while the last was played).
  void NextMore();
  // Back to the campaign's stages.
  void Leave();

  Mode mode() const { return mode_; }
  bool ready() const;
  // The level of the mode once ready; "" before.
  const std::string& levelText() const;
  // What the level is called in messages and on the end panel: "Daily 2027-01-04",
  // "Puzzle 3 (difficulty 2)".
  std::string Title() const;
  const rules::CalendarDate& dailyDate() const { return dailyDate_; }
  int moreDifficulty() const { return moreDifficulty_; }
  // The generator gave up on the mode's level (a bound every machine shares).
  bool failed() const;

  // The level was built on the board: traced ("daily" or "puzzle"), and the day's record told.
  void Loaded();
  // The daily's tries (each Fight) and hints used (the hint stock spent while it was on the
  // board) go into its record.
  void Listen(PlayEvents& events);

  // A "More puzzles" level was won: counted, so NextMore plays the one after it.
  void WonMore();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  void EnsureBook();
  void BeginDaily(const rules::CalendarDate& date);
  void BeginMore();
  std::shared_ptr<rules::LevelGenerator> MakeMore(int number);
  std::string MoreKey() const { return "MorePuzzles" + std::to_string(moreDifficulty_); }

  std::shared_ptr<const rules::RuleBook> book_;
  std::shared_ptr<rules::LevelGenerator> daily_, more_, moreNext_;
  rules::CalendarDate dailyDate_;
  int moreDifficulty_ = 1;
  int moreNumber_ = 0;  // puzzles won at that difficulty before this one
  Mode mode_ = Mode::Campaign;
  int hintsAtLoad_ = -1;  // the hint stock when the daily was built; -1 no daily on the board

  static inline Ref<GeneratedPlay> instance_;
};

}  // namespace gg
