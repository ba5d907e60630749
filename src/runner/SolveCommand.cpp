// The solve command: reading the level, solving, and reporting as text or JSON.
#include "runner/SolveCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "rules/BattleModel.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/RunnerScript.h"
#include "rules/Solver.h"

namespace gg {

namespace fs = std::filesystem;
using namespace gg::rules;

namespace {

// A file that cannot be read looks the same as an empty one here, so callers that must tell them
// apart check for the file first.
std::string ReadText(const fs::path& path) { return ReadWholeFile(path).value_or(""); }


std::string CellText(Cell c) { return "[" + std::to_string(c.col) + "," + std::to_string(c.row) + "]"; }

// Lists the heroes in deployment order. Each entry's `bar` indexes the board's hero bar and must
// be in range; the direction is named only for units that can change it, as in "A at [2,1], B at
// [4,0] direction 1".
std::string DescribeDeployment(const RulesBoard& board, const Deployment& d) {
  if (d.empty()) return "no hero";
  std::string out;
  for (size_t i = 0; i < d.size(); ++i) {
    const UnitRules& r = *board.bar()[size_t(d[i].bar)];
    if (i) out += ", ";
    out += r.name + " at " + CellText(d[i].cell);
    if (r.canChangeDirection) out += " direction " + std::to_string(d[i].direction);
  }
  return out;
}

// An exact count of 1 reads "1 winning deployment"; a count of 5 from a search that did not finish
// counting reads "at least 5 winning deployments".
std::string CountText(const SolveReport& r) {
  return (r.countExact ? "" : "at least ") + std::to_string(r.count) + " winning deployment" + (r.count == 1 ? "" : "s");
}

}  // namespace

// A level's position in this list serves as its level index elsewhere in this command, so the
// order matters. A missing folder sets `ec` instead of throwing and yields an empty list.
std::vector<int> ShippedLevels(const std::string& content) {
  std::vector<int> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(content) / "levels", ec)) {
    const std::string stem = entry.path().stem().string();
    // Takes names made of digits only, at most eight of them so std::stoi cannot overflow:
    // "12.json" is kept, "12a.json" and "12.txt" are passed over.
    if (entry.path().extension() == ".json" && !stem.empty() && stem.size() < 9 &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
      out.push_back(std::stoi(stem));
  }
  // Directory order is unspecified, and sorting as numbers puts 2 before 10, which sorting by name
  // would not.
  std::sort(out.begin(), out.end());
  return out;
}

// The "order" key counts from 0 in deployment order. Unlike the text description, the direction is
// written for every hero, whether or not it can turn.
nlohmann::json DeploymentJson(const RulesBoard& board, const Deployment& d) {
  nlohmann::json out = nlohmann::json::array();
  for (size_t i = 0; i < d.size(); ++i) {
    const UnitRules& r = *board.bar()[size_t(d[i].bar)];
    out.push_back({{"order", i}, {"hero", r.id}, {"name", r.name}, {"cell", {d[i].cell.col, d[i].cell.row}},
                   {"direction", d[i].direction}});
  }
  return out;
}

namespace {

// A level of -1 means no number was given. `hasText` is kept apart from `text` so that an empty
// --level-text still counts as given. The step limit starts from the solver's own default, so the
// two cannot drift apart.
struct SolveArgs {
  std::string content = "content";
  bool json = false, all = false, hasText = false;
  int level = -1;
  std::string text;
  double timeLimit = 60;
  long long cap = 1000000;
  long long stepLimit = SolveOptions{}.stepLimit;
};

// A limit as the summary names it: "5 s", "0.25 s".
std::string SecondsText(double s) {
  char out[32];
  std::snprintf(out, sizeof out, "%g s", s);
  return out;
}

// What ended a search early, for the summary and the JSON report.
std::string StopText(const SolveReport& rep, const SolveArgs& a) {
  // Time and step stops quote the limits that were asked for, while a search that was too large
  // brings its own explanation in `why`. A search that ran to its end gives an empty string.
  switch (rep.stopped) {
    case SolveReport::Stop::Time: return "the time bound of " + SecondsText(a.timeLimit) + " ran out";
    case SolveReport::Stop::Steps: return "the step budget of " + std::to_string(a.stepLimit) + " steps ran out";
    case SolveReport::Stop::TooLarge: return rep.why;
    case SolveReport::Stop::None: break;
  }
  return "";
}

// Fixed short words for the "stopped" key, so that a reader of the JSON need not parse the
// sentence from StopText.
const char* StopKey(SolveReport::Stop stop) {
  switch (stop) {
    case SolveReport::Stop::Time: return "time";
    case SolveReport::Stop::Steps: return "steps";
    case SolveReport::Stop::TooLarge: return "too large";
    case SolveReport::Stop::None: break;
  }
  return "none";
}

// The exit status starts at 2, which a broken level keeps; otherwise it becomes 0 for solvable, 1
// for unsolvable and 3 for unknown. `script` stays empty unless a win was found.
struct Solved {
  int exit = 2;
  std::string summary;
  std::string script;
  nlohmann::json json;
};

// Solves one level text and gathers everything to report without printing, so the single-level and
// --all paths can share it. `levelIndex` is passed on to the script writer and plays no part in
// the search.
Solved SolveOne(const std::string& text, const std::string& levelName, int levelIndex,
                std::shared_ptr<const RuleBook> book, const SolveArgs& a) {
  Solved s;
  RulesBoard board;
  std::string error;
  if (!RulesBoard::Parse(text, levelName, book, &board, &error)) {
    s.summary = "broken level: " + error;
    s.json = {{"level", levelName}, {"result", "broken"}, {"error", error}};
    return s;
  }
  Solver::Options opt;
  opt.timeLimit = a.timeLimit;
  opt.countCap = a.cap;
  opt.stepLimit = a.stepLimit;
  const SolveReport rep = Solver(board).Solve(opt);
  s.json = {{"level", levelName},
            {"count", rep.count},
            {"countExact", rep.countExact},
            {"searchSize", rep.searchSize},
            {"seconds", rep.seconds},
            {"steps", rep.steps},
            {"stopped", StopKey(rep.stopped)},
            {"exactRules", rep.exactRules}};
  // The key is present only when the solver answered the question; SolveAll tests for it before
  // reading it.
  if (rep.spawnCellsWin) s.json["spawnCellsWin"] = *rep.spawnCellsWin;
  const std::string size = "search size " + std::to_string(rep.searchSize);
  switch (rep.result) {
    case SolveReport::Result::Solvable: {
      s.exit = 0;
      // The solver's answer is played once more in the battle model to learn the frame of the
      // verdict and the notes. The frame times the rule book's step gives seconds: frame 300 with
      // a step of 0.02 would be 6 seconds.
      const BattleOutcome played = BattleModel(board).Play(rep.shortest);
      const double seconds = double(played.verdictFrame) * double(book->dt());
      s.script = RunnerScript::Write(board, rep.shortest, levelIndex, seconds,
                                     levelName + ": " + CountText(rep) + "; this one: " +
                                         DescribeDeployment(board, rep.shortest));
      s.summary = levelName + ": solvable: " + CountText(rep) + ", " + size + "; shortest: " +
                  DescribeDeployment(board, rep.shortest);
      if (rep.spawnCellsWin) s.summary += *rep.spawnCellsWin ? "; spawn cells win" : "; spawn cells do not win";
      // A win found proves the level; the rest of the search was cut short.
      if (rep.stopped != SolveReport::Stop::None) s.summary += "; the search stopped early: " + StopText(rep, a);
      s.json["result"] = "solvable";
      s.json["shortest"] = DeploymentJson(board, rep.shortest);
      s.json["script"] = s.script;
      s.json["notes"] = played.notes;
      break;
    }
    case SolveReport::Result::Unsolvable:
      s.exit = 1;
      s.summary = levelName + ": no winning deployment: " + rep.why + " (" + size + ")";
      s.json["result"] = "unsolvable";
      s.json["why"] = rep.why;
      break;
    // The search ended with neither a win nor a proof that there is none, so this must not share
    // exit status 1 with unsolvable. The reason comes from StopText, which names the limit that
    // ran out.
    case SolveReport::Result::Unknown:
      s.exit = 3;
      s.summary = levelName + ": unknown: " + StopText(rep, a) + " (" + size + ")";
      s.json["result"] = "unknown";
      s.json["why"] = StopText(rep, a);
      break;
  }
  return s;
}

// Checks each shipped level twice over: the solver must find a win, and the shipped solution must
// win in the battle model. A bad level is recorded and the run goes on, so one pass shows the
// problems of all levels.
int SolveAll(std::shared_ptr<const RuleBook> book, const SolveArgs& a) {
  const std::vector<int> levels = ShippedLevels(a.content);
  // Without this a wrong --content folder would check nothing and still report success.
  if (levels.empty()) {
    std::fprintf(stderr, "gridguard solve: no levels under %s/levels\n", a.content.c_str());
    return 2;
  }
  int failures = 0;
  nlohmann::json report = nlohmann::json::array();
  for (size_t index = 0; index < levels.size(); ++index) {
    const std::string name = std::to_string(levels[index]) + ".json";
    const std::string text = ReadText(fs::path(a.content) / "levels" / name);
    Solved s = SolveOne(text, name, int(index), book, a);
    std::vector<std::string> problems;
    // Any status but 0 is a problem, an unknown result included: a level passes only when a win
    // was found.
    if (s.exit != 0) problems.push_back(s.summary);
    RulesBoard board;
    std::string error;
    // SolveOne keeps its board to itself, so the text is parsed again for the solution. A level
    // that fails here is already listed through its summary.
    if (RulesBoard::Parse(text, name, book, &board, &error)) {
      const fs::path solution = fs::path(a.content) / "solutions" / (std::to_string(levels[index]) + ".txt");
      Deployment d;
      // The steps depend on one another: the file must exist, then read as a deployment for this
      // board, then be deployable, then win. The first step that fails is the one reported.
      if (!fs::exists(solution)) problems.push_back("no shipped solution " + solution.string());
      else if (!RunnerScript::Read(ReadText(solution), board, &d, &error)) problems.push_back("solution " + error);
      else {
        const BattleOutcome o = BattleModel(board).Play(d);
        if (!o.valid) problems.push_back("the shipped solution cannot be deployed: " + o.error);
        else if (!o.won) problems.push_back("the shipped solution loses in the model: " + o.reason);
        s.json["solutionWins"] = o.won;
      }
      // Only an explicit false counts as a problem; when the solver gave no answer the key is
      // absent and nothing is reported.
      if (s.json.contains("spawnCellsWin") && !s.json["spawnCellsWin"].get<bool>())
        problems.push_back("no winning deployment puts every hero on its spawn cell (the hints would lie)");
    }
    // Must come after the last check and before push_back, which copies the JSON into the report.
    s.json["problems"] = problems;
    report.push_back(s.json);
    if (!a.json) {
      std::printf("%-8s %s\n", name.c_str(), problems.empty() ? "ok" : "FAILED");
      std::printf("         %s\n", s.summary.c_str());
      for (const std::string& p : problems) std::printf("         problem: %s\n", p.c_str());
    }
    // Counts levels, not problems: a level with three problems adds 1.
    failures += !problems.empty();
  }
  if (a.json) std::cout << report.dump(2) << "\n";
  std::fprintf(stderr, "%zu levels checked, %d failed\n", levels.size(), failures);
  return failures ? 1 : 0;
}

// Prints to stderr, leaving stdout to results. Callers write `return Usage(), 2`, where the comma
// operator prints first and then yields the exit status.
void Usage() {
  std::fprintf(stderr,
               "usage: gridguard solve N | --level-text TEXT | --all [--content DIR] [--json] [--time-limit S]\n"
               "                       [--step-limit N] [--count-cap N]\n");
}

}  // namespace

// Parses the words, loads the rules, then solves one level or all of them. Nothing is solved until
// the arguments are valid and the rule book has loaded without errors.
int RunSolveCommand(const std::vector<std::string>& args) {
  SolveArgs a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& w = args[i];
    // Fetches the word after an option and moves `i` onto it, so the loop does not read it again
    // as an argument. Returns false when the option is the last word.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (w == "--json") a.json = true;
    else if (w == "--all") a.all = true;
    else if (w == "--content") {
      if (!value(&a.content)) return Usage(), 2;
    } else if (w == "--level-text") {
      if (!value(&a.text)) return Usage(), 2;
      a.hasText = true;
    } else if (w == "--time-limit") {
      char* end = nullptr;
      // The comma expression converts first and then tests the character where conversion stopped,
      // so "5s" is refused. An empty value converts to 0 and fails the range test, which is
      // written as !(x > 0) so that NaN fails too.
      if (!value(&v) || (a.timeLimit = std::strtod(v.c_str(), &end), *end) || !(a.timeLimit > 0)) return Usage(), 2;
    } else if (w == "--step-limit") {
      char* end = nullptr;
      // Same pattern with a decimal integer: "10k" stops at the k and is refused, as are 0 and
      // negative numbers.
      if (!value(&v) || (a.stepLimit = std::strtoll(v.c_str(), &end, 10), *end) || a.stepLimit < 1) return Usage(), 2;
    } else if (w == "--count-cap") {
      char* end = nullptr;
      if (!value(&v) || (a.cap = std::strtoll(v.c_str(), &end, 10), *end) || a.cap < 1) return Usage(), 2;
    } else if (!w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); }) &&
               w.size() < 9) {
      // A later number replaces an earlier one, so "solve 3 7" solves level 7.
      a.level = std::stoi(w);
    } else {
      std::fprintf(stderr, "gridguard solve: unknown argument %s\n", w.c_str());
      return Usage(), 2;
    }
  }
  // Exactly one of --all, --level-text and a level number must be given: "5 --all" adds up to 2
  // and no choice to 0, and both print the usage.
  if (int(a.all) + int(a.hasText) + int(a.level >= 0) != 1) return Usage(), 2;

  std::shared_ptr<const RuleBook> book = RuleBook::Load(a.content);
  for (const std::string& e : book->errors()) std::fprintf(stderr, "gridguard solve: %s\n", e.c_str());
  // A proof over rules that did not load in full (no unit folder, a unit the rules cannot
  // read) would prove the wrong game: that is a failure, never "solvable".
  if (!book->errors().empty()) {
    std::fprintf(stderr, "gridguard solve: the rules of %s did not load; nothing is proved\n", a.content.c_str());
    return 2;
  }
  if (a.all) return SolveAll(book, a);

  std::string text, name;
  int index = 0;
  const std::vector<int> levels = ShippedLevels(a.content);
  if (a.hasText) {
    text = a.text;
    name = "dataMap";
    // Any level shows the override; the last one has no tutorial steps in the way.
    index = levels.empty() ? 0 : int(levels.size()) - 1;
  } else {
    name = std::to_string(a.level) + ".json";
    const fs::path file = fs::path(a.content) / "levels" / name;
    // The level must be in the shipped list, which also supplies its index: with levels 1, 2 and 5
    // shipped, level 5 has index 2.
    auto it = std::find(levels.begin(), levels.end(), a.level);
    if (it == levels.end()) {
      std::fprintf(stderr, "gridguard solve: no level %s\n", file.string().c_str());
      return 2;
    }
    index = int(it - levels.begin());
    text = ReadText(file);
  }
  Solved s = SolveOne(text, name, index, book, a);
  // Stdout carries only the JSON or the script, so it can be redirected to a file; the summary
  // goes to stderr. In script mode stdout stays empty when no win was found.
  if (a.json) std::cout << s.json.dump(2) << "\n";
  else std::cout << s.script;
  std::fprintf(stderr, "%s\n", s.summary.c_str());
  return s.exit;
}

}  // namespace gg
