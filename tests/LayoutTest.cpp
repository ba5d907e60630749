// The layout of every screen on the real binary at phone, tall-phone and landscape sizes:
// what a player must press is on screen and uncovered, no label lies over another's button,
// the board stands clear of its controls, the tutorial panel fits its text and covers
// nothing, the hero information draws over the board's controls, an ad covers no control,
// and the board and the tutorial's hand follow the window when it is resized.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using nlohmann::json;
using test::RunScript;

const char* const kSizes[] = {"540x960", "412x839", "720x1280", "1080x2340", "1280x720", "1920x1080", "1000x1000"};

std::string Prefs(const std::string& name, int level) {
  auto file = test::TempDir(name) / "prefs.json";
  std::ofstream(file) << R"({"Level": )" << level << "}";
  return file.string();
}

test::RunResult RunAt(const std::string& script, const std::string& size, const std::string& name,
                    const std::string& extra = "") {
  return RunScript(script, "--screen " + size + " --prefs " + Prefs(name + "-" + size, 11) + " " + extra,
                   name + "-" + size);
}

bool Inside(const json& rect, const json& screen) {
  const float x = rect[0], y = rect[1], w = rect[2], h = rect[3], W = screen[0], H = screen[1];
  return x >= -0.5f && y >= -0.5f && x + w <= W + 0.5f && y + h <= H + 0.5f;
}

// Every control named in `names` shows at least once, and each one of that name that is not
// under a full-screen panel (covered by the panel's dim) is on screen, uncovered and free of
// other elements' labels; nothing at all reaches past the screen.
void ExpectUsable(const json& layout, std::set<std::string> names, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(layout["offscreen"], json::array()) << "past the screen's edges";
  std::set<std::string> usable;
  for (const json& c : layout["controls"]) {
    const std::string name = c["name"];
    if (!names.count(name)) continue;
    if (c["covered"] == "EndPanel" || c["covered"] == "Menu" || c["covered"] == "LevelSelect") continue;
    EXPECT_TRUE(c["covered"].is_null()) << name << " is covered by " << c["covered"];
    EXPECT_TRUE(Inside(c["rect"], layout["screen"])) << name << " " << c["rect"];
    EXPECT_EQ(c["labels"], json::array()) << "labels over " << name;
    usable.insert(name);
  }
  EXPECT_EQ(usable, names);
}

// The menu's logo is a picture the controls' report does not see: no control stands on it.
void ExpectLogoClear(const json& layout, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(layout["logo"].is_array()) << "no logo reported";
  const json& l = layout["logo"];
  const float lx = l[0], ly = l[1], lw = l[2], lh = l[3];
  for (const json& c : layout["controls"]) {
    if (!c["covered"].is_null()) continue;  // under the menu, not on it
    const json& r = c["rect"];
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    EXPECT_FALSE(x < lx + lw && lx < x + w && y < ly + lh && ly < y + h) << c["name"] << " " << r << " on the logo " << l;
  }
}

void ExpectBoardClear(const json& layout, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(layout["board"].is_object());
  EXPECT_EQ(layout["board"]["under"], json::array()) << "controls over the board " << layout["board"];
  EXPECT_TRUE(Inside(layout["board"]["rect"], layout["screen"])) << layout["board"]["rect"];
  if (layout["panel"].is_object()) {
    EXPECT_EQ(layout["panel"]["under"], json::array()) << "the tutorial panel covers them";
    EXPECT_TRUE(layout["panel"]["fits"]) << layout["panel"];
    EXPECT_TRUE(Inside(layout["panel"]["rect"], layout["screen"])) << layout["panel"];
  }
}

TEST(Layout, EveryScreenStaysWholeAndUsableAtEverySize) {
  // The menu, the level panel, the largest board in deployment, the first level's lesson,
  // and the end panel with the native ad.
  const std::string script =
      "wait 1.5\nlayout\n"
      "click levels\nwait 0.5\nlayout\nclick close\nwait 0.5\n"
      "level 11\nwait 1.5\nlayout\nclick menu\nwait 0.5\n"
      "level 0\nwait 1.5\nlayout\npull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nlayout\nclick next\nwait 1\n";
  for (const char* size : kSizes) {
    auto r = RunAt(script, size, "screens", "--set designer.editor=true");
    ASSERT_EQ(r.exitCode, 0) << size << "\n" << r.stderrText;
    EXPECT_TRUE(r.Of("script_error").empty()) << size << " " << r.traceText;
    auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 5u) << size;
    const std::string at = std::string(" at ") + size;
    ExpectUsable(layouts[0], {"play", "levels", "editor", "music", "sound"}, "menu" + at);
    ExpectLogoClear(layouts[0], "menu" + at);
    ExpectUsable(layouts[1], {"close"}, "level panel" + at);
    ExpectUsable(layouts[2], {"menu", "hint", "fight", "reset", "music", "sound"}, "stage 12" + at);
    ExpectBoardClear(layouts[2], "stage 12" + at);
    ExpectUsable(layouts[3], {"menu", "hint", "fight", "reset", "music", "sound", "Voruzo"}, "stage 1" + at);
    ExpectBoardClear(layouts[3], "stage 1" + at);
    EXPECT_TRUE(layouts[3]["panel"].is_object()) << "the first lesson shows" << at;
    ExpectUsable(layouts[4], {"menu", "replay", "next", "native-ad-close"}, "end panel" + at);
    EXPECT_EQ(r.Of("panel").size(), 1u) << at;
    EXPECT_EQ(r.Of("level").size(), 3u) << "Next took the player on" << at;
  }
}

TEST(Layout, OwnLevelLineAndItsClearButtonStayUsable) {
  for (const char* size : {"540x960", "1280x720", "1080x2340"}) {
    auto r = RunAt("wait 1.5\nlayout\nclick play\nwait 1.5\nlayout\n", size, "own-level",
                   "--set designer.editor=true --level-text '[[0,1,-3],[0,0,0]]'");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 2u) << r.traceText;
    const std::string at = std::string(" at ") + size;
    ExpectUsable(layouts[0], {"play", "levels", "editor", "clear", "music", "sound"}, "menu" + at);
    ExpectUsable(layouts[1], {"menu", "clear", "hint", "fight", "reset", "undo", "redo", "music", "sound"},
                 "own board" + at);
    ExpectBoardClear(layouts[1], "own board" + at);
  }
}

TEST(Layout, LongNoticesFitTheirPanelAndCoverNothing) {
  // Hint asked for with a hero on the board: the refusal is a notice of several lines.
  for (const char* size : {"540x960", "1280x720", "1080x2340"}) {
    auto r = RunAt("wait 1.5\nlevel 5\nwait 1.5\npull 1\ndrop 0 0\nwait 0.5\nclick hint\nwait 0.3\nlayout\n", size,
                   "notice");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_TRUE(layouts[0]["panel"].is_object()) << size << " " << r.traceText;
    EXPECT_EQ(r.Of("notice").size(), 1u);
    EXPECT_GT(std::string(layouts[0]["panel"]["text"]).size(), 80u) << "a notice of several lines";
    ExpectBoardClear(layouts[0], std::string("notice at ") + size);
    ExpectUsable(layouts[0], {"menu", "hint", "fight", "reset", "music", "sound"}, std::string("notice at ") + size);
  }
}

TEST(Layout, HeroInformationDrawsAboveTheBoardControls) {
  for (const char* size : {"540x960", "1280x720", "1080x2340"}) {
    // Where the hero's card is, then a hold on it.
    auto first = RunAt("wait 1.5\nlevel 0\nwait 1.5\nlayout\n", size, "info-card");
    auto layouts = first.Of("layout");
    ASSERT_EQ(layouts.size(), 1u) << first.traceText;
    json card;
    for (const json& c : layouts[0]["controls"])
      if (c["name"] == "Voruzo") card = c["rect"];
    ASSERT_TRUE(card.is_array()) << size;
    const int x = int(float(card[0]) + float(card[2]) / 2), y = int(float(card[1]) + float(card[3]) / 2);
    auto held = RunAt("wait 1.5\nlevel 0\nwait 1.5\npress " + std::to_string(x) + " " + std::to_string(y) +
                        "\nwait 0.8\nlayout\nrelease\n",
                    size, "info-hold");
    layouts = held.Of("layout");
    ASSERT_EQ(layouts.size(), 1u) << held.traceText;
    ASSERT_TRUE(layouts[0]["info"].is_object()) << size << ": the hold shows the information";
    EXPECT_EQ(layouts[0]["info"]["above"], json::array()) << size << ": controls drawn over the information";
    EXPECT_TRUE(Inside(layouts[0]["info"]["rect"], layouts[0]["screen"])) << size;
  }
}

TEST(Layout, ResizedScreensRelayOutTheBoardAndItsControls) {
  // Stage 12 in deployment while the window turns landscape, tall, back and square.
  auto r = RunAt("wait 1.5\nlevel 11\nwait 1.5\nlayout\nresize 1280 720\nwait 0.2\nlayout\n"
                 "resize 1080 2340\nwait 0.2\nlayout\nresize 540 960\nwait 0.2\nlayout\n"
                 "resize 1000 1000\nwait 0.2\nlayout\npull 1\ndrop 2 4\nwait 0.5\nlayout\n",
                 "540x960", "resize");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Of("script_error").empty()) << r.traceText;
  auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 6u);
  const char* const sizes[] = {"540x960", "1280x720", "1080x2340", "540x960", "1000x1000", "1000x1000 after a drop"};
  for (size_t i = 0; i < layouts.size(); ++i) {
    ExpectUsable(layouts[i], {"menu", "hint", "fight", "reset", "music", "sound"}, sizes[i]);
    ExpectBoardClear(layouts[i], sizes[i]);
  }
  EXPECT_EQ(layouts[3]["board"], layouts[0]["board"]) << "back at the first size, the first framing";
  auto places = r.Of("place");
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.back()["cell"], json::parse("[2,4]")) << "the drop found its cell on the refitted board";
}

// Stage 1's first lesson: the hand glides from Voruzo's card (10 units below its centre) to
// cell 1, 1 (0.1 cells below its centre). After each resize it starts from the card where it
// now stands and rests on the cell where the refitted board shows it.
TEST(Layout, TheTutorialHandFollowsItsPointsThroughResizes) {
  auto r = RunScript("wait 1.5\nclick play\nwait 1\n"
                     "resize 1280 720\nframes 1\nlayout\ndump\nwait 1.5\nlayout\n"
                     "resize 540 1200\nframes 1\nlayout\ndump\nwait 1.5\nlayout\n",
                     "--screen 540x960", "hand-resize");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto layouts = r.Of("layout");
  auto boards = r.Of("board");
  ASSERT_EQ(layouts.size(), 4u);
  ASSERT_EQ(boards.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const json& start = layouts[2 * k];
    const json& rest = layouts[2 * k + 1];
    const float W = start["screen"][0], H = start["screen"][1];
    SCOPED_TRACE(std::to_string(int(W)) + "x" + std::to_string(int(H)));
    ASSERT_TRUE(start["hand"].is_object());
    ASSERT_TRUE(rest["hand"].is_object());
    const float scale = std::min(W / 1080, H / 1920);
    json card;
    for (auto& c : start["controls"])
      if (c["name"] == "Voruzo") card = c["rect"];
    ASSERT_TRUE(card.is_array());
    const float cardX = float(card[0]) + float(card[2]) / 2, cardY = float(card[1]) + float(card[3]) / 2;
    EXPECT_NEAR(start["hand"]["at"][0], cardX, 1);
    EXPECT_NEAR(start["hand"]["at"][1], cardY - 10 * scale, 1);
    // Cell 1, 1 stands at world (1, -1); the camera is [x, y, orthographic size].
    const json& cam = boards[k]["camera"];
    const float perPixel = 2 * float(cam[2]) / H;
    EXPECT_NEAR(rest["hand"]["at"][0], (1 - float(cam[0])) / perPixel + W / 2, 1);
    EXPECT_NEAR(rest["hand"]["at"][1], (-1.1f - float(cam[1])) / perPixel + H / 2, 1);
  }
}

}  // namespace
}  // namespace gg
