// Interface cost per frame: a level-select style grid of 50 buttons with labels inside a
// scroll view, laid out and turned into draw commands (no raster), alone and as part of a
// whole engine frame with the pointer over the grid.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"

namespace gg {
namespace {

struct FiftyButtons {
  Engine engine{[] {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }()};

  FiftyButtons() {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    engine.Frame({}, 1.0f / 60);
    GameObject* canvas = MakeCanvas(engine, "UI");
    MakePanel(canvas, "Backdrop", Sprite{"panel", 512, 512, 100});
    ScrollRect* scroll = MakeScrollView(canvas, "Levels", UIPlace::Fill({40, 40, 200, 200}), false, true);
    GameObject* content = scroll->content->gameObject();
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {240, 400};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 50; ++i)
      MakeButton(content, "Level" + std::to_string(i + 1), Sprite{"level_button", 240, 400, 100}, std::to_string(i + 1), 80,
                 UIPlace::Center({240, 400}));
    engine.Frame({}, 1.0f / 60);
  }
};

void BM_UIDrawFiftyButtons(benchmark::State& state) {
  FiftyButtons scene;
  DrawList list;
  for (auto _ : state) {
    scene.engine.BuildDrawList(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_UIDrawFiftyButtons);

void BM_UIFrameFiftyButtons(benchmark::State& state) {
  FiftyButtons scene;
  DrawList list;
  InputFrame in;
  in.hasPointer = true;
  in.pointerX = 300;
  in.pointerY = 1200;
  for (auto _ : state) {
    scene.engine.Frame(in, 1.0f / 60);
    scene.engine.BuildDrawList(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_UIFrameFiftyButtons);

}  // namespace
}  // namespace gg
