// The game's sound cues on the real binary: every cue of a level, from picking it to going
// back to the menu, reaches the sound manager and starts its clip (the trace's sound events);
// in a window the music is heard through the real mixer (the disk audio driver's output).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

// "name" for an effect, "name (music)" for the music source, in order.
std::vector<std::string> Sounds(const test::RunResult& r) {
  std::vector<std::string> out;
  for (auto& e : r.Of("sound"))
    out.push_back(e["name"].get<std::string>() + (e["music"].get<bool>() ? " (music)" : ""));
  return out;
}

TEST(RunnerSound, EveryCueOfALevelPlays) {
  // Stage 1: Voruzo lands, is picked up and put down again, and his hammer kills both slimes.
  auto r = RunScript(
      "wait 1.5\n"
      "level 0\n"
      "wait 1\n"
      "pull 1\n"
      "drop 1 1\n"
      "hold 1 1 0.6\n"
      "wait 1\n"
      "fight\n"
      "wait 4\n"
      "click menu\n"
      "wait 0.5\n"
      "click play\n"
      "wait 0.5\n",
      "", "sound-level");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Sounds(r), (std::vector<std::string>{
                           "m_lobby (music)",    // the menu comes up
                           "sfx_ui_popup_open",  // a level is picked ...
                           "m_bgm (music)",      // ... and the battle music starts
                           "sfx_ui_popup_open",  // the hero's first landing
                           "s_land",
                           "s_land",  // picked up by a hold and landed again
                           "sfx_sword_shield_hit",  // Fight
                           "s_skill_voruzo",
                           "s_hit", "s_die",  // each slime struck and killed
                           "s_hit", "s_die",
                           "sfx_ui_victory",
                           "sfx_ui_click",     // the end panel's menu button
                           "m_lobby (music)",  // back at the menu
                           "sfx_ui_popup_open",  // Play: the newest level ...
                           "m_bgm (music)",      // ... with the battle music
                       }))
      << r.traceText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
}

TEST(RunnerSound, ARefusedLevelKeepsTheMenuMusic) {
  // Stage 1 replaced by a broken file in the data folder: the level is refused.
  auto levels = test::TempDir("sound-refused") / "data" / "Resources" / "Levels";
  std::filesystem::create_directories(levels);
  std::ofstream(levels / "1.json") << "[[0,0],[0,-77]]";
  auto r = RunScript("wait 1.5\nlevel 0\nwait 0.5\n", "", "sound-refused");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Of("notice").size(), 1u) << r.traceText;
  EXPECT_EQ(Sounds(r), (std::vector<std::string>{"m_lobby (music)", "sfx_ui_popup_open"})) << r.traceText;
}

TEST(RunnerSound, AStunnedHeroIsHeard) {
  // Stage 5 with Dodid facing Vazuv's first cell: Vazuv is struck, stunned, and heard.
  auto prefs = test::TempDir("sound-stun") / "prefs.json";
  std::ofstream(prefs) << R"({"Level": 4})";
  auto r = RunScript(
      "wait 1.5\n"
      "level 4\n"
      "wait 1\n"
      "pull 3\n"
      "drop 0 0\n"
      "tap 0 0\n"
      "tap 0 0\n"
      "tap 0 0\n"
      "pull 5\n"
      "drop 0 2\n"
      "wait 1\n"
      "fight\n"
      "wait 6\n",
      "--prefs " + prefs.string(), "sound-stun");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int stunned = -1;
  for (auto& e : r.Of("unit_state"))
    if (e["state"] == "Stun") stunned = e["frame"].get<int>();
  ASSERT_GE(stunned, 0) << "no hero was stunned: " << r.traceText;
  bool heard = false;
  for (auto& e : r.Of("sound")) heard |= e["name"] == "s_hit" && e["frame"].get<int>() == stunned;
  EXPECT_TRUE(heard) << r.traceText;
}

// The bytes of `file` (a WAV's samples follow its 44-byte header in the shipped clips).
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 20 ms of a shipped clip, from `seconds` into it: the device runs at the clips' own format,
// so music playing alone at full volume reaches the output sample for sample.
std::string ClipPiece(const char* clip, double seconds) {
  const std::string wav = Bytes(std::filesystem::path(GG_SOURCE_DIR) / "content" / "sound" / (std::string(clip) + ".wav"));
  return wav.substr(44 + static_cast<std::size_t>(seconds * 22050) * 2, 882);
}

TEST(RunnerSound, MusicIsHeardInAWindowAndNotWhenOff) {
  struct Case {
    const char* prefs;
    bool heard;
  } cases[] = {{R"({"Level": 1})", true}, {R"({"Level": 1, "Music": 0})", false}};
  for (const Case& c : cases) {
    auto dir = test::TempDir(std::string("sound-window-") + (c.heard ? "on" : "off"));
    std::ofstream(dir / "prefs.json") << c.prefs;
    // A scripted window runs its frames as fast as it can while the device plays in real
    // time: `listen` keeps the frames to what has been played, so the menu and the board
    // each get 1.5 s of output however fast or slow the machine.
    std::ofstream(dir / "s.txt") << "listen 1.5\nlevel 0\nlisten 1.5\n";
    auto out = dir / "out.raw";
    std::filesystem::remove(out);
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out.string() + " " +
                      GG_BINARY + " --quiet --content " + GG_SOURCE_DIR + "/content --data " + (dir / "data").string() +
                      " --prefs " + (dir / "prefs.json").string() + " --script " + (dir / "s.txt").string() +
                      " >/dev/null 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Bytes(dir / "err.txt");
    const std::string heard = Bytes(out);
    ASSERT_GT(heard.size(), 22050u) << "less than half a second of output";
    // The menu's music from its start; the battle music once the level's popup sound is over.
    const std::size_t lobby = heard.find(ClipPiece("m_lobby", 0.1));
    const std::size_t battle = heard.find(ClipPiece("m_bgm", 0.4));
    if (c.heard) {
      EXPECT_NE(lobby, std::string::npos);
      EXPECT_NE(battle, std::string::npos);
      EXPECT_LT(lobby, battle);
    } else {
      EXPECT_EQ(lobby, std::string::npos);
      EXPECT_EQ(battle, std::string::npos);
    }
  }
}

}  // namespace
}  // namespace gg
