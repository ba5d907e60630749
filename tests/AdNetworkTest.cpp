// The in-process ads network: fill decisions, load timing, refusals, and reading of the
// house ad files.
#include <gtest/gtest.h>

#include <fstream>

#include "AdFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdLibrary.h"

namespace gg {
namespace {

// Exercises the in-process ads network directly, without the ads manager, and the reader of house
// ad files behind it. Loads asks for banners in one go, runs frames until the answers are in and
// returns them as a string of letters, so a fill pattern can be compared at a glance. Settings are
// read by the network as it works, and several tests change them between loads. The file tests
// give broken input to the library and check the exact reports.
const std::string kUnit = "ca-app-pub-0000000000000000/1000000001";

// Outcomes of `n` banner loads asked for one after another: 'L' filled, 'F' failed.
std::string Loads(Engine& engine, int n) {
  AdNetwork& net = AdNetwork::Of(engine);
  std::string out;
  for (int i = 0; i < n; ++i)
    net.Load(AdFormat::Banner, kUnit, [&](const AdNetwork::Outcome& o) { out += o.filled ? 'L' : 'F'; });
  // 60 frames make one second, longer than the 0.5 s load delay used here. The callbacks write to
  // the local string, so every answer has to arrive before the function returns.
  for (int i = 0; i < 60; ++i) engine.Frame({}, 1.0f / 60);
  return out;
}

struct AdNetworkTest : AdFixture {
  std::string Loads(int n) { return gg::Loads(engine, n); }
};

TEST_F(AdNetworkTest, FillRateIsAnAccumulatorNotADraw) {
  // Each load adds the rate to a running sum, and reaching 1 fills the ad and takes 1 off. For 0.4
  // the sums are 0.4 F, 0.8 F, 1.2 L leaving 0.2, 0.6 F, 1.0 L: "FFLFL".
  const std::vector<std::pair<double, std::string>> cases = {
      {1, "LLLL"}, {0, "FFFF"}, {0.5, "FLFL"}, {0.25, "FFFLFFFL"}, {0.4, "FFLFL"}};
  for (const auto& [rate, expected] : cases) {
    Engine fresh{Config()};  // a network of its own: the accumulator starts at zero
    fresh.settings().Set("ads.fillRate", rate);
    EXPECT_EQ(gg::Loads(fresh, int(expected.size())), expected) << rate;
  }
  engine.settings().Set("ads.banner.fillRate", 0.5);
  engine.settings().Set("ads.fillRate", 0);
  EXPECT_EQ(Loads(4), "FLFL") << "the per-format key wins";
  // The four loads at 0.5 left the running sum at 0, so the new rate starts a full cycle: 0.25,
  // 0.5, 0.75, then a fill.
  engine.settings().Set("ads.banner.fillRate", 0.25);
  EXPECT_EQ(Loads(4), "FFFL");
}

TEST_F(AdNetworkTest, FailuresAskedForComeFirstAndOutcomesArriveAfterTheLoadDelay) {
  // Four loads meet three forced failures. The banner's own two are used up first, then the
  // general one, and the fourth load fills.
  engine.settings().Set("ads.failNext", 1);
  engine.settings().Set("ads.banner.failNext", 2);
  engine.settings().Set("ads.loadDelay", 0.5);
  AdNetwork& net = AdNetwork::Of(engine);
  std::vector<std::pair<std::string, double>> got;
  for (int i = 0; i < 4; ++i)
    net.Load(AdFormat::Banner, kUnit, [&](const AdNetwork::Outcome& o) {
      got.emplace_back(o.filled ? "filled" : o.error.message, engine.time().time);
    });
  EXPECT_TRUE(got.empty()) << "never inside the call that asked";
  const double asked = engine.time().time;
  RunFor(1);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].first, "Internal error: failure asked for by ads.banner.failNext");
  EXPECT_EQ(got[1].first, "Internal error: failure asked for by ads.banner.failNext");
  EXPECT_EQ(got[2].first, "Internal error: failure asked for by ads.failNext");
  EXPECT_EQ(got[3].first, "filled");
  // All four were asked for at the same moment and each waits 0.5 s on its own; queued loads would
  // end at 0.5, 1.0, 1.5 and 2.0 s.
  for (const auto& g : got) EXPECT_NEAR(g.second - asked, 0.5, dt * 1.01);

  got.clear();
  // A malformed identifier is also answered through the callback, not by the call itself. The time
  // is not checked here, so 0 stands in its place.
  net.Load(AdFormat::Banner, "banner", [&](const AdNetwork::Outcome& o) { got.emplace_back(o.error.message, 0); });
  RunFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "Invalid request: ad unit id 'banner' is not of the form ca-app-pub-<16 digits>/<10 digits>");
  EXPECT_EQ(AdActions("banner").back(), "failed");
}

TEST_F(AdNetworkTest, BadSettingsAreReportedAndReplaced) {
  engine.settings().Set("ads.fillRate", 3);
  engine.settings().Set("ads.loadDelay", "soon");
  // The fill shows both replacements at work: rate 1 fills the first load, and the 0.5 s delay
  // ends within the second that Loads runs.
  EXPECT_EQ(Loads(1), "L");
  EXPECT_EQ(LogsOf("ads: setting ads.fillRate = 3 is outside 0..1; using 1").size(), 1u);
  EXPECT_EQ(LogsOf("ads: setting ads.loadDelay should be a number, found string; using 0.5").size(), 1u);
}

TEST_F(AdNetworkTest, HouseAdFilesWithProblemsAreReportedByNameAndSkippedOrTrimmed) {
  struct Case {
    std::string text, error;
  };
  const std::vector<Case> refused = {
      {"{\"title\": \"A\"", "not valid JSON"},
      {"[1, 2]", "expected an object, found array"},
      {"{\"callToAction\": \"Go\"}", "\"title\" is missing"},
      {"{\"title\": \"A\", \"callToAction\": 3}", "\"callToAction\" should be a string, found number"},
      {"{\"title\": \"A\", \"callToAction\": \"Go\", \"images\": \"logo\"}", "\"images\" should be an array, found string"},
  };
  for (const Case& c : refused) {
    HouseAd ad;
    std::string error;
    EXPECT_FALSE(HouseAdLibrary::Parse("x", c.text, &ad, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }

  // A content folder with one broken file and one with an unknown picture.
  const std::filesystem::path content = engine.config().dataFolder / "content";
  std::filesystem::create_directories(content / "ads");
  std::filesystem::create_directories(content / "art");
  // Each temporary stream closes at the end of its statement, so the files are complete on disk
  // before the library reads them.
  std::ofstream(content / "art" / "pic.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
  std::ofstream(content / "ads" / "a_broken.json") << "{";
  std::ofstream(content / "ads" / "b_good.json")
      << R"({"title": "T", "callToAction": "Go", "icon": "nowhere", "images": ["pic", "nothing"]})";
  HouseAdLibrary library;
  std::vector<std::string> reports;
  library.Load(content, [&](const std::string& r) { reports.push_back(r); });
  ASSERT_EQ(library.ads().size(), 1u);
  EXPECT_EQ(library.ads()[0].name, "b_good");
  // An unknown icon becomes empty and an unknown image is removed from the list, but the ad itself
  // stays usable.
  EXPECT_EQ(library.ads()[0].icon, "");
  EXPECT_EQ(library.ads()[0].images, std::vector<std::string>{"pic"});
  // One report per problem, in file name order: the broken file, then the icon and the image of
  // the good one.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0], "ads: " + (content / "ads" / "a_broken.json").string() + ": not valid JSON; this ad is left out");
  EXPECT_NE(reports[1].find("b_good.json: \"icon\" picture 'nowhere' is not under"), std::string::npos) << reports[1];
  EXPECT_NE(reports[2].find("b_good.json: \"images\" picture 'nothing' is not under"), std::string::npos) << reports[2];
}

TEST_F(AdNetworkTest, TheShippedHouseAdsAllLoadCleanly) {
  AdNetwork& net = AdNetwork::Of(engine);
  EXPECT_EQ(net.library().ads().size(), 3u);
  // Covers everything logged since set-up, so a problem report about any shipped ad file fails
  // here.
  EXPECT_TRUE(Logs().empty());
}

}  // namespace
}  // namespace gg
