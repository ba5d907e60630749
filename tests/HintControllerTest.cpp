// Hints: the stored stock and its daily refill over successive starts, the countdown line on
// the local clock, and the hint command on a live board (spawn cells revealed in order,
// refusal while a hero is out, the out-of-hints popup, hints cleared by a unit).
#include <gtest/gtest.h>

#include <string>

#include "AidsFixture.h"
#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "platform/Clock.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "screens/MenuManager.h"
#include "services/FirebaseManager.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {
namespace {

int64_t Utc(const char* iso, int* offset = nullptr) {
  int64_t utc = 0;
  int off = 0;
  EXPECT_TRUE(Clock::ParseIso8601(iso, &utc, &off)) << iso;
  if (offset) *offset = off;
  return utc;
}

struct HintStockTest : ::testing::Test {
  Engine engine{[] {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }()};
  HintController* hints = nullptr;

  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    engine.Frame({}, 1.0f / 64);
  }
  // A start of the game at `utc` (+ a fraction): a new controller, the previous one gone.
  HintController* StartAt(int64_t utc, double fraction = 0) {
    if (hints) engine.DestroyImmediate(hints->gameObject());
    engine.clock().Set(utc, 0);
    engine.clock().Advance(fraction);
    hints = engine.CreateObject("hints")->AddComponent<HintController>();
    return hints;
  }
  int Stored() { return engine.prefs().GetInt("Hints", -1); }
  double LastLogin() {
    double v = -1;
    EXPECT_TRUE(HintController::ParseSeconds(engine.prefs().GetString("LastLogin", "x"), &v));
    return v;
  }
};

TEST_F(HintStockTest, TwoMoreHintsOnAStartADayOrMoreAfterThePreviousOne) {
  const int64_t t0 = Utc("2026-12-23T08:00:00Z");
  constexpr int64_t kHour = 3600;
  struct Start {
    int64_t at;
    int stock;
    const char* why;
  } starts[] = {
      {t0, 4, "first start: the default 2 and the daily 2"},
      {t0 + 23 * kHour, 4, "23 hours later: nothing"},
      {t0 + 47 * kHour - 1, 4, "the wait restarted at the previous start"},
      {t0 + 47 * kHour - 1 + 24 * kHour, 6, "exactly 24 hours after the previous start"},
      {t0 + 30 * 24 * kHour, 8, "a month later: still only 2"},
  };
  for (const Start& s : starts) {
    StartAt(s.at, 0.25);
    EXPECT_EQ(hints->hintNumber(), s.stock) << s.why;
    EXPECT_EQ(Stored(), s.stock) << s.why;
    EXPECT_DOUBLE_EQ(LastLogin(), double(s.at) + 0.25) << "every start is recorded, fraction kept: " << s.why;
  }
}

TEST_F(HintStockTest, NoCapAndAnUnreadableLastStartCountsAsNone) {
  engine.prefs().SetInt("Hints", 7);
  engine.prefs().SetString("LastLogin", "1000");
  StartAt(Utc("2026-12-23T08:00:00Z"));
  EXPECT_EQ(hints->hintNumber(), 9);

  engine.trace().KeepInMemory(true);
  engine.prefs().SetString("LastLogin", "yesterday");
  StartAt(Utc("2026-12-23T09:00:00Z"));
  EXPECT_EQ(hints->hintNumber(), 11);
  bool reported = false;
  for (const auto& e : engine.trace().kept())
    reported |= e["ev"] == "log" && e["text"].get<std::string>().find("\"LastLogin\"") != std::string::npos;
  EXPECT_TRUE(reported) << "the stored text is named";
  EXPECT_DOUBLE_EQ(LastLogin(), double(Utc("2026-12-23T09:00:00Z")));
}

TEST_F(HintStockTest, AFullStockSaturatesAndANegativeOneIsReportedAndReadAsZero) {
  engine.trace().KeepInMemory(true);
  struct Case {
    int stored, expected;
    bool reported;
  };
  const Case cases[] = {
      {2147483647, 2147483647, false},
      {2147483646, 2147483647, false},
      {2147483645, 2147483647, false},
      {-5, 2, true},  // read as 0, then the day's two
  };
  int64_t day = Utc("2026-12-23T08:00:00Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.trace().ClearKept();
    engine.prefs().SetInt("Hints", c.stored);
    engine.prefs().SetString("LastLogin", "0");
    StartAt(day += 86400);
    EXPECT_EQ(hints->hintNumber(), c.expected);
    EXPECT_EQ(Stored(), c.expected);
    bool reported = false;
    for (const auto& e : engine.trace().kept())
      reported |= e["ev"] == "log" && e["text"].get<std::string>().find("\"Hints\" = -5") != std::string::npos;
    EXPECT_EQ(reported, c.reported);
  }
}

TEST_F(HintStockTest, CountdownRunsToTheNextLocalMidnight) {
  struct Case {
    double secondsIntoDay;
    const char* span;
  } cases[] = {
      {21 * 3600 + 15 * 60 + 30, "02:44:30"},
      {21 * 3600 + 15 * 60 + 30.4, "02:44:29"},  // the fraction is dropped
      {23 * 3600 + 59 * 60 + 59, "00:00:01"},
      {0, "00:00:00"},  // a whole day: its hours part is 0
      {9, "23:59:51"},
  };
  const double day = 20445 * 86400.0;  // 2025-12-23 00:00 on the local clock
  for (const Case& c : cases)
    EXPECT_EQ(HintController::CountdownLine(day + c.secondsIntoDay),
              std::string("You will get 2 free hints everyday!\n") + c.span)
        << c.secondsIntoDay;

  // On the component: the local clock, not the universal one (here 19:15:29.5 UTC).
  int offset = 0;
  int64_t utc = Utc("2026-12-23T21:15:29+02:00", &offset);
  StartAt(utc);
  auto* line = engine.CreateObject("line")->AddComponent<Text>();
  hints->_countDowntimerText = line;
  engine.clock().Set(utc, offset);
  engine.Frame({}, 0.5f);
  EXPECT_EQ(line->text, "You will get 2 free hints everyday!\n02:44:30");
}

// ---- On the board ----

struct HintBoardTest : test::GamePlayAids {
  // Three spawn cells; the board lists them bottom row first, right to left within a row:
  // hero 3 at (0, 2), hero 2 at (2, 0), hero 1 at (0, 0).
  static constexpr const char* kLevel = "[[1,0,2],[0,-3,0],[3,0,0]]";

  void SetUp() override {
    // Level index 2 is played: no tutorial step there holds the panel the notices use.
    Start([](Engine& e) {
      e.prefs().SetString("dataMap", kLevel);
      e.prefs().SetInt("Level", 2);
    });
    MenuManager::Instance()->PlayerNewsetLevel();
    Step();
  }
  GridManager* grid() const { return GridManager::Instance(); }
  UnitManager* units() const { return UnitManager::Instance(); }
  GrassTile* At(int c, int r) const { return dynamic_cast<GrassTile*>(grid()->GetTileAtPosition({float(c), float(-r)})); }
  std::vector<std::string> HintedCells() const {
    std::vector<std::string> out;
    for (const auto& [code, ref] : grid()->_heroSpawn)
      if (ref && ref->isShowedHint()) out.push_back(std::to_string(int(ref->cell().x)) + "," + std::to_string(int(ref->cell().y)));
    return out;
  }
  int Stored() const { return engine->prefs().GetInt("Hints", -1); }
};

TEST_F(HintBoardTest, HintsRevealSpawnCellsInOrderAndSpendOnlyWhatTheyShow) {
  HintController* h = hints();
  ASSERT_TRUE(h);
  ASSERT_EQ(h->hintNumber(), 4) << "first start";
  Text* label = h->_hintNUmberText.get();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "HINT (x4)");

  h->ShowHint();
  h->ShowHint();
  h->ShowHint();
  EXPECT_EQ((std::vector<std::string>{"0,2", "2,0", "0,0"}), HintedCells());
  auto events = Events("hint");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["cell"], nlohmann::ordered_json::parse("[0,2]"));
  EXPECT_EQ(events[0]["hero"], 3);
  EXPECT_EQ(At(0, 2)->Hint->sprite.name, units()->getHeroData(3)->UnitInfo->avatar);
  EXPECT_EQ(h->hintNumber(), 1);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(label->text, "HINT (x1)");

  h->ShowHint();  // every spawn cell shows its hint already
  EXPECT_EQ(h->hintNumber(), 1);
  EXPECT_EQ(Events("hint").size(), 3u);
  Step();
  EXPECT_TRUE(Events("notice").empty());
}

TEST_F(HintBoardTest, RefusedWhileAHeroIsOutThenTheCellsHintComesBackWithTheHero) {
  HintController* h = hints();
  ASSERT_TRUE(units()->CreateHeroes(1));  // pulled out of the bar: dragged, not yet placed
  h->ShowHint();
  Step();  // the refusal is on screen
  h->ShowHint();
  EXPECT_EQ(h->hintNumber(), 4);
  EXPECT_TRUE(HintedCells().empty());
  StepSeconds(4);  // long enough for a queued second one to have shown
  auto notices = Events("notice");
  ASSERT_EQ(notices.size(), 1u) << "the second refusal came while the first was on screen";
  EXPECT_EQ(notices[0]["text"], HintController::kHintRefusal);

  // The hero is placed on the cell a hint showed, and taken back off.
  BaseHero* hero = units()->heroesUnits().front().get();
  units()->SetSelectedHero(nullptr);
  units()->RemoveHero(hero);
  Step();
  h->ShowHint();
  ASSERT_EQ((std::vector<std::string>{"0,2"}), HintedCells());
  ASSERT_TRUE(units()->CreateHeroes(2));
  hero = units()->heroesUnits().front().get();
  units()->SetSelectedHero(nullptr);
  At(0, 2)->SetUnit(hero);
  EXPECT_TRUE(HintedCells().empty()) << "whichever hero covers it";
  units()->RemoveHero(hero);
  Step();
  h->ShowHint();
  EXPECT_EQ((std::vector<std::string>{"0,2"}), HintedCells()) << "first in order again";
  EXPECT_EQ(h->hintNumber(), 2);
}

TEST_F(HintBoardTest, AnEmptyStockOpensThePopupAndLeavesTheBoard) {
  HintController* h = hints();
  // The game-play scene brings its own analytics service; a second one would remove itself.
  FirebaseManager* analytics = FirebaseManager::Instance();
  if (!analytics) analytics = engine->CreateObject("analytics")->AddComponent<FirebaseManager>();
  for (int i = 0; i < 600 && !analytics->isReady(); ++i) Step();
  ASSERT_TRUE(analytics->isReady());
  engine->prefs().SetInt("Hints", 0);
  h->gameObject()->SetActive(false);
  h->gameObject()->SetActive(true);  // enabling reads the stored stock
  ASSERT_EQ(h->hintNumber(), 0);
  GameObject* popup = h->_outOffHintPopup.get();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->activeSelf());
  h->ShowHint();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(HintedCells().empty());
  EXPECT_EQ(Stored(), 0);
  auto reported = Events("analytics");
  ASSERT_EQ(reported.size(), 1u) << "every press is reported, one that shows nothing too";
  EXPECT_EQ(reported[0]["name"], "Hint_Click");
  EXPECT_EQ(reported[0]["param"], "Hint_Click");
  EXPECT_EQ(reported[0]["value"], 2) << "the selected level";
}

}  // namespace
}  // namespace gg
