// The end of the campaign and the end panel's two ways to play again, on the real game: the
// last stage's win has its own title, stage line and fanfare; any other win keeps the plain
// ones; Try again and the fresh board each say what they do.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"

namespace gg {
namespace {

using nlohmann::json;

std::string Proof(int stage) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/" + std::to_string(stage) + ".txt");
  std::string out, line;
  while (std::getline(in, line)) out += line + "\n";
  return out;
}

TEST(RunnerCampaignEnd, WinningTheLastStageEndsTheCampaignAndAnyOtherWinDoesNot) {
  struct Case {
    int stage;
    const char* title;
    const char* stageLine;
    const char* sound;
  } cases[] = {
      {48, "Campaign won!", "All 48 stages won", "sfx_ui_campaign"},
      {1, "Victory!", "Stage 1", "sfx_ui_victory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const std::string name = "campaign-end-" + std::to_string(c.stage);
    const auto prefs = test::TempDir(name) / "prefs.json";
    std::ofstream(prefs) << R"({"Level": 47})";
    const test::RunResult r = test::RunScript(Proof(c.stage) + "layout\n", "--prefs " + prefs.string(), name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto panels = r.Of("panel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels[0]["won"].get<bool>());
    EXPECT_EQ(panels[0]["reason"], "All enemies have been defeated!") << "the reason line stays the rules' own";
    EXPECT_EQ(panels[0]["title"], c.title);
    EXPECT_EQ(panels[0]["stage"], c.stageLine);
    int fanfares = 0, victories = 0;
    for (const json& s : r.Of("sound")) {
      fanfares += s["name"] == "sfx_ui_campaign";
      victories += s["name"] == "sfx_ui_victory";
    }
    EXPECT_EQ(fanfares, c.stage == 48 ? 1 : 0);
    EXPECT_EQ(victories, c.stage == 48 ? 0 : 1);

    // The two restarts read apart, by their own words.
    std::string retry = "?", replay = "?";
    const json layout = r.Of("layout").at(0);
    for (const json& control : layout["controls"]) {
      if (control["name"] == "retry") retry = control["text"].is_string() ? control["text"].get<std::string>() : "";
      if (control["name"] == "replay") replay = control["text"].is_string() ? control["text"].get<std::string>() : "";
    }
    EXPECT_EQ(retry, "Try\nagain");
    EXPECT_EQ(replay, "Fresh board");
  }
}

}  // namespace
}  // namespace gg
