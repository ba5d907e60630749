// The folders under src/ are layers: a file includes only headers of its own folder and of
// the folders below it, and folders on the same step do not include each other. This reads
// every include line of the game's sources and names each one that reaches up or sideways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

TEST(Layers, NoFolderIncludesOneAboveIt) {
  const fs::path root = fs::path(GG_SOURCE_DIR);
  const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    auto part = rel.begin();
    ++part;  // past "src"
    const std::string folder = part->string();
    auto own = kStep.find(folder);
    if (own == kStep.end()) {
      // A new folder must be given its step, or nothing here would check it.
      faults.push_back(rel.generic_string() + " is in a folder with no step: add \"" + folder + "\" to kStep");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      auto target = kStep.find(m[1].str());
      if (target == kStep.end() || target->first == folder || target->second < own->second) continue;
      faults.push_back(rel.generic_string() + ":" + std::to_string(number) + " includes " + target->first + "/");
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace gg
