// A large board read on a phone: every mark a cell carries stays inside that cell, an enemy's
// hearts stand apart to be counted, the top row's units keep clear of the controls, and the
// completed hint's labels are drawn at a size a thumb-held phone shows (the `layout` report's
// marks and units).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"

namespace gg {
namespace {

using nlohmann::json;

struct Box {
  double x, y, w, h;
  explicit Box(const json& r) : x(r[0]), y(r[1]), w(r[2]), h(r[3]) {}
};

// The cell box of (c, r) from the board's cell (0, 0).
Box CellBox(const json& layout, int c, int r) {
  Box b(layout["board"]["cell"]);
  b.x += c * b.w;
  b.y -= r * b.h;
  return b;
}

// Every mark inside its own cell (a pixel of rounding allowed); the hearts of one cell side by
// side without overlapping, each at least `minHeart` pixels wide; no unit under a control.
void ExpectReadable(const json& layout, double minHeart) {
  ASSERT_TRUE(layout["board"].is_object());
  std::map<std::pair<int, int>, std::vector<Box>> hearts;
  for (const json& m : layout["marks"]) {
    const int c = m["cell"][0], r = m["cell"][1];
    const Box cell = CellBox(layout, c, r), mark(m["rect"]);
    EXPECT_TRUE(mark.x >= cell.x - 1 && mark.y >= cell.y - 1 && mark.x + mark.w <= cell.x + cell.w + 1 &&
                mark.y + mark.h <= cell.y + cell.h + 1)
        << m.dump() << " leaves its cell [" << cell.x << "," << cell.y << "," << cell.w << "]";
    if (m["kind"] == "Heart") hearts[{c, r}].push_back(mark);
  }
  for (const auto& [cell, row] : hearts)
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_GE(row[i].w, minHeart) << "a heart of cell " << cell.first << "," << cell.second;
      for (size_t k = i + 1; k < row.size(); ++k)
        EXPECT_TRUE(row[i].x + row[i].w <= row[k].x + 0.5 || row[k].x + row[k].w <= row[i].x + 0.5)
            << "two hearts of cell " << cell.first << "," << cell.second << " overlap";
    }
  for (const json& u : layout["units"]) EXPECT_TRUE(u["under"].empty()) << u.dump();
}

// The deployment of a stage's proof, up to (not including) Fight.
std::string Deployment(int stage) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/" + std::to_string(stage) + ".txt");
  std::string out, line;
  while (std::getline(in, line) && line != "fight") out += line + "\n";
  return out;
}

std::map<std::string, int> Kinds(const json& layout) {
  std::map<std::string, int> n;
  for (const json& m : layout["marks"]) ++n[m["kind"].get<std::string>()];
  return n;
}

TEST(RunnerBoardReading, LargeBoardsKeepEachMarkInItsCellOnAPhone) {
  for (int stage : {29, 30, 44}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::string name = "reading-" + std::to_string(stage);
    const auto prefs = test::TempDir(name) / "prefs.json";
    std::ofstream(prefs) << R"({"Level": 47})";
    // Deployed as its proof deploys it, then twice during the battle (stunned heroes, hearts lost).
    const std::string script = Deployment(stage) + "wait 0.5\nlayout\nfight\nwait 1.5\nlayout\nwait 1.5\nlayout\n";
    const test::RunResult r = test::RunScript(script, "--screen 540x960 --prefs " + prefs.string(), name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 3u);
    const auto kinds = Kinds(layouts[0]);
    for (const char* kind : {"Heart", "CitizenBadge", "Count", "OrderBadge"}) EXPECT_GT(kinds.count(kind), 0u) << kind;
    for (const json& l : layouts) ExpectReadable(l, 12);
  }
}

TEST(RunnerBoardReading, CompletedHintLabelsAreReadableAndStayInTheirCells) {
  const auto prefs = test::TempDir("reading-hints") / "prefs.json";
  std::ofstream(prefs) << R"({"Level": 47, "Hints": 10, "LastLogin": "9999999999"})";
  std::string script = "wait 1.5\nlevel 29\nwait 1\n";
  for (int i = 0; i < 4; ++i) script += "click hint\nwait 0.3\n";
  const test::RunResult r = test::RunScript(script + "layout\n", "--screen 540x960 --prefs " + prefs.string(), "reading-hints");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Of("hint_order").size(), 4u);
  const json layout = r.Of("layout").at(0);
  ExpectReadable(layout, 12);
  int numbers = 0, directions = 0;
  for (const json& m : layout["marks"]) {
    const Box b(m["rect"]);
    if (m["kind"] == "HintOrder") {
      ++numbers;
      EXPECT_GE(b.h, 18) << m.dump();
    }
    if (m["kind"] == "HintDirection") {
      ++directions;
      EXPECT_GE(b.h, 12) << m.dump();
    }
  }
  EXPECT_EQ(numbers, 4);
  EXPECT_EQ(directions, 4);
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RunnerBoardReading, AWideScreenGivesTheBoardItsRoomAndATallOneTakesItBack) {
  const auto prefs = test::TempDir("reading-wide") / "prefs.json";
  std::ofstream(prefs) << R"({"Level": 47})";
  // Stage 12, its hero information held open on a wide screen, then the screen turned tall.
  const std::string script =
      "wait 1.5\nlevel 11\nwait 1\nlayout\npress 437 115\nwait 0.8\nlayout\nrelease\nresize 540 960\nwait 0.5\nlayout\n";
  const test::RunResult r = test::RunScript(script, "--screen 1280x720 --prefs " + prefs.string(), "reading-wide");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 3u);
  const json& wide = layouts[0];
  const Box cell(wide["board"]["cell"]), board(wide["board"]["rect"]);
  EXPECT_GE(cell.h * 7, 0.6 * 720) << wide["board"].dump();
  EXPECT_TRUE(wide["board"]["under"].empty()) << wide["board"].dump();
  ExpectReadable(wide, 12);
  ASSERT_TRUE(layouts[1]["info"].is_object()) << "the hold opened the hero information";
  EXPECT_FALSE(Overlap(Box(layouts[1]["info"]["rect"]), board)) << layouts[1]["info"].dump();
  const json& tall = layouts[2];
  EXPECT_EQ(tall["screen"], json({540, 960}));
  EXPECT_TRUE(tall["board"]["under"].empty()) << tall["board"].dump();
  const Box tallBoard(tall["board"]["rect"]);
  EXPECT_TRUE(tallBoard.x >= 0 && tallBoard.x + tallBoard.w <= 540 && tallBoard.y + tallBoard.h <= 960);
}

TEST(RunnerBoardReading, TheEditorsGridTakesTheWideScreensRoom) {
  const std::string script = "wait 1\ntype width 7\ntype height 8\nclick generate\nwait 0.5\nlayout\n"
                             "resize 540 960\nwait 0.5\nlayout\n";
  const test::RunResult r = test::RunScript(script, "--screen 1280x720 --scene editor", "reading-editor");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 2u);
  ASSERT_TRUE(layouts[0]["editor"].is_object());
  const Box wide(layouts[0]["editor"]["rect"]);
  EXPECT_GE(wide.w, 0.6 * 1280) << layouts[0]["editor"].dump();
  EXPECT_GE(layouts[0]["editor"]["cell"].get<double>(), 0.08 * 720) << "8 rows share most of the height";
  // Turned tall, the grid goes back under the palette and its cells shrink to the column.
  const Box tall(layouts[1]["editor"]["rect"]);
  EXPECT_LE(tall.x + tall.w, 540);
  const double cell = layouts[1]["editor"]["cell"].get<double>();
  EXPECT_GT(cell, 40);
  EXPECT_LE(cell * 8, tall.w + 1);
}

}  // namespace
}  // namespace gg
