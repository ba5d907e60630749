// Battle speed through the real binary: a shipped solution played at 1x, with the speed
// button at 4x and with Shift held comes to the same verdict through the same strikes, and
// the faster runs get there in fewer frames of the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

std::string Solution(int stage) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/" + std::to_string(stage) + ".txt");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every event from Fight's battle state to the end panel, without its time and frame.
std::string Battle(const test::RunResult& r) {
  std::string out;
  bool on = false;
  for (auto e : r.events) {
    const std::string ev = e.value("ev", "");
    if (ev == "state" && e["value"] == "BattleTurn") on = true;
    if (!on || ev == "layout" || ev == "sound") continue;  // the button's click sounds at 4x only
    e.erase("t");
    e.erase("frame");
    out += e.dump() + "\n";
    if (ev == "panel") break;
  }
  return out;
}

TEST(RunnerSpeed, ASolutionPlaysTheSameAtEverySpeed) {
  const std::string script = Solution(9);
  ASSERT_NE(script.find("\nfight\n"), std::string::npos);
  struct Case {
    const char* what;
    const char* before;  // before Fight
    const char* after;   // right after it
  } cases[] = {{"1x", "", ""},
               {"4x by the button", "", "click speed\nclick speed\n"},
               {"Shift held", "keydown shift\n", ""}};
  std::string base;
  for (const Case& c : cases) {
    std::string s = script;
    // Two seconds into the battle the 1x one is still going; then the rest.
    s.replace(s.find("\nfight\n"), 7, std::string("\n") + c.before + "fight\n" + c.after + "wait 1.6\nlayout\n");
    const fs::path prefs = test::TempDir("speed") / "prefs.json";
    std::ofstream(prefs) << R"({"Level": 20})";
    auto r = test::RunScript(s, "--prefs " + prefs.string(), "speed");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    auto panels = r.Of("panel");
    ASSERT_EQ(panels.size(), 1u) << c.what;
    EXPECT_TRUE(panels[0]["won"].get<bool>()) << c.what;
    const std::string battle = Battle(r);
    EXPECT_NE(battle.find("\"ev\":\"hit\""), std::string::npos) << c.what;
    if (base.empty()) base = battle;
    EXPECT_EQ(battle, base) << c.what;
    // The end panel before or after the layout report two seconds in.
    const long layoutFrame = r.Of("layout")[0]["frame"].get<long>();
    const bool fast = std::string(c.what) != "1x";
    EXPECT_EQ(panels[0]["frame"].get<long>() < layoutFrame, fast) << c.what;
  }
}

}  // namespace
}  // namespace gg
