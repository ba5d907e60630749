// Making and handing out the generated levels (see GeneratedPlay.h).
#include "play/GeneratedPlay.h"

#include <cmath>

#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "play/DailyRecord.h"
#include "play/HintStock.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "rules/Difficulty.h"
#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"

namespace gg {

using rules::CalendarDate;
using rules::DailyPuzzle;
using rules::GenerateRequest;
using rules::LevelGenerator;

// Makes puzzles a slice at a time over many frames and hands out the finished text for the current
// mode. StartDaily or StartMore picks the mode and makes sure a generator exists, Update steps it,
// and callers watch ready() or failed() before they take levelText(). Loaded then records the day
// or begins the following puzzle ahead of need. The stored count of wins decides which numbered
// puzzle is current, so WonMore has to run before NextMore for the player to move on.
void GeneratedPlay::Awake() { instance_ = this; }

void GeneratedPlay::Start() { BeginDaily(Today()); }

CalendarDate GeneratedPlay::Today() const {
  const double local = engine()->clock().LocalNow();
  // Whole days of 86400 seconds in local time, so the date turns at local midnight.
  return DailyPuzzle::FromDayNumber((long long)std::floor(local / 86400.0));
}

void GeneratedPlay::EnsureBook() {
  if (!book_) book_ = rules::RuleBook::Load(engine()->resources().contentDir().string());
}

void GeneratedPlay::BeginDaily(const CalendarDate& date) {
  // The same date keeps its generator, with the work already done on it.
  if (daily_ && dailyDate_ == date) return;
  EnsureBook();
  dailyDate_ = date;
  daily_ = std::make_shared<LevelGenerator>(book_, DailyPuzzle::Request(date));
}

GenerateRequest GeneratedPlay::MoreRequest(int difficulty, int number) {
  GenerateRequest req;
  // Clamped first, because the value indexes kMoreHeroes below.
  req.difficulty = std::clamp(difficulty, 1, rules::Difficulty::kCount);
  req.heroes = kMoreHeroes[req.difficulty];
  // The seed depends on nothing but difficulty and number, so a puzzle's request can be made again
  // after a restart: difficulty 2, number 3 gives 2000006 + 23757 + 17 = 2023780.
  req.seed = uint64_t(req.difficulty) * 1000003ull + uint64_t(number) * 7919ull + 17;
  return req;
}

std::shared_ptr<LevelGenerator> GeneratedPlay::MakeMore(int number) {
  EnsureBook();
  return std::make_shared<LevelGenerator>(book_, MoreRequest(moreDifficulty_, number));
}

void GeneratedPlay::BeginMore() {
  Engine& e = *engine();
  int won = e.prefs().GetInt(MoreKey(), 0);
  if (won < 0) {
    e.log().Error("Stored \"" + MoreKey() + "\" = " + std::to_string(won) +
                  " is not a count of puzzles won (0 or more); using 0");
    won = 0;
  }
  // No win since the last call, so the current puzzle stays.
  if (more_ && moreNumber_ == won) return;
  // After a win on number 4 the stored count is 5, and the generator made ahead is taken over,
  // finished or not. Any other jump in the count starts a new one.
  if (moreNext_ && moreNumber_ + 1 == won) {
    more_ = std::move(moreNext_);
  } else {
    more_ = MakeMore(won);
  }
  moreNext_.reset();
  // Set last, as the tests above need the number of the old puzzle.
  moreNumber_ = won;
}

void GeneratedPlay::StartDaily() {
  BeginDaily(Today());  // a day may have turned since the start
  mode_ = Mode::Daily;
}

void GeneratedPlay::StartMore(int difficulty) {
  difficulty = std::clamp(difficulty, 1, rules::Difficulty::kCount);
  if (difficulty != moreDifficulty_) {
    // Both generators belong to the old difficulty. Left in place, BeginMore could find a matching
    // number and keep a puzzle of the wrong difficulty.
    more_.reset();
    moreNext_.reset();
    moreDifficulty_ = difficulty;
  }
  BeginMore();
  mode_ = Mode::More;
}

void GeneratedPlay::WonMore() {
  if (mode_ != Mode::More) return;
  Prefs& p = engine()->prefs();
  // moreNumber_ stays put until BeginMore, so a second report of the same win finds the stored
  // count already raised and adds nothing.
  if (p.GetInt(MoreKey(), 0) == moreNumber_ && moreNumber_ < 1000000000) p.SetInt(MoreKey(), moreNumber_ + 1);
}

void GeneratedPlay::NextMore() {
  if (mode_ == Mode::More) BeginMore();
}

void GeneratedPlay::Leave() { mode_ = Mode::Campaign; }

bool GeneratedPlay::ready() const {
  const auto& g = mode_ == Mode::Daily ? daily_ : more_;
  // In Campaign mode `g` is more_, which may well be ready, so the mode has to be tested too.
  return mode_ != Mode::Campaign && g && g->ready();
}

bool GeneratedPlay::failed() const {
  const auto& g = mode_ == Mode::Daily ? daily_ : more_;
  return mode_ != Mode::Campaign && g && g->gaveUp();
}

const std::string& GeneratedPlay::levelText() const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  if (!ready()) return kNone;
  return (mode_ == Mode::Daily ? daily_ : more_)->level().text;
}

std::string GeneratedPlay::Title() const {
  if (mode_ == Mode::Daily) return "Daily " + DailyPuzzle::Text(dailyDate_);
  if (mode_ == Mode::More)
    return "Puzzle " + std::to_string(moreNumber_ + 1) + " (difficulty " + std::to_string(moreDifficulty_) + ")";
  return {};
}

void GeneratedPlay::Loaded() {
  Engine& e = *engine();
  if (mode_ == Mode::Daily) {
    // Filed under the puzzle's own date, not the clock's, which may have passed midnight since.
    DailyRecord(e).Played(dailyDate_);
    e.trace().Emit("daily", {{"date", DailyPuzzle::Text(dailyDate_)}, {"level", levelText()}});
  } else if (mode_ == Mode::More) {
    e.trace().Emit("puzzle", {{"difficulty", moreDifficulty_}, {"number", moreNumber_ + 1}, {"level", levelText()}});
    // The next one is made while this one is played.
    if (!moreNext_) moreNext_ = MakeMore(moreNumber_ + 1);
  }
}

void GeneratedPlay::Listen(PlayEvents& events) {
  // The callback holds a Ref instead of `this` and does nothing once that comes back null.
  Ref<GeneratedPlay> self = this;
  events.Subscribe([self](const PlayEventData& ev) {
    GeneratedPlay* g = self.get();
    if (!g) return;
    Engine& e = *g->engine();
    if (ev.kind == PlayEvent::LevelLoaded) {
      // -1 marks a level that is not the daily, whose fights are then left out of the record.
      g->hintsAtLoad_ = g->mode_ == Mode::Daily ? e.prefs().GetInt(kHintStockKey, kDefaultHintStock) : -1;
    } else if (ev.kind == PlayEvent::Fight && g->hintsAtLoad_ >= 0) {
      DailyRecord record(e);
      record.Tried();
      const int now = e.prefs().GetInt(kHintStockKey, kDefaultHintStock);
      // Hints spent show as a drop in the stock: 5 at load and 3 now records 2, and the next fight
      // counts from 3. A stock that grew gives a negative number, which UsedHints ignores.
      record.UsedHints(g->hintsAtLoad_ - now);
      g->hintsAtLoad_ = now;
    }
  });
}

void GeneratedPlay::Update() {
  const GameManager* gm = state.get();
  const bool boardInPlay =
      gm && (gm->GameState == GameState::HeroesTurn || gm->GameState == GameState::BattleTurn);
  // The level the player asked for first, then the one after it, then today's.
  for (const auto* g : {mode_ == Mode::Daily ? &daily_ : &more_, &moreNext_, &daily_})
    if (*g && !(*g)->ready() && !(*g)->gaveUp()) {
      (*g)->Step(boardInPlay ? kPlaySlice : kMenuSlice);
      // One generator at most is stepped per frame, so the later ones wait until those before them
      // are ready or have given up.
      return;
    }
}

void GeneratedPlay::RemapRefs(RefRemapper& m) { m(state); }

}  // namespace gg
