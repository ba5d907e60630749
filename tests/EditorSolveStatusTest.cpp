// The editor's solvability line and the save confirmation, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "platform/AtomicFile.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

std::vector<std::pair<long, std::string>> Statuses(const test::RunResult& r) {
  std::vector<std::pair<long, std::string>> out;
  for (auto& e : r.Of("solve_status")) out.push_back({e["frame"].get<long>(), e["text"].get<std::string>()});
  return out;
}

TEST(EditorSolveStatus, FollowsThePaintedBoardAndGuardsTheSave) {
  // Voruzo cannot fell the orc (3 HP); with a slime in its place he can, from four cells.
  const std::string script =
      "type width 3\ntype height 2\nclick generate\n"
      "palette -5\npaint 2 0\npaint-end\npalette 1\npaint 0 0\npaint-end\nframes 3\n"
      "type name 20\nclick save\nframes 2\nclick save\nframes 2\n"
      "palette -3\npaint 2 0\npaint-end\nframes 3\n";
  const test::RunResult r = test::RunScript(script, "--scene LevelEditor", "editor-solve");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto statuses = Statuses(r);
  ASSERT_GE(statuses.size(), 4u) << r.traceText;
  // On boards this small every change is answered well within half a second (30 frames).
  for (size_t i = 0; i + 1 < statuses.size(); ++i) {
    if (statuses[i].second == "still searching") {
      EXPECT_LE(statuses[i + 1].first - statuses[i].first, 30);
    }
  }
  std::vector<std::string> answers;
  for (auto& [frame, text] : statuses)
    if (text != "still searching" && (answers.empty() || answers.back() != text)) answers.push_back(text);
  EXPECT_EQ(answers.back(), "solvable: 4 winning deployments");
  EXPECT_NE(std::find(answers.begin(), answers.end(), "no winning deployment"), answers.end());

  std::vector<std::string> notices;
  for (auto& e : r.Of("editor")) notices.push_back(e["text"]);
  ASSERT_GE(notices.size(), 4u);
  EXPECT_EQ(notices[notices.size() - 2], "no winning deployment: press Save again to save it anyway");
  EXPECT_EQ(notices.back(), "Saved \"20\"");  // saved at the second press
}

TEST(EditorSolveStatus, AHugeBoardKeepsTheEditorRunning) {
  // 60 x 60 of grass with the six heroes and a few enemies: the search takes far longer than
  // the frames the script runs, and each frame gets only its slice.
  std::string script = "type width 60\ntype height 60\nclick generate\n";
  for (int id = 1; id <= 6; ++id) script += "palette " + std::to_string(id) + "\npaint " + std::to_string(id * 5) + " 3\npaint-end\n";
  script += "palette -3\npaint 50 50\npaint-end\npalette -4\npaint 10 40\npaint-end\nframes 20\n";
  const test::RunResult r = test::RunScript(script, "--scene LevelEditor", "editor-solve-huge");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto statuses = Statuses(r);
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back().second, "still searching");
}

TEST(EditorSolveStatus, SlicesTheSearchOverFramesAndNamesBoardsTooLargeToCheck) {
  // The last stage takes about a million steps: "still searching" for a score of frames, each
  // frame its slice, then the answer.
  const std::string last = ReadWholeFile(fs::path(GG_SOURCE_DIR) / "content" / "levels" / "48.json").value_or("");
  const test::RunResult r = test::RunScript("frames 40\n", "--scene LevelEditor --level-text '" + last + "'", "editor-solve-slices");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto statuses = Statuses(r);
  ASSERT_EQ(statuses.size(), 2u) << r.traceText;
  EXPECT_EQ(statuses[0].second, "still searching");
  EXPECT_EQ(statuses[1].second, "solvable: 1 winning deployment");
  EXPECT_GE(statuses[1].first - statuses[0].first, 10) << "answered in slices, not in one frame";

  // 32 heroes on 100 x 100: more placements than the solver holds.
  std::vector<std::vector<int>> rows(100, std::vector<int>(100, 0));
  for (int k = 0; k < 32; ++k) rows[size_t(k * 3)][size_t(k * 3)] = 1 + k % 6;
  rows[99][99] = -3;
  const test::RunResult large =
      test::RunScript("frames 5\n", "--scene LevelEditor --level-text '" + nlohmann::json(rows).dump() + "'", "editor-solve-large");
  ASSERT_EQ(large.exitCode, 0) << large.stderrText;
  const auto said = Statuses(large);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().second.rfind("too large to check: ", 0), 0u) << said.back().second;
}

TEST(EditorSolveStatus, MoreHeroesThanALevelHoldsAreNamedAndNotSaved) {
  std::string script = "type width 40\ntype height 1\nclick generate\npalette 1\n";
  for (int c = 0; c < 33; ++c) script += "paint " + std::to_string(c) + " 0\n";
  script += "paint-end\nframes 3\ntype name 20\nclick save\nframes 2\n";
  const test::RunResult r = test::RunScript(script, "--scene LevelEditor", "editor-solve-heroes");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto statuses = Statuses(r);
  ASSERT_FALSE(statuses.empty());
  EXPECT_NE(statuses.back().second.find("more than 32 hero spawn cells; a level holds at most 32 heroes"), std::string::npos)
      << statuses.back().second;
  const auto notices = r.Of("editor");
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back()["text"], "save map error: \n33 hero spawn cells: a level holds at most 32 heroes");
  EXPECT_FALSE(fs::exists(test::TempDir("editor-solve-heroes") / "data" / "Resources" / "Levels" / "20.json"));
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

// Suggest fills the grid with a generated level of its size at the chosen difficulty, which
// the solvability line then proves to have one winning deployment; a grid too small for
// any level, or a size not typed, is told so.
TEST(EditorSuggest, FillsTheGridWithALevelOfItsSizeThatHasOneWin) {
  const std::string script =
      "type width 6\ntype height 5\nclick generate\nclick difficulty\nclick suggest\nframes 60\n"
      "type width 1\ntype height 1\nclick generate\nclick suggest\nframes 2\n";
  const test::RunResult r = test::RunScript(script, "--scene LevelEditor", "editor-suggest");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto suggested = r.Of("suggest");
  ASSERT_EQ(suggested.size(), 1u) << r.traceText;
  EXPECT_EQ(suggested[0]["difficulty"], 2);
  const auto rows = nlohmann::json::parse(suggested[0]["level"].get<std::string>());
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 6u);
  bool proved = false;
  for (const auto& [frame, text] : Statuses(r)) proved |= text == "solvable: 1 winning deployment";
  EXPECT_TRUE(proved) << r.traceText;
  EXPECT_NE(r.traceText.find("no suggestion for a 1 x 1 grid: it is too small"), std::string::npos);

  // With no grid yet and a size field that is no number, the size is asked for.
  const test::RunResult unsized =
      test::RunScript("type width x\ntype height 5\nclick suggest\nframes 2\n", "--scene LevelEditor", "editor-suggest-unsized");
  EXPECT_TRUE(unsized.Of("suggest").empty());
  EXPECT_NE(unsized.traceText.find("no suggestion: type the grid's width and height first"), std::string::npos)
      << unsized.traceText;
}

}  // namespace
}  // namespace gg
