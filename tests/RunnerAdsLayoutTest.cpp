// Ads and the end of a level keep out of the player's way, on the real game: the native ad
// comes in only under a result that already stands, the board's buttons keep their places
// whether the banner came or not, Fight and Reset are put away under the end panel and the
// Why? view, and the first lesson on a phone-sized browser window leaves the sound buttons
// free.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"

namespace gg {
namespace {

using nlohmann::json;

std::string Prefs(const std::string& name, const std::string& text) {
  const auto file = test::TempDir(name) / "prefs.json";
  std::ofstream(file) << text;
  return file.string();
}

std::map<std::string, json> Controls(const json& layout) {
  std::map<std::string, json> out;
  for (const json& c : layout["controls"]) out[c["name"].get<std::string>()] = c;
  return out;
}

bool Overlap(const json& a, const json& b) {
  const double ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2], bh = b[3];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST(RunnerAdsLayout, TheNativeAdComesInOnlyUnderAResultThatStands) {
  // Stage 1 won; a layout every third frame from Fight until the result stands.
  std::string script = "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 1 1\nwait 1\nfight\n";
  for (int i = 0; i < 120; ++i) script += "frames 3\nlayout\n";
  const test::RunResult r =
      test::RunScript(script, "--screen 540x960 --prefs " + Prefs("ads-native", R"({"Level": 3})"), "ads-native");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Of("panel").size(), 1u);
  const int shown = r.Of("panel")[0]["frame"];
  bool sawWaiting = false, sawStanding = false;
  for (const json& l : r.Of("layout")) {
    const int frame = l["frame"];
    const auto controls = Controls(l);
    if (frame < shown) {
      EXPECT_TRUE(l["nativeAd"].is_null()) << "no ad before the result, frame " << frame;
      continue;
    }
    EXPECT_EQ(controls.count("fight") + controls.count("reset"), 0u) << "Fight and Reset put away, frame " << frame;
    ASSERT_TRUE(l["nativeAd"].is_object());
    const double alpha = l["nativeAd"]["alpha"];
    // The frame grows in over 0.3 s; the ad shows nothing of itself until then.
    if (frame <= shown + 17) {
      EXPECT_EQ(alpha, 0) << "frame " << frame;
    }
    sawWaiting = sawWaiting || alpha == 0;
    sawStanding = sawStanding || alpha == 1;
  }
  EXPECT_TRUE(sawWaiting);
  EXPECT_TRUE(sawStanding) << "the ad comes in once the result stands";
}

TEST(RunnerAdsLayout, TheBoardsButtonsKeepTheirPlacesWithOrWithoutTheBanner) {
  // A banner that fails every other load: the board over three tries (Replay) and with none.
  const std::string tries =
      "wait 1.5\nlevel 0\nwait 1\nlayout\npull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nclick replay\nwait 1.5\nlayout\n"
      "pull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nclick replay\nwait 1.5\nlayout\n";
  std::vector<json> layouts;
  for (const char* fill : {"0.5", "0", "1"}) {
    const std::string name = std::string("ads-banner-") + fill;
    const test::RunResult r = test::RunScript(
        tries, "--screen 540x960 --set ads.banner.fillRate=" + std::string(fill) + " --prefs " + Prefs(name, R"({"Level": 3})"),
        name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    for (const json& l : r.Of("layout")) layouts.push_back(l);
  }
  ASSERT_EQ(layouts.size(), 9u);
  const auto first = Controls(layouts[0]);
  for (const json& l : layouts) {
    const auto c = Controls(l);
    for (const char* name : {"fight", "reset", "hint", "Voruzo"}) {
      ASSERT_TRUE(c.count(name)) << name;
      EXPECT_EQ(c.at(name)["rect"], first.at(name)["rect"]) << name << " moved, frame " << l["frame"];
    }
  }
}

TEST(RunnerAdsLayout, FightAndResetStayAwayBehindTheWhyViewAndComeBackWithTryAgain) {
  const test::RunResult r = test::RunScript(
      // Fight with a hero left in the bar asks first; the second press fights.
      "wait 1.5\nclick play\npull 2\ndrop 2 1\nwait 0.3\nfight\nwait 0.5\nfight\nwait 10\nclick why\nwait 0.5\nlayout\n"
      "click retry\nwait 1.5\nlayout\n",
      std::string("--screen 540x960 ") + test::kTwoHeroRow, "ads-why");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Of("why").size(), 1u);
  const auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 2u);
  const auto why = Controls(layouts[0]), again = Controls(layouts[1]);
  EXPECT_EQ(why.count("fight") + why.count("reset"), 0u) << layouts[0]["controls"].dump();
  EXPECT_TRUE(why.count("why-next"));
  for (const char* name : {"fight", "reset"}) {
    ASSERT_TRUE(again.count(name)) << name;
    EXPECT_TRUE(again.at(name)["covered"].is_null()) << name;
  }
}

TEST(RunnerAdsLayout, TheFirstLessonLeavesTheSoundButtonsFreeOnAPhoneBrowserWindow) {
  const test::RunResult r = test::RunScript("wait 1.5\nlevel 0\nwait 2\nlayout\npull 1\ndrop 1 1\nwait 1\nlayout\n",
                                            "--screen 412x839 --prefs " + Prefs("ads-lesson", R"({"Level": 0})"),
                                            "ads-lesson");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int lessons = 0;
  for (const json& l : r.Of("layout")) {
    if (!l["panel"].is_object()) continue;
    ++lessons;
    const auto c = Controls(l);
    for (const char* name : {"music", "sound", "menu"}) {
      ASSERT_TRUE(c.count(name)) << name;
      EXPECT_FALSE(Overlap(l["panel"]["rect"], c.at(name)["rect"])) << name << " under " << l["panel"].dump();
      EXPECT_TRUE(c.at(name)["covered"].is_null()) << name;
    }
  }
  EXPECT_EQ(lessons, 2);
}

}  // namespace
}  // namespace gg
