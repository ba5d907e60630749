// The hint stock and its command: a hint shows, on the next spawn cell whose hint is not
// shown yet, the avatar of the hero that belongs there (GridManager::ShowHint).
//
// The stock is the stored int "Hints" (2 when absent) and agrees with memory after every
// change. It grows by 2, without a cap, when the game starts at least 24 hours after its
// previous start, stored in "LastLogin" as the decimal text of the UTC seconds since 1970
// (fraction included; "0" when absent, so a first start gives 4). Every start rewrites
// "LastLogin", so any start restarts the 24-hour wait. A hint is spent only when one is shown;
// none is while a hero is on the board (the board's refusal notice says so) or once every
// spawn cell shows its hint. An empty stock opens the out-of-hints popup. The hint that
// completes the spawn cells also labels each of them with its hero's place in the pull
// order and its direction in a winning deployment with every hero on its spawn cell
// (nothing more is spent); traced as {"ev":"hint_order","cell":[C,R],"hero":ID,"order":K,
// "direction":D}. That order is searched for over the frames after the hint, a slice of
// kOrderStepsPerFrame steps a frame (no frame waits on it), traced as {"ev":"hint_search",
// "text":"still searching"} when it starts and {"ev":"hint_search","text":T} with the answer;
// a search that passes kOrderSearchSteps gives up with the notice kTooLargeNotice. Leaving the
// board (another level, or its hints cleared) drops the search.
//
// The stock label reads "HINT (xN)"; the countdown line tells the time left, on the local
// clock, until the next local midnight, as "hh:mm:ss".
//
// A persistent-singleton kind whose own creation step replaces the registration: it is
// never looked up through Instance(), and each copy in a scene keeps its stock in step with
// the stored value.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/SingletonMonoDontDestroy.h"
#include "platform/Ref.h"
#include "play/HintStock.h"

namespace gg {

class FirebaseManager;
class GridManager;
class PlayContext;
class RefRemapper;
class Text;
class TutorialManager;

class GrassTile;

namespace rules {
class RuleBook;
class RulesBoard;
class SolveSession;
struct SolveReport;
}

class HintController : public ComponentT<HintController, SingletonMonoDontDestroy<HintController>> {
 public:
  static constexpr const char* kHintsKey = kHintStockKey;
  static constexpr const char* kLastLoginKey = "LastLogin";
  static constexpr int kDefaultHints = kDefaultHintStock;
  static constexpr int kDailyHints = 2;
  static constexpr double kDailySeconds = 86400;

  int _hintNumber = kDefaultHints;
  Ref<Text> _hintNUmberText;      // the hint button's label
  Ref<Text> _countDowntimerText;  // the daily-hint countdown line
  ObjRef _outOffHintPopup;        // opened when the stock is empty
  // Handed over as the scene is built: the play context (its board shows the hint, its
  // catalogue's selected level goes with each press); the analytics service that hears every press.
  Ref<PlayContext> play;
  Ref<FirebaseManager> analytics;
  Ref<TutorialManager> lessons;  // the notice panel that says why a hint is refused

  int hintNumber() const { return _hintNumber; }

  // The hint button's command.
  void ShowHint();
  // Refused while any hero is out on the board (a dragged one included).
  static constexpr const char* kHintRefusal =
      "You can't use hint when deployed any hero to battle field! Remove them before use hint!";
  // The winning order's search: steps a frame (well under a millisecond), and in all.
  static constexpr long long kOrderStepsPerFrame = 50000;
  static constexpr long long kOrderSearchSteps = 10000000;
  static constexpr const char* kTooLargeNotice =
      "This level is too large to check: the hints show each hero's cell, but not the order to pull them in.";

  static std::string StockLabel(int stock);
  // The countdown line at a local time (seconds since 1970 on the local clock).
  static std::string CountdownLine(double localSeconds);
  // The span that line counts down, in seconds: to the next local midnight.
  static double CountdownSpan(double localSeconds);
  // A span as "hh:mm:ss": the hours of the day part, minutes and seconds, fraction dropped.
  static std::string FormatSpan(double seconds);
  // "LastLogin" as written and read back.
  static std::string SecondsText(double seconds);
  static bool ParseSeconds(const std::string& text, double* out);

  // The daily refill, on the engine's UTC clock.
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // The stored stock; a negative one is reported and read as 0.
  int StoredStock() const;
  void ShowStock();
  // Shows one more hint: on the board's next spawn cell without one (GridManager::
  // NextHintCell), the avatar of the hero that belongs there; true when one was shown.
  // Refused with the refusal notice while any hero is out on the board; false, and no
  // notice, once every spawn cell shows its hint. Traced as {"ev":"hint","cell":[C,R],"hero":ID}.
  bool ShowSpawnHint(PlayContext& context, GridManager& grid);
  // Once every spawn cell shows its hero: starts the search for the pull-order place and
  // direction of each.
  void ShowWinningOrder(GridManager& grid);
  // A slice of that search; the labels, or the notice, once it is done.
  void StepOrderSearch();
  // The spawn cells of the grid, with any order labels of an earlier search taken off.
  std::vector<GrassTile*> SpawnTiles(GridManager& grid);
  void LabelOrder(GridManager& grid, const rules::SolveReport& rep);

  std::shared_ptr<const rules::RuleBook> rules_;
  // The winning order's search, of the board whose level text is `text` on the grid `grid`.
  // A copy (a template's) starts with none of its own.
  struct OrderSearch {
    std::unique_ptr<rules::RulesBoard> board;
    std::unique_ptr<rules::SolveSession> session;
    std::string text;
    ComponentId grid{};
    OrderSearch();
    ~OrderSearch();
    OrderSearch(const OrderSearch&);
    OrderSearch& operator=(const OrderSearch&);
    void Clear();
  };
  OrderSearch order_;
  // The whole seconds the countdown line last showed, and on which label.
  long long _countdownShown = -1;
  ComponentId _countdownShownOn{};
  std::string _countdownLine;
};

}  // namespace gg
