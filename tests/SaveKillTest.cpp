// Crash safety of the game's own saves: the real binary, in the level editor, saves one
// level again and again (the level file, and the stored "dataMap" preference with it) and
// is killed with SIGKILL at a random moment. After every kill both files hold what some
// save wrote, never a torn mix, and the saves already on disk are never lost to a later,
// interrupted one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "platform/Random.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// The sequence of boards the saves walk through: every width from the height up to
// kMaxWidth for heights 1..kMaxHeight, all grass. Each has its own text, so a file's text
// says how far the saves had come.
constexpr int kMaxWidth = 40, kMaxHeight = 4;

struct Board {
  int width, height;
};

std::vector<Board> Boards() {
  std::vector<Board> out;
  for (int h = 1; h <= kMaxHeight; ++h)
    for (int w = h; w <= kMaxWidth; ++w) out.push_back({w, h});
  return out;
}

std::string TextOf(Board b) {
  std::string row = "[";
  for (int c = 0; c < b.width; ++c) row += c ? ",0" : "0";
  row += "]";
  std::string text = "[";
  for (int r = 0; r < b.height; ++r) text += (r ? "," : "") + row;
  return text + "]";
}

// Index in Boards() of the board whose text this is; nullopt for any other text.
std::optional<int> IndexOf(const std::string& text) {
  const auto boards = Boards();
  for (size_t i = 0; i < boards.size(); ++i)
    if (TextOf(boards[i]) == text) return int(i);
  return std::nullopt;
}

std::optional<std::string> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game in the editor on `script`; the child's output goes to `log`.
pid_t StartEditor(const fs::path& data, const fs::path& prefs, const fs::path& script, const fs::path& log) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  std::freopen(log.c_str(), "w", stdout);
  std::freopen(log.c_str(), "a", stderr);
  const std::string content = std::string(GG_SOURCE_DIR) + "/content";
  ::execl(GG_BINARY, GG_BINARY, "--headless", "--quiet", "--scene", "LevelEditor", "--content", content.c_str(),
          "--data", data.c_str(), "--prefs", prefs.c_str(), "--script", script.c_str(), (char*)nullptr);
  ::_exit(127);
}

TEST(SaveKillTest, EditorKilledWhileSavingLeavesWholeFilesAndKeepsEverySave) {
  const fs::path dir = test::TempDir("save-kill");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data", prefsFile = dir / "prefs.json", script = dir / "script.txt";
  const fs::path level = data / "Resources" / "Levels" / "kill.json";
  const auto boards = Boards();
  constexpr int kRounds = 15, kSavesPerRound = 8;
  Random random(20261225);

  int last = -1;  // the board on disk after the previous round
  for (int round = 0; round < kRounds; ++round) {
    {
      std::ofstream s(script);
      for (int i = last + 1; i <= last + kSavesPerRound && i < int(boards.size()); ++i)
        s << "type width " << boards[size_t(i)].width << "\ntype height " << boards[size_t(i)].height
          << "\nclick generate\ntype name kill\nclick save\n";
    }
    const pid_t child = StartEditor(data, prefsFile, script, dir / "child.log");
    ASSERT_GT(child, 0);
    // Once the first save of this round is on disk, the kill comes at a random moment of the
    // saves that follow (or after the last one, now and then).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool landed = false, exited = false;
    int status = 0;
    while (!landed && !exited && std::chrono::steady_clock::now() < deadline) {
      exited = ::waitpid(child, &status, WNOHANG) == child;
      auto text = Read(level);
      auto index = text ? IndexOf(*text) : std::nullopt;
      landed = index && *index > last;
      if (!landed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (landed) std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 400000)));
    if (!exited) {
      ::kill(child, SIGKILL);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(landed) << "round " << round << ": the first save never landed; " << Read(dir / "child.log").value_or("");

    const std::string text = Read(level).value_or("(missing)");
    const auto index = IndexOf(text);
    ASSERT_TRUE(index) << "round " << round << ": torn level file: " << text.substr(0, 80);
    ASSERT_GT(*index, last) << "round " << round;

    // The preference is stored just before the file is written, so it holds the same board or
    // the next one; the preferences file itself is whole JSON.
    const std::string prefsText = Read(prefsFile).value_or("(missing)");
    const auto prefs = nlohmann::json::parse(prefsText, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << "round " << round << ": torn preferences file: " << prefsText.substr(0, 80);
    const auto stored = IndexOf(prefs.value("dataMap", std::string()));
    ASSERT_TRUE(stored && (*stored == *index || *stored == *index + 1))
        << "round " << round << ": dataMap " << prefs.value("dataMap", std::string()).substr(0, 40)
        << " beside level file board " << *index;
    last = *index;
  }
  EXPECT_FALSE(fs::exists(fs::path(prefsFile.string() + ".bad")));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gg
