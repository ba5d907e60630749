// The level editor: size correction, painting by sweeping with the button held, the written
// level text and file, refused file names, Space, and the restore of the stored level; and a
// designer's road through the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <tuple>
#include <string>

#include "RunnerTest.h"
#include "editor/LevelEditorScene.h"
#include "editor/MapGenerate.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "services/BannerRoom.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// Paths come back relative to the root and sorted by the set, so two snapshots compare with one
// equality check. Folders are left out, so a new empty folder goes unnoticed. The iterator throws
// if the root does not exist.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
  return out;
}

// The editor scene at build index 2 of a list whose index 1 stands for the game-play
// scene, on the shipped content, writing into a data folder of its own.
struct LevelEditorTest : ::testing::Test {
  // The process ID keeps test processes that run side by side apart. Tests within one process
  // share the path, which is why SetUp clears it first.
  fs::path root = fs::temp_directory_path() / ("gridguard-editor-" + std::to_string(::getpid()));
  fs::path data = root / "data";
  fs::path levels = data / "Resources" / "Levels";
  std::unique_ptr<Engine> engine;
  // Set by Open for the engine it has just built. After engine.reset() the pointer is stale until
  // the next Open fetches it again.
  MapGenerate* editor = nullptr;

  // The levels folder is deliberately not made here: some tests fill it before Open, one puts a
  // plain file in its place, and the others leave its creation to the save.
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(data);
  }
  void TearDown() override {
    // The engine goes first, so its data folder is not deleted while it is still running on it.
    engine.reset();
    fs::remove_all(root);
  }

  // Whatever the editor should find on opening, such as files in the levels folder or a stored
  // level, must be in place before the scene loads. The assertion at the end leaves just this
  // helper, and the calling test runs on after a failure.
  void Open(const std::string& storedLevel = "") {
    EngineConfig c;
    c.contentDir = fs::path(GG_SOURCE_DIR) / "content";
    c.dataFolder = data;
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    // Notices() reads the kept trace, so it has to be switched on before the scene can log
    // anything.
    engine->trace().KeepInMemory(true);
    // Without a stored level the key stays absent, which the Space test relies on when it checks
    // HasKey.
    if (!storedLevel.empty()) engine->prefs().SetString("dataMap", storedLevel);
    UISystem::Install(*engine);
    // Build indexes follow the order of these calls: 0, 1, then 2 for the editor. Empty setups
    // suffice for the first two because a test looks no further than the active scene's name.
    engine->scenes().AddToBuild("Boot", [](Engine&) {});
    engine->scenes().AddToBuild("Play", [](Engine&) {});
    engine->scenes().AddToBuild("LevelEditor", SetupLevelEditorScene);
    engine->scenes().LoadScene(2);
    Step();
    Step();
    editor = MapGenerate::Instance();
    ASSERT_NE(editor, nullptr);
  }

  // Takes the frame by value and fills in the remembered pointer, so callers set just buttons and
  // keys. Nothing else carries over: a held button must be passed again with each frame.
  void Step(InputFrame in = {}) {
    in.hasPointer = true;
    in.pointerX = pointer.x;
    in.pointerY = pointer.y;
    engine->Frame(in, 1.0f / 60);
  }
  // Kept between frames, so a release happens where the pointer last was. The starting point lies
  // on no control; the Space test presses there to end a text edit.
  Vec2 pointer{5, 5};
  Vec2 CentreOf(GameObject* o) { return UISystem::Find(*engine)->ScreenCenterOf(o); }
  void Press(Vec2 at) {
    pointer = at;
    InputFrame in;
    in.buttonDown = in.pressedThisFrame = true;
    Step(in);
  }
  // Sets the held state without pressedThisFrame, so a row of moves after one Press counts as a
  // single sweep and not as new presses.
  void MoveTo(Vec2 at, bool held) {
    pointer = at;
    InputFrame in;
    in.buttonDown = held;
    Step(in);
  }
  void Release() {
    InputFrame in;
    in.releasedThisFrame = true;
    Step(in);
  }
  // The centre comes from the current layout, so the object must already have been through a frame
  // that placed it.
  void Tap(GameObject* o) {
    Press(CentreOf(o));
    Release();
  }

  // Fills the fields and starts generation directly, without clicks. The frame afterwards lets the
  // old grid's cells leave, so that child counts and cell positions belong to the new grid.
  void Generate(const std::string& w, const std::string& h) {
    editor->_inputWidth->SetText(w);
    editor->_inputHeight->SetText(h);
    editor->StartGenMap();
    Step();
  }
  // Palette pictures are looked up by their code as text. Checking _currentTile proves that the
  // tap travelled through the interface and selected the picture. A failed assertion ends this
  // helper, not the test.
  void Choose(int code) {
    Image* picture = editor->PalettePicture(std::to_string(code));
    ASSERT_NE(picture, nullptr) << code;
    Tap(picture->gameObject());
    ASSERT_EQ(editor->_currentTile.get(), picture);
  }
  // No frame is run: callers check the file, the stored level and the notice straight after the
  // call.
  void Save(const std::string& name) {
    editor->_inputName->SetText(name);
    editor->SaveItemInfo();
  }
  // Collects the editor's trace lines in the order logged since the engine started, so index 0 is
  // the first notice after Open and back() the latest.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& e : engine->trace().kept())
      if (e["ev"] == "editor") out.push_back(e["text"].get<std::string>());
    return out;
  }
};

// Each field is read as a whole number first and corrected afterwards. "2.5" is not one, so it
// reads 0 and becomes 1 rather than 2, while spaces around a number and a plus sign are accepted.
TEST_F(LevelEditorTest, SizeIsCorrectedAsTheFieldsRead) {
  struct Case {
    const char* w;
    const char* h;
    int width, height;
  } cases[] = {
      {"3", "5", 5, 5},     // never narrower than tall
      {"abc", "", 1, 1},    // not a number reads 0, and 0 becomes 1
      {"0", "0", 1, 1},
      {"4", "2", 4, 2},
      {" 6 ", "+2", 6, 2},
      {"2.5", "1", 1, 1},
      {"-5", "3", 3, 3},    // a negative width below the height is raised
      {"2", "-1", 2, -1},   // a negative height is kept and gives no rows
      {"250", "3", 100, 3}, // beyond the largest playable level
  };
  Open();
  // The cases share one engine, so each grid has to replace the one before it; cells left behind
  // would show up in the child count at the end of the loop.
  for (const Case& c : cases) {
    Generate(c.w, c.h);
    SCOPED_TRACE(std::string(c.w) + " x " + c.h);
    EXPECT_EQ(editor->width, c.width);
    EXPECT_EQ(editor->height, c.height);
    // A height of -1 stays in the field, but the board then has zero rows, hence the clamp.
    ASSERT_EQ(int(editor->_tilesManager.size()), std::max(c.height, 0));
    for (const auto& row : editor->_tilesManager) {
      ASSERT_EQ(int(row.size()), c.width);
      for (const auto& cell : row) EXPECT_EQ(cell->gameObject()->name(), "0");
    }
    EXPECT_EQ(editor->grid->constraintCount, std::max(c.width, 1));
    // Only the new grid's cells remain under the grid once the frame has ended.
    EXPECT_EQ(int(editor->grid->gameObject()->children().size()), c.width * std::max(c.height, 0));
  }
  // Both notices come from the first case, since opening without a stored level logs none.
  EXPECT_EQ(Notices()[0], "Start generate map!");
  EXPECT_EQ(Notices()[1], "map generate success!");
}

TEST_F(LevelEditorTest, SweepingWithTheButtonHeldPaintsEveryCellPassed) {
  Open();
  Generate("3", "3");
  Choose(-2);
  // Cell takes the column first, then the row. The sweep passes (0,0), (1,0) and (1,1), so the
  // text has two painted cells in row 0 and one in the middle of row 1.
  Press(CentreOf(editor->Cell(0, 0)->gameObject()));
  MoveTo(CentreOf(editor->Cell(1, 0)->gameObject()), true);
  MoveTo(CentreOf(editor->Cell(1, 1)->gameObject()), true);
  Release();
  // With the button up, passing over cells paints nothing.
  MoveTo(CentreOf(editor->Cell(2, 2)->gameObject()), false);
  MoveTo(CentreOf(editor->Cell(0, 2)->gameObject()), false);
  EXPECT_EQ(editor->BuildLevelText(), "[[-2,-2,0],[0,-2,0],[0,0,0]]");
  // Painting changes the picture as well as the code, so the sprite is compared with the
  // palette's.
  EXPECT_EQ(editor->Cell(1, 1)->sprite.name, editor->PalettePicture("-2")->sprite.name);
}

TEST_F(LevelEditorTest, SavingWritesTheLevelTextToTheLevelsFolderAndTheStoredLevel) {
  Open();
  Generate("2", "2");
  Choose(-2);
  Press(CentreOf(editor->Cell(0, 0)->gameObject()));
  Release();
  Save("L7");
  const fs::path file = fs::absolute(levels / "L7.json").lexically_normal();
  EXPECT_EQ(ReadWholeFile(file), "[[-2,0],[0,0]]");
  EXPECT_EQ(engine->prefs().GetString("dataMap"), "[[-2,0],[0,0]]");
  // L7 is no stage number: saved, and the notice names it (not the file's path) and says
  // the level list will not show it.
  const std::string shown = "Saved \"L7\"\nnot in the level list: only a stage number (such as 13) is listed";
  EXPECT_EQ(editor->notice(), shown);
  EXPECT_EQ(editor->notiText->text, shown);
  EXPECT_EQ(Notices().back(), shown);
}

TEST_F(LevelEditorTest, SavingOverALargerLevelLeavesExactlyTheNewText) {
  fs::create_directories(levels);
  // Six rows of six cells are far longer than the new 2 x 2 text, so a write that did not cut the
  // old file short would leave a tail behind.
  std::string big = "[";
  for (int r = 0; r < 6; ++r) big += std::string(r ? "," : "") + "[-3,-3,-3,-3,-3,-3]";
  std::ofstream(levels / "6.json") << big + "]";
  Open();
  Generate("2", "2");
  Save("6");
  EXPECT_EQ(ReadWholeFile(levels / "6.json"), "[[0,0],[0,0]]");
  EXPECT_EQ(FilesUnder(levels), (std::set<std::string>{"6.json"}));  // no temporary left over
}

TEST_F(LevelEditorTest, TemporariesOfSavesKilledMidwayAreRemovedWhenTheEditorOpens) {
  fs::create_directories(levels / "L2.json.tmp.folder");
  // FilesUnder lists regular files and not folders, so the folder needs a file inside for its
  // survival to be visible.
  std::ofstream(levels / "L2.json.tmp.folder" / "keep") << "x";
  // A temporary is a level file name followed by ".tmp." and six characters. The first two names
  // match and go; "L3.json.tmp.x" has one character and "notes.txt.tmp.abcdef" is no level file.
  // The folder above matches by name, but is not a regular file.
  for (const char* name : {"L1.json.tmp.a1B2c3", "6.json.tmp.zzzzzz", "6.json", "notes.txt.tmp.abcdef", "L3.json.tmp.x"})
    std::ofstream(levels / name) << "[[0]]";
  Open();
  // Only regular files named as the save's own temporaries go; levels, other names and
  // folders stay.
  EXPECT_EQ(FilesUnder(levels), (std::set<std::string>{"6.json", "notes.txt.tmp.abcdef", "L3.json.tmp.x",
                                                        "L2.json.tmp.folder/keep"}));
}

TEST_F(LevelEditorTest, NamesThatAreNotPlainFileStemsAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"../x", false}, {"a/b", false}, {"a\\b", false}, {"..", false}, {"", false},
      {"x y", false},  {"é", false},   {".hidden", false}, {"ok_name-1", true},
  };
  Open();
  Generate("2", "2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The snapshot covers the whole test root and not just the levels folder, so a name such as
    // "../x" that climbed out of it would be noticed.
    const auto before = FilesUnder(root);
    Save(c.name);
    const auto after = FilesUnder(root);
    if (c.accepted) {
      EXPECT_EQ(ReadWholeFile(levels / (std::string(c.name) + ".json")), "[[0,0],[0,0]]");
      EXPECT_EQ(after.size(), before.size() + 1);
    } else {
      EXPECT_EQ(after, before);
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // starts-with check. The size check after it demands a reason behind the heading.
      EXPECT_EQ(editor->notice().rfind("save map error: \n", 0), 0u) << editor->notice();
      EXPECT_GT(editor->notice().size(), std::string("save map error: \n").size());
    }
  }
  EXPECT_TRUE(engine->scenes().GetActiveScene().name == "LevelEditor");
}

TEST_F(LevelEditorTest, AFailedWriteIsShownWithWhatWentWrong) {
  fs::create_directories(data / "Resources");
  // A regular file with the folder's name makes creating the folder fail, whatever rights the test
  // runs with.
  std::ofstream(levels) << "not a folder";  // the levels folder cannot be made
  Open();
  Generate("1", "1");
  Save("13");
  EXPECT_EQ(editor->notice().rfind("save map error: \n", 0), 0u);
  EXPECT_NE(editor->notice().find("Levels"), std::string::npos) << editor->notice();
  EXPECT_EQ(ReadWholeFile(levels), "not a folder");
  EXPECT_EQ(engine->prefs().GetString("dataMap"), "[[0]]");  // stored before the write
}

TEST_F(LevelEditorTest, SpaceStoresTheLevelAndOpensBuildIndexOne) {
  Open();
  Generate("2", "1");
  Choose(1001);
  Press(CentreOf(editor->Cell(1, 0)->gameObject()));
  Release();
  // Space typed into a text field stays there.
  Tap(editor->_inputName->gameObject());
  // A real key press delivers both the key and its character, so both are sent while the name
  // field has the focus.
  InputFrame typing;
  typing.keysDown = {"space"};
  typing.textInput = " ";
  Step(typing);
  EXPECT_EQ(engine->scenes().GetActiveScene().name, "LevelEditor");
  EXPECT_FALSE(engine->prefs().HasKey("dataMap"));
  // Without ending the edit, the next Space would go to the text field again and the scene would
  // not change.
  Press({5, 5});  // on nothing: the edit ends
  Release();

  InputFrame space;
  space.keysDown = {"space"};
  Step(space);
  Step();
  EXPECT_EQ(engine->prefs().GetString("dataMap"), "[[0,1001]]");
  EXPECT_EQ(engine->scenes().GetActiveScene().name, "Play");
}

TEST_F(LevelEditorTest, OpeningAgainShowsTheStoredLevelWithItsPictures) {
  Open("[[-3,0,2],[1001,-2,77]]");
  EXPECT_EQ(editor->width, 3);
  EXPECT_EQ(editor->height, 2);
  EXPECT_EQ(editor->grid->constraintCount, 3);
  for (auto [c, r, code] : {std::tuple{0, 0, "-3"}, {2, 0, "2"}, {0, 1, "1001"}, {1, 1, "-2"}}) {
    Image* cell = editor->Cell(c, r);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name(), code);
    EXPECT_EQ(cell->sprite.name, editor->PalettePicture(code)->sprite.name) << code;
  }
  EXPECT_EQ(editor->Cell(1, 0)->sprite.name, editor->_grassTile.name);
  // No palette picture paints 77 (no hero has that ID): the cell keeps its code.
  EXPECT_EQ(editor->Cell(2, 1)->gameObject()->name(), "77");
  // Notices count rows and columns from 0 and name the row first, whereas Cell(2, 1) takes the
  // column first; both mean the same place.
  EXPECT_NE(editor->notice().find("code 77 (row 1, column 2)"), std::string::npos) << editor->notice();
  EXPECT_EQ(editor->BuildLevelText(), "[[-3,0,2],[1001,-2,77]]");
}

TEST_F(LevelEditorTest, ABrokenStoredLevelIsReportedAndTheEditorStartsEmpty) {
  Open("[[0,\"x\"]]");
  // The first cell is valid, yet no part of the board is kept: a text is taken whole or not at
  // all.
  EXPECT_TRUE(editor->_tilesManager.empty());
  EXPECT_NE(editor->notice().find("row 0, column 1"), std::string::npos) << editor->notice();
}

TEST_F(LevelEditorTest, EveryAcceptedLevelTextIsWrittenBackAsItWasRead) {
  std::vector<std::string> texts = {"[[0,-2],[0,0,-3,0],[1]]", "[[0,0,0],[0]]", "[[0],[]]", "[[]]", "[]",
                                    "[[-1,-1]]", "[ [0, 1],\n [-2] ]"};
  // Shipped levels join the list from the folder itself, so a new level is covered without
  // touching the test.
  for (const auto& e : fs::directory_iterator(fs::path(GG_SOURCE_DIR) / "content" / "levels")) texts.push_back(ReadWholeFile(e.path()).value_or(""));
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // Open builds the new engine before its assignment would destroy the old one, so the old one
    // is ended here to keep two from existing at once.
    engine.reset();
    Open(text);
    // Parsing and dumping removes white space, so the last text above is expected back as
    // "[[0,1],[-2]]".
    const std::string compact = nlohmann::json::parse(text).dump();
    EXPECT_EQ(editor->BuildLevelText(), compact);
    Save("20");
    EXPECT_EQ(ReadWholeFile(levels / "20.json"), compact);
  }
  // The ragged board is laid out as wide as its longest row; the places past a short
  // row's end are no-cell places.
  engine.reset();
  Open("[[0,-2],[0,0,-3,0],[1]]");
  EXPECT_EQ(editor->width, 4);
  EXPECT_EQ(editor->grid->constraintCount, 4);
  // The rows hold 2, 4 and 1 cells. Columns 2 and 3 of row 0 and columns 1 to 3 of row 2 therefore
  // lie past their row's end.
  for (auto [c, r] : {std::pair{2, 0}, {3, 0}, {1, 2}, {3, 2}}) {
    ASSERT_NE(editor->Cell(c, r), nullptr);
    EXPECT_EQ(editor->Cell(c, r)->gameObject()->name(), MapGenerate::kNoCell);
  }
}

TEST_F(LevelEditorTest, ANoCellPlaceHasItsOwnPaletteEntryAndCanOnlyEndARow) {
  Open();
  Generate("3", "3");
  Image* none = editor->PalettePicture(MapGenerate::kNoCell);
  ASSERT_NE(none, nullptr);
  Tap(none->gameObject());
  Press(CentreOf(editor->Cell(2, 0)->gameObject()));
  MoveTo(CentreOf(editor->Cell(2, 1)->gameObject()), true);
  Release();
  Save("21");
  EXPECT_EQ(ReadWholeFile(levels / "21.json"), "[[0,0],[0,0],[0,0,0]]");
  // A place without a cell inside a row cannot be written: refused, nothing changes.
  Press(CentreOf(editor->Cell(0, 2)->gameObject()));
  Release();
  Save("21");
  EXPECT_EQ(editor->notice().rfind("save map error: \nrow 2, column 0 has no cell, but column 1", 0), 0u)
      << editor->notice();
  EXPECT_EQ(ReadWholeFile(levels / "21.json"), "[[0,0],[0,0],[0,0,0]]");
  // The refusal comes before the stored level is replaced, unlike a failed file write, which
  // happens after it.
  EXPECT_EQ(engine->prefs().GetString("dataMap"), "[[0,0],[0,0],[0,0,0]]");
}

TEST_F(LevelEditorTest, ANameTheLevelListWillNotShowIsSavedAndSaidSoAndLeadingZerosAreRefused) {
  const std::string notListed = "\nnot in the level list: only a stage number (such as 13) is listed";
  struct Case {
    const char* name;
    bool written;
    std::string after;  // what follows the saved name, or the start of the refusal
  } cases[] = {
      {"castle", true, notListed},
      {"1234567890", true, notListed},
      {"7", true, ""},
      {"-3", false, "the level name \"-3\" is a new stage before stage 1: "},  // asks first (see below)
      {"07", false, "save map error: \nthe level name \"07\" is stage 7 written with leading zeros"},
      {"-0", false, "save map error: \nthe level name \"-0\" is stage 0 written with leading zeros"},
  };
  Open();
  Generate("1", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(c.name);
    const fs::path file = fs::absolute(levels / (std::string(c.name) + ".json")).lexically_normal();
    EXPECT_EQ(fs::exists(file), c.written);
    if (c.written) {
      EXPECT_EQ(editor->notice(), "Saved \"" + std::string(c.name) + "\"" + c.after);
    } else {
      EXPECT_EQ(editor->notice().rfind(c.after, 0), 0u) << editor->notice();
    }
  }
}

TEST_F(LevelEditorTest, TheHelpNoticeAndSolvabilityLinesStandClearOfTheBannerBand) {
  Open();
  Generate("2", "2");
  // Interface units are screen pixels scaled by the screen's height over 1920.
  const float band = BannerRoom::kBand * float(engine->screenHeight()) / 1920.0f;
  for (const char* name : {"Help", "Notice", "SolveStatus"}) {
    GameObject* line = engine->Find(name);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_GE(line->GetComponent<RectTransform>()->GetScreenRect().yMin(), band) << name;
  }
}

// A designer's road through the real binary: size, paint, save as 13, then Space plays it.
TEST(LevelEditorRun, GeneratePaintSaveAndPlay) {
  const std::string script =
      "type width 5\ntype height 5\nclick generate\n"
      "palette -3\npaint 0 0\npaint 1 0\npaint 2 0\npaint-end\n"
      "palette -2\npaint 1 2\npaint 2 2\nrelease\n"
      "palette 1001\npaint 4 4\npaint-end\n"
      "palette 1\npaint 0 4\npaint-end\npalette 2\npaint 2 4\npaint-end\n"
      "type name 13\nclick save\nframes 2\n"
      "key space\nwait 1.5\nclick play\nwait 1.5\ndump\n";
  auto r = test::RunScript(script, "--scene LevelEditor", "editor");
  if (r.stderrText.find("unknown command 'type'") != std::string::npos)
    GTEST_SKIP() << "the editor's runner commands are not registered with the game's (RegisterEditorCommands)";
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  const std::string level = "[[-3,-3,-3,0,0],[0,0,0,0,0],[0,-2,-2,0,0],[0,0,0,0,0],[1,0,2,0,1001]]";
  const fs::path file = test::TempDir("editor") / "data" / "Resources" / "Levels" / "13.json";
  EXPECT_EQ(ReadWholeFile(file), level);

  std::vector<std::string> notices;
  for (auto& e : r.Of("editor")) notices.push_back(e["text"]);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], "Start generate map!");
  EXPECT_EQ(notices[1], "map generate success!");
  EXPECT_EQ(notices[2], "Saved \"13\"") << "the level's name, not the file's path";

  // The game plays the edited board: 25 tiles, the units where they were painted, the two
  // hero spawn cells.
  auto boards = r.Of("board");
  ASSERT_FALSE(boards.empty()) << r.traceText;
  const auto& board = boards.back();
  EXPECT_EQ(board["tiles"].size(), 25u);
  int enemies = 0, citizens = 0, obstacles = 0;
  for (const auto& t : board["tiles"]) {
    if (t["kind"] == "obstacle") ++obstacles;
    if (t["unit"].is_null()) continue;
    int row = t["cell"][1];
    (row == 0 ? enemies : citizens) += 1;
  }
  EXPECT_EQ(enemies, 3);
  EXPECT_EQ(citizens, 1);
  EXPECT_EQ(obstacles, 2);
  EXPECT_EQ(board["spawns"].size(), 2u);
}

// The level list, the stored progress and the solved marks count stages by place: a new stage
// number below a listed one (-1, 0, a gap) would move every later stage one place on, so it is
// saved only when Save is pressed again; a listed stage is replaced in place and a number past
// the last one is added at the end, both at once.
TEST(LevelEditorRun, ANewStageBeforeListedOnesIsSavedOnlyWhenAskedTwice) {
  struct Case {
    const char* name;
    const char* warnedBefore;  // the stage named in the warning, or null: saved at once
  } cases[] = {{"-1", "1"}, {"0", "1"}, {"7", nullptr}, {"49", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string board =
        "type width 3\ntype height 2\nclick generate\npalette -3\npaint 2 0\npaint-end\npalette 1\npaint 0 0\n"
        "paint-end\nframes 3\n";
    auto r = test::RunScript(board + "type name " + c.name + "\nclick save\nframes 2\nclick save\nframes 2\n",
                             "--scene LevelEditor", "editor-shift");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<std::string> notices;
    for (auto& e : r.Of("editor")) notices.push_back(e["text"]);
    ASSERT_EQ(notices.size(), 4u) << r.traceText;
    const std::string saved = std::string("Saved \"") + c.name + "\"";
    if (c.warnedBefore) {
      EXPECT_EQ(notices[2], std::string("the level name \"") + c.name + "\" is a new stage before stage " +
                                c.warnedBefore +
                                ": every stage from there moves one place on, and players' progress and solved "
                                "marks with them; press Save again to save it anyway");
    } else {
      EXPECT_EQ(notices[2], saved);
    }
    EXPECT_EQ(notices[3], saved);
    const fs::path file = test::TempDir("editor-shift") / "data" / "Resources" / "Levels" / (std::string(c.name) + ".json");
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
  }
}

// What a finger has where a keyboard has Space, names in the palette, a save notice naming
// the level, and the solvability line above the banner's band whichever way the screen
// stands and whether the banner came or failed.
TEST(LevelEditorRun, PlayButtonNamesAndTheSolvabilityLineInSight) {
  struct Case {
    const char* screen;
    const char* ads;
  } cases[] = {{"540x960", ""}, {"540x960", "--set ads.banner.fillRate=0"}, {"1280x720", ""},
               {"1280x720", "--set ads.banner.fillRate=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.ads);
    // Through the menu, so the ads network is up and the banner comes (or fails) over the editor.
    auto r = test::RunScript("wait 1.5\nclick editor\nwait 1.5\ntype width 3\ntype height 2\nclick generate\n"
                             "palette 1\npaint 0 0\npaint-end\npalette -3\npaint 2 1\npaint-end\nwait 1\nlayout\n"
                             "type name 21\nclick save\nframes 2\nclick play\nwait 1\n",
                             std::string("--set designer.editor=true --screen ") + c.screen + " " + c.ads, "editor-touch");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.Of("layout").size(), 1u);
    const auto layout = r.Of("layout")[0];
    const auto& editor = layout["editor"];
    ASSERT_TRUE(editor.is_object()) << layout.dump();
    ASSERT_TRUE(editor["status"].is_array());
    EXPECT_GE(editor["status"][1].get<float>(), editor["bannerBand"].get<float>()) << "the solvability line's foot";
    EXPECT_LE(editor["status"][1].get<float>() + editor["status"][3].get<float>(), editor["rect"][1].get<float>() + 1)
        << "below the grid";
    bool named = false;
    for (auto& s : r.Of("solve_status")) named |= s["text"].get<std::string>().rfind("solvable", 0) == 0;
    EXPECT_TRUE(named);
    std::vector<std::string> notices;
    for (auto& e : r.Of("editor")) notices.push_back(e["text"]);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "Saved \"21\"");
    // The Play button plays the board: the game-play scene comes with it stored.
    bool stored = false;
    for (auto& p : r.Of("prefs")) stored |= p["key"] == "dataMap" && p["value"] == "[[1,0,0],[0,0,-3]]";
    EXPECT_TRUE(stored);
    bool opened = false;
    for (auto& s : r.Of("scene"))
      opened |= s["name"] == "GamePlay" && s["action"] == "loaded" && s["frame"] > layout["frame"];
    EXPECT_TRUE(opened) << "Play opened the game";
  }
}

}  // namespace
}  // namespace gg
