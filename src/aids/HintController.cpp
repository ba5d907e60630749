// The hint stock, its daily refill, its labels and the hint command.
#include "aids/HintController.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include "aids/HintOrderLabel.h"
#include "aids/TutorialManager.h"
#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/LevelCatalogue.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/FloatChars.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "play/PlayContext.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"
#include "rules/SolveSession.h"
#include "rules/Solver.h"
#include "services/FirebaseManager.h"
#include "units/BaseHero.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

// Defined in this source file, where RulesBoard and SolveSession are complete types, as their
// deletion needs.
HintController::OrderSearch::OrderSearch() = default;
HintController::OrderSearch::~OrderSearch() = default;
// A copy starts without a search: the running session is tied to the board held by the original,
// so nothing is carried over. Assignment likewise only empties its target.
HintController::OrderSearch::OrderSearch(const OrderSearch&) {}
HintController::OrderSearch& HintController::OrderSearch::operator=(const OrderSearch&) {
  Clear();
  return *this;
}

// An empty session is what StepOrderSearch takes as "no search running", so this also serves as
// the cancel.
void HintController::OrderSearch::Clear() {
  session.reset();  // before the board it searches
  board.reset();
  text.clear();
  grid = {};
}

std::string HintController::StockLabel(int stock) { return "HINT (x" + std::to_string(stock) + ")"; }

// Rounds down to whole seconds, and hours wrap at 24: 3661.9 gives "01:01:01", and a full 86400
// gives "00:00:00". Zero, negative and NaN spans give "00:00:00" too. Each field has two digits,
// so the buffer is large enough.
std::string HintController::FormatSpan(double seconds) {
  long long total = seconds > 0 ? (long long)std::floor(seconds) : 0;
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", int(total / 3600 % 24), int(total / 60 % 60), int(total % 60));
  return out;
}

double HintController::CountdownSpan(double localSeconds) {
  double intoDay = std::fmod(localSeconds, kDailySeconds);
  // fmod keeps the sign of its first argument, so a time before the clock's zero is shifted into
  // the day it belongs to. Exactly at the start of a day the result is the whole day, not 0.
  if (intoDay < 0) intoDay += kDailySeconds;
  return kDailySeconds - intoDay;
}

namespace {
constexpr const char* kCountdownLead = "You will get 2 free hints everyday!\n";
}  // namespace

std::string HintController::CountdownLine(double localSeconds) {
  return kCountdownLead + FormatSpan(CountdownSpan(localSeconds));
}

std::string HintController::SecondsText(double seconds) {
  return FloatText(seconds);
}

// Leaves *out untouched on failure. Infinity and NaN are refused although they may parse, because
// Awake subtracts the value from the current time.
bool HintController::ParseSeconds(const std::string& text, double* out) {
  double value = 0;
  if (!ParseFloatText(text, &value) || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// The order search is not listed: a copied one starts empty, and it remembers its grid by id.
void HintController::RemapRefs(RefRemapper& m) {
  m(_hintNUmberText);
  m(_countDowntimerText);
  m(_outOffHintPopup);
  m(play);
  m(analytics);
  m(lessons);
}

void HintController::ShowStock() {
  if (Text* t = _hintNUmberText.get()) t->text = StockLabel(_hintNumber);
}

// A missing key gives the default stock. A negative value is only replaced in the result here; the
// preferences keep it until the next save.
int HintController::StoredStock() const {
  Engine& e = *engine();
  const int stored = e.prefs().GetInt(kHintsKey, kDefaultHints);
  // The stock only ever shrinks while it is above 0, so a negative one was not written by us.
  if (stored < 0) {
    e.log().Error("Stored \"" + std::string(kHintsKey) + "\" = " + std::to_string(stored) +
                  " is not a hint stock (0 or more); using 0");
    return 0;
  }
  return stored;
}

// Adds the daily hints when at least kDailySeconds lie between the stored start and this one, then
// saves both values. The order matters: the old time must be read before it is overwritten.
void HintController::Awake() {
  // No registration: this creation step is the whole of it.
  Engine& e = *engine();
  Prefs& prefs = e.prefs();
  _hintNumber = StoredStock();
  ShowStock();
  const std::string stored = prefs.GetString(kLastLoginKey, "0");
  // Zero stands for no earlier start, so the whole clock value then counts as elapsed time.
  double previous = 0;
  if (!ParseSeconds(stored, &previous)) {
    e.log().Error("Stored \"" + std::string(kLastLoginKey) + "\" is not a number of seconds: \"" + stored +
                  "\"; counted as no previous start");
    previous = 0;
  }
  const double now = e.clock().UtcNow();
  // No cap but the int's: a full stock stays full instead of wrapping round to negative.
  if (now - previous >= kDailySeconds)
    _hintNumber = _hintNumber > std::numeric_limits<int>::max() - kDailyHints ? std::numeric_limits<int>::max()
                                                                                : _hintNumber + kDailyHints;
  // Saved on every start, whether or not hints were added, so the next comparison is with this
  // start.
  prefs.SetString(kLastLoginKey, SecondsText(now));
  // OnEnable reads the stock back from the preferences, so a refill that was not saved would be
  // lost there.
  prefs.SetInt(kHintsKey, _hintNumber);
}

// The stored number replaces the one in memory. Code that changes _hintNumber must therefore save
// it as well, as Awake and ShowHint do.
void HintController::OnEnable() {
  _hintNumber = StoredStock();
  ShowStock();
}

void HintController::Update() {
  // Comes before the label check, so that a missing countdown label does not stop the search.
  StepOrderSearch();
  Text* t = _countDowntimerText.get();
  if (!t) return;
  // The line shows whole seconds: it is built again only when their count or the label
  // changes, once a second, not every frame.
  const double now = engine()->clock().LocalNow();
  const double span = CountdownSpan(now);
  // Rounded just as FormatSpan rounds, so the count changes together with the text: 3599.4 and
  // 3599.1 both count as 3599. The label's id is compared as well, so a replaced label is filled
  // at once.
  const long long shown = span > 0 ? (long long)std::floor(span) : 0;
  if (shown == _countdownShown && t->id() == _countdownShownOn) return;
  _countdownShown = shown;
  _countdownShownOn = t->id();
  // Built in kept storage (as CountdownLine builds it) and copied into the label's own.
  _countdownLine.assign(kCountdownLead);
  _countdownLine += FormatSpan(span);
  if (t->text != _countdownLine) t->text = _countdownLine;
}

// With no stock left, a press opens the popup. Otherwise it costs one hint, but only if
// ShowSpawnHint really showed a cell; a refusal or a missing board is free.
void HintController::ShowHint() {
  Engine& e = *engine();
  // Every press is reported, also one that shows no hint.
  if (FirebaseManager* reporter = Found(e, analytics.get())) {
    const PlayContext* context = Found(e, play.get());
    const LevelCatalogue* levels = context ? Found(e, context->catalogue.get()) : nullptr;
    reporter->LogFireBase("Hint_Click", "Hint_Click", levels ? levels->selectedLevel() : 0);
  }
  if (_hintNumber <= 0) {
    if (GameObject* popup = _outOffHintPopup.get()) {
      if (auto* anim = popup->GetComponent<UIOpenClose>()) anim->Toggle(true);
      else popup->SetActive(true);
    }
    return;
  }
  PlayContext* context = Found(e, play.get());
  GridManager* grid = context ? Found(e, context->board.get()) : nullptr;
  if (!grid || !ShowSpawnHint(*context, *grid)) return;
  // The check above guarantees at least 1 here, so the stock stops at 0, which StoredStock relies
  // on.
  --_hintNumber;
  ShowStock();
  e.prefs().SetInt(kHintsKey, _hintNumber);
  ShowWinningOrder(*grid);
}

// Returns true only when a cell's hint was shown, which is what the caller charges for. Heroes
// already on the board lead to a notice and a refusal.
bool HintController::ShowSpawnHint(PlayContext& context, GridManager& grid) {
  Engine& e = *engine();
  UnitManager* units = Found(e, context.units.get());
  if (units && !units->heroesUnits().empty()) {
    if (TutorialManager* tut = Found(e, lessons.get())) tut->showNoti(kHintRefusal, TutorialManager::NoticeFor::Deployment);
    return false;
  }
  int id = 0;
  GrassTile* tile = grid.NextHintCell(&id);
  if (!tile) return false;
  // Without a unit manager or a matching hero the cell is still shown, with an empty avatar and a
  // logged error, and the hint is still spent.
  const BaseHero* hero = units ? units->getHeroData(id) : nullptr;
  Sprite avatar;
  if (hero && hero->UnitInfo) {
    avatar = DrawSystem::Of(e).LoadSprite(hero->UnitInfo->avatar);
  } else {
    e.log().Error("Hint: no hero with ID " + std::to_string(id) + " for its spawn cell; the cell's hint shows no avatar");
  }
  tile->showHint(true, avatar);
  Vec2 cell = tile->cell();
  e.trace().Emit("hint", {{"cell", {int(cell.x), int(cell.y)}}, {"hero", id}});
  return true;
}

namespace {
constexpr const char* kOrderLabel = "HintOrder";
}  // namespace

// More than a getter: it also destroys the order labels on the tiles it returns, so callers start
// from unlabelled hints. Expired tile references are skipped.
std::vector<GrassTile*> HintController::SpawnTiles(GridManager& grid) {
  Engine& e = *engine();
  std::vector<GrassTile*> spawns;
  for (const auto& [id, ref] : grid._heroSpawn)
    if (GrassTile* t = ref.get()) {
      spawns.push_back(t);
      if (SpriteRenderer* hint = t->Hint.get())
        for (GameObject* child : hint->gameObject()->children())
          if (child->name() == kOrderLabel) e.Destroy(child);
    }
  return spawns;
}

// Starts the search only once every spawn cell shows its hint: with three cells, the first two
// hints return early and the third starts it. The work itself is done by StepOrderSearch.
void HintController::ShowWinningOrder(GridManager& grid) {
  Engine& e = *engine();
  // Labels a pooled tile kept from an earlier board go first.
  const std::vector<GrassTile*> spawns = SpawnTiles(grid);
  for (GrassTile* t : spawns)
    if (!t->isShowedHint()) return;
  if (spawns.empty()) return;

  order_.Clear();
  if (!rules_) rules_ = rules::RuleBook::Load(e.resources().contentDir().string());
  // Parsed into a local first, so a text that fails leaves order_ empty and no search running.
  auto board = std::make_unique<rules::RulesBoard>();
  std::string error;
  if (!rules::RulesBoard::Parse(grid.levelText(), "hint", rules_, board.get(), &error)) {
    e.log().Error("Hint: the board cannot be solved: " + error);
    return;
  }
  order_.board = std::move(board);
  rules::SolveOptions options;
  options.spawnCellsOnly = true;
  options.timeLimit = std::numeric_limits<double>::infinity();  // slices and steps bound the work, not the clock
  options.stepLimit = kOrderSearchSteps;
  // The session works on the board that order_ owns, so the board has to be in place first and
  // must outlive it.
  order_.session = std::make_unique<rules::SolveSession>(*order_.board, options, rules::Solver(*order_.board).Sequential());
  // The text and grid id let StepOrderSearch notice that the board has changed since.
  order_.text = grid.levelText();
  order_.grid = grid.id();
  e.trace().Emit("hint_search", {{"text", "still searching"}});
}

// Called each frame, it runs one slice of at most kOrderStepsPerFrame steps, so a long search is
// spread over frames. A false result from Step means there is more to do.
void HintController::StepOrderSearch() {
  if (!order_.session) return;
  Engine& e = *engine();
  PlayContext* context = Found(e, play.get());
  GridManager* grid = context ? Found(e, context->board.get()) : nullptr;
  // Another board, or this one with its hints cleared: the order would label nothing.
  bool same = grid && grid->id() == order_.grid && grid->levelText() == order_.text;
  if (same)
    for (const auto& [id, ref] : grid->_heroSpawn)
      if (const GrassTile* t = ref.get(); t && !t->isShowedHint()) same = false;
  if (!same) {
    order_.Clear();
    e.trace().Emit("hint_search", {{"text", "dropped: the board changed"}});
    return;
  }
  if (!order_.session->Step(kOrderStepsPerFrame)) return;
  const rules::SolveReport rep = order_.session->Report();
  LabelOrder(*grid, rep);
  // Must follow LabelOrder, which still looks up heroes on order_.board.
  order_.Clear();
}

// spawnCellsWin has three states: empty when the step limit ended the search undecided, false when
// no such win exists, true when spawnWin holds one. Only the undecided case shows the player a
// notice.
void HintController::LabelOrder(GridManager& grid, const rules::SolveReport& rep) {
  Engine& e = *engine();
  if (!rep.spawnCellsWin) {
    e.trace().Emit("hint_search", {{"text", "too large to check"}});
    e.log().Info("Hint: no winning order found within " + std::to_string(kOrderSearchSteps) + " search steps");
    if (TutorialManager* tut = Found(e, lessons.get())) tut->showNoti(kTooLargeNotice);
    return;
  }
  if (!*rep.spawnCellsWin) {
    e.trace().Emit("hint_search", {{"text", "no winning order"}});
    e.log().Info("Hint: no winning deployment puts every hero on its spawn cell");
    return;
  }
  e.trace().Emit("hint_search", {{"text", "found"}});
  const std::vector<GrassTile*> spawns = SpawnTiles(grid);
  // The position in spawnWin is the deployment order, shown counting from 1: entry 0 is labelled
  // 1.
  for (size_t k = 0; k < rep.spawnWin.size(); ++k) {
    const rules::HeroPlacement& p = rep.spawnWin[k];
    // p.bar is an index into the searched board's hero bar, not a hero ID.
    const rules::UnitRules& hero = *order_.board->bar()[size_t(p.bar)];
    for (GrassTile* t : spawns) {
      const Vec2 cell = t->cell();
      if (int(cell.x) != p.cell.col || int(cell.y) != p.cell.row || !t->Hint) continue;
      MakeHintOrderLabel(e, t->Hint->gameObject(), kOrderLabel, int(k) + 1,
                         hero.canChangeDirection ? hero.DirectionName(p.direction) : "");
      e.trace().Emit("hint_order", {{"cell", {p.cell.col, p.cell.row}},
                                    {"hero", hero.id},
                                    {"order", int(k) + 1},
                                    {"direction", p.direction}});
    }
  }
}

}  // namespace gg
