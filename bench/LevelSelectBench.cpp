// The level select while a finger drags it up and down: one frame of the game-play scene with
// the panel open (scroll, layout, culling and the draw list), with the shipped campaign and
// with many more levels staged beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../tests/HeadlessGame.h"
#include "platform/DrawList.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// range(0) extra levels (copies of level 1) staged in a data folder of the bench's own.
void BM_LevelSelectDragFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("gridguard-select-bench-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data / "Resources" / "Levels");
  for (int i = 0; i < int(state.range(0)); ++i)
    std::ofstream(data / "Resources" / "Levels" / (std::to_string(49 + i) + ".json")) << "[[0,0,0],[0,1,0],[0,7,0]]";
  {
    EngineConfig c;
    c.contentDir = std::string(GG_SOURCE_DIR) + "/content";
    c.dataFolder = data;
    c.echoLog = false;
    HeadlessGame game(c, 1000);  // everything unlocked
    Engine& engine = game.engine;
    ScriptRunner& runner = game.runner;
    runner.Step(89);  // 90 frames in all with the one start-up takes
    if (runner.RunText("click levels\nwait 0.5\n", "open") != 0) state.SkipWithError("the level select did not open");
    // A drag from the middle of the panel, 30 px a frame, turning every 40 frames.
    const Vec2 centre{engine.screenWidth() / 2.0f, engine.screenHeight() / 2.0f};
    runner.Press(centre);
    Vec2 at = centre;
    int frame = 0;
    size_t commands = 0;
    DrawList list;
    for (auto _ : state) {
      at.y += ((frame++ / 40) % 2 == 0 ? 30.0f : -30.0f);
      runner.Move(at);
      list.commands.clear();
      engine.BuildDrawList(list);
      commands = list.commands.size();
    }
    runner.Release();
    state.counters["draw_commands"] = double(commands);
  }
  fs::remove_all(data);
}
BENCHMARK(BM_LevelSelectDragFrame)->Arg(0)->Arg(152)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gg
