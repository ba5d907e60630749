// The level text reader: what cell codes mean, the board size it reports, and the refusal
// of texts the board cannot be built from, with the level, row and column named.
#include <gtest/gtest.h>

#include <string>

#include "frame/LevelText.h"

namespace gg {
namespace {

// The rows sit on both sides of each change of meaning: -3/-2, -2/-1, -1/0, 0/1 and 1000/1001,
// plus both ends of int. The lowest int is written as -2147483647 - 1 because 2147483648 does not
// fit an int, so its negation would not be an int literal.
TEST(LevelText, CellCodesByTheirBoundaries) {
  // What the board builds (a tile, one units stand on) and the unit the code names.
  struct Case { int code; CellKind kind; bool tile, walkable; int unit; } cases[] = {
      {-2147483647 - 1, CellKind::Enemy, true, true, -2147483647 - 1},
      {-3, CellKind::Enemy, true, true, -3},
      {-2, CellKind::Obstacle, true, false, 0},
      {-1, CellKind::Hole, false, false, 0},
      {0, CellKind::Plain, true, true, 0},
      {1, CellKind::HeroSpawn, true, true, 1},
      {1000, CellKind::HeroSpawn, true, true, 1000},
      {1001, CellKind::Citizen, true, true, 1},
      {2147483647, CellKind::Citizen, true, true, 2147483647 - 1000},
  };
  for (const Case& c : cases) {
    const CellKind kind = CellCode::KindOf(c.code);
    EXPECT_EQ(kind, c.kind) << c.code;
    EXPECT_EQ(CellCode::HasTile(kind), c.tile) << c.code;
    EXPECT_EQ(CellCode::Walkable(kind), c.walkable) << c.code;
    // Plain, hole and obstacle codes carry no unit, so the 0 in their rows is a filler that is not
    // compared.
    if (!CellCode::NamesUnit(kind)) continue;
    EXPECT_EQ(CellCode::UnitId(c.code), c.unit) << c.code;
    // The way back must be exact: 1001 gives citizen 1, and citizen 1 gives 1001 again. The kind
    // has to go along, since unit 1 is also what hero code 1 yields.
    EXPECT_EQ(CellCode::CodeFor(kind, c.unit), c.code) << "back from the unit, " << c.code;
  }
}

// Rows may differ in length, a board may be all holes or have no rows at all, and 3.0 counts as an
// integer code because its value is whole.
TEST(LevelText, AcceptsAnyLayoutAndReportsTheLongestRowAsWidth) {
  struct Case { const char* text; int width, height; } cases[] = {
      {"[[0]]", 1, 1},
      {"[[-1,-1]]", 2, 1},
      {"[[0,0,0],[0]]", 3, 2},
      {"[[0],[0,0,0,0]]", 4, 2},
      {" [ [ 1 , 2 ] ,\n [ 3.0 , 4 ] ] ", 2, 2},
      {"[]", 0, 0},
  };
  for (const Case& c : cases) {
    JsonNode rows;
    std::string error;
    // A refused text ends the test here, as the sizes below would be read from rows that were
    // never filled.
    ASSERT_TRUE(LevelText::Parse(c.text, "t", &rows, &error)) << c.text << ": " << error;
    EXPECT_EQ(LevelText::Width(rows), c.width) << c.text;
    EXPECT_EQ(LevelText::Height(rows), c.height) << c.text;
  }
}

TEST(LevelText, RefusesBrokenTextsNamingLevelRowAndColumn) {
  std::string tooManyRows = "[";
  // Counting from 0 through kMaxRows makes one row too many: 101 for the bound of 100.
  for (int r = 0; r <= LevelText::kMaxRows; ++r) tooManyRows += r ? ",[0]" : "[0]";
  tooManyRows += "]";
  std::string tooLongRow = "[[0";
  // The row already holds one cell, so kMaxColumns more put it one past the bound.
  for (int c = 1; c <= LevelText::kMaxColumns; ++c) tooLongRow += ",0";
  tooLongRow += "]]";
  std::string tooManyHeroes = "[[0],[1";  // hero spawn cells past the bound, on row 1
  // The first spawn is column 0 and the h-th added one is column h, so the 33rd spawn, the first
  // over the bound of 32, is at column 32. The codes cycle through 1 to 6, all within the hero
  // range.
  for (int h = 1; h <= LevelText::kMaxHeroes; ++h) tooManyHeroes += "," + std::to_string(1 + h % 6);
  tooManyHeroes += "]]";

  // The NUL case passes its length, 18, since a plain literal would end at the NUL; the ten
  // characters before it put the NUL at byte 10, counted from 0.
  struct Case { std::string text; std::string message; } cases[] = {
      {"[[0,0]", "level \"7.json\": not valid JSON"},
      {"{\"rows\":[[0]]}", "level \"7.json\": the root is object, not an array of rows"},
      {"5", "level \"7.json\": the root is number, not an array of rows"},
      {"[[0],5]", "level \"7.json\": row 1: number, not an array of cells"},
      {"[[0,0],[0,\"x\"]]", "level \"7.json\": row 1, column 1: string, not an integer cell code"},
      {"[[0,1.5]]", "level \"7.json\": row 0, column 1: 1.5, not an integer cell code"},
      {"[[null]]", "level \"7.json\": row 0, column 0: null, not an integer cell code"},
      {"[[4294967296]]", "level \"7.json\": row 0, column 0: 4294967296, not an integer cell code"},
      {tooManyRows, "level \"7.json\": 101 rows, more than the 100 allowed"},
      {tooLongRow, "level \"7.json\": row 0: 101 cells, more than the 100 allowed"},
      {tooManyHeroes, "level \"7.json\": row 1, column 32: more than 32 hero spawn cells; a level holds at most 32 heroes"},
      {std::string("[[0,1,-3]]\0garbage", 18), "level \"7.json\": not valid JSON (holds a NUL byte at byte 10)"},
      {std::string(100000, '['), "level \"7.json\": not valid JSON (nests arrays and objects deeper than 64"},
  };
  for (const Case& c : cases) {
    // A recognisable value goes in first, so a parse that fails after writing part of its result
    // would show.
    JsonNode kept = JsonNode::Parse("[[9]]");
    std::string error;
    EXPECT_FALSE(LevelText::Parse(c.text, "7.json", &kept, &error)) << c.text;
    // rfind from position 0 matches only at the start, so the expected text is a prefix and the
    // parser may add detail after it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    EXPECT_EQ(kept.Dump(), "[[9]]") << "a refused text leaves the result alone";
  }
  // As many heroes as the bound allows is a level.
  std::string fullBar = "[[1";
  // One spawn stands already, so this adds 31 to reach 32. They all name hero 1: the bound counts
  // cells, not different heroes.
  for (int h = 1; h < LevelText::kMaxHeroes; ++h) fullBar += ",1";
  fullBar += "]]";
  JsonNode rows;
  std::string error;
  EXPECT_TRUE(LevelText::Parse(fullBar, "7.json", &rows, &error)) << error;
}

// The check receives the cell code, not the unit ID, which is why citizen 1 is listed as 1001.
TEST(LevelText, RefusesUnitCodesThatNoDefinitionCarries) {
  // Known: enemy -3, hero 2, citizen 1 (code 1001).
  auto known = [](int code) { return code == -3 || code == 2 || code == 1001; };
  JsonNode rows;
  std::string error;
  // 0, -1 and -2 pass although the check would reject them, because it is asked only about codes
  // that name a unit.
  EXPECT_TRUE(LevelText::Parse("[[-3,2,1001,0,-1,-2]]", "dataMap", &rows, &error, known)) << error;

  struct Case { const char* text; const char* message; } cases[] = {
      {"[[0,-3],[-9]]", "level \"dataMap\": row 1, column 0: code -9 names the enemy with ID -9"},
      {"[[2,7]]", "level \"dataMap\": row 0, column 1: code 7 names the hero with ID 7"},
      {"[[0,0,1002]]", "level \"dataMap\": row 0, column 2: code 1002 names the citizen with ID 2"},
  };
  // The same error string serves all cases, so each refusal must replace the previous message for
  // the prefix match to hold.
  for (const Case& c : cases) {
    EXPECT_FALSE(LevelText::Parse(c.text, "dataMap", &rows, &error, known)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
  // Without a check every code is taken.
  EXPECT_TRUE(LevelText::Parse("[[-9,7,1002]]", "dataMap", &rows, &error));
}

}  // namespace
}  // namespace gg
