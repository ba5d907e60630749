// The level editor's idle frame (no input but the pointer resting on the grid) with an
// N x N board of cells: the cost should grow with the cells, not their square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/LevelEditorScene.h"
#include "editor/MapGenerate.h"
#include "platform/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UISystem.h"

namespace gg {
namespace {

void BM_EditorIdleFrame(benchmark::State& state) {
  const int n = int(state.range(0));
  EngineConfig c;
  c.contentDir = GG_SOURCE_DIR "/content";
  c.echoLog = false;
  Engine engine(c);
  UISystem::Install(engine);
  engine.scenes().AddToBuild("Boot", [](Engine&) {});
  engine.scenes().AddToBuild("Play", [](Engine&) {});
  engine.scenes().AddToBuild("LevelEditor", SetupLevelEditorScene);
  engine.scenes().LoadScene(2);
  engine.Frame({}, 1.0f / 60);
  engine.Frame({}, 1.0f / 60);
  MapGenerate* editor = MapGenerate::Instance();
  editor->_inputWidth->SetText(std::to_string(n));
  editor->_inputHeight->SetText(std::to_string(n));
  editor->StartGenMap();
  InputFrame idle;
  idle.hasPointer = true;
  idle.pointerX = float(engine.screenWidth()) / 2;
  idle.pointerY = float(engine.screenHeight()) / 2;
  engine.Frame(idle, 1.0f / 60);
  DrawList list;
  for (auto _ : state) {
    engine.Frame(idle, 1.0f / 60);
    engine.BuildDrawList(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["cells"] = double(n * n);
}
BENCHMARK(BM_EditorIdleFrame)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gg
