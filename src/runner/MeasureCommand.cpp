// The measure command: each shipped level solved, then solved again with each piece taken
// away (counting one past the level's own count, enough to see a change).
#include "runner/MeasureCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "rules/LevelMeasures.h"
#include "rules/RuleBook.h"
#include "rules/Solver.h"
#include "runner/SolveCommand.h"

namespace gg {

using namespace gg::rules;

namespace {

// Each cell becomes a two-number array, column first, so cells (2,3) and (4,0) give [[2,3],[4,0]].
// Starting from an explicit array makes an empty list come out as [] and not null.
nlohmann::json CellsJson(const std::vector<rules::Cell>& cells) {
  nlohmann::json out = nlohmann::json::array();
  for (const rules::Cell& c : cells) out.push_back({c.col, c.row});
  return out;
}

// What fails: empty when the level meets every measure.
std::vector<std::string> Failures(const LevelMeasures& m) {
  // Measures are tested independently, so one level can list several phrases, such as "3 winning
  // deployments" and "2 filler". The phrases carry counts only; which cells, rows or columns are
  // meant is in the JSON report.
  std::vector<std::string> out;
  if (!m.unique()) out.push_back(std::to_string(m.count) + " winning deployments");
  if (!m.filler.empty()) out.push_back(std::to_string(m.filler.size()) + " filler");
  if (!m.unproven.empty()) out.push_back(std::to_string(m.unproven.size()) + " pieces unproven");
  if (!m.untouchedRows.empty()) out.push_back(std::to_string(m.untouchedRows.size()) + " untouched rows");
  if (!m.untouchedColumns.empty()) out.push_back(std::to_string(m.untouchedColumns.size()) + " untouched columns");
  if (!m.usesEveryHero()) out.push_back("not every hero acts");
  return out;
}

}  // namespace

// Solves each chosen level once, then lets LevelMeasurer ask about altered level texts through the
// oracle below. The first level that does not parse ends the whole run with 2, before any JSON is
// printed.
int RunMeasureCommand(const std::vector<std::string>& args) {
  std::string content = "content";
  bool json = false;
  std::vector<int> only;
  // --all adds nothing to `only`, because an empty `only` already stands for every shipped level;
  // "--all 5" therefore measures level 5 alone. Numbers are held to eight digits so that std::stoi
  // stays within int.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") json = true;
    else if (args[i] == "--all") continue;
    else if (args[i] == "--content" && i + 1 < args.size()) content = args[++i];
    else if (!args[i].empty() && args[i].size() < 9 && args[i].find_first_not_of("0123456789") == std::string::npos)
      only.push_back(std::stoi(args[i]));
    else {
      std::fprintf(stderr, "gridguard measure: unknown argument %s\nusage: gridguard measure [N ...|--all] [--json] [--content DIR]\n",
                   args[i].c_str());
      return 2;
    }
  }
  auto book = RuleBook::Load(content);
  if (!book->errors().empty()) {
    for (const std::string& e : book->errors()) std::fprintf(stderr, "gridguard measure: %s\n", e.c_str());
    return 2;
  }
  std::vector<int> levels = ShippedLevels(content);
  // Numbers on the command line replace the shipped list as given: their order is kept and a
  // repeated number is measured again.
  if (!only.empty()) levels = only;
  int failing = 0;
  nlohmann::json report = nlohmann::json::array();
  for (int n : levels) {
    const std::string name = std::to_string(n) + ".json";
    const std::string text = ReadWholeFile(std::filesystem::path(content) / "levels" / name).value_or("");
    RulesBoard board;
    std::string error;
    if (!RulesBoard::Parse(text, name, book, &board, &error)) {
      std::fprintf(stderr, "gridguard measure: %s\n", error.c_str());
      return 2;
    }
    const SolveReport rep = Solver(board).Solve();
    // Solved variants of this level, keyed by their full text, so a text asked for twice is
    // searched once. The oracle hands out pointers into the map, which stay valid because
    // inserting into a std::map does not move its entries.
    std::map<std::string, SolveReport> answers;
    auto oracle = [&](const std::string& t) -> const SolveReport* {
      auto it = answers.find(t);
      if (it != answers.end()) return &it->second;
      RulesBoard other;
      std::string e;
      SolveReport r;
      // Stands when the altered text does not parse: the measurer then sees an unsolvable variant
      // instead of an error.
      r.result = SolveReport::Result::Unsolvable;
      if (RulesBoard::Parse(t, name, book, &other, &e)) {
        SolveOptions opt;
        // With 1 win in the level the cap is 2: a second win already shows that the change
        // matters, and counting further would only cost time.
        opt.countCap = rep.count + 1;
        r = Solver(other).Solve(opt);
      }
      return &(answers[t] = r);
    };
    LevelMeasures m;
    LevelMeasurer::Measure(board, rep, oracle, &m);
    const auto fails = Failures(m);
    // The bool adds 1 per failing level, however many measures it fails.
    failing += !fails.empty();
    if (json) {
      report.push_back({{"level", n},
                        {"count", m.count},
                        {"searchSize", m.searchSize},
                        {"filler", CellsJson(m.filler)},
                        {"untouchedRows", m.untouchedRows},
                        {"untouchedColumns", m.untouchedColumns},
                        {"heroes", m.barSize},
                        {"heroesActing", m.heroesActing},
                        {"chain", m.chain},
                        {"strongEnemies", m.strongEnemies},
                        {"villagers", m.villagers},
                        {"pairs", m.pairs},
                        {"fails", fails}});
    } else {
      std::string line;
      for (const std::string& f : fails) line += (line.empty() ? "" : ", ") + f;
      std::printf("%-8s %s\n", name.c_str(), fails.empty() ? "meets every measure" : line.c_str());
    }
  }
  // The array is printed whole after the last level, and the closing tally goes to stderr, so
  // stdout holds nothing but JSON.
  if (json) std::cout << report.dump(1) << "\n";
  std::fprintf(stderr, "%zu levels measured, %d fail a measure\n", levels.size(), failing);
  return failing ? 1 : 0;
}

}  // namespace gg
