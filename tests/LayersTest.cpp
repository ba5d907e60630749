// The folders under src/ are layers: a file includes only headers of its own folder and of
// the folders below it, and folders on the same step do not include each other. This reads
// every include line of the game's sources and names each one that reaches up or sideways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace gg {
namespace {

namespace fs = std::filesystem;

// The step of each folder; a folder may include those on lower steps only.
const std::map<std::string, int> kStep = {
    {"platform", 0}, {"frame", 1},   {"board", 2},   {"audio", 2},   {"services", 2},
    {"rules", 2},    {"units", 3},   {"skills", 4},  {"play", 5},    {"aids", 6},
    {"screens", 7},  {"editor", 7},  {"prototypes", 7}, {"runner", 8},
};

// Includes that still reach up while the code is being moved into its layers, as
// "file -> folder". Each entry must still occur, so the list only shrinks.
const std::set<std::string> kNotYetMoved = {
};

TEST(Layers, NoFolderIncludesOneAboveIt) {
  const fs::path root = fs::path(GG_SOURCE_DIR);
  const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
  std::set<std::string> found;
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    auto part = rel.begin();
    ++part;  // past "src"
    const std::string folder = part->string();
    auto own = kStep.find(folder);
    if (own == kStep.end()) continue;  // the entry point beside the folders
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      auto target = kStep.find(m[1].str());
      if (target == kStep.end() || target->first == folder || target->second < own->second) continue;
      const std::string key = rel.generic_string() + " -> " + target->first;
      found.insert(key);
      if (!kNotYetMoved.count(key)) faults.push_back(rel.generic_string() + ":" + std::to_string(number) + " includes " + target->first + "/");
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
  for (const std::string& k : kNotYetMoved)
    if (!found.count(k)) ADD_FAILURE() << "no longer reaches up, remove it from the list: " << k;
}

}  // namespace
}  // namespace gg
