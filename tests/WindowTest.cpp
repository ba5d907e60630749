// The real window: `gridguard` with no headless flag opens an SDL window (here on a virtual
// X display), the script drives it, a screenshot comes out of the window, and it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "RunnerTest.h"
#include "platform/backends/SdlWindow.h"

namespace gg {
namespace {

TEST(Window, OpensDrawsAndExitsCleanly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  auto dir = test::TempDir("window");
  auto shot = dir / "window.png";
  std::filesystem::remove(shot);
  std::ofstream(dir / "s.txt") << "wait 2\nscreenshot " << shot.string() << "\nquit\n";
  // Drivers of the virtual display keep allocations until exit; only this child skips the
  // leak report.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " +
                    std::string(GG_BINARY) + " --quiet --content " + GG_SOURCE_DIR + "/content --data " +
                    (dir / "data").string() + " --script " + (dir / "s.txt").string() + " > " +
                    (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  ASSERT_TRUE(std::filesystem::exists(shot)) << text;
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(Window, NoDisplayIsAClearErrorWithStatusOne) {
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(GG_BINARY) +
                    " --quiet --content " + GG_SOURCE_DIR + "/content > /dev/null 2>" +
                    (test::TempDir("nodisplay") / "err.txt").string();
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err(test::TempDir("nodisplay") / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("cannot open a window"), std::string::npos) << text;
}


// A copy of the binary without its drawing module beside it still runs headless; what needs
// the module (a window, a screenshot) fails with a message naming the missing file.
TEST(Window, MissingDrawingModuleIsNamedWhereItIsNeeded) {
  auto dir = test::TempDir("lonebinary");
  std::filesystem::copy_file(GG_BINARY, dir / "gridguard", std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "s.txt") << "wait 0.1\nscreenshot " << (dir / "x.png").string() << "\n";
  struct Case {
    const char* flags;
    int status;
  } cases[] = {{"--headless", 2}, {"", 1}};
  for (const Case& c : cases) {
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + (dir / "gridguard").string() + " " + c.flags +
                      " --quiet --content " + GG_SOURCE_DIR + "/content --script " + (dir / "s.txt").string() +
                      " > /dev/null 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.flags;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.flags;
    std::ifstream err(dir / "err.txt");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find((dir / "gridguard-sdl.so").string() + " could not be loaded"), std::string::npos) << text;
  }
  std::ofstream(dir / "empty.txt").flush();
  std::string plain = (dir / "gridguard").string() + " --headless --quiet --content " + GG_SOURCE_DIR +
                      "/content --script " + (dir / "empty.txt").string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(plain.c_str()), 0);
}

// With its drawing module but not its sound module beside it, the window opens and draws
// as ever; the game goes on silent, saying which module it could not load.
TEST(Window, MissingSoundModuleIsNamedAndTheGameGoesOnSilent) {
  auto dir = test::TempDir("nosound");
  const std::filesystem::path built = std::filesystem::path(GG_BINARY).parent_path();
  for (const char* file : {"gridguard", "gridguard-sdl.so"})
    std::filesystem::copy_file(built / file, dir / file, std::filesystem::copy_options::overwrite_existing);
  auto shot = dir / "x.png";
  std::filesystem::remove(shot);
  std::ofstream(dir / "s.txt") << "wait 1.5\nscreenshot " << shot.string() << "\n";
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + (dir / "gridguard").string() + " --content " +
                    GG_SOURCE_DIR + "/content --data " + (dir / "data").string() + " --script " +
                    (dir / "s.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  EXPECT_TRUE(std::filesystem::exists(shot)) << text;
  EXPECT_NE(text.find("No audio device (the sound backend " + (dir / "gridguard-audio.so").string() + " could not be loaded"),
            std::string::npos)
      << text;
}

// With its sound module beside it, a window run opens a real output device: the module is
// loaded after the first frame and the device opened when the menu's music asks for it,
// and a device that cannot be had (the fallback to silence) says so in the log.
TEST(Window, TheSoundModuleLoadsAndItsDeviceOpens) {
  const test::RunResult run = test::RunWindowScript("wait 1.5\n", "", "soundmodule");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_FALSE(run.Of("sound").empty()) << "the menu played nothing";
  EXPECT_EQ(run.UnexpectedErrors(), std::vector<std::string>{}) << run.stderrText;
}

// The window shows a scene only once it has started: the game-play scene comes up with its
// level panel open until the menu's Start closes it, so a frame shown before that Start
// flashed the panel over the loading screen. What the start drew is what the start list
// records (every picture and text line up to the menu), so it names the menu's pictures
// and none of the panel's.
TEST(Window, ANewSceneIsShownOnlyOnceStarted) {
  auto dir = test::TempDir("startshown");
  std::filesystem::remove_all(dir / "data");  // no start list of an earlier run
  std::ofstream(dir / "prefs.json") << "{\"Level\": 3}";
  const test::RunResult run = test::RunWindowScript("wait 1.5\n", "--prefs " + (dir / "prefs.json").string(), "startshown");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::ifstream in(dir / "data" / "cache" / "pictures" / "start.list");
  std::string drawn((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(drawn.find(" button_green\n"), std::string::npos) << drawn;  // the menu's Play
  for (const char* panel : {" Select Level\n", " level_button\n", " level_button_locked\n"})
    EXPECT_EQ(drawn.find(panel), std::string::npos) << panel << " drawn at start:\n" << drawn;
}

// Paced frames keep to whole periods and never start before their turn, so game time read
// from the same clock has moved by at least N periods on the Nth frame (a one-second wait
// at 60 frames a second ends on the 60th frame, not the 61st). A busy machine can only make
// them later.
TEST(Window, PacedFramesNeverStartBeforeTheirTurn) {
  SdlWindow window;  // pacing needs no open window
  constexpr double kFps = 500;
  constexpr int kFrames = 100;
  const auto start = std::chrono::steady_clock::now();
  window.PaceTo(kFps);  // starts the first period
  int early = 0;
  for (int i = 1; i <= kFrames; ++i) {
    window.PaceTo(kFps);
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
    if (since.count() < i / kFps) ++early;
  }
  EXPECT_EQ(early, 0) << "frames that started before their turn, of " << kFrames;
}

}  // namespace
}  // namespace gg
