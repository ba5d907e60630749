// The hero bar through the real interface and pointer frames: counts and recycled buttons in
// ID order, tap and hold for the information panel, the 100-200 px drag above the bar, the
// 200 px pull that creates the hero and hands the pointer to the board, the ghost button,
// presses ignored while a board hero is selected, pulls that change nothing, and sideways
// scrolling with its block past position 2. Last, pull and drop through the real binary.
#include <fstream>

#include "RunnerTest.h"
#include "UnitFixture.h"

#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "screens/ButtonHero.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarBuilder.h"
#include "screens/HeroBarGestures.h"
#include "screens/MenuManager.h"
#include "units/UnitManager.h"

namespace gg::test {
namespace {

// Builds the hero bar with its managers and drives it one engine frame at a time with made-up
// pointer input. A press, some held frames and a release form a gesture; depending on distance,
// direction and time it opens the information panel, scrolls the bar, lifts a button or creates a
// hero on the board. The tests then compare places that must agree: the buttons and their counts,
// the units on the board and the state of the gesture. The last test leaves the fixture and
// scripts the binary instead.
struct HeroBarTest : UnitFixture {
  GameManager* game = nullptr;
  UnitManager* units = nullptr;
  MenuManager* menu = nullptr;
  HeroBar* heroBar = nullptr;
  HeroBarGestures* gestures = nullptr;

  void SetUp() override {
    UnitFixture::SetUp();
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    units = engine.CreateObject("UnitManager")->AddComponent<UnitManager>();
    // Only IDs 1 to 3 get a template. Tests that need a hero that cannot be created, or more
    // heroes than these, build the information themselves with Info.
    for (int id : {1, 2, 3}) {
      auto info = Info(Faction::Hero, id);
      info->skillOfChar.skillDescription = "skill of hero " + std::to_string(id);
      units->fighterInfos.push_back(MakeUnit<BaseHero>(info, true));
    }
    menu = engine.CreateObject("MenuManager")->AddComponent<MenuManager>();
    BuildHeroBar(engine, MakeCanvas(engine, "Canvas"), menu);
    heroBar = menu->heroBar.get();
    gestures = menu->heroBarGestures.get();
    // Wired as the game-play scene does: the units announce, the bar hears them and answers
    // the ghost.
    auto* events = engine.CreateObject("PlayEvents")->AddComponent<PlayEvents>();
    units->events = events;
    units->barGhost = heroBar;
    heroBar->Listen(*events);
    Step();
    // Set after the first step, so the turn holds whatever the components did while starting.
    // Pulls create heroes only in a deployment turn.
    game->GameState = GameState::HeroesTurn;
  }

  // Looks the template up and dereferences it, so it is only for the IDs registered in SetUp.
  UnitInfoPtr Hero(int id) { return units->getHeroData(id)->UnitInfo; }
  std::vector<UnitInfoPtr> Heroes(std::initializer_list<int> ids) {
    std::vector<UnitInfoPtr> out;
    for (int id : ids) out.push_back(Hero(id));
    return out;
  }
  // Used-up buttons stay in the bar's list, switched off for reuse, so the list has to be filtered
  // to get what the player sees. Its order is kept.
  std::vector<ButtonHero*> Active() {
    std::vector<ButtonHero*> out;
    for (ButtonHero* b : heroBar->heroButtons())
      if (b->gameObject()->activeSelf()) out.push_back(b);
    return out;
  }
  std::vector<int> ActiveIds() {
    std::vector<int> out;
    for (ButtonHero* b : Active()) out.push_back(b->IDHero());
    return out;
  }
  static bool LabelShown(ButtonHero* b) { return b->numberHeroesText->gameObject()->activeSelf(); }
  bool InfoShown() { return gestures->heroInfo->gameObject()->activeSelf(); }
  static bool Highlighted(ButtonHero* b) { return b->selectedHighLight->gameObject()->activeSelf(); }
  // Follows the button while it is carried, so tests take the starting point before they pull.
  static Vec2 CentreOf(ButtonHero* b) { return RectOf(b->gameObject())->ScreenCenter(); }

  // Each call is one whole engine frame. The pressed and released flags belong to a single frame
  // each, while down stays true from the press until the frame of the release.
  void Pointer(Vec2 p, bool down, bool pressed, bool released) {
    InputFrame f;
    f.hasPointer = true;
    f.pointerX = p.x;
    f.pointerY = p.y;
    f.buttonDown = down;
    f.pressedThisFrame = pressed;
    f.releasedThisFrame = released;
    engine.Frame(f, kDt);
  }
  void Press(Vec2 p) { Pointer(p, true, true, false); }
  void Hold(Vec2 p, int frames = 1) {
    for (int i = 0; i < frames; ++i) Pointer(p, true, false, false);
  }
  void Release(Vec2 p) { Pointer(p, false, false, true); }
  // Press on the button and move straight up `px` in a few held frames.
  void PullUp(ButtonHero* b, float px) {
    Vec2 from = CentreOf(b);
    Press(from);
    // Quarters of the distance: 200 gives 50, 100, 150 and 200, so the pull passes through the
    // carrying range before it reaches the creating one. The pointer is left down; releasing it is
    // up to the caller.
    for (int i = 1; i <= 4; ++i) Hold(from + Vec2{0, px * float(i) / 4});
  }
};

TEST_F(HeroBarTest, EqualHeroesShareAButtonWhoseCountFollowsTheCopies) {
  heroBar->CreateHeroesButton(Heroes({1, 1, 3}));
  auto bar = Active();
  ASSERT_EQ(ActiveIds(), (std::vector<int>{1, 3}));
  // The count is of copies beyond the first: two copies of hero 1 give 1, and the label adds the
  // first back to read x2. At 0 the label is hidden.
  EXPECT_EQ(bar[0]->numberHeroes(), 1);
  EXPECT_TRUE(LabelShown(bar[0]));
  EXPECT_EQ(bar[0]->numberHeroesText->text, "x2");
  EXPECT_FALSE(LabelShown(bar[1]));
  EXPECT_EQ(bar[0]->gameObject()->name(), "Hero1");
  EXPECT_EQ(bar[0]->avaHero->sprite.name, Hero(1)->avatar);

  // The first creation uses up the spare copy and leaves the button on; the second takes the last
  // copy and switches the button off.
  bar[0]->CreateHero();
  EXPECT_EQ(bar[0]->numberHeroes(), 0);
  EXPECT_FALSE(LabelShown(bar[0]));
  EXPECT_TRUE(bar[0]->gameObject()->activeSelf());
  bar[0]->CreateHero();
  EXPECT_FALSE(bar[0]->gameObject()->activeSelf());
  EXPECT_EQ(units->heroesUnits().size(), 2u);
  EXPECT_EQ(ActiveIds(), (std::vector<int>{3}));
}

TEST_F(HeroBarTest, RecycledButtonsKeepTheBarInIdOrderAndEmptyingResetsThem) {
  heroBar->CreateHeroesButton(Heroes({1, 2, 3}));
  auto bar = Active();
  bar[2]->CreateHero();  // the last copy of 3 leaves: its button goes free
  bar[0]->CreateHero();  // then 1's
  EXPECT_EQ(ActiveIds(), (std::vector<int>{2}));
  // Given back (a hero removed from the board): free buttons are taken in child order.
  auto* back3 = dynamic_cast<ButtonHero*>(heroBar->CreateSingleHeroButton(Hero(3), true));
  ASSERT_NE(back3, nullptr);
  // Whichever free button is reused, it has to end up at its hero's place by ID: 3 goes after 2,
  // and then 1 goes ahead of both.
  EXPECT_EQ(ActiveIds(), (std::vector<int>{2, 3}));
  heroBar->CreateSingleHeroButton(Hero(1), true);
  EXPECT_EQ(ActiveIds(), (std::vector<int>{1, 2, 3}));
  // One more copy of an active hero grows its count instead.
  EXPECT_EQ(heroBar->CreateSingleHeroButton(Hero(3), true), back3);
  EXPECT_EQ(back3->numberHeroesText->text, "x2");

  // Leaves a faded button and a count above 0 in the bar, so that the reset below has something to
  // undo.
  back3->SetAlpha(0.5f);
  std::vector<ButtonHero*> children = heroBar->heroButtons();
  menu->LoadLevel(false);  // empties the bar (no board here)
  EXPECT_TRUE(Active().empty());
  for (ButtonHero* b : children) {
    EXPECT_EQ(b->numberHeroes(), 0);
    EXPECT_FALSE(LabelShown(b));
    EXPECT_FLOAT_EQ(b->avaHero->color.a, 1);
  }
  heroBar->CreateHeroesButton(Heroes({2, 2}));
  ASSERT_EQ(Active().size(), 1u);
  EXPECT_EQ(Active()[0], heroBar->heroButtons()[0]);
  EXPECT_EQ(Active()[0]->numberHeroesText->text, "x2");
  // The pool does not grow: the refill took the first existing child instead of making a button.
  EXPECT_EQ(heroBar->heroButtons().size(), children.size());  // nothing new made
}

TEST_F(HeroBarTest, TapWithin100PixelsShowsInformationAndTheNextReleaseClosesIt) {
  heroBar->CreateHeroesButton(Heroes({1, 2}));
  struct Case {
    float sideways;
    bool shown;
  };
  // The limit is exclusive: 99 pixels still counts as a tap, 100 does not.
  for (Case c : {Case{99, true}, Case{100, false}}) {
    SCOPED_TRACE(c.sideways);
    ButtonHero* b = Active()[1];
    Vec2 at = CentreOf(b);
    Press(at);
    Hold(at + Vec2{c.sideways, 0}, 5);
    Release(at + Vec2{c.sideways, 0});
    EXPECT_EQ(InfoShown(), c.shown);
    EXPECT_EQ(Highlighted(b), c.shown);
    if (c.shown) {
      EXPECT_EQ(gestures->heroInfoName->text, "Hero2");
      EXPECT_EQ(gestures->heroInfoText->text, "skill of hero 2");
      EXPECT_EQ(gestures->heroSkillAvatar->sprite.name, Hero(2)->skillOfChar.avaSkill);
    }
    // A press and release away from the button. It closes the panel in the first case and must
    // open nothing in the second.
    Press({540, 1500});
    Release({540, 1500});
    EXPECT_FALSE(InfoShown());
    EXPECT_FALSE(Highlighted(b));
  }
}

TEST_F(HeroBarTest, HoldWithoutMovingShowsInformationUntilThePointerMoves) {
  heroBar->CreateHeroesButton(Heroes({1}));
  ButtonHero* b = Active()[0];
  Vec2 at = CentreOf(b);
  Press(at);
  Hold(at, 30);  // under half a second
  EXPECT_FALSE(InfoShown());
  Hold(at, 8);
  EXPECT_TRUE(InfoShown());
  EXPECT_TRUE(Highlighted(b));
  // A single pixel is enough, with the pointer still down. A panel opened by a tap stays until the
  // next release instead.
  Hold(at + Vec2{1, 0});
  EXPECT_FALSE(InfoShown());
  EXPECT_FALSE(Highlighted(b));
}

TEST_F(HeroBarTest, PullBetween100And200PixelsCarriesTheButtonAboveTheBarUntilReleased) {
  heroBar->CreateHeroesButton(Heroes({1, 2}));
  ButtonHero* b = Active()[0];
  GameObject* container = b->gameObject()->parent();
  Vec2 at = CentreOf(b);
  PullUp(b, 150);
  // While carried, the button hangs beside the information panel rather than in the scrolling
  // container, and the release below puts it back in its old place.
  EXPECT_EQ(b->gameObject()->parent(), gestures->heroInfo->gameObject()->parent());
  Vec2 c = CentreOf(b);
  EXPECT_NEAR(c.x, at.x, 0.01);
  // The press was on the button's centre, so the centre sits exactly where the pointer is, 150
  // pixels up.
  EXPECT_NEAR(c.y, at.y + 150, 0.01);
  Release(at + Vec2{0, 150});
  EXPECT_EQ(b->gameObject()->parent(), container);
  EXPECT_EQ(ActiveIds(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(units->heroesUnits().empty());
  EXPECT_FALSE(units->SelectedHero);
}

TEST_F(HeroBarTest, Pull200PixelsCreatesTheHeroAndTheBoardGetsThePointer) {
  heroBar->CreateHeroesButton(Heroes({1, 1}));
  ButtonHero* b = Active()[0];
  GameObject* container = b->gameObject()->parent();
  Vec2 at = CentreOf(b);
  // The last of the four moves lands on exactly 200, so the limit itself already creates the hero.
  PullUp(b, 200);
  ASSERT_EQ(units->heroesUnits().size(), 1u);
  EXPECT_TRUE(units->SelectedHero);
  EXPECT_EQ(b->gameObject()->parent(), container);
  EXPECT_FALSE(LabelShown(b));
  // The hold ends and the interface gives up the press although the pointer is still down; the
  // frames that follow therefore move the hero on the board, not the button.
  EXPECT_FALSE(gestures->isHold);
  EXPECT_FALSE(UISystem::Find(engine)->isPressOnUI());

  // Still over the bar: a see-through ghost of the hero joins the bar, next to its kind.
  Hold(at + Vec2{0, 200}, 2);
  // One button is the copy left in the bar and the other is the ghost, which does not merge into
  // its count.
  ASSERT_EQ(ActiveIds(), (std::vector<int>{1, 1}));
  ButtonHero* ghost = heroBar->ghostButton();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FLOAT_EQ(ghost->avaHero->color.a, 0.5f);
  Hold({at.x, 1200});  // above the bar: the ghost goes
  EXPECT_EQ(ActiveIds(), (std::vector<int>{1}));
  // Released back over the bar: the hero returns to its button.
  Hold(at);
  Release(at);
  Step();
  EXPECT_TRUE(units->heroesUnits().empty());
  ASSERT_EQ(ActiveIds(), (std::vector<int>{1}));
  // The returned hero joins the remaining copy, so the count is back at two, on a single opaque
  // button.
  EXPECT_EQ(Active()[0]->numberHeroesText->text, "x2");
  EXPECT_FLOAT_EQ(Active()[0]->avaHero->color.a, 1);
}

TEST_F(HeroBarTest, PressWhileABoardHeroIsSelectedStartsNoHold) {
  heroBar->CreateHeroesButton(Heroes({1, 2}));
  // A hero just created is the selected one, as if it were being dragged, and the press on the bar
  // must not start a second drag.
  ASSERT_TRUE(units->CreateHeroes(3));
  Press(CentreOf(Active()[0]));
  EXPECT_FALSE(gestures->isHold);
  EXPECT_EQ(heroBar->eventTriggerSelected(), nullptr);
}

TEST_F(HeroBarTest, PullsThatCannotCreateAHeroChangeNothing) {
  struct Case {
    const char* what;
    int id;
    GameState state;
  };
  for (Case c : {Case{"no template for the ID", 9, GameState::HeroesTurn},
                 Case{"outside deployment", 1, GameState::BattleTurn}}) {
    SCOPED_TRACE(c.what);
    menu->LoadLevel(false);
    game->GameState = c.state;
    // Two copies make the count 1, so a pull that wrongly took one would show as 0.
    heroBar->CreateHeroesButton({Info(Faction::Hero, c.id), Info(Faction::Hero, c.id)});
    ButtonHero* b = Active()[0];
    PullUp(b, 250);
    Release(CentreOf(b) + Vec2{0, 250});
    EXPECT_TRUE(units->heroesUnits().empty());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->numberHeroes(), 1);
  }
}

TEST_F(HeroBarTest, SidewaysMovementScrollsUntilPastTwoThenWaitsForARelease) {
  std::vector<UnitInfoPtr> many;
  for (int id = 1; id <= 8; ++id) many.push_back(Info(Faction::Hero, id));
  heroBar->CreateHeroesButton(many);
  ScrollRect* scroll = heroBar->heroesBar.get();
  // Scrolling needs content wider than the view; eight different heroes make eight buttons, since
  // equal ones would share.
  ASSERT_GT(scroll->content->size().x, scroll->viewRect()->size().x);
  Vec2 at = CentreOf(Active()[0]);
  Press(at);
  float last = scroll->horizontalNormalizedPosition();
  Hold(at + Vec2{-20, 0});
  EXPECT_GT(scroll->horizontalNormalizedPosition(), last);  // leftward finger, higher position
  // The cap turns a block that never comes into a failed check below instead of an endless loop.
  int frames = 0;
  while (gestures->canDragHorizon && frames++ < 200) Hold(at + Vec2{-300, 0});
  ASSERT_FALSE(gestures->canDragHorizon);
  last = scroll->horizontalNormalizedPosition();
  for (int i = 0; i < 10; ++i) {
    Hold(at + Vec2{-300, 0});
    // The pointer is still held far to the left, yet the position may only stay or fall back; the
    // small margin absorbs float rounding.
    EXPECT_LE(scroll->horizontalNormalizedPosition(), last + 1e-6f);
    last = scroll->horizontalNormalizedPosition();
  }
  Release(at + Vec2{-300, 0});
  // The release lifts the block, so the next gesture can scroll again.
  EXPECT_TRUE(gestures->canDragHorizon);
}

// A row a little too long for the bar shrinks its cards until it fits; a short one keeps
// them whole.
TEST_F(HeroBarTest, CardsShrinkSoThatEveryCardOfARowShows) {
  ScrollRect* scroll = heroBar->heroesBar.get();
  const float cardWidth = RectOf(heroBar->heroButton->gameObject())->sizeDelta().x;
  for (int count : {3, 6}) {
    SCOPED_TRACE(count);
    std::vector<UnitInfoPtr> row;
    for (int id = 1; id <= count; ++id) row.push_back(Info(Faction::Hero, id));
    heroBar->CreateHeroesButton(row);
    Step();
    const Rect view = scroll->viewRect()->GetScreenRect();
    for (ButtonHero* b : Active()) {
      const Rect card = RectOf(b->gameObject())->GetScreenRect();
      EXPECT_GE(card.xMin(), view.xMin() - 0.5f);
      EXPECT_LE(card.xMax(), view.xMax() + 0.5f);
      const float width = RectOf(b->gameObject())->sizeDelta().x;
      if (count == 3) {
        EXPECT_EQ(width, cardWidth);
      } else {
        EXPECT_LT(width, cardWidth);
      }
      EXPECT_GE(width, cardWidth * HeroBar::kLeastCardScale);
    }
    heroBar->Clear();
  }
}

// A row too long even with its cards shrunk scrolls: the arrows say which way more cards
// wait, and a quick swipe carries the bar on after the finger has left it.
TEST_F(HeroBarTest, AQuickSwipeFlingsTheBarOnAndTheArrowsShowWhatWaits) {
  std::vector<UnitInfoPtr> many;
  for (int id = 1; id <= 12; ++id) many.push_back(Info(Faction::Hero, id));
  heroBar->CreateHeroesButton(many);
  Step();
  ScrollRect* scroll = heroBar->heroesBar.get();
  GameObject* bar = scroll->gameObject()->parent();
  auto arrow = [&](const char* name) {
    for (GameObject* c : bar->children())
      if (c->name() == name) return c->activeSelf();
    ADD_FAILURE() << "no " << name;
    return false;
  };
  EXPECT_FALSE(arrow("MoreLeft"));
  EXPECT_TRUE(arrow("MoreRight"));

  RectTransform* content = scroll->content.get();
  const Vec2 at = CentreOf(Active()[1]);
  Press(at);
  for (int k = 1; k <= 4; ++k) Hold(at + Vec2{-30.0f * float(k), 0});
  Release(at + Vec2{-120, 0});
  const float released = content->anchoredPosition().x;
  Step(30);
  const float carried = released - content->anchoredPosition().x;
  EXPECT_GT(carried, 150) << "the swipe carries on after the release";
  Step(240);
  const float settled = content->anchoredPosition().x;
  Step(10);
  EXPECT_EQ(content->anchoredPosition().x, settled) << "and comes to rest";
  EXPECT_TRUE(arrow("MoreLeft"));
}

// All six heroes' cards on a phone: each shows whole (the layout report gives a card the
// part its scroll view shows), side by side.
TEST(HeroBarRunner, EveryCardOfAFullBarShowsWholeOnAPhone) {
  const auto prefs = TempDir("bar-phone") / "prefs.json";
  std::ofstream(prefs) << R"({"Level": 47})";
  for (const char* size : {"540x960", "412x839"}) {
    SCOPED_TRACE(size);
    auto r = RunScript("wait 1.5\nlevel 11\nwait 1\nlayout\n", std::string("--screen ") + size + " --prefs " + prefs.string(),
                       "bar-phone");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto layout = r.Of("layout").at(0);
    std::vector<nlohmann::json> cards;
    for (const auto& c : layout["controls"])
      for (const char* name : {"Voruzo", "Daror", "Dodid", "Viduzozav", "Vazuv", "Tiko"})
        if (c["name"] == name) cards.push_back(c);
    ASSERT_EQ(cards.size(), 6u);
    for (size_t i = 0; i < cards.size(); ++i) {
      const auto& rect = cards[i]["rect"];
      EXPECT_NEAR(rect[2].get<double>(), cards[0]["rect"][2].get<double>(), 0.5) << cards[i]["name"] << " is cut";
      EXPECT_TRUE(cards[i]["covered"].is_null()) << cards[i]["name"];
      if (i > 0) {
        EXPECT_GE(rect[0].get<double>(), cards[i - 1]["rect"][0].get<double>() + cards[i - 1]["rect"][2].get<double>());
      }
    }
  }
}

TEST(HeroBarRunner, PullAndDropDeployThroughTheBarAndDumpListsUnitsAndBar) {
  // The failing pull comes last so that everything before it has already run and been traced. By
  // then the level's only hero is on the board, which is why the message calls the bar empty.
  auto r = RunScript(
      "wait 1.5\n"
      "click play\n"
      "pull 1\n"
      "dump\n"
      "drop 2 1\n"
      "dump\n"
      "pull 7\n",
      "--level-text '[[0,0,0,0],[0,1,0,-3],[0,0,0,0]]'", "herobar");
  EXPECT_EQ(r.exitCode, 2);  // the last line: no such hero in the bar
  EXPECT_NE(r.stderrText.find("no button for hero 7 in the bar (bar: empty)"), std::string::npos) << r.stderrText;
  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 2u) << r.traceText;
  // Pulled: the hero follows the pointer over the bar, its see-through ghost in the bar.
  const auto& pulled = boards[0];
  ASSERT_EQ(pulled["units"].size(), 2u);
  EXPECT_EQ(pulled["units"][0]["name"], "Voruzo");
  EXPECT_EQ(pulled["units"][0]["cell"], nullptr);
  EXPECT_EQ(pulled["units"][1]["faction"], "Enemy");
  ASSERT_EQ(pulled["bar"].size(), 1u);
  EXPECT_EQ(pulled["bar"][0]["id"], 1);
  // The only copy was pulled out, so the one entry left is the ghost at half opacity.
  EXPECT_EQ(pulled["bar"][0]["alpha"], 0.5);
  // Dropped on cell 2 1.
  const auto& placed = boards[1];
  EXPECT_EQ(placed["units"][0]["cell"], nlohmann::json::parse("[2,1]"));
  EXPECT_TRUE(placed["bar"].empty());
  bool sawPlace = false;
  // Placements are matched by the unit's uid; if the same unit were placed more than once, the
  // last one would decide.
  for (auto& e : r.Of("place"))
    if (e["uid"] == placed["units"][0]["uid"]) sawPlace = e["cell"] == nlohmann::json::parse("[2,1]");
  EXPECT_TRUE(sawPlace);
}

}  // namespace
}  // namespace gg::test
