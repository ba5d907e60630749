// Whole levels played headless from their solution scripts (start-up, level select,
// deployment through the hero bar, the battle, the verdict), and the cost of one frame while
// the heroes fight.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../tests/HeadlessGame.h"
#include "frame/GameManager.h"

namespace gg {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

EngineConfig Config() {
  EngineConfig c;
  c.contentDir = std::string(GG_SOURCE_DIR) + "/content";
  c.dataFolder = "/nonexistent-gridguard-bench";
  c.echoLog = false;
  return c;
}

// One iteration is one level won from start-up: levels per second is the item rate.
void BM_PlaySolution(benchmark::State& state) {
  const std::string script =
      ReadFile(std::string(GG_SOURCE_DIR) + "/content/solutions/" + std::to_string(state.range(0)) + ".txt");
  for (auto _ : state) {
    HeadlessGame run(Config());
    if (run.runner.RunText(script, "solution") != 0) state.SkipWithError("the solution script failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaySolution)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

// Frames during stage 12's battle, after Fight; the run is rebuilt when the battle ends.
void BM_BattleFrame(benchmark::State& state) {
  std::string script = ReadFile(std::string(GG_SOURCE_DIR) + "/content/solutions/12.txt");
  script = script.substr(0, script.find("fight") + 5);
  std::unique_ptr<HeadlessGame> run;
  auto start = [&] {
    run = std::make_unique<HeadlessGame>(Config());
    run->runner.RunText(script, "solution");
  };
  start();
  for (auto _ : state) {
    if (GameManager::Instance()->GameState != GameState::BattleTurn) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    run->runner.Step();
  }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gg
