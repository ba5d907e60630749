// The level generator: every level it makes has exactly one winning deployment and no
// filler, uses every hero and its whole board, comes out the same however it is sliced
// and run; its difficulties span the campaign's chapters; and `gridguard generate` on
// the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "frame/CellCode.h"
#include "rules/DailyPuzzle.h"
#include "rules/Difficulty.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelMeasures.h"
#include "rules/RuleBook.h"
#include "rules/Solver.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace gg::rules;

const fs::path kGenContent = fs::path(GG_SOURCE_DIR) / "content";

// The function-local static loads the rules once, on first use, and every generator and board
// built in this file then shares that one read-only RuleBook.
std::shared_ptr<const RuleBook> GenBook() {
  static const std::shared_ptr<const RuleBook> book = RuleBook::Load(kGenContent.string());
  return book;
}

// Runs one request to its end by calling Step until it returns true. That only ends the loop;
// ready() tells whether there is a level, so it is checked before level() is read. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value, so after
// a failure the code still goes on to level().
GeneratedLevel Generate(const GenerateRequest& req, long long slice = 1LL << 40) {
  LevelGenerator gen(GenBook(), req);
  while (!gen.Step(slice)) {
  }
  EXPECT_TRUE(gen.ready()) << "seed " << req.seed << ", " << req.heroes << " heroes";
  return gen.level();
}

// Parses level text against the shared rules and solves it, with `cap` handed to the solver as its
// countCap. Callers that want the real number of wins pass a million; the filler check passes 2.
SolveReport SolveText(const std::string& text, long long cap) {
  RulesBoard board;
  std::string error;
  EXPECT_TRUE(RulesBoard::Parse(text, "generated", GenBook(), &board, &error)) << error;
  SolveOptions opt;
  opt.countCap = cap;
  return Solver(board).Solve(opt);
}

TEST(Generator, LevelsHaveOneWinUseEveryHeroAndHaveNoFiller) {
  const struct {
    int heroes;
    uint64_t seed;
  } cases[] = {{2, 1}, {2, 7}, {3, 1}, {3, 4}, {4, 2}, {4, 9}, {5, 3}, {6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroes) + " heroes, seed " + std::to_string(c.seed));
    GenerateRequest req;
    req.heroes = c.heroes;
    req.seed = c.seed;
    const GeneratedLevel level = Generate(req);
    const SolveReport rep = SolveText(level.text, 1000000);
    ASSERT_EQ(rep.result, SolveReport::Result::Solvable) << level.text;
    EXPECT_EQ(rep.count, 1) << level.text;
    EXPECT_TRUE(rep.countExact);
    // One entry per hero: a shorter win would mean that some hero is not needed.
    EXPECT_EQ(int(rep.shortest.size()), c.heroes) << level.text;
    EXPECT_EQ(rep.spawnCellsWin, true) << "the hints show the solution's cells";
    // Each enemy, villager, rock and hole in turn taken away: the answer changes.
    auto rows = json::parse(level.text).get<std::vector<std::vector<int>>>();
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t col = 0; col < rows[r].size(); ++col) {
        const CellKind kind = CellCode::KindOf(rows[r][col]);
        // Plain cells have nothing to take away, and hero spawns are left alone because the hero
        // count is checked above.
        if (kind == CellKind::Plain || kind == CellKind::HeroSpawn) continue;
        // A fresh copy for each cell, so that exactly one piece is missing at a time and earlier
        // removals do not add up.
        auto without = rows;
        without[r][col] = 0;
        // 2 is the smallest cap that can tell a single win from several, which is all the next
        // check asks.
        const SolveReport other = SolveText(LevelMeasurer::Text(without), 2);
        // A piece is filler when the level still has exactly one win without it. Both other
        // outcomes pass: no win at all, or two and more.
        EXPECT_FALSE(other.result == SolveReport::Result::Solvable && other.count == 1)
            << "filler at row " << r << ", column " << col << " of " << level.text;
      }
    // Every row and column holds something.
    EXPECT_TRUE(level.measures.untouchedRows.empty() && level.measures.untouchedColumns.empty()) << level.text;
  }
}

TEST(Generator, TheSameRequestGivesTheSameLevelsSlicedOrNot) {
  GenerateRequest req;
  req.heroes = 4;
  req.seed = 11;
  const GeneratedLevel whole = Generate(req);
  EXPECT_EQ(Generate(req).text, whole.text);
  // The pauses between steps must not leak into the result: the small slice has to give the very
  // text that the huge default slice gives.
  EXPECT_EQ(Generate(req, 3000).text, whole.text) << "sliced small, as a frame does";
  req.seed = 12;
  EXPECT_NE(Generate(req).text, whole.text);

  // The next level of a request is another one, the same each time.
  req.seed = 11;
  // Two generators with equal requests go through the same calls, so their second levels can be
  // compared with each other and with the first level of seed 11.
  LevelGenerator a(GenBook(), req), b(GenBook(), req);
  for (LevelGenerator* g : {&a, &b}) {
    while (!g->Step(1LL << 40)) {
    }
    // Next() comes only after Step has returned true for the current level, and the new level
    // needs its own Step loop before level() is read.
    g->Next();
    while (!g->Step(1LL << 40)) {
    }
  }
  EXPECT_EQ(a.level().text, b.level().text);
  EXPECT_NE(a.level().text, whole.text);
}

TEST(Generator, DifficultiesMatchTheirChapter) {
  for (int d = 1; d <= Difficulty::kCount; ++d) {
    SCOPED_TRACE("difficulty " + std::to_string(d));
    GenerateRequest req;
    req.difficulty = d;
    // Integer division makes this 3, 4, 4 and 5 heroes for difficulties 1 to 4.
    req.heroes = d == 4 ? 5 : 3 + d / 2;
    req.seed = 3;
    const GeneratedLevel level = Generate(req);
    const Difficulty diff = Difficulty::Of(d);
    EXPECT_GE(level.measures.searchSize, diff.minSearch);
    EXPECT_LE(level.measures.searchSize, diff.maxSearch);
    // A chain is not asked to be longer than the number of heroes, so the lower of the two numbers
    // is the bound.
    EXPECT_GE(level.measures.chain, std::min(diff.chain, req.heroes));
    // These three checks read as "if the difficulty asks for it, the level has it". A level may
    // also show a feature that its difficulty does not ask for.
    EXPECT_TRUE(!diff.pairs || level.measures.pairs) << level.text;
    EXPECT_TRUE(!diff.strongEnemy || level.measures.strongEnemies > 0) << level.text;
    EXPECT_TRUE(!diff.villager || level.measures.villagers > 0) << level.text;
  }
}

// The difficulty table is the campaign's chapters measured by the solver's search size.
TEST(Generator, DifficultiesSpanTheCampaignChapters) {
  const json campaign = json::parse(std::ifstream(kGenContent / "campaign.json"));
  ASSERT_EQ(campaign["chapters"].size(), size_t(Difficulty::kCount));
  for (int d = 1; d <= Difficulty::kCount; ++d) {
    // -1 stands for "nothing measured yet": the first level sets lo, and any real search size
    // beats hi. Sizes 40, 12, 90 would leave lo at 40, 12, 12 and hi at 40, 40, 90.
    long long lo = -1, hi = -1;
    for (int n : campaign["chapters"][size_t(d - 1)]["levels"]) {
      std::stringstream text;
      text << std::ifstream(kGenContent / "levels" / (std::to_string(n) + ".json")).rdbuf();
      const SolveReport rep = SolveText(text.str(), 1000000);
      lo = lo < 0 ? rep.searchSize : std::min(lo, rep.searchSize);
      hi = std::max(hi, rep.searchSize);
    }
    // The bounds must match exactly, not just enclose the chapter. A campaign or solver change
    // that moves a chapter's smallest or largest search size therefore needs the Difficulty table
    // changed with it.
    EXPECT_EQ(Difficulty::Of(d).minSearch, lo) << "chapter " << d;
    EXPECT_EQ(Difficulty::Of(d).maxSearch, hi) << "chapter " << d;
  }
}

TEST(Generator, DailyPuzzleCalendar) {
  CalendarDate date;
  ASSERT_TRUE(DailyPuzzle::Parse("2027-01-04", &date));
  // Weekdays count from Monday as 0 to Sunday as 6.
  EXPECT_EQ(DailyPuzzle::Weekday(date), 0) << "a Monday";
  EXPECT_EQ(DailyPuzzle::Request(date).difficulty, 1);
  ASSERT_TRUE(DailyPuzzle::Parse("2027-01-10", &date));
  EXPECT_EQ(DailyPuzzle::Weekday(date), 6);
  EXPECT_EQ(DailyPuzzle::Request(date).difficulty, 4);
  EXPECT_EQ(DailyPuzzle::Request(date).heroes, 5);
  // A leap day, so adding one to the day number has to cross into March and come back as a proper
  // date.
  ASSERT_TRUE(DailyPuzzle::Parse("2028-02-29", &date));
  EXPECT_EQ(DailyPuzzle::Text(DailyPuzzle::FromDayNumber(DailyPuzzle::DayNumber(date) + 1)), "2028-03-01");
  // In order: no leap day in 2027, a thirteenth month, a one-digit month, a two-digit year, a
  // trailing character, an empty text, and a real, well-formed date that is still refused.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-04", "27-01-04", "2027-01-04x", "", "1999-12-31"})
    EXPECT_FALSE(DailyPuzzle::Parse(bad, &date)) << bad;
}

test::ToolResult GenerateCommand(const std::string& args) {
  return test::RunTool("generate --content " + kGenContent.string() + " " + args, "generate");
}

TEST(GenerateCommand, PrintsLevelsAndJsonAndRefusesBadArguments) {
  const auto two = GenerateCommand("--seed 5 --heroes 3 --count 2");
  ASSERT_EQ(two.exit, 0) << two.err;
  std::stringstream lines(two.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // rfind with position 0 is a "starts with" test: the output must open with the level itself,
  // with no banner before it.
  EXPECT_EQ(first.rfind("[[", 0), 0u) << two.out;
  EXPECT_NE(first, second);

  const auto j = GenerateCommand("--seed 5 --heroes 3 --json");
  ASSERT_EQ(j.exit, 0) << j.err;
  const json level = json::parse(j.out);
  // `first` came from the run with --count 2, so this also shows that asking for more levels does
  // not change the first one.
  EXPECT_EQ(level["level"], first) << "the same level with or without --json";
  EXPECT_EQ(level["solution"].size(), 3u);
  EXPECT_EQ(level["measures"]["count"], 1);
  EXPECT_GT(level["searchSize"].get<long long>(), 0);
  EXPECT_TRUE(level.contains("seconds"));

  const auto daily = GenerateCommand("--daily 2027-01-04 --json");
  ASSERT_EQ(daily.exit, 0) << daily.err;
  EXPECT_EQ(json::parse(daily.out)["daily"], "2027-01-04");

  // Each row pairs arguments with a part of the message expected on stderr. In the 2x2 row, four
  // heroes would fill all four cells and leave nothing for the rest of a level.
  const struct {
    std::string args;
    std::string says;
  } bad[] = {{"--heroes 0", "--heroes expects 1 to 8"},   {"--difficulty 5", "--difficulty expects 1 to 4"},
             {"--size 3", "--size expects WxH"},          {"--size 2x2 --heroes 4", "too little room"},
             {"--daily 2027-02-30", "--daily expects a date"}, {"--seed x", "--seed expects a whole number"},
             {"--count", "--count needs a value"},        {"--bogus", "unknown argument --bogus"},
             {"--time-limit 0", "--time-limit expects seconds"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.args);
    const auto r = GenerateCommand(b.args);
    // Bad arguments give exit code 2 and leave stdout empty, so a caller that reads levels from
    // stdout gets none.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // Two heroes cannot make a chapter-4 search: the time limit runs out.
  const auto late = GenerateCommand("--heroes 2 --difficulty 4 --time-limit 0.2");
  // 3 keeps a search that ran out of time apart from the 2 of bad arguments: these arguments are
  // valid.
  EXPECT_EQ(late.exit, 3);
  EXPECT_NE(late.err.find("time limit ran out"), std::string::npos) << late.err;
}

TEST(MeasureCommand, ReportsEachShippedLevelsMeasures) {
  const auto one = test::RunTool("measure 1 --json --content " + kGenContent.string(), "measure");
  // Both 0 and 1 come with a full report; 1 says that the level has entries in "fails", as the
  // check on one.exit below ties together.
  ASSERT_LE(one.exit, 1) << one.err;
  const json report = json::parse(one.out);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0]["level"], 1);
  EXPECT_EQ(report[0]["count"], 1);
  EXPECT_TRUE(report[0].contains("filler") && report[0].contains("untouchedRows") && report[0].contains("fails"));
  EXPECT_EQ(one.exit, report[0]["fails"].empty() ? 0 : 1);
  EXPECT_EQ(test::RunTool("measure --bogus", "measure").exit, 2);
}

}  // namespace
}  // namespace gg
