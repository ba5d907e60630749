// The editor's solvability line and the save confirmation, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunnerTest.h"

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
  EXPECT_NE(notices.back().find("20.json"), std::string::npos) << notices.back();  // saved at the second press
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

}  // namespace
}  // namespace gg
