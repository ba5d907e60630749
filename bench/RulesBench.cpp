// Cost of the rules model and the solver: proving every shipped level, searching a 10 x 10
// board with five heroes, and playing one deployment (the shipped solutions') in the model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "rules/BattleModel.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/RunnerScript.h"
#include "rules/Solver.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using namespace gg::rules;

const fs::path kContent = fs::path(GG_SOURCE_DIR) / "content";

struct Shipped {
  RulesBoard board;
  Deployment solution;
};

const std::vector<Shipped>& ShippedLevels() {
  static const std::vector<Shipped> levels = [] {
    std::vector<int> numbers;
    for (const auto& e : fs::directory_iterator(kContent / "levels")) numbers.push_back(std::stoi(e.path().stem().string()));
    std::sort(numbers.begin(), numbers.end());
    auto book = RuleBook::Load(kContent.string());
    std::vector<Shipped> out;
    for (int n : numbers) {
      Shipped s;
      std::string error;
      RulesBoard::Parse(ReadWholeFile(kContent / "levels" / (std::to_string(n) + ".json")).value_or(""), std::to_string(n),
                        book, &s.board, &error);
      RunnerScript::Read(ReadWholeFile(kContent / "solutions" / (std::to_string(n) + ".txt")).value_or(""), s.board,
                         &s.solution, &error);
      out.push_back(std::move(s));
    }
    return out;
  }();
  return levels;
}

void BM_SolveEveryShippedLevel(benchmark::State& state) {
  const auto& levels = ShippedLevels();
  for (auto _ : state)
    for (const Shipped& s : levels) benchmark::DoNotOptimize(Solver(s.board).Solve().count);
}
BENCHMARK(BM_SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

// Grass with rocks, holes, two villagers, five heroes and five (or six) slimes and goblins.
RulesBoard TenByTen(bool sixth) {
  std::vector<std::vector<int>> rows(10, std::vector<int>(10, 0));
  const int units[][3] = {{2, 1, -3}, {3, 1, -3}, {7, 2, -4},   {5, 5, -3},   {1, 7, -3}, {4, 9, 1001},
                          {6, 0, 1002}, {3, 3, -2}, {6, 6, -2}, {0, 4, -1}, {9, 5, -1}};
  for (const auto& u : units) rows[size_t(u[1])][size_t(u[0])] = u[2];
  if (sixth) rows[8][8] = -3;
  const int heroes[][3] = {{1, 1, 1}, {6, 3, 2}, {4, 6, 3}, {2, 8, 4}, {8, 4, 5}};
  for (const auto& h : heroes) rows[size_t(h[1])][size_t(h[0])] = h[2];
  std::string text = "[";
  for (size_t r = 0; r < rows.size(); ++r) {
    text += r ? ",[" : "[";
    for (size_t c = 0; c < rows[r].size(); ++c) text += (c ? "," : "") + std::to_string(rows[r][c]);
    text += "]";
  }
  RulesBoard board;
  std::string error;
  RulesBoard::Parse(text + "]", "10x10", RuleBook::Load(kContent.string()), &board, &error);
  return board;
}

// Six enemies for five heroes who cannot all reach them: the whole search, to the proof.
void BM_Solve10x10FiveHeroesUnsolvable(benchmark::State& state) {
  const RulesBoard board = TenByTen(true);
  for (auto _ : state) benchmark::DoNotOptimize(Solver(board).Solve().result);
}
BENCHMARK(BM_Solve10x10FiveHeroesUnsolvable)->Unit(benchmark::kMillisecond);

// Five enemies: counted to the default cap of a million winning deployments.
void BM_Solve10x10FiveHeroesToTheCountCap(benchmark::State& state) {
  const RulesBoard board = TenByTen(false);
  for (auto _ : state) benchmark::DoNotOptimize(Solver(board).Solve().count);
}
BENCHMARK(BM_Solve10x10FiveHeroesToTheCountCap)->Unit(benchmark::kMillisecond);

// The exact count of a crowded 4 x 4 board (five heroes on fourteen cells, 566,286,037 winning
// deployments), where counting by board states pays: a plain Python model that memoises
// board states takes 7.7 s; the goal is a tenth of that.
void BM_CountCrowdedFourByFour(benchmark::State& state) {
  RulesBoard board;
  std::string error;
  RulesBoard::Parse("[[0,2,0,4],[4,0,-1,0],[0,0,-3,0],[5,3,0,0]]", "crowded", RuleBook::Load(kContent.string()), &board,
                    &error);
  SolveOptions options;
  options.countCap = 1000000000;
  for (auto _ : state) {
    const SolveReport rep = Solver(board).Solve(options);
    if (rep.count != 566286037 || !rep.countExact) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_CountCrowdedFourByFour)->Unit(benchmark::kMillisecond);

// One deployment played frame by frame with every strike recorded (per deployment: the
// shipped solutions in turn).
void BM_PlayShippedSolution(benchmark::State& state) {
  const auto& levels = ShippedLevels();
  size_t i = 0;
  for (auto _ : state) {
    const Shipped& s = levels[i++ % levels.size()];
    benchmark::DoNotOptimize(BattleModel(s.board).Run(s.solution, nullptr, true).won);
  }
}
BENCHMARK(BM_PlayShippedSolution);

}  // namespace
}  // namespace gg
