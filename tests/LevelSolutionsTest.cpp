// Every shipped level can be won with the heroes its spawn cells name: the runner script
// content/solutions/N.txt of each content/levels/N.json is played on the real binary,
// headless, and must win, with nothing logged as an error on the way. The winning heroes
// stand on the spawn cells of their IDs, so the board hints (which show spawn cells) lead to
// the same win.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "platform/AtomicFile.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(GG_SOURCE_DIR) / "content";

// The numbers N of content/levels/N.json in level order; level index i is the i-th of them.
std::vector<int> ShippedLevels() {
  std::vector<int> out;
  for (const auto& entry : fs::directory_iterator(kContent / "levels")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char ch) { return std::isdigit(ch); }))
      out.push_back(std::stoi(stem));
  }
  std::sort(out.begin(), out.end());
  return out;
}

json LevelText(int n) {
  return json::parse(ReadWholeFile(kContent / "levels" / (std::to_string(n) + ".json")).value_or(""), nullptr, false);
}

using HeroCell = std::pair<int, std::pair<int, int>>;  // hero ID, [column, row]

// The hero spawn cells of a level text, sorted.
std::vector<HeroCell> SpawnCells(const json& level) {
  std::vector<HeroCell> out;
  if (!level.is_array()) return out;
  for (size_t r = 0; r < level.size(); ++r)
    for (size_t c = 0; level[r].is_array() && c < level[r].size(); ++c)
      if (level[r][c].is_number_integer()) {
        const int code = level[r][c].get<int>();
        if (code >= 1 && code <= 1000) out.push_back({code, {int(c), int(r)}});
      }
  std::sort(out.begin(), out.end());
  return out;
}

std::set<int> ShippedHeroIds() {
  std::set<int> ids;
  for (const auto& entry : fs::directory_iterator(kContent / "units")) {
    const json unit = json::parse(ReadWholeFile(entry.path()).value_or(""), nullptr, false);
    if (unit.is_object() && unit.value("Faction", "") == "Hero" && unit.contains("ID")) ids.insert(unit["ID"].get<int>());
  }
  return ids;
}

// Where each hero of the run last landed, sorted.
std::vector<HeroCell> HeroesPlaced(const test::RunResult& run) {
  std::map<int, int> heroId;  // uid -> hero ID
  for (const json& e : run.Of("unit"))
    if (e.value("faction", "") == "Hero") heroId[e["uid"].get<int>()] = e["id"].get<int>();
  std::map<int, std::pair<int, int>> cell;
  for (const json& e : run.Of("place")) {
    const int uid = e["uid"].get<int>();
    if (heroId.count(uid)) cell[uid] = {e["cell"][0].get<int>(), e["cell"][1].get<int>()};
  }
  std::vector<HeroCell> out;
  for (const auto& [uid, at] : cell) out.push_back({heroId[uid], at});
  std::sort(out.begin(), out.end());
  return out;
}

std::string Describe(const std::vector<HeroCell>& cells) {
  std::string out;
  for (const auto& [id, at] : cells)
    out += "hero " + std::to_string(id) + " at [" + std::to_string(at.first) + "," + std::to_string(at.second) + "] ";
  return out.empty() ? "none" : out;
}

TEST(LevelSolutions, SpawnCellsNameOnlyShippedHeroes) {
  const std::set<int> heroes = ShippedHeroIds();
  const std::vector<int> levels = ShippedLevels();
  ASSERT_GE(levels.size(), 12u);
  for (int n : levels) {
    const json level = LevelText(n);
    ASSERT_TRUE(level.is_array()) << "levels/" << n << ".json is not a level text";
    const std::vector<HeroCell> spawns = SpawnCells(level);
    EXPECT_FALSE(spawns.empty()) << "level " << n << " offers no hero";
    for (const auto& [id, at] : spawns)
      EXPECT_TRUE(heroes.count(id)) << "level " << n << " names hero " << id << ", which no unit file defines";
  }
}

TEST(LevelSolutions, EveryShippedSolutionWinsItsLevel) {
  const std::vector<int> levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (size_t index = 0; index < levels.size(); ++index) {
    const int n = levels[index];
    SCOPED_TRACE("level " + std::to_string(n));
    const fs::path solution = kContent / "solutions" / (std::to_string(n) + ".txt");
    ASSERT_TRUE(fs::exists(solution)) << "no solution script " << solution;

    // Played as by someone who has won every level, so the script can open any of them.
    const std::string name = "solution-" + std::to_string(n);
    const fs::path prefs = test::TempDir(name) / "prefs.json";
    std::ofstream(prefs) << json{{"Level", int(levels.size()) - 1}}.dump();
    const test::RunResult run = test::RunScript(ReadWholeFile(solution).value_or(""), "--prefs " + prefs.string(), name);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const auto boards = run.Of("level");
    ASSERT_FALSE(boards.empty()) << "the script opened no level";
    EXPECT_EQ(boards.back()["index"], int(index)) << "the script played another level";

    const std::vector<std::string> errors = run.UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << "first error: " << errors.front();

    const auto verdicts = run.Of("victory");
    ASSERT_FALSE(verdicts.empty()) << "the level was never judged";
    for (const json& v : verdicts) EXPECT_EQ(v["won"], true) << v.dump();

    const std::vector<HeroCell> spawns = SpawnCells(LevelText(n));
    EXPECT_EQ(HeroesPlaced(run), spawns) << "placed: " << Describe(HeroesPlaced(run)) << "; spawn cells: " << Describe(spawns);
  }
}

}  // namespace
}  // namespace gg
