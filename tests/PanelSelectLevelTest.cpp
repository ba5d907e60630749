// The level catalogue and the level commands: numeric order of the level files, locks and
// the marker from the stored progress, the scroll position, the next-level rule, staying
// within the catalogue once everything is won, and refusing a broken level on the real
// game-play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/GridManager.h"
#include "frame/GameManager.h"
#include "frame/LevelFileName.h"
#include "frame/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "play/GeneratedPlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "screens/GamePlayScene.h"
#include "screens/MenuManager.h"
#include "screens/PanelSelectLevel.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// The process ID in the name keeps test programs running side by side out of each other's folders.
// Within one process the same name gives the same path, so a second call with it empties the
// folder that the first call handed out.
fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("gridguard-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A catalogue on its own: level files in a content folder of their own, and its panel with
// a button template (marker first, then the number).
struct CatalogueTest : ::testing::Test {
  // Declared as a member initialiser, so each test begins with an empty folder before its body
  // writes any level file. The two raw pointers below are filled by Start and belong to objects of
  // the engine; they must not be used once the engine is reset.
  fs::path content = TempFolder("catalogue");
  std::unique_ptr<Engine> engine;
  LevelCatalogue* levels = nullptr;
  PanelSelectLevel* panel = nullptr;

  void TearDown() override {
    engine.reset();
    fs::remove_all(content);
  }
  void Levels(int count) {
    fs::create_directories(content / "levels");
    for (int i = 1; i <= count; ++i) std::ofstream(content / "levels" / (std::to_string(i) + ".json")) << "[[" << i << "]]";
  }
  void Start(int storedLevel) {
    EngineConfig c;
    c.contentDir = content;
    c.dataFolder = content / "data";
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    engine->trace().KeepInMemory(true);
    engine->prefs().SetInt("Level", storedLevel);
    engine->scenes().AddToBuild("Panel", [this](Engine& e) {
      levels = e.CreateObject("catalogue")->AddComponent<LevelCatalogue>();
      GameObject* canvas = MakeCanvas(e, "canvas");
      GameObject* tpl = e.CreateTemplate("button");
      tpl->AddComponent<RectTransform>();
      tpl->AddComponent<Image>();
      tpl->AddComponent<Button>();
      MakeImage(tpl, "marker", Sprite{}, UIPlace::Center({10, 10}));
      MakeText(tpl, "number", "", 20);
      MakeImage(tpl, "Solved", Sprite{}, UIPlace::Center({10, 10}))->gameObject()->SetActive(false);
      RectTransform* page = MakeRect(canvas, "page");
      panel = canvas->AddComponent<PanelSelectLevel>();
      panel->catalogue = levels;
      panel->_btnLevel = tpl->GetComponent<Button>();
      panel->_pageManager = page;
      panel->stageText = MakeText(canvas, "stage", "", 20);
      panel->_imageLevelUnlock = Sprite{"level_button"};
      panel->_imageLevelLock = Sprite{"level_button_locked"};
    });
    engine->scenes().LoadScene(0);
    engine->Frame({}, 1.0f / 60);
  }
  GameObject* ButtonObject(int i) const { return panel->buttons()[size_t(i)]->gameObject(); }
  bool MarkerShown(int i) const { return ButtonObject(i)->children().front()->activeSelf(); }
  bool SolvedShown(int i) const {
    for (GameObject* c : ButtonObject(i)->children())
      if (c->name() == "Solved") return c->activeSelf();
    return false;
  }
  Text* Number(int i) const { return ButtonObject(i)->GetComponentInChildren<Text>(true); }
};

TEST_F(CatalogueTest, LevelFilesAreOrderedByTheirNumbers) {
  Levels(12);
  std::ofstream(content / "levels" / "notes.json") << "[[0]]";
  Start(0);
  // Thirteen files are in the folder; notes.json must not be counted.
  ASSERT_EQ(levels->levelCount(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(levels->levels[size_t(i)].name, std::to_string(i + 1));
  bool reported = false;
  for (const auto& e : engine->trace().kept())
    if (e["ev"] == "log" && e["text"].get<std::string>().find("notes.json") != std::string::npos) reported = true;
  EXPECT_TRUE(reported) << "a file whose name is no number is reported and left out";
}

TEST_F(CatalogueTest, OneNumberIsOneStageLeadingZerosAreLeftOut) {
  Levels(8);
  std::ofstream(content / "levels" / "07.json") << "[[0]]";
  // No 0.json exists here, so this file is refused for its spelling alone and not because it
  // clashes with another. 07.json covers the other case, where the plain spelling is already
  // taken.
  std::ofstream(content / "levels" / "-0.json") << "[[0]]";
  Start(0);
  ASSERT_EQ(levels->levelCount(), 8) << "07 would stand beside 7, -0 beside nothing";
  for (int i = 0; i < 8; ++i) EXPECT_EQ(levels->levels[size_t(i)].name, std::to_string(i + 1));
  std::string log;
  for (const auto& e : engine->trace().kept())
    if (e["ev"] == "log") log += e["text"].get<std::string>() + "\n";
  EXPECT_NE(log.find("07.json is left out: its name is stage 7 written with leading zeros (name it 7.json)"),
            std::string::npos) << log;
  EXPECT_NE(log.find("-0.json is left out"), std::string::npos) << log;
}

// Read sorts a file stem into one of three kinds and gives the number through its second argument.
// Canonical gives the plain spelling, and hands back unchanged a stem that is no number.
TEST(LevelFileName, ReadsStageNumbersWrittenOneWayOnly) {
  using K = LevelFileName::Kind;
  // Two limits meet in this table. Nine digits still make a stage, while the ten of 1234567890 are
  // no number. Ten characters with zeros in front, as in 0000000007, still count as a leading-zero
  // name, so the length limit does not hide that kind. A minus sign is accepted and a plus sign is
  // not.
  struct Case {
    const char* stem;
    K kind;
    long number;
    const char* canonical;
  } cases[] = {
      {"7", K::Stage, 7, "7"},         {"0", K::Stage, 0, "0"},          {"-3", K::Stage, -3, "-3"},
      {"123456789", K::Stage, 123456789, "123456789"},
      {"07", K::LeadingZero, 0, "7"},  {"-07", K::LeadingZero, 0, "-7"}, {"-0", K::LeadingZero, 0, "0"},
      {"00", K::LeadingZero, 0, "0"},  {"0000000007", K::LeadingZero, 0, "7"},
      {"1234567890", K::NotANumber, 0, "1234567890"}, {"castle", K::NotANumber, 0, "castle"},
      {"L7", K::NotANumber, 0, "L7"},  {"+7", K::NotANumber, 0, "+7"},  {"-", K::NotANumber, 0, "-"},
      {"", K::NotANumber, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    long n = 0;
    EXPECT_EQ(LevelFileName::Read(c.stem, &n), c.kind);
    // The number is compared for stages only. The zeros in the other rows are fillers and promise
    // nothing about what Read leaves in its output for those kinds.
    if (c.kind == K::Stage) {
      EXPECT_EQ(n, c.number);
    }
    EXPECT_EQ(LevelFileName::Canonical(c.stem), c.canonical);
  }
}

TEST_F(CatalogueTest, ProgressUnlocksMarksAndSelectsTheNewestLevel) {
  Levels(10);
  // The stored value is an index from 0 and names the newest open level. A 2 therefore opens
  // indexes 0, 1 and 2, selects the last of them and reads "Stage 3" on screen.
  Start(2);
  ASSERT_EQ(panel->buttons().size(), 10u);
  EXPECT_EQ(levels->selectedLevel(), 2);
  EXPECT_EQ(panel->stageText->text, "Stage 3");
  for (int i = 0; i < 10; ++i) {
    Button* b = panel->buttons()[size_t(i)].get();
    bool unlocked = i <= 2;
    EXPECT_EQ(b->interactable, unlocked) << i;
    EXPECT_EQ(b->GetComponent<Image>()->sprite.name, unlocked ? "level_button" : "level_button_locked") << i;
    EXPECT_EQ(Number(i)->gameObject()->activeSelf(), unlocked) << "a locked level shows no number: " << i;
    // The text is set on locked buttons as well, although their number object is switched off.
    EXPECT_EQ(Number(i)->text, std::to_string(i + 1));
    EXPECT_EQ(MarkerShown(i), i == 2) << i;
  }

  // Selecting moves the marker; a refresh brings it back to the newest level and reuses the
  // buttons it made.
  GameObject* first = ButtonObject(0);
  panel->ChangeLevelSelect(0, false);
  EXPECT_TRUE(MarkerShown(0));
  EXPECT_FALSE(MarkerShown(2));
  EXPECT_EQ(panel->stageText->text, "Stage 1");
  // Only the stored progress changes here; the panel picks it up in Refresh. The selection then
  // jumps from 0 to 4, with button 4 open and button 5 still locked.
  engine->prefs().SetInt("Level", 4);
  panel->Refresh();
  // The same object pointer as before the refresh shows that the button was kept, not destroyed
  // and made anew.
  EXPECT_EQ(ButtonObject(0), first);
  EXPECT_EQ(levels->selectedLevel(), 4);
  EXPECT_TRUE(MarkerShown(4));
  EXPECT_FALSE(MarkerShown(0));
  EXPECT_TRUE(panel->buttons()[4]->interactable);
  EXPECT_FALSE(panel->buttons()[5]->interactable);
}

TEST_F(CatalogueTest, EverythingWonStaysOnTheLastLevel) {
  Levels(3);
  Start(3);
  EXPECT_EQ(levels->selectedLevel(), 2);
  EXPECT_EQ(levels->NewestLevel(), 2);
  // The last level is won too: its tick, no newest star.
  EXPECT_FALSE(MarkerShown(2));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SolvedShown(i)) << i;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(panel->buttons()[size_t(i)]->interactable);
  panel->ChangeLevelSelect(7, false);
  EXPECT_EQ(levels->selectedLevel(), 2) << "kept within the catalogue";
}

// The selected row at the view's top, as far as the container reaches: a row near the end
// stands wherever the container's bottom lets it, in sight.
TEST(CatalogueScroll, SelectedRowAtTheTopAsFarAsTheContainerGoes) {
  // The position is 1 at the top and 0 at the bottom: one minus the offset over the hidden height,
  // held within that range. In the first row 840 of 1000 hidden units gives 0.16. In the third,
  // 4620 exceeds the 3740 hidden units and gives 0. In the last, the content is shorter than the
  // view, so nothing is hidden and the answer is 1.
  struct Case {
    float offset, content, view, position;
  } cases[] = {
      {2 * 420, 2000, 1000, 1 - 840.0f / 1000},  // row 3 of a tall container
      {0, 2000, 1000, 1},                        // the first row
      {11 * 420, 5040, 1300, 0},                 // the last row: the container's bottom
      {840, 900, 1300, 1},                       // everything in sight
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PanelSelectLevel::ScrollPositionAt(c.offset, c.content, c.view), c.position)
        << c.offset << " " << c.content << " " << c.view;
}

// The campaign's list (four chapters of three rows, headers at 20, 1410, 2800 and 4190, the
// container 5560 high) in its 1300-unit view: the chapter's header at the top where the
// selected row's picture is in sight with it, and the view's top edge never through a header.
TEST(CatalogueScroll, TheChapterHeaderShowsWithTheSelectedRowAndIsNeverCut) {
  const std::vector<float> headers = {20, 1410, 2800, 4190};
  // The preferred top is 20 units above the chapter's header, as in 2800 - 20 = 2780. If the row's
  // picture would not fit below that, the row alone counts: in the 900-unit view 2780 + 900 = 3680
  // ends before the row at 3770, so the top is 3770 - 20 = 3750. In the 400-unit view the row
  // alone would give 2930 - 20 = 2910, which cuts the header that starts at 2800, so the top moves
  // down to 2930.
  struct Case {
    const char* what;
    float rowTop, chapterTop, view, top;
  } cases[] = {
      {"first row: its header", 150, 20, 1300, 0},
      {"a chapter's third row: the header still fits", 2800 + 970, 2800, 1300, 2780},
      {"the same row in a short view: the row alone", 2800 + 970, 2800, 900, 3750},
      {"the last chapter's second row, at the list's end", 4190 + 550, 4190, 1300, 4170},
      {"its last row: the header whole, the picture in sight", 4190 + 970, 4190, 1300, 4170},
      {"a first row in a view too short for its header: just below it", 2800 + 130, 2800, 400, 2930},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PanelSelectLevel::ScrollOffsetFor(c.rowTop, c.chapterTop, headers, 5560, c.view), c.top)
        << c.what;
  // A chapter top of -1 with an empty header list stands for a list without chapters. The result
  // is the row's top less the same 20 units, 840 - 20.
  EXPECT_FLOAT_EQ(PanelSelectLevel::ScrollOffsetFor(840, -1, {}, 5560, 1300), 820) << "no chapters: the row";
}

// The real game-play scene on the shipped content.
// The campaign file cuts the grid into chapters: each starts on a row of its own under a
// header with its name; levels no chapter lists gather under a last header.
TEST_F(CatalogueTest, ChaptersStartOnRowsOfTheirOwnUnderTheirNames) {
  Levels(10);
  std::ofstream(content / "campaign.json")
      << R"({"chapters": [{"name": "One", "levels": [1, 2, 3, 4, 5, 6]}, {"name": "Two", "levels": [7, 8, 9]}]})";
  Start(7);
  ASSERT_EQ(panel->chapterHeaders().size(), 3u);
  // Each with its progress: the levels below the stored progress are won.
  const char* names[] = {"One  6/6", "Two  1/3", "More levels  0/1"};
  const float headerTops[] = {20, 990, 1540};
  for (size_t k = 0; k < 3; ++k) {
    Text* h = panel->chapterHeaders()[k].get();
    EXPECT_EQ(h->text, names[k]);
    EXPECT_FLOAT_EQ(h->rectTransform()->anchoredPosition().y, -headerTops[k]);
  }
  struct Place {
    int index;
    float x, top;
  } places[] = {{0, -360, 150}, {3, 360, 150}, {4, -360, 570}, {5, -120, 570}, {6, -360, 1120}, {8, 120, 1120},
                {9, -360, 1670}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.index);
    RectTransform* rt = ButtonObject(p.index)->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, p.x);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -p.top);
  }
  RectTransform* page = panel->_pageManager.get();
  EXPECT_FLOAT_EQ(page->size().y, 2070);
  EXPECT_TRUE(MarkerShown(7));
}

TEST_F(CatalogueTest, AMissingOrBrokenCampaignIsReportedAndTheLevelsStandAsOneList) {
  using namespace std::string_literals;
  struct Case {
    std::optional<std::string> text;  // none: no campaign file
    const char* reason;
  } cases[] = {
      {std::nullopt, "cannot be read"},
      {"{\"chapters\": [", "is not valid JSON"},
      {"{\"chapters\": []}\0{\"x\": 1}"s, "is not valid JSON (holds a NUL byte at byte 16"},
      {"{\"chapters\": " + std::string(70, '[') + std::string(70, ']') + "}", "is not valid JSON (nest"},
      {R"({"levels": [1]})", "has no \"chapters\" list"},
      {R"({"chapters": [{"levels": [1]}]})", "chapter 1 has no name"},
      {R"({"chapters": [{"name": "A", "levels": [1, "2"]}]})", "not a whole number"},
      {R"({"chapters": [{"name": "A", "levels": [1]}, {"name": "B", "levels": [1]}]})",
       "level 1 is listed in chapter 1 and in chapter 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TearDown();
    content = TempFolder("campaign");
    Levels(10);
    if (c.text) std::ofstream(content / "campaign.json", std::ios::binary) << *c.text;
    Start(0);
    std::string log;
    for (const auto& e : engine->trace().kept())
      if (e["ev"] == "log") log += e["text"].get<std::string>() + "\n";
    EXPECT_NE(log.find("Campaign file " + (content / "campaign.json").string()), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    EXPECT_NE(log.find("the level select shows the levels as one list"), std::string::npos) << log;
    EXPECT_TRUE(panel->chapterHeaders().empty());
    ASSERT_EQ(panel->buttons().size(), 10u);
    EXPECT_FLOAT_EQ(ButtonObject(5)->GetComponent<RectTransform>()->anchoredPosition().y, -(20 + 420.0f));
    EXPECT_FLOAT_EQ(panel->_pageManager->size().y, 3 * 420.0f) << "three rows as the grid had them";
  }
}

struct LevelCommandsTest : ::testing::Test {
  fs::path data = TempFolder("commands");
  std::unique_ptr<Engine> engine;

  // The engine keeps its data folder inside the one removed here, so it has to be gone first.
  void TearDown() override {
    engine.reset();
    fs::remove_all(data);
  }
  // Files that should replace shipped levels must be in the data folder before this call. The
  // shipped content itself is only pointed at, and anything a test writes goes to the temporary
  // data folder.
  void Start(int storedLevel) {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.dataFolder = data;
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    engine->trace().KeepInMemory(true);
    engine->prefs().SetInt("Level", storedLevel);
    engine->scenes().AddToBuild("GamePlay", SetupGamePlayScene);
    engine->scenes().LoadScene(0);
    // The scene comes up in the first frame and its managers start in the second (the
    // sound manager reads its clips then).
    engine->Frame({}, 1.0f / 60);
    engine->Frame({}, 1.0f / 60);
  }
  // These accessors look the objects up through the scene's singletons at each call, so they are
  // valid only after Start has run its two frames.
  LevelCatalogue* catalogue() const { return menu()->catalogue.get(); }
  PanelSelectLevel* panel() const { return PanelSelectLevel::Instance(); }
  MenuManager* menu() const { return MenuManager::Instance(); }
  int Selected() const { return catalogue()->selectedLevel(); }
  // Counts the "level" events in the trace; each comparison adds 0 or 1. The count covers the
  // whole run since Start, so the tests compare running totals.
  int LevelsLoaded() const {
    int n = 0;
    for (const auto& e : engine->trace().kept()) n += e["ev"] == "level";
    return n;
  }
  // The clips the scene's sound manager started, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& e : engine->trace().kept())
      if (e["ev"] == "sound") out.push_back(e["name"].get<std::string>());
    return out;
  }
  int Count(const std::string& clip) const {
    std::vector<std::string> played = Played();
    return int(std::count(played.begin(), played.end(), clip));
  }
};

TEST_F(LevelCommandsTest, NextReplaysALostLevelAndMovesOnAfterAWin) {
  Start(1);
  const int count = catalogue()->levelCount();
  ASSERT_GE(count, 6);
  EXPECT_TRUE(menu()->isMenuShown());

  panel()->ChangeLevelSelect(0, false);
  menu()->PlayerNewsetLevel();
  EXPECT_EQ(Played().back(), "m_bgm") << "the battle music plays in the level";
  EXPECT_EQ(Selected(), 1) << "the stored index, whatever was selected";
  EXPECT_FALSE(menu()->isMenuShown());
  EXPECT_EQ(LevelsLoaded(), 1);

  menu()->LoadLevel(true);  // lost the newest level: replay it
  EXPECT_EQ(Selected(), 1);
  engine->prefs().SetInt("Level", 2);  // won it
  menu()->LoadLevel(true);
  EXPECT_EQ(Selected(), 2);
  menu()->LoadLevel(false);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(LevelsLoaded(), 4);

  // Everything won: newest stays on the last level; next there goes on to the generated
  // "More puzzles" (being made: nothing is loaded yet).
  engine->prefs().SetInt("Level", count);
  panel()->ChangeLevelSelect(count - 1, false);
  menu()->LoadLevel(true);
  EXPECT_EQ(Selected(), count - 1);
  ASSERT_NE(GeneratedPlay::Instance(), nullptr);
  EXPECT_EQ(GeneratedPlay::Instance()->mode(), GeneratedPlay::Mode::More);
  menu()->PlayerNewsetLevel();
  EXPECT_EQ(GeneratedPlay::Instance()->mode(), GeneratedPlay::Mode::Campaign);
  EXPECT_EQ(Selected(), count - 1);
  EXPECT_EQ(LevelsLoaded(), 5);
  EXPECT_EQ(Count("sfx_ui_popup_open"), 6) << "every selection, the commands' own included";

  menu()->BackToMenu();
  EXPECT_EQ(Played().back(), "m_lobby");
  EXPECT_TRUE(menu()->isMenuShown());
  EXPECT_TRUE(GridManager::Instance()->tiles().empty());
  EXPECT_EQ(GameManager::Instance()->GameState, GameState::GameOver);
}

TEST_F(LevelCommandsTest, BrokenLevelIsRefusedWithANoticeAndProgressIsKept) {
  fs::create_directories(data / "Resources" / "Levels");
  // This file stands in for the shipped level 2. The stored index 1 picks the second level, which
  // is why the log names 2.json and the notice says Stage 2. The bad code is in the second row and
  // second column, reported as row 1, column 1 because both count from 0.
  std::ofstream(data / "Resources" / "Levels" / "2.json") << "[[0,0],[0,-77]]";
  Start(1);
  menu()->PlayerNewsetLevel();
  engine->Frame({}, 1.0f / 60);  // the tutorial panel takes the notice in the next frame
  EXPECT_TRUE(menu()->isMenuShown());
  EXPECT_TRUE(menu()->isShowingNotice());
  EXPECT_TRUE(GridManager::Instance()->tiles().empty());
  // The default of -1 would show up if the key had been lost, so a 1 proves that the stored
  // progress is still there.
  EXPECT_EQ(engine->prefs().GetInt("Level", -1), 1);
  EXPECT_EQ(LevelsLoaded(), 0);
  std::vector<std::string> errors;
  std::string notice;
  for (const auto& e : engine->trace().kept()) {
    // The two texts serve different readers: the log gets the exact cell and code, the player only
    // the stage number.
    if (e["ev"] == "log" && e["level"] == "error") errors.push_back(e["text"]);
    if (e["ev"] == "notice") notice = e["text"];
  }
  const std::string expected =
      "level \"2.json\": row 1, column 1: code -77 names the enemy with ID -77, which no unit definition carries";
  EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << "errors logged: " << errors.size();
  EXPECT_EQ(notice, "Stage 2 is broken and cannot be played.");

  // The notice closes by itself (then its panel's close animation plays).
  for (int i = 0; i < int(MenuManager::kNoticeSeconds * 60) + 30; ++i) engine->Frame({}, 1.0f / 60);
  // The extra 30 frames are half a second at 60 frames per second and leave room for the closing
  // animation.
  EXPECT_FALSE(menu()->isShowingNotice());
}

}  // namespace
}  // namespace gg
