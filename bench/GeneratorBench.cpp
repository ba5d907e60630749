// Cost of generating a level: for 4 and 6 heroes (and the daily puzzle's hardest, Sunday's
// difficulty 4 with five heroes), the median time over 20 seeds on one core, and the share
// of candidates each measure rejected.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"

namespace gg {
namespace {

using namespace gg::rules;

void GenerateTwentySeeds(benchmark::State& state, int heroes, int difficulty) {
  // Loaded once, ahead of the measured loop, so reading the content folder adds nothing to the
  // figures.
  auto book = RuleBook::Load((std::filesystem::path(GG_SOURCE_DIR) / "content").string());
  for (auto _ : state) {
    std::vector<double> seconds;
    std::map<std::string, long long> rejected;
    long long candidates = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      GenerateRequest req;
      req.seed = seed;
      req.heroes = heroes;
      req.difficulty = difficulty;
      // The clock starts before the generator is built, so its constructor's work counts towards
      // the seed's time.
      const auto t0 = std::chrono::steady_clock::now();
      LevelGenerator gen(book, req);
      // Repeats until Step returns true; each call is passed 2^40, about 1.1 trillion.
      while (!gen.Step(1LL << 40)) {
      }
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      // Each seed adds one more than candidates() reports, so the divisor of the shares below
      // includes 20 extra.
      candidates += gen.candidates() + 1;
      for (const auto& [why, n] : gen.rejected()) rejected[why] += n;
    }
    std::sort(seconds.begin(), seconds.end());
    // Needs the sorted order: with 20 times, indexes 9 and 10 are the middle pair. Changing the
    // seed count means changing both.
    state.counters["median_s"] = (seconds[9] + seconds[10]) / 2;
    state.counters["max_s"] = seconds.back();
    state.counters["candidates"] = double(candidates);
    // For example, 30 rejections among 120 candidates give 25.
    for (const auto& [why, n] : rejected) state.counters["rejected% " + why] = 100.0 * double(n) / double(candidates);
  }
}

void BM_Generate4Heroes(benchmark::State& state) { GenerateTwentySeeds(state, 4, 0); }
void BM_Generate6Heroes(benchmark::State& state) { GenerateTwentySeeds(state, 6, 0); }
void BM_GenerateSundayDaily(benchmark::State& state) { GenerateTwentySeeds(state, 5, 4); }
// One iteration already covers twenty seeds; further ones would overwrite the counters, not
// accumulate them.
BENCHMARK(BM_Generate4Heroes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate6Heroes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSundayDaily)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gg
