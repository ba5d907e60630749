// The generate command: reading the request, generating, printing texts or JSON lines.
#include "runner/GenerateCommand.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "rules/DailyPuzzle.h"
#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"
#include "runner/SolveCommand.h"

namespace gg {

using namespace gg::rules;

namespace {

// Usage and errors go to stderr, so stdout carries nothing but levels and can be piped.
void GenerateUsage() {
  std::fprintf(stderr,
               "usage: gridguard generate [--seed N] [--heroes K] [--size WxH] [--difficulty 1..4] [--count N]\n"
               "                          [--json] [--daily YYYY-MM-DD] [--time-limit S] [--content DIR]\n"
               "                          [--bar ID,ID,...]\n");
}

// Returns the exit status for bad arguments, which lets callers write "return BadArgument(...)" in
// one step.
int BadArgument(const std::string& message) {
  std::fprintf(stderr, "gridguard generate: %s\n", message.c_str());
  GenerateUsage();
  return 2;
}

// Accepts digits only, so a sign, a space or a decimal point is refused. The bounds are inclusive,
// as in 1 to 8 for --heroes, where "8" passes and "9" fails; *out is written only on success.
bool WholeNumber(const std::string& s, long long lo, long long hi, long long* out) {
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const long long v = std::stoll(s);
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Strong cells are listed one by one, while filler and untouched rows and columns are given only
// as counts.
nlohmann::json MeasuresJson(const LevelMeasures& m) {
  nlohmann::json strong = nlohmann::json::array();
  for (const auto& s : m.strong) strong.push_back({{"cell", {s.cell.col, s.cell.row}}, {"code", s.code}, {"strikers", s.strikers}});
  return {{"count", m.count},
          {"strong", strong},
          {"searchSize", m.searchSize},
          {"filler", m.filler.size()},
          {"untouchedRows", m.untouchedRows.size()},
          {"untouchedColumns", m.untouchedColumns.size()},
          {"heroes", m.barSize},
          {"heroesActing", m.heroesActing},
          {"chain", m.chain},
          {"strongEnemies", m.strongEnemies},
          {"villagers", m.villagers},
          {"pairs", m.pairs}};
}

}  // namespace

// Reads all the words first, then applies --daily, checks the finished request, loads the rules
// and only then generates, so no level is printed for a request that turns out to be wrong.
int RunGenerateCommand(const std::vector<std::string>& args) {
  GenerateRequest req;
  std::string content = "content", daily;
  bool json = false, heroesGiven = false, difficultyGiven = false;
  long long count = 1;
  double timeLimit = 60;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& w = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string v = hasValue ? args[i + 1] : "";
    long long n = 0;
    // --json is the one option without a value, so it leaves the loop body before the value checks
    // and the extra step of i.
    if (w == "--json") {
      json = true;
      continue;
    }
    // The final else of the chain below takes its value as --content and relies on this list. A
    // new option needs a place in both, or its value would become the content folder.
    if (w != "--seed" && w != "--heroes" && w != "--size" && w != "--difficulty" && w != "--count" &&
        w != "--daily" && w != "--time-limit" && w != "--content" && w != "--bar")
      return BadArgument("unknown argument " + w);
    if (!hasValue) return BadArgument(w + " needs a value");
    // Steps over the value, so the next turn of the loop starts at the next option.
    ++i;
    if (w == "--seed") {
      if (!WholeNumber(v, 0, 9223372036854775807LL, &n)) return BadArgument("--seed expects a whole number, not " + v);
      req.seed = uint64_t(n);
    } else if (w == "--heroes") {
      if (!WholeNumber(v, 1, 8, &n)) return BadArgument("--heroes expects 1 to 8, not " + v);
      req.heroes = int(n);
      heroesGiven = true;
    } else if (w == "--size") {
      int sw = 0, sh = 0;
      char tail = 0;
      // The extra %c catches trailing text: "7x9" fills two fields and passes, "7x9a" fills three
      // and "7" only one, and both are refused.
      if (std::sscanf(v.c_str(), "%dx%d%c", &sw, &sh, &tail) != 2) return BadArgument("--size expects WxH, not " + v);
      req.width = sw;
      req.height = sh;
    } else if (w == "--difficulty") {
      if (!WholeNumber(v, 1, 4, &n)) return BadArgument("--difficulty expects 1 to 4, not " + v);
      req.difficulty = int(n);
      difficultyGiven = true;
    } else if (w == "--count") {
      if (!WholeNumber(v, 1, 10000, &n)) return BadArgument("--count expects 1 to 10000, not " + v);
      count = n;
    } else if (w == "--bar") {
      // Hero IDs in pull order, comma-separated: "2,6,2,6".
      std::stringstream list(v);
      for (std::string item; std::getline(list, item, ',');) {
        if (!WholeNumber(item, 1, 6, &n)) return BadArgument("--bar expects hero IDs 1 to 6, comma-separated, not " + v);
        req.order.push_back(int(n));
      }
      // The bar's length sets the hero count unless --heroes came earlier: "2,6,2,6" gives 4. A
      // --heroes that comes later still replaces it.
      if (!heroesGiven) req.heroes = int(req.order.size());
    } else if (w == "--daily") {
      daily = v;
    } else if (w == "--time-limit") {
      char* end = nullptr;
      timeLimit = std::strtod(v.c_str(), &end);
      // A character left at end means trailing text, as in "5s". The negated comparison also
      // refuses NaN, which strtod can return and which a "<= 0" test would let through.
      if (*end || !(timeLimit > 0)) return BadArgument("--time-limit expects seconds above 0, not " + v);
    } else {
      content = v;
    }
  }
  // Handled after the loop so that the place of --daily among the words does not matter: the
  // date's seed replaces one given by --seed. A nonzero width is the sign that --size was given.
  if (!daily.empty()) {
    CalendarDate date;
    if (!DailyPuzzle::Parse(daily, &date)) return BadArgument("--daily expects a date YYYY-MM-DD, not " + daily);
    if (heroesGiven || difficultyGiven || req.width) return BadArgument("--daily sets the heroes, size and difficulty itself");
    const GenerateRequest day = DailyPuzzle::Request(date);
    req.seed = day.seed;
    req.heroes = day.heroes;
    req.difficulty = day.difficulty;
  }
  // Checked after the daily values are in, so the test covers the request that is really used.
  const std::string problem = req.Check();
  if (!problem.empty()) return BadArgument(problem);

  std::shared_ptr<const RuleBook> book = RuleBook::Load(content);
  // Rule errors are reported but do not stop the run; only the missing hero below does.
  for (const std::string& e : book->errors()) std::fprintf(stderr, "gridguard generate: %s\n", e.c_str());
  // Hero 1 serves as the probe for whether hero definitions were loaded; without it the command
  // ends with status 2.
  if (!book->Hero(1)) {
    std::fprintf(stderr, "gridguard generate: no hero definitions under %s/units\n", content.c_str());
    return 2;
  }
  // The limit runs from here over the whole run, not per level: with --count 10 and --time-limit
  // 60, all ten levels share the 60 seconds.
  const auto t0 = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  LevelGenerator gen(book, req);
  for (long long printed = 0; printed < count; ++printed) {
    const double levelStart = elapsed();
    // The search goes in slices and the clock is read between them, so a run can pass its limit by
    // up to one slice. Whether a level was found is decided by ready() below, not by how the loop
    // ended.
    while (!gen.Step(200000))
      if (elapsed() > timeLimit) break;
    if (!gen.ready()) {
      std::fprintf(stderr, "gridguard generate: %s after %lld candidates (%.1f s); %lld of %lld levels printed\n",
                   gen.gaveUp() ? "gave up" : "the time limit ran out", gen.candidates(), elapsed(), printed, count);
      for (const auto& [why, n] : gen.rejected()) std::fprintf(stderr, "  rejected for %s: %lld\n", why.c_str(), n);
      return 3;
    }
    const GeneratedLevel& level = gen.level();
    if (json) {
      // The level text is parsed back into a board because DeploymentJson writes the solution
      // against one.
      RulesBoard board;
      std::string error;
      RulesBoard::Parse(level.text, "generated", book, &board, &error);
      nlohmann::json out = {{"level", level.text},
                            {"solution", DeploymentJson(board, level.measures.solution)},
                            {"searchSize", level.measures.searchSize},
                            {"measures", MeasuresJson(level.measures)},
                            {"candidates", level.candidates},
                            {"rejected", gen.rejected()},
                            {"seconds", elapsed() - levelStart}};
      if (!daily.empty()) out["daily"] = daily;
      std::cout << out.dump() << "\n";
    } else {
      std::cout << level.text << "\n";
    }
    // Flushed after every level so that a reader on a pipe gets it at once, while the next may
    // take long to find.
    std::cout.flush();
    // Moves on only after the current level has been printed, as level is read up to this point.
    gen.Next();
  }
  return 0;
}

}  // namespace gg
