// The headless runner end to end: scene loads, the Space reload, determinism and script
// errors, against the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

TEST(Runner, BootsIntoGamePlayAndSpaceReloadsTheBootScene) {
  auto r = RunScript("wait 1.5\nkey space\nwait 1.5\n", "", "boot");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> order;
  for (auto& e : r.Of("scene")) order.push_back(e["name"].get<std::string>() + " " + e["action"].get<std::string>());
  // Guards the iterator range below: with fewer than six scene events, begin() + 6 would run past
  // the end.
  ASSERT_GE(order.size(), 6u);
  std::vector<std::string> head(order.begin(), order.begin() + 6);
  // The first three entries are the boot, the next three the reload after Space. Scene events
  // after the sixth are not compared.
  EXPECT_EQ(head, (std::vector<std::string>{"Loading loaded", "GamePlay loaded", "Loading unloaded",
                                            "GamePlay unloaded", "Loading loaded", "GamePlay loaded"}));
  for (auto& e : r.events) {
    EXPECT_TRUE(e.contains("t") && e.contains("frame")) << e.dump();
  }
}

TEST(Runner, SameScriptAndSeedGiveTheSameTrace) {
  const std::string script = "wait 1.2\npress 540 960\nmove 600 900\nrelease\nkey space\nwait 1.3\n";
  auto a = RunScript(script, "--seed 7", "det-a");
  auto b = RunScript(script, "--seed 7", "det-b");
  ASSERT_EQ(a.exitCode, 0) << a.stderrText;
  // Two empty traces would compare equal, so the match below proves something only once this one
  // has content.
  EXPECT_FALSE(a.traceText.empty());
  EXPECT_EQ(a.traceText, b.traceText);
}

TEST(Runner, BadLinesStopWithStatusTwoNamingTheLine) {
  // Line numbers count from 1 and include comments and blank lines: in the last case the comment
  // is 1, the blank 2, and the short press is reported as :3:.
  struct Case { const char* script; const char* expect; } cases[] = {
      {"wait 0.1\nfly 3\n", ":2: fly: unknown command"},
      {"wait abc\n", ":1: wait: expects seconds"},
      {"listen -1\n", ":1: listen: expects seconds"},
      {"# comment\n\npress 10\n", ":3: press: expects 2 arguments"},
  };
  for (const Case& c : cases) {
    auto r = RunScript(c.script, "", "bad");
    EXPECT_EQ(r.exitCode, 2) << c.script;
    // A substring search, so whatever stderr prints before the line number does not matter.
    EXPECT_NE(r.stderrText.find(c.expect), std::string::npos) << r.stderrText;
  }
}

}  // namespace
}  // namespace gg
