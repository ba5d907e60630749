// The board: cells from level codes, the hero spawn order, the camera framing, pooled tiles
// across reloads (one object each until a tile's overlay or hint is first shown), lookups by
// cell, hole decorations and the objects around the board, free-tile lookups, and
// which level text a load uses (the selected level, the "dataMap" override, refusals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/BoardCamera.h"
#include "board/BoardTemplates.h"
#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/MountainTile.h"
#include "board/Tile.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/PlayEvents.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "play/PlayContext.h"
#include "skills/SkillScripts.h"
#include "units/BaseUnit.h"
#include "units/UnitManager.h"
#include "units/UnitTemplates.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// Builds a real board scene with just the parts a test asks for. Level files must be written
// before Start, or be followed by a scene reload, for the catalogue to see them. The grid and play
// pointers are null until Start has run, and they are set again by each run of the scene callback.
struct BoardTest : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path data = fs::temp_directory_path() / ("gridguard-board-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  GridManager* grid = nullptr;
  PlayContext* play = nullptr;

  // Level files the catalogue finds beside the shipped ones (they replace shipped ones of
  // the same name).
  void WriteLevel(const std::string& name, const std::string& text) {
    fs::create_directories(data / "Resources" / "Levels");
    std::ofstream(data / "Resources" / "Levels" / (name + ".json")) << text;
  }

  void Start(bool withUnits = false, bool withCatalogue = false) {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.dataFolder = data;
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    engine->trace().KeepInMemory(true);
    // The two flags are captured by value because a reload runs this callback again, long after
    // Start has returned.
    engine->scenes().AddToBuild("Board", [=, this](Engine& e) {
      GameObject* cam = e.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<Camera>();
      GameObject* context = e.CreateObject("PlayContext");
      play = context->AddComponent<PlayContext>();
      play->events = context->AddComponent<PlayEvents>();
      // The first pool outlives a reload, as in the game-play scene.
      play->effects = FxPooling::Instance();
      if (!play->effects) play->effects = e.CreateObject("pool")->AddComponent<FxPooling>();
      play->state = e.CreateObject("gm")->AddComponent<GameManager>();
      grid = e.CreateObject("grid")->AddComponent<GridManager>();
      play->board = grid;
      BuildBoardTemplates(e, *grid, cam);
      if (withUnits) play->units = SetupUnits(e, HeroSkillScripts());
      if (withCatalogue) play->catalogue = e.CreateObject("catalogue")->AddComponent<LevelCatalogue>();
      // Wire comes last, once the collaborators above have been assigned to the context.
      play->Wire();
    });
    engine->scenes().LoadScene(0);
    engine->Frame({}, 1.0f / 60);
  }
  void TearDown() override {
    // The engine goes first, since the folder removed next is its data folder. Removing a folder
    // that was never created is not an error.
    engine.reset();
    fs::remove_all(data);
  }

  // Goes past the catalogue and the "dataMap" override, so the text given here is what gets built.
  // A second call replaces the board that stands.
  void Board(const std::string& text) { play->BuildLevel(JsonNode::Parse(text), false); }
  // Rows run downwards: row r lies at y = -r, so At(1, -3) is row 3, column 1. The result is null
  // for a hole or a place off the board.
  Tile* At(float x, float y) const { return grid->GetTileAtPosition({x, y}); }
  Camera* cam() const { return engine->mainCamera(); }
  // Counts switched-on tiles, so those resting in the pool are left out.
  size_t LiveTiles() const {
    size_t n = 0;
    for (GameObject* o : engine->RootObjects())
      if (o->activeSelf() && o->GetComponent<Tile>()) ++n;
    return n;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : engine->trace().kept())
      if (e["ev"] == "log" && e["level"] == "error") out.push_back(e["text"]);
    return out;
  }
};

TEST_F(BoardTest, CellCodesMakeTilesAndTheSpawnListRunsBottomRightToTopLeft) {
  Start();
  // The rows have different lengths: the longest gives the width of 3 and the number of rows the
  // height of 4. Here 0 is grass, -2 an obstacle, -1 a hole, and the positive codes are hero spawn
  // cells.
  Board("[[0,-2,-1],[5],[1,2],[3,4]]");
  EXPECT_EQ(grid->width(), 3);
  EXPECT_EQ(grid->height(), 4);
  ASSERT_NE(At(0, 0), nullptr);
  EXPECT_TRUE(At(0, 0)->Walkable());
  EXPECT_NE(dynamic_cast<GrassTile*>(At(0, 0)), nullptr);
  ASSERT_NE(At(1, 0), nullptr);
  EXPECT_FALSE(At(1, 0)->Walkable());
  EXPECT_EQ(At(2, 0), nullptr) << "a hole has no tile";
  EXPECT_EQ(At(1, -1), nullptr) << "past the end of a short row";
  EXPECT_EQ(At(1, 0)->gameObject()->name(), "Tile 0 1");
  EXPECT_EQ(At(0, -3)->gameObject()->name(), "Tile 3 0");
  // The level text is the level as JSON without spaces (the rules and the hints read it).
  for (const char* text : {"[[0,-2,-1],[5],[1,2],[3,4]]", "[[1001, -3],[ 18446744073709551615,0.5,-12]]"}) {
    const JsonNode level = JsonNode::Parse(text);
    // Called directly, not through Board, with codes that no playable level has: a fraction and a
    // number too large for a signed 64-bit integer. Their text must come through unchanged.
    grid->GenerateGrid(level);
    EXPECT_EQ(grid->levelText(), level.Dump()) << text;
    grid->DestroyGrid();
  }
  // The loop above destroyed the board, so it is built again for the checks that follow.
  Board("[[0,-2,-1],[5],[1,2],[3,4]]");
  EXPECT_EQ(At(0, -3)->transform()->position(), Vec3(0, -3, 0));

  std::vector<std::tuple<int, float, float>> spawns;
  for (auto& [code, tile] : grid->_heroSpawn) {
    Vec3 p = tile->transform()->position();
    spawns.emplace_back(code, p.x, p.y);
  }
  // Rows are taken from the bottom up and cells from right to left: row 3 gives 4 then 3, row 2
  // gives 2 then 1, and row 1 gives 5.
  EXPECT_EQ(spawns, (std::vector<std::tuple<int, float, float>>{
                        {4, 1, -3}, {3, 0, -3}, {2, 1, -2}, {1, 0, -2}, {5, 0, -1}}));

  // An empty level is accepted and leaves nothing of the previous board, neither tiles nor spawn
  // entries.
  Board("[]");
  EXPECT_EQ(grid->width(), 0);
  EXPECT_EQ(grid->height(), 0);
  EXPECT_TRUE(grid->tiles().empty());
  EXPECT_TRUE(grid->_heroSpawn.empty());
}

TEST_F(BoardTest, EnemyAndCitizenCodesStandTheirUnitsOnTheirTiles) {
  Start(/*withUnits=*/true);
  Board("[[-3,1000,1001],[0,-4,1002]]");
  // An enemy's ID is its cell code, while a citizen's is the code less 1000, so 1001 stands for
  // citizen 1. The code 1000 itself is a hero spawn cell and places no unit.
  struct Case { float x, y; Faction faction; int id; } cases[] = {
      {0, 0, Faction::Enemy, -3}, {2, 0, Faction::Citizen, 1}, {1, -1, Faction::Enemy, -4}, {2, -1, Faction::Citizen, 2}};
  for (const Case& c : cases) {
    BaseUnit* unit = BaseUnit::On(At(c.x, c.y));
    ASSERT_NE(unit, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(unit->faction(), c.faction);
    EXPECT_EQ(unit->UnitInfo->ID, c.id);
    // Unit and tile point at each other, and both directions must agree. The unit stands 0.2 below
    // the middle of its cell.
    EXPECT_EQ(unit->OccupiedTile.get(), At(c.x, c.y));
    Vec3 p = unit->transform()->position();
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y - 0.2f);
  }
  EXPECT_EQ(At(1, 0)->OccupiedUnit.get(), nullptr) << "a spawn cell stays free";
  ASSERT_EQ(grid->_heroSpawn.size(), 1u);
  EXPECT_EQ(grid->_heroSpawn[0].first, 1000);
}

TEST_F(BoardTest, CameraFramesTheBoardInTheUpperPartOfTheScreen) {
  // The x is the middle column, (5 - 1) / 2 = 2 for five columns. The y lies below the middle row,
  // -2.5 for six rows, which moves the board up on the screen. In the last case the half-width is
  // 8.6667 * 9 / 19.5 = 4, so the view spans x from -1 to 7, half a cell beyond either edge of the
  // seven columns.
  struct Case { int w, h; float aspect, size, x, y; } cases[] = {
      {5, 6, 9.0f / 16, 6.93f, 2, -4.4404f},   // k = 3: one row more than columns
      {4, 4, 9.0f / 16, 4.62f, 1.5f, -2.7936f},
      {7, 5, 9.0f / 19.5f, 8.6667f, 3, -4.4267f},  // the width decides
  };
  for (const Case& c : cases) {
    BoardCamera::Framing f = BoardCamera::FrameFor(c.w, c.h, c.aspect);
    EXPECT_NEAR(f.size, c.size, 1e-3) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(f.x, c.x);
    EXPECT_NEAR(f.y, c.y, 1e-3);
  }

  // On the real camera of a 1080 x 1920 screen; the first row shorter than a later one.
  Start();
  // Five columns, taken from the second row, and six rows on a 9:16 screen: the first case above
  // again, now through the whole load.
  Board("[[0,0],[0,0,0,0,0],[0],[0],[0],[0]]");
  EXPECT_EQ(grid->width(), 5);
  EXPECT_NEAR(cam()->orthographicSize, 6.93f, 1e-4);
  Vec3 p = cam()->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_NEAR(p.y, -4.4404f, 1e-4);
  EXPECT_FLOAT_EQ(p.z, -10);
}

TEST_F(BoardTest, PreviewCountsDrawOverTheUnitsAndHeartsOnTheirTiles) {
  // An orc (three hearts) and a villager, each on a tile that three previews cover.
  Start(/*withUnits=*/true);
  Board("[[0,-5,1001]]");
  for (float x : {1.0f, 2.0f})
    for (int i = 0; i < 3; ++i) At(x, 0)->ShowSkillRange(true);
  engine->Frame({}, 1.0f / 60);
  DrawList list;
  list.width = engine->screenWidth();
  list.height = engine->screenHeight();
  DrawSystem::Of(*engine).Draw(*engine, list);
  // Commands are painted in list order, so a higher index lies on top. Both start at -1 to show
  // that nothing was found.
  long lastUnitPart = -1, firstCount = -1;
  int counts = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if (auto* p = std::get_if<DrawPicture>(&list.commands[i])) {
      if (p->picture.rfind("enemy_orc", 0) == 0 || p->picture.rfind("villager_", 0) == 0 ||
          p->picture.rfind("heart_", 0) == 0)
        lastUnitPart = long(i);
    } else if (auto* t = std::get_if<DrawText>(&list.commands[i]); t && t->text == "3") {
      ++counts;
      EXPECT_TRUE(t->outline) << "a count reads on any tile and any unit";
      if (firstCount < 0) firstCount = long(i);
    }
  }
  // Without these two checks the comparison below could pass with no unit drawn or with one count
  // missing.
  ASSERT_EQ(counts, 2);
  ASSERT_GE(lastUnitPart, 0);
  // Comparing the earliest count with the latest unit part covers all pairs at once, across both
  // tiles.
  EXPECT_GT(firstCount, lastUnitPart) << "every count is drawn after the units and hearts it stands on";
}

TEST_F(BoardTest, ReloadingReusesPooledTilesAndResetsThem) {
  Start(/*withUnits=*/true);
  // Six cells: one obstacle and five grass tiles, as the enemy's cell and the spawn cell are grass
  // too. These are the counts expected from the pool below.
  const std::string level = "[[0,-3,0],[-2,0,1]]";
  Board(level);
  // The occupied-tile list holds each tile that has an occupant, once, on every board.
  auto occupiedListed = [this] {
    std::vector<Tile*> listed, standing;
    for (const Ref<Tile>& t : grid->occupiedTiles()) listed.push_back(t.get());
    for (auto& [pos, tile] : grid->tiles())
      if (tile->OccupiedUnit.get()) standing.push_back(tile.get());
    // The two lists are gathered in different orders, so both are sorted first. Comparing them as
    // vectors also catches a tile listed twice, which a set would hide.
    std::sort(listed.begin(), listed.end());
    std::sort(standing.begin(), standing.end());
    EXPECT_FALSE(standing.empty());
    EXPECT_EQ(listed, standing);
  };
  occupiedListed();
  FxPooling* pool = FxPooling::Instance();
  const GameObject* grassTpl = grid->_walkableTile->gameObject();
  const GameObject* rockTpl = grid->_obstacleTile->gameObject();
  const size_t grassMade = pool->InstanceCount(grassTpl), rockMade = pool->InstanceCount(rockTpl);
  EXPECT_EQ(grassMade, 5u) << "an enemy stands on grass";
  EXPECT_EQ(rockMade, 1u);
  // Left highlighted on purpose, with a count of 2, so that a tile which keeps its old state shows
  // up on the next board.
  At(0, 0)->ShowSkillRange(true);
  At(0, 0)->ShowSkillRange(true);

  grid->DestroyGrid();
  EXPECT_TRUE(grid->tiles().empty());
  EXPECT_EQ(LiveTiles(), 0u) << "every tile went back to the pool";
  // Destroying the grid does not remove the units, so they are deleted separately, and the frame
  // lets that finish before the next board is built.
  UnitManager::Instance()->DeleteUnits();
  engine->Frame({}, 1.0f / 60);

  Board(level);
  // The pool's count includes switched-off instances, so an unchanged number means that the second
  // board was built wholly from the first one's tiles.
  EXPECT_EQ(pool->InstanceCount(grassTpl), grassMade) << "no new tile objects";
  EXPECT_EQ(pool->InstanceCount(rockTpl), rockMade);
  EXPECT_EQ(LiveTiles(), 6u);
  for (auto& [pos, tile] : grid->tiles())
    if (tile->Walkable()) {
      EXPECT_EQ(tile->highLightID(), 0);
      EXPECT_FALSE(tile->overlayShown());
    }
  ASSERT_NE(At(1, 0)->OccupiedUnit.get(), nullptr) << "the new level's enemy";
  EXPECT_EQ(At(2, 0)->OccupiedUnit.get(), nullptr) << "the old occupant was destroyed";
  occupiedListed();
}

TEST_F(BoardTest, TilesAreOneObjectUntilTheirOverlayOrHintIsFirstShownThenKeepIt) {
  Start();
  const std::string level = "[[0,-2],[1,0]]";
  Board(level);
  for (auto& [pos, tile] : grid->tiles()) EXPECT_TRUE(tile->gameObject()->childIds().empty()) << pos.x << "," << pos.y;

  Tile* plain = At(0, 0);
  auto* spawn = dynamic_cast<GrassTile*>(At(0, -1));
  ASSERT_NE(spawn, nullptr);
  plain->ShowSkillRange(true);
  plain->ShowSkillRange(true);
  spawn->showHint(true, Sprite{"hero_daror_icon"});
  // Writes the children with their own children in brackets, so one string comparison checks
  // names, nesting and the absence of extra objects.
  auto shape = [](Tile* t) {
    std::string out;
    for (GameObject* child : t->gameObject()->children()) {
      out += child->name() + "(";
      for (GameObject* grandchild : child->children()) out += grandchild->name();
      out += ")";
    }
    return out;
  };
  EXPECT_EQ(shape(plain), "Highlight(Count)");
  EXPECT_TRUE(plain->overlayShown());
  EXPECT_EQ(plain->_highlight->sprite.name, "highlight_2");
  ASSERT_NE(plain->textHighLightID.get(), nullptr);
  // The text object did not exist when the first preview was counted, so it has to take its value
  // from the tile's current count.
  EXPECT_EQ(plain->textHighLightID->text, "2") << "made with the count it has";
  EXPECT_EQ(shape(spawn), "Hint(HintFrame)");
  EXPECT_TRUE(spawn->isShowedHint());
  EXPECT_EQ(spawn->Hint->sprite.name, "hero_daror_icon");
  EXPECT_TRUE(At(1, 0)->gameObject()->childIds().empty()) << "untouched tiles stay one object";

  // The pooled tiles serve the next board with what they made, hidden, and make no more.
  grid->DestroyGrid();
  Board(level);
  // The same level asks for its tiles in the same order, and the pool hands out free ones in
  // creation order, so each cell gets its former tile back.
  ASSERT_EQ(At(0, 0), plain);
  ASSERT_EQ(At(0, -1), spawn);
  EXPECT_FALSE(plain->overlayShown());
  EXPECT_FALSE(spawn->isShowedHint());
  plain->ShowSkillRange(true);
  spawn->showHint(true, Sprite{"hero_tiko_icon"});
  EXPECT_EQ(shape(plain), "Highlight(Count)");
  // The count starts afresh at 1. With the two earlier previews left in it, it would read 3.
  EXPECT_EQ(plain->textHighLightID->text, "1");
  EXPECT_EQ(shape(spawn), "Hint(HintFrame)");
}

TEST_F(BoardTest, TileLookupsFindWholeCellsOfTheCurrentBoardOnly) {
  Start();
  // This larger board comes first so that cells it had and the next one lacks, such as (3, 0) and
  // (1, -1), would be found if any old entry were left.
  Board("[[0,0,0,0],[0,0,0,0]]");
  Board("[[0,-1,-2],[0]]");  // smaller, with a hole and a short row
  const float nan = std::nanf("");
  // Fractions are not rounded to a cell, and negative zero equals zero. NaN and 1e30 matter
  // because converting a float that does not fit to an integer is undefined in C++, so they must
  // be refused before such a conversion.
  struct Case { Vec2 at; bool found; } cases[] = {
      {{0, 0}, true},      {{-0.0f, -0.0f}, true}, {{2, 0}, true},   {{0, -1}, true},
      {{1, 0}, false},     {{1, -1}, false},       {{3, 0}, false},  {{0, -2}, false},
      {{0.5f, 0}, false},  {{0, -0.5f}, false},    {{-1, 0}, false}, {{0, 1}, false},
      {{nan, 0}, false},   {{0, nan}, false},      {{1e30f, 0}, false},
  };
  for (const Case& c : cases) {
    Tile* t = At(c.at.x, c.at.y);
    EXPECT_EQ(t != nullptr, c.found) << c.at.x << "," << c.at.y;
    if (t) {
      EXPECT_EQ(t->transform()->position().xy(), c.at);
    }
  }
  size_t walked = 0;
  // Walking the tiles and looking them up must agree, and the walk must pass over the holes: three
  // tiles out of a three by two area.
  for (const auto& [pos, tile] : grid->tiles()) {
    EXPECT_EQ(At(pos.x, pos.y), tile.get());
    ++walked;
  }
  EXPECT_EQ(walked, 3u);
  EXPECT_EQ(grid->tiles().size(), 3u);
}

TEST_F(BoardTest, HolesGetDecorationsAndRandomObjectsStandAroundTheBoard) {
  // Two rows of ten holes around one row of grass give 20 chances for a decoration. The file is
  // written before Start so that it takes the place of the shipped level 1.
  WriteLevel("1", "[[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],[0,0,0,0,0,0,0,0,0,0],[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]]");
  Start(false, /*withCatalogue=*/true);
  ASSERT_TRUE(play->LoadSelectedLevel());
  int decorations = 0, around = 0;
  for (const ObjRef& o : grid->objOnMap()) {
    Vec3 p = o->transform()->position();
    auto* r = o->GetComponent<SpriteRenderer>();
    // Nothing on the object is read to tell the two kinds apart, just its place: a whole column
    // from 0 to 9 in row 0 or row 2 is a hole.
    bool onHole = std::fmod(p.x, 1.0f) == 0 && (p.y == 0 || p.y == -2) && p.x >= 0 && p.x <= 9;
    if (onHole) {
      ++decorations;
      EXPECT_TRUE(r->sprite.name == "hole_1" || r->sprite.name == "hole_2") << r->sprite.name;
    } else {
      ++around;
      // Cells reach half a unit beyond their centres, so ten columns and three rows cover x from
      // -0.5 to 9.5 and y from -2.5 to 0.5.
      bool outside = p.x < -0.5f || p.x > 9.5f || p.y > 0.5f || p.y < -2.5f;
      EXPECT_TRUE(outside) << p.x << "," << p.y;
      EXPECT_EQ(r->sprite.name.rfind("deco_", 0), 0u);
    }
  }
  EXPECT_GE(around, 3);
  EXPECT_LE(around, 4);
  // The limits are wide because the choice is random. With an even chance for each of 20 holes, 2
  // or fewer or 18 or more would come up about once in 2500 runs.
  EXPECT_GT(decorations, 2) << "about half of 20 holes";
  EXPECT_LT(decorations, 18);

  grid->DestroyGrid();
  EXPECT_TRUE(grid->objOnMap().empty());
  int liveDecorations = 0;
  for (GameObject* o : engine->RootObjects())
    liveDecorations += o->activeSelf() && o->GetComponent<SpriteRenderer>() && !o->GetComponent<Tile>() &&
                       (o->name().rfind("Hole", 0) == 0 || o->name().rfind("Random", 0) == 0);
  EXPECT_EQ(liveDecorations, 0) << "every decoration went back to the pool";
}

TEST_F(BoardTest, FreeTileLookupsSkipObstaclesAndOccupiedTiles) {
  Start(/*withUnits=*/true);
  // An enemy, an obstacle and another enemy leave no free tile, and both lookups answer that with
  // null.
  Board("[[-3,-2,-4]]");
  EXPECT_EQ(grid->GetHeroSpawnTile(), nullptr);
  EXPECT_EQ(grid->GetEnemySpawnTile(), nullptr);
  UnitManager::Instance()->DeleteUnits();  // as a level load does before the next board
  engine->Frame({}, 1.0f / 60);
  // One free cell among blocked ones makes the expected answer certain, however the lookup chooses
  // between free tiles.
  Board("[[-3,-2,0,-4]]");
  EXPECT_EQ(grid->GetHeroSpawnTile(), At(2, 0));
  EXPECT_EQ(grid->GetTileAtPosition({2.5f, 0}), nullptr);
}

TEST_F(BoardTest, LoadUsesTheSelectedLevelOrAnAcceptableOverride) {
  WriteLevel("1", "[[0,0],[0,0]]");
  // The boards differ in size, so the width shows which text was used: 2 for level 1, 3 for level
  // 2 and 1 for the override.
  WriteLevel("2", "[[0,0,0]]");
  Start(false, /*withCatalogue=*/true);
  LevelCatalogue* catalogue = play->catalogue.get();
  // The index counts from 0, so this selects the file named "2".
  catalogue->Select(1);
  ASSERT_TRUE(play->LoadSelectedLevel());
  EXPECT_EQ(grid->width(), 3);
  EXPECT_EQ(grid->height(), 1);

  // The override wins whichever level is selected.
  engine->prefs().SetString("dataMap", "[[2]]");
  catalogue->Select(0);
  ASSERT_TRUE(play->LoadSelectedLevel());
  EXPECT_EQ(grid->tiles().size(), 1u);
  ASSERT_EQ(grid->_heroSpawn.size(), 1u);
  EXPECT_EQ(grid->_heroSpawn[0].first, 2);

  // A broken override is reported and ignored.
  engine->prefs().SetString("dataMap", "[[0,\"x\"]]");
  std::string notice;
  // The load still succeeds, because it falls back to the selected level. The caller learns of the
  // bad override through the notice, and the log names the row and column.
  ASSERT_TRUE(play->LoadSelectedLevel(&notice));
  EXPECT_EQ(grid->width(), 2) << "the selected level instead";
  EXPECT_FALSE(notice.empty());
  const std::vector<std::string> errors = Errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "level \"dataMap\": row 0, column 1: string, not an integer cell code"),
            errors.end());

  // A broken level is refused before the board changes.
  engine->prefs().DeleteKey("dataMap");
  WriteLevel("3", "[[0],[0,{}]]");
  // The third level was written after the catalogue was made, so the scene is loaded again to get
  // a new one. From here on the catalogue is reached through play, as the local pointer belongs to
  // the old scene.
  engine->scenes().LoadScene(0);
  engine->Frame({}, 1.0f / 60);
  play->catalogue->Select(0);
  // Puts a good board in place first, so that the refusal below has something to leave untouched.
  ASSERT_TRUE(play->LoadSelectedLevel());
  play->catalogue->Select(2);
  // Drops the error of the broken override, so that the single entry expected below can come from
  // this load alone.
  engine->trace().ClearKept();
  notice.clear();
  EXPECT_FALSE(play->LoadSelectedLevel(&notice));
  EXPECT_EQ(grid->tiles().size(), 4u) << "the board of level 1 stays";
  // The player's message counts stages from 1, so index 2 becomes "Stage 3", while the log names
  // the file and the faulty cell.
  EXPECT_EQ(notice, "Stage 3 is broken and cannot be played.");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "level \"3.json\": row 1, column 1: object, not an integer cell code");
}

}  // namespace
}  // namespace gg
