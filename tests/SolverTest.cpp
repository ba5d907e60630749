// The solver: its counts against playing every deployment with the full model, and the
// `gridguard solve` command on the real binary, whose printed scripts must win there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "platform/AtomicFile.h"
#include "rules/ActingSets.h"
#include "rules/BattleModel.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/RunnerScript.h"
#include "rules/MemoCount.h"
#include "rules/SaturatingCount.h"
#include "rules/SearchTable.h"
#include "rules/SolveSession.h"
#include "rules/Solver.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace gg::rules;

const fs::path kContent = fs::path(GG_SOURCE_DIR) / "content";

// The static local is loaded on the first call and then shared by the boards of this test program,
// so the content is read from disk once.
std::shared_ptr<const RuleBook> Book() {
  static const std::shared_ptr<const RuleBook> book = RuleBook::Load(kContent.string());
  return book;
}

// The check is EXPECT because gtest's ASSERT macros need a function returning void. After a failed
// parse the board is still returned, with the parser's message in the test output.
RulesBoard Board(const std::string& text) {
  RulesBoard b;
  std::string error;
  EXPECT_TRUE(RulesBoard::Parse(text, "test", Book(), &b, &error)) << error;
  return b;
}

// Every deployment of any subset of the bar, in every pull order, played in full.
long long BruteForceWins(const RulesBoard& board) {
  const BattleModel model(board);
  const int n = int(board.bar().size());
  const std::vector<Cell>& cells = board.freeCells();
  long long wins = 0;
  Deployment d;
  std::vector<bool> usedBar(size_t(n), false), usedCell(cells.size(), false);
  // Depth-first search over d, which the recursive calls share and change in place. A
  // std::function is used because the lambda has to call itself through its captured name.
  std::function<void()> grow = [&] {
    // Counting happens on entry, so the empty deployment counts at the root and each longer one
    // counts when its last hero is placed. Hero A before B and B before A are reached by separate
    // paths and count as two.
    wins += model.Run(d, nullptr, false).won;
    for (int b = 0; b < n; ++b) {
      if (usedBar[size_t(b)]) continue;
      // Two copies of one hero are one choice: only the first unused copy is taken.
      bool earlierFree = false;
      // With a bar of two equal heroes, index 1 is skipped while index 0 is unused and allowed
      // once 0 is placed. Without this, the same deployment would be counted twice.
      for (int e = 0; e < b; ++e) earlierFree = earlierFree || (!usedBar[size_t(e)] && board.bar()[size_t(e)] == board.bar()[size_t(b)]);
      if (earlierFree) continue;
      usedBar[size_t(b)] = true;
      for (size_t c = 0; c < cells.size(); ++c) {
        if (usedCell[c]) continue;
        usedCell[c] = true;
        // A hero without choosable directions still needs one placement, so the loop runs at least
        // once, with dir 0.
        for (int dir = 0; dir < std::max(1, board.bar()[size_t(b)]->ChoosableDirections()); ++dir) {
          d.push_back({b, cells[c], dir});
          grow();
          // Each change is undone in reverse order after the recursion returns, so the next
          // direction, cell or hero starts from the same state.
          d.pop_back();
        }
        usedCell[c] = false;
      }
      usedBar[size_t(b)] = false;
    }
  };
  grow();
  return wins;
}

int Taps(const Deployment& d) {
  int taps = 0;
  for (const HeroPlacement& p : d) taps += p.direction;
  return taps;
}

// The count by board states alone (MemoCount), when it finishes within `steps`.
std::optional<long long> CountByStates(const RulesBoard& board, long long steps, Deployment* shortest) {
  SearchTable table(board, SolveOptions{});
  long long built = 0;
  table.Build(&built, SaturatingCount::kMax);
  MemoCount memo(board, table);
  long long used = 0;
  if (!memo.applicable() || memo.Run([&](long long cost) { return (used += cost) <= steps; }) != MemoCount::Status::Done)
    return std::nullopt;
  *shortest = memo.Shortest();
  return memo.count();
}

TEST(Solver, CountsMatchPlayingEveryDeploymentInFull) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pct(0, 99), hero(1, 6), enemy(-6, -3);
  int solvable = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int w = 2 + pct(rng) % 3, h = 2 + pct(rng) % 2;
    std::vector<std::vector<int>> rows(size_t(h), std::vector<int>(size_t(w), 0));
    for (auto& row : rows)
      for (int& c : row) {
        const int p = pct(rng);
        c = p < 8 ? -1 : p < 18 ? -2 : p < 40 ? enemy(rng) : p < 46 ? 1001 : 0;
      }
    const int heroes = 1 + pct(rng) % 2;
    for (int i = 0; i < heroes; ++i) rows[size_t(pct(rng) % h)][size_t(pct(rng) % w)] = hero(rng);
    const std::string text = json(rows).dump();
    SCOPED_TRACE(text);
    const RulesBoard board = Board(text);
    const SolveReport rep = Solver(board).Solve();
    ASSERT_TRUE(rep.countExact);
    const long long wins = BruteForceWins(board);
    EXPECT_EQ(rep.count, wins);
    if (rep.result == SolveReport::Result::Solvable) {
      ++solvable;
      EXPECT_TRUE(BattleModel(board).Play(rep.shortest).won);
    }
    // Counted by board states: the same count.
    Deployment shortest;
    EXPECT_EQ(CountByStates(board, SaturatingCount::kMax, &shortest), wins);
  }
  EXPECT_GE(solvable, 8);  // the boards are not all hopeless
}

// Against the plain search: the same count and the same length of the shortest deployment,
// which wins in the model. False when counting by states takes more than `steps`.
bool StatesCountAsThePlainSearch(const std::string& text, long long steps) {
  SCOPED_TRACE(text);
  const RulesBoard board = Board(text);
  Deployment shortest;
  const std::optional<long long> count = CountByStates(board, steps, &shortest);
  if (!count) return false;
  SolveOptions plain;
  plain.countCap = SaturatingCount::kMax;
  plain.exhaustiveNodes = SaturatingCount::kMax;
  const SolveReport a = Solver(board).Solve(plain);
  EXPECT_EQ(*count, a.count);
  EXPECT_EQ(shortest.size(), a.shortest.size());
  EXPECT_EQ(Taps(shortest), Taps(a.shortest));
  if (*count > 0) {
    EXPECT_TRUE(BattleModel(board).Play(shortest).won);
  }
  return true;
}

TEST(Solver, CountingByBoardStatesAgreesWithThePlainSearch) {
  // Sparse boards, where few deployments meet in one state, take it far longer than the
  // plain search (the solver runs both, see SolveSession.cpp): the levels it does quickly.
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "levels"))
    if (entry.path().extension() == ".json") levels += StatesCountAsThePlainSearch(ReadWholeFile(entry.path()).value_or(""), 200000);
  EXPECT_GE(levels, 18);
  // Crowded boards, where many deployments reach one state; two copies of one hero.
  EXPECT_TRUE(StatesCountAsThePlainSearch("[[0,2,0],[4,0,-1],[5,-3,3]]", 20000000));
  EXPECT_TRUE(StatesCountAsThePlainSearch("[[2,2,4,0],[0,0,-3,0],[6,0,1001,0]]", 20000000));
}

TEST(Solver, SmallBoardsByHand) {
  struct Row {
    const char* text;
    long long count;
    SolveReport::Result result;
    size_t shortestHeroes;
  };
  // The hero's own starting cell is free for deployment too. That is why [[2,0,-3]] has two
  // winning cells, and why [[0,2]] has 2 cells times 4 directions plus the empty deployment, 9 in
  // all.
  const Row rows[] = {
      // Daror from either free cell, facing right.
      {"[[2,0,-3]]", 2, SolveReport::Result::Solvable, 1},
      // Nothing to defeat: any deployment wins, the empty one is the shortest.
      {"[[0,2]]", 1 + 2 * 4, SolveReport::Result::Solvable, 0},
      // A rock shields the slime from Daror's arrows.
      {"[[2,-2,-3]]", 0, SolveReport::Result::Unsolvable, 0},
      // Daror's only line to the slime runs through the farmer.
      {"[[2,1001,-3]]", 0, SolveReport::Result::Unsolvable, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const RulesBoard board = Board(r.text);
    const SolveReport rep = Solver(board).Solve();
    EXPECT_EQ(rep.result, r.result);
    EXPECT_EQ(rep.count, r.count);
    // Zero heroes stands both for an unsolvable board and for one won by the empty deployment; the
    // result checked above tells the two apart.
    EXPECT_EQ(rep.shortest.size(), r.shortestHeroes);
  }
}

// Twelve heroes side by side in two rows, every one in another's line: on their spawn cells
// they form one group of 12! pull orders; placed anywhere, millions of deployments win.
const char* const kCrowdedBar = "[[1,2,3,4,5,6,1,2],[3,4,5,6,0,0,0,0],[0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,-3]]";
// Sixteen: one group of 16! pull orders, more than counting by acting sets holds.
const char* const kCrowdedBar16 = "[[1,2,3,4,5,6,1,2],[3,4,5,6,1,2,3,4],[0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,-3]]";

// `n` heroes (IDs 1..6 in turn) spread over a board of `w` x `h`, a slime and a goblin.
std::string SpreadHeroes(int n, int w, int h) {
  std::vector<std::vector<int>> rows(size_t(h), std::vector<int>(size_t(w), 0));
  for (int k = 0, i = 0; k < n; ++i) {
    int& c = rows[size_t(i * 7 % h)][size_t(i * 11 % w)];
    if (c == 0) c = 1 + k++ % 6;
  }
  rows[size_t(h - 1)][size_t(w - 1)] = -3;
  rows[0][size_t(w / 2)] = -4;
  return json(rows).dump();
}

// A step is a bounded piece of work: no single one goes far past a slice's end.
constexpr long long kStepSlack = 2000;

// Runs the session to the end in slices of `slice` steps, each checked to keep to them; the
// number of slices it took.
int RunInSlices(SolveSession& session, long long slice) {
  long long before = 0;
  int slices = 0;
  while (!session.Step(slice)) {
    const long long now = session.Report().steps;
    EXPECT_LE(now - before, slice + kStepSlack);
    EXPECT_GT(now, before);
    before = now;
    if (++slices > 100000) break;  // a search that never ends fails the caller's check
  }
  return slices;
}

TEST(SolveSession, EverySliceKeepsToItsStepsEvenInsideOneHugeGroupOfPullOrders) {
  const RulesBoard board = Board(kCrowdedBar16);
  for (bool spawnCellsOnly : {true, false}) {
    SCOPED_TRACE(spawnCellsOnly ? "spawn cells" : "anywhere");
    SolveOptions options;
    options.spawnCellsOnly = spawnCellsOnly;
    options.countCap = SaturatingCount::kMax;
    options.timeLimit = std::numeric_limits<double>::infinity();
    options.stepLimit = 600000;
    SolveSession session(board, options, Solver(board).Sequential());
    EXPECT_LT(RunInSlices(session, 50000), 20);
    const SolveReport rep = session.Report();
    EXPECT_EQ(rep.stopped, SolveReport::Stop::Steps);
    EXPECT_GE(rep.steps, options.stepLimit);
    EXPECT_LE(rep.steps, options.stepLimit + kStepSlack);
    EXPECT_FALSE(rep.spawnCellsWin.has_value());  // the spawn-cell search was cut short
    if (!spawnCellsOnly) {
      EXPECT_FALSE(rep.countExact);
    }
  }
}

TEST(SolveSession, CountingByStatesRunsInSlicesToTheSameCount) {
  const RulesBoard board = Board("[[0,2,0],[4,0,-1],[5,-3,3]]");
  SolveOptions options;
  options.countCap = SaturatingCount::kMax;
  options.exhaustiveNodes = 1000;
  const SolveReport whole = Solver(board).Solve(options);
  SolveSession session(board, options, Solver(board).Sequential());
  EXPECT_GT(RunInSlices(session, 5000), 3);
  const SolveReport sliced = session.Report();
  EXPECT_TRUE(sliced.countExact);
  EXPECT_EQ(sliced.count, whole.count);
  EXPECT_EQ(sliced.shortest, whole.shortest);
  EXPECT_GT(whole.count, 10000);  // a board where counting one by one takes longer
  SolveOptions plain = options;
  plain.exhaustiveNodes = SaturatingCount::kMax;
  const SolveReport oneByOne = Solver(board).Solve(plain);
  EXPECT_EQ(oneByOne.count, whole.count);
  EXPECT_LT(sliced.searchSize, oneByOne.searchSize) << "answered by counting states";
}

TEST(SolveSession, TwelveHeroesInOneGroupAreCountedByWhoActs) {
  // On their spawn cells: 12! orders, found within a few slices.
  const RulesBoard board = Board(kCrowdedBar);
  SolveOptions options;
  options.spawnCellsOnly = true;
  options.stepLimit = 2000000;
  const SolveReport rep = Solver(board).Solve(options);
  ASSERT_TRUE(rep.spawnCellsWin.has_value());
  EXPECT_TRUE(*rep.spawnCellsWin);
  EXPECT_EQ(rep.spawnWin.size(), 12u);
  EXPECT_TRUE(BattleModel(board).Play(rep.spawnWin).won);
}

TEST(ActingSets, AgreeWithGoingThroughEveryOrder) {
  // Nine members striking each other at random, some striking a villager when they act.
  std::mt19937 rng(3);
  for (int trial = 0; trial < 3; ++trial) {
    const int m = 9;
    std::vector<std::vector<int>> strikes(m);
    std::vector<std::uint32_t> struckBy(m, 0);
    std::uint32_t harmful = 0;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j)
        if (i != j && rng() % 3 == 0) {
          strikes[size_t(i)].push_back(j);
          struckBy[size_t(j)] |= 1u << i;
        }
      if (rng() % 5 == 0) harmful |= 1u << i;
    }
    // Every order in lexicographic order: who acts, how many orders give it, the first.
    std::vector<ActingSets::Set> expected;
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    do {
      std::uint32_t acting = 0, stunned = 0;
      for (int s : order) {
        if (stunned >> s & 1u) continue;
        acting |= 1u << s;
        for (int j : strikes[size_t(s)]) stunned |= 1u << j;  // the ones before it acted already
      }
      if (acting & harmful) continue;
      auto it = std::find_if(expected.begin(), expected.end(), [&](const ActingSets::Set& e) { return e.acting == acting; });
      if (it == expected.end()) expected.push_back({acting, 1, order});
      else ++it->orders;
    } while (std::next_permutation(order.begin(), order.end()));

    ActingSets sets;
    sets.Begin(struckBy, harmful);
    int paused = 0;
    long long steps = 0;
    ActingSets::Status status;
    while ((status = sets.Run([&] { return ++steps % 1000 != 0; })) == ActingSets::Status::Paused) ++paused;
    ASSERT_EQ(status, ActingSets::Status::Done);
    EXPECT_GT(paused, 0);
    ASSERT_EQ(sets.sets().size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
      EXPECT_EQ(sets.sets()[g].acting, expected[g].acting);
      EXPECT_EQ(sets.sets()[g].orders, expected[g].orders);
      EXPECT_EQ(sets.sets()[g].order, expected[g].order);
    }
  }
}

TEST(SolveSession, BoardsPastTheBoundsAreRefusedBeforeAnythingIsListed) {
  // 32 heroes on 100 x 100: about a million placements, more than the table holds.
  const RulesBoard board = Board(SpreadHeroes(32, 100, 100));
  const SolveReport rep = Solver(board).Solve();
  EXPECT_EQ(rep.result, SolveReport::Result::Unknown);
  EXPECT_EQ(rep.stopped, SolveReport::Stop::TooLarge);
  EXPECT_EQ(rep.why.rfind("too large to check: ", 0), 0u) << rep.why;
  EXPECT_NE(rep.why.find("more than the 100000 the solver holds"), std::string::npos) << rep.why;
  EXPECT_LT(rep.steps, 10);
}

TEST(SolveSession, TwentyTwoHeroesThatNeverMeetCountWithoutOverflow) {
  // On their spawn cells none strikes another: 22 groups of one, 22! interleavings, more than
  // a long long holds; the count saturates (the sanitizer build catches an overflow).
  std::vector<std::vector<int>> rows(22, std::vector<int>(44, -2));
  for (int i = 0; i < 22; ++i) rows[size_t(i)][size_t(2 * i)] = 6;  // Tiko: the eight cells around, all rock
  const RulesBoard board = Board(json(rows).dump());
  SolveOptions options;
  options.spawnCellsOnly = true;
  const SolveReport rep = Solver(board).Solve(options);
  ASSERT_TRUE(rep.spawnCellsWin.has_value());
  EXPECT_TRUE(*rep.spawnCellsWin);
  EXPECT_EQ(rep.spawnWin.size(), 22u);
}

TEST(SaturatingCount, StaysAtTheLargestValueInsteadOfWrapping) {
  using Parts = std::vector<std::vector<int>>;
  const auto sizes = [](std::initializer_list<int> lengths) {
    Parts out;
    for (int n : lengths) out.emplace_back(size_t(n), 0);
    return out;
  };
  EXPECT_EQ(SaturatingCount::Multinomial(sizes({})), 1);
  EXPECT_EQ(SaturatingCount::Multinomial(sizes({3})), 1);
  EXPECT_EQ(SaturatingCount::Multinomial(sizes({1, 1, 1})), 6);
  EXPECT_EQ(SaturatingCount::Multinomial(sizes({2, 3, 1})), 60);  // 6! / (2! 3! 1!)
  EXPECT_EQ(SaturatingCount::Multinomial(sizes({16, 16})), 601080390);  // C(32, 16)
  EXPECT_EQ(SaturatingCount::Multinomial(Parts(20, std::vector<int>(1))), 2432902008176640000);  // 20!
  EXPECT_EQ(SaturatingCount::Multinomial(Parts(21, std::vector<int>(1))), SaturatingCount::kMax);
  EXPECT_EQ(SaturatingCount::Multinomial(Parts(32, std::vector<int>(1))), SaturatingCount::kMax);
  EXPECT_EQ(SaturatingCount::Add(SaturatingCount::kMax - 1, 5), SaturatingCount::kMax);
  EXPECT_EQ(SaturatingCount::Mul(SaturatingCount::kMax / 2, 3), SaturatingCount::kMax);
  EXPECT_EQ(SaturatingCount::Mul(3037000499LL, 3037000499LL), 9223372030926249001LL);
}

// ---- the command on the real binary ----

using Cmd = test::ToolResult;

Cmd Solve(const std::string& args) { return test::RunTool("solve --content " + kContent.string() + " " + args, "solve"); }

// Counting the .json files lets the tests follow the content when levels are added. The comparison
// adds 1 for a match and 0 otherwise.
int LevelCount() {
  int n = 0;
  for (const auto& e : fs::directory_iterator(kContent / "levels")) n += e.path().extension() == ".json";
  return n;
}

// Plays a printed script as someone who has every level open; the verdict it reaches.
json Play(const std::string& script, const std::string& extra, const std::string& name) {
  const fs::path prefs = test::TempDir(name) / "prefs.json";
  // "Level" is zero-based, so the last level is the count minus one. The temporary stream closes
  // at the end of this statement, so the file is complete before the game starts.
  std::ofstream(prefs) << json{{"Level", LevelCount() - 1}}.dump();
  const test::RunResult run = test::RunScript(script, "--prefs " + prefs.string() + " " + extra, name);
  const auto v = run.Of("victory");
  // The last victory event is the verdict; a run that reached none gives a JSON null.
  return v.empty() ? json() : v.back();
}

TEST(SolveCommand, EveryShippedLevelPassesItsChecks) {
  const Cmd r = Solve("--all");
  EXPECT_EQ(r.exit, 0) << r.out << r.err;
  EXPECT_NE(r.err.find("0 failed"), std::string::npos) << r.err;
}

TEST(SolveCommand, PrintedScriptsWinOnTheRealGame) {
  for (int n = 1; n <= LevelCount(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Cmd r = Solve(std::to_string(n));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("solvable: "), std::string::npos) << r.err;
    // The solver prints the script on standard output and its summary on the error stream, so
    // r.out can be fed to the game unchanged.
    const json v = Play(r.out, "", "solve-play-" + std::to_string(n));
    EXPECT_EQ(v.value("won", false), true) << r.out;
  }
  // Given texts play through the stored override.
  for (const std::string text : {"[[3,-3,0,-3]]", "[[0,-3,0],[0,4,-3],[0,-3,-2]]", "[[5,-1,0],[0,-2,0],[0,0,-3]]"}) {
    SCOPED_TRACE(text);
    const Cmd r = Solve("--level-text '" + text + "'");
    ASSERT_EQ(r.exit, 0) << r.err;
    // The game gets the same level text as the solver, since the script's cells only make sense on
    // that board.
    const json v = Play(r.out, "--level-text '" + text + "'", "solve-play-text");
    EXPECT_EQ(v.value("won", false), true) << r.out;
  }
}

TEST(SolveCommand, ExitStatusAndMessages) {
  struct Row {
    std::string args;
    int exit;
    std::string says;
  };
  const Row rows[] = {
      {"--level-text '[[1,-5]]'", 1, "no winning deployment: the Orc at [1,0] (3 HP) can be struck at most 1 time"},
      {"--level-text '[[2,1001,-3]]'", 1, "no winning deployment: the Goblin Scout at [2,0] (1 HP) is in reach only of heroes that would also strike a villager"},
      {"--level-text '[[0,-3],[-3,2]]'", 1, "no winning deployment: every deployment"},
      {"--level-text '[[1,'", 2, "level \"dataMap\": not valid JSON"},
      {"--level-text '[[1,-77]]'", 2, "code -77 names the enemy with ID -77, which no unit definition carries"},
      {"--level-text '{}'", 2, "level \"dataMap\""},
      {"99", 2, "no level"},
      {"--level-text '[]' --content /nonexistent/gridguard", 2, "no unit folder /nonexistent/gridguard/units"},
      {"--level-text '[]' --content /nonexistent/gridguard", 2, "did not load; nothing is proved"},
      {"--bogus", 2, "unknown argument --bogus"},
      {"3 --step-limit 0", 2, "usage: gridguard solve"},
      {"", 2, "usage: gridguard solve"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args);
    const Cmd c = Solve(r.args);
    EXPECT_EQ(c.exit, r.exit);
    EXPECT_NE(c.err.find(r.says), std::string::npos) << c.err;
  }
}

TEST(SolveCommand, JsonAndTheTimeBound) {
  const Cmd j = Solve("3 --json");
  ASSERT_EQ(j.exit, 0) << j.err;
  const json report = json::parse(j.out);
  EXPECT_EQ(report["result"], "solvable");
  EXPECT_GE(report["count"].get<long long>(), 1);
  EXPECT_TRUE(report["spawnCellsWin"].get<bool>());
  EXPECT_FALSE(report["shortest"].empty());
  EXPECT_NE(report["script"].get<std::string>().find("fight"), std::string::npos);

  // A 10x10 board with five heroes cannot be searched in a millionth of a second.
  std::vector<std::vector<int>> rows(10, std::vector<int>(10, 0));
  // The enemies land in rows 0, 2, 4, 6 and 8 at columns 0, 6, 2, 8 and 4. The heroes below take
  // rows 1 to 5 at columns 7, 4, 1, 8 and 5, so no hero overwrites an enemy.
  for (int i = 0; i < 10; i += 2) rows[size_t(i)][size_t((i * 3) % 10)] = -3;
  for (int i = 1; i <= 5; ++i) rows[size_t(i)][size_t((i * 7) % 10)] = i;
  const Cmd t = Solve("--level-text '" + json(rows).dump() + "' --time-limit 0.000001");
  // Running out of time has its own status, 3, so that it is not mistaken for the proven "no
  // winning deployment" of status 1.
  EXPECT_EQ(t.exit, 3);
  EXPECT_NE(t.err.find("unknown"), std::string::npos) << t.err;
}

TEST(SolveCommand, HostileLevelsEndWithinTheirBounds) {
  // Twelve heroes crowding a fenced orc: no win in sight, and the search ends on its step
  // budget (the time bound ends it the same way: both are checked inside every loop).
  const Cmd fenced = Solve("--level-text '[[-5,-2,0,0,0,0,0,0],[-2,0,0,0,0,0,0,0],[1,2,3,4,5,6,1,2],[3,4,5,6,0,0,0,0]]' "
                           "--step-limit 2000000 --json");
  EXPECT_EQ(fenced.exit, 3) << fenced.err;
  EXPECT_NE(fenced.err.find("unknown: the step budget of 2000000 steps ran out"), std::string::npos) << fenced.err;
  const json report = json::parse(fenced.out);
  EXPECT_EQ(report["result"], "unknown");
  EXPECT_EQ(report["stopped"], "steps");
  EXPECT_LE(report["steps"].get<long long>(), 2000000 + kStepSlack);

  // Where wins are many the answer is "at least" what was found, and says why it stopped.
  const Cmd crowded = Solve(std::string("--level-text '") + kCrowdedBar + "' --step-limit 2000000 --count-cap 1000000000");
  EXPECT_EQ(crowded.exit, 0) << crowded.err;
  EXPECT_NE(crowded.err.find("solvable: at least "), std::string::npos) << crowded.err;
  EXPECT_NE(crowded.err.find("the search stopped early: the step budget of 2000000 steps ran out"), std::string::npos)
      << crowded.err;

  // More heroes than a level holds: refused by the level reader, as a broken level.
  const Cmd many = Solve("--level-text '" + SpreadHeroes(36, 40, 24) + "'");
  EXPECT_EQ(many.exit, 2);
  EXPECT_NE(many.err.find("more than 32 hero spawn cells; a level holds at most 32 heroes"), std::string::npos) << many.err;

  const Cmd large = Solve("--level-text '" + SpreadHeroes(32, 100, 100) + "'");
  EXPECT_EQ(large.exit, 3);
  EXPECT_NE(large.err.find("unknown: too large to check: "), std::string::npos) << large.err;
}

}  // namespace
}  // namespace gg
