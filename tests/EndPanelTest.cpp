// The end-of-level panel: the progress rule and the Next button's flag, the win and lose
// looks, the title's one-shot then looping animation, the 0.5 s wait and the wait for a
// notice; then a whole road through the real binary (win, next, lose, replay, menu).
#include "RunnerTest.h"
#include "UnitFixture.h"

#include "aids/TutorialManager.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "screens/EndPanel.h"
#include "screens/EndPanelBuilder.h"
#include "screens/MenuManager.h"
#include "units/UnitManager.h"

namespace gg::test {
namespace {

struct EndPanelTest : UnitFixture {
  MenuManager* menu = nullptr;
  EndPanel* end = nullptr;
  UnitManager* units = nullptr;
  LevelCatalogue* catalogue = nullptr;

  void SetUp() override {
    UnitFixture::SetUp();
    for (const char* name : {"title_win", "title_lose"})
      ASSERT_TRUE(DrawSystem::Of(engine).skeletons().Add(
          name, ReadWholeFile(std::string(GG_SOURCE_DIR) + "/content/skeletons/" + name + ".json").value_or("")))
          << name;
    engine.CreateObject("GameManager")->AddComponent<GameManager>();
    units = engine.CreateObject("UnitManager")->AddComponent<UnitManager>();
    catalogue = engine.CreateObject("Levels")->AddComponent<LevelCatalogue>();
    catalogue->levels.assign(6, TextAsset{"1", "[[0]]", {}});
    menu = engine.CreateObject("MenuManager")->AddComponent<MenuManager>();
    menu->catalogue = catalogue;
    menu->_noticePanel = engine.CreateObject("Notice");
    BuildEndPanel(engine, menu);
    end = menu->endPanel.get();
    end->catalogue = catalogue;
    Step();
  }

  // A level still to win: one enemy standing. None: every enemy defeated.
  void Enemies(bool oneAlive) {
    units->enemiesUnits.clear();
    if (oneAlive) units->enemiesUnits.push_back(MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3, 1)));
  }
  bool PanelShown() const { return end->EndGame_Panel->activeSelf(); }
  SkeletonGraphic* Title() const { return end->EndGame_Title.get(); }

  void ExpectLook(size_t i) {
    const itemEndGamePanel& look = end->spriteWin_Lose[i];
    EXPECT_EQ(Title()->skeletonDataName, end->EndGame_Title_Image[i]);
    EXPECT_EQ(end->notiFrame->sprite.name, look.notiFrame.name);
    EXPECT_EQ(end->btnMenu->sprite.name, look.btnMenu.name);
    EXPECT_EQ(end->btnReplay->sprite.name, look.btnReplay.name);
    EXPECT_EQ(end->btnPlay->sprite.name, look.btnPlay.name);
    Text* reason = end->notiText.get();
    EXPECT_EQ(reason->color, look.textColor);
    EXPECT_EQ(reason->GetComponent<Outline>()->effectColor, look.outLineTextColor);
    EXPECT_EQ(reason->GetComponent<Shadow>()->effectColor, look.outLineTextColor);
    EXPECT_EQ(end->EndGame_Word->text, look.titleText);
  }
};

TEST_F(EndPanelTest, WinningTheNewestLevelUnlocksTheNextAndNextFollowsTheRule) {
  // The two looks differ wherever a look is checked.
  ASSERT_NE(end->spriteWin_Lose[0].notiFrame.name, end->spriteWin_Lose[1].notiFrame.name);
  ASSERT_NE(end->spriteWin_Lose[0].textColor, end->spriteWin_Lose[1].textColor);
  struct Case {
    int selected;
    bool win;
    int storedAfter;
    bool nextUsable;
  };
  for (Case c : {Case{3, true, 4, true}, Case{1, true, 3, true}, Case{3, false, 3, false}, Case{1, false, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.win ? " won" : " lost"));
    engine.prefs().SetInt("Level", 3);
    catalogue->Select(c.selected);
    Enemies(!c.win);
    engine.trace().ClearKept();
    end->ShowEndGamePanel();
    StepSeconds(0.6f);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(engine.prefs().GetInt("Level", 0), c.storedAfter);
    EXPECT_EQ(end->NextLevelButton->interactable, c.nextUsable);
    ExpectLook(c.win ? 1 : 0);
    const std::string reason = c.win ? "All enemies have been defeated!" : "Not all enemy defeated!";
    EXPECT_EQ(end->notiText->text, reason);
    EXPECT_EQ(end->EndGame_Stage->text, "Stage " + std::to_string(c.selected + 1));
    auto panels = Events("panel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]["name"], "end");
    EXPECT_EQ(panels[0]["won"], c.win);
    EXPECT_EQ(panels[0]["reason"], reason);
    end->EndGame_Panel->SetActive(false);
  }
}

TEST_F(EndPanelTest, StoredProgressOutsideTheCatalogueIsReadAsTheLevelListReadsIt) {
  // Below 0 the list shows stage 1 as the newest; winning it must unlock stage 2. Beyond the
  // catalogue everything is won: Next stays usable, nothing more is stored.
  struct Case {
    int stored, selected, storedAfter;
  };
  for (Case c : {Case{-4, 0, 1}, Case{40, 5, 40}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    engine.prefs().SetInt("Level", c.stored);
    catalogue->Select(catalogue->NewestLevel());  // what Play selects
    EXPECT_EQ(catalogue->selectedLevel(), c.selected);
    Enemies(false);
    end->ShowEndGamePanel();
    StepSeconds(0.6f);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(engine.prefs().GetInt("Level", 0), c.storedAfter);
    EXPECT_TRUE(end->NextLevelButton->interactable);
    end->EndGame_Panel->SetActive(false);
  }
}

TEST_F(EndPanelTest, TitlePlaysItsOpeningOnceThenLoops) {
  struct Case {
    bool win;
    const char* first;
    const char* loop;
  };
  for (Case c : {Case{true, "win", "win_loop"}, Case{false, "lose", "lose_loop"}}) {
    SCOPED_TRACE(c.first);
    Enemies(!c.win);
    end->ShowEndGamePanel();
    StepSeconds(0.5f);
    Step();
    ASSERT_TRUE(PanelShown());
    ASSERT_TRUE(Title()->IsValid());
    EXPECT_EQ(Title()->CurrentAnimation(), c.first);
    EXPECT_FALSE(Title()->Pose().empty());
    StepSeconds(Title()->data()->FindAnimation(c.first)->duration + 0.1f);
    EXPECT_EQ(Title()->CurrentAnimation(), c.loop);
    EXPECT_TRUE(Title()->state()->CurrentLoops());
    StepSeconds(7);
    EXPECT_EQ(Title()->CurrentAnimation(), c.loop);
    end->EndGame_Panel->SetActive(false);
  }
}

TEST_F(EndPanelTest, ShowsHalfASecondAfterTheCallNoticeOrNotAndAfterALesson) {
  Enemies(false);
  end->ShowEndGamePanel();
  StepSeconds(0.45f);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(engine.prefs().GetInt("Level", 0), 0);  // nothing judged yet
  Step(4);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine.prefs().GetInt("Level", 0), 1);

  // A notice never holds the panel back: the menu's own notice line closes as the panel comes.
  end->EndGame_Panel->SetActive(false);
  menu->ShowNotice("Level refused");
  end->ShowEndGamePanel();
  StepSeconds(0.45f);
  EXPECT_FALSE(PanelShown());
  Step(4);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(menu->isShowingNotice());

  // A lesson step of the lessons handed to the menu holds it, for as long as it stays.
  end->EndGame_Panel->SetActive(false);
  GameObject* lessonPanel = engine.CreateObject("LessonPanel");
  auto* lessons = engine.CreateObject("Lessons")->AddComponent<TutorialManager>();
  lessons->textDescription = MakeText(lessonPanel, "Text", "a step", 40, UIPlace::Fill());
  lessons->stepQue.emplace(0, [] {});
  menu->lessons = lessons;
  end->ShowEndGamePanel();
  StepSeconds(5);
  EXPECT_FALSE(PanelShown());
  lessons->stepQue.clear();
  Step();
  EXPECT_TRUE(PanelShown());
}

// The shipped content without the tutorial, whose steps on the first levels wait for the
// player's own moves and would hold the panel back.
std::string ContentWithoutTutorial() {
  namespace fs = std::filesystem;
  fs::path dir = TempDir("endpanel-content") / "content";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(fs::path(GG_SOURCE_DIR) / "content"))
    if (entry.path().filename() != "tutorial") fs::create_symlink(entry.path(), dir / entry.path().filename());
  return dir.string();
}

TEST(EndPanelRunner, WinNextLoseReplayAndMenuThroughThePanelButtons) {
  // Stages 1 and 2 are this board: the hero on 1 1 reaches the enemy on 3 1 from 2 1, and
  // from the corner 0 2 it misses.
  for (int stage : {1, 2}) StageFile("endpanel", stage, "[[0,0,0,0],[0,1,0,-3],[0,0,0,0]]");
  auto r = RunScript(
      "wait 1.5\n"
      "click play\n"
      "pull 1\n"
      "drop 2 1\n"
      "fight\n"
      "wait 3\n"
      "click next\n"
      "wait 0.5\n"
      "pull 1\n"
      "drop 0 2\n"
      "fight\n"
      "wait 3\n"
      "click replay\n"
      "wait 0.5\n"
      "pull 1\n"
      "drop 0 2\n"
      "fight\n"
      "wait 3\n"
      "click menu\n"
      "click play\n",
      "--content " + ContentWithoutTutorial(), "endpanel");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto panels = r.Of("panel");
  std::vector<nlohmann::json> ends;
  for (auto& p : panels)
    if (p["name"] == "end") ends.push_back(p);
  ASSERT_EQ(ends.size(), 3u) << r.traceText;
  EXPECT_EQ(ends[0]["won"], true);
  EXPECT_EQ(ends[0]["reason"], "All enemies have been defeated!");
  EXPECT_EQ(ends[1]["won"], false);
  EXPECT_EQ(ends[1]["reason"], "Not all enemy defeated!");
  EXPECT_EQ(ends[2]["won"], false);
  std::vector<int> levels;
  for (auto& l : r.Of("level")) levels.push_back(l["index"]);
  // Start, next (unlocked by the win), replay of the lost one, and play (the newest).
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 1}));
  std::vector<int> stored;
  for (auto& p : r.Of("prefs"))
    if (p["key"] == "Level") stored.push_back(p["value"]);
  EXPECT_EQ(stored, (std::vector<int>{1}));
}

}  // namespace
}  // namespace gg::test
