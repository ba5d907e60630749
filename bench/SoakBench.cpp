// Soak: thousands of levels played one after another in one game run, as a long session
// would, with the heap in use sampled after each level. The figure that matters is the
// slope of a straight line fitted through the samples (bytes gained per level played),
// which should be flat within noise; a leak of anything per level shows as a steady climb.
//
// Levels (default 2000) can be changed with GG_SOAK_LEVELS.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/HeadlessGame.h"
#include "platform/AtomicFile.h"

namespace gg {
namespace {

double HeapInUse() {
  const struct mallinfo2 m = ::mallinfo2();
  return double(m.uordblks + m.hblkhd);
}

// Least-squares slope of ys against 0, 1, 2, ...
double Slope(const std::vector<double>& ys) {
  const double n = double(ys.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < ys.size(); ++i) {
    const double x = double(i);
    sx += x, sy += ys[i], sxx += x * x, sxy += x * ys[i];
  }
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

void BM_SoakLevels(benchmark::State& state) {
  const char* env = std::getenv("GG_SOAK_LEVELS");
  const int levels = env ? std::max(20, std::atoi(env)) : 2000;
  std::vector<std::string> solutions;
  for (int i = 1; i <= 12; ++i)
    solutions.push_back(
        ReadWholeFile(std::string(GG_SOURCE_DIR) + "/content/solutions/" + std::to_string(i) + ".txt").value_or(""));

  for (auto _ : state) {
    EngineConfig config;
    config.contentDir = std::string(GG_SOURCE_DIR) + "/content";
    config.dataFolder = "/nonexistent-gridguard-bench";
    config.echoLog = false;
    HeadlessGame game(config);
    ScriptRunner& runner = game.runner;

    std::vector<double> heap;
    heap.reserve(size_t(levels));
    for (int played = 0; played < levels; ++played) {
      // Each solution starts from the menu and ends on the won level's end panel.
      const std::string& script = solutions[size_t(played) % solutions.size()];
      if (runner.RunText(script, "solution") != 0 || runner.RunText("click menu\nwait 1\n", "soak") != 0) {
        state.SkipWithError("a solution script failed");
        return;
      }
      heap.push_back(HeapInUse());
    }
    // The first tenth warms caches (pictures, text layouts, pools) and is left out of the fit.
    const std::vector<double> steady(heap.begin() + heap.size() / 10, heap.end());
    state.counters["levels"] = levels;
    state.counters["heap_start_KB"] = steady.front() / 1024;
    state.counters["heap_end_KB"] = steady.back() / 1024;
    state.counters["slope_B_per_level"] = Slope(steady);
  }
}
BENCHMARK(BM_SoakLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace gg
