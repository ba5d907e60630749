// Cost of the board: generating and clearing a 64 x 64, 100 x 100 or 200 x 200 board of pooled tiles (mixed grass,
// obstacles and holes, no units), and reloading a shipped level on the real game-play scene
// (units deleted and made again, board rebuilt, random objects placed).
#include <benchmark/benchmark.h>

#include <string>

#include "board/BoardTemplates.h"
#include "board/GridManager.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "screens/GamePlayScene.h"
#include "screens/MenuManager.h"

namespace gg {
namespace {

EngineConfig Config() {
  EngineConfig c;
  c.contentDir = GG_SOURCE_DIR "/content";
  c.echoLog = false;
  return c;
}

std::string BigLevel(int size) {
  std::string text = "[";
  for (int r = 0; r < size; ++r) {
    text += r ? ",[" : "[";
    for (int c = 0; c < size; ++c) {
      int v = (r * 7 + c * 3) % 11 == 0 ? -1 : (r * 5 + c) % 13 == 0 ? -2 : 0;
      text += (c ? "," : "") + std::to_string(v);
    }
    text += "]";
  }
  return text + "]";
}

void BM_GenerateAndClear(benchmark::State& state) {
  Engine engine{Config()};
  GridManager* grid = nullptr;
  engine.scenes().AddToBuild("Board", [&](Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* pool = e.CreateObject("pool")->AddComponent<FxPooling>();
    auto* gm = e.CreateObject("gm")->AddComponent<GameManager>();
    grid = e.CreateObject("grid")->AddComponent<GridManager>();
    grid->effects = pool;
    grid->state = gm;
    BuildBoardTemplates(e, *grid, cam);
  });
  engine.scenes().LoadScene(0);
  engine.Frame({}, 1.0f / 60);
  const JsonNode level = JsonNode::Parse(BigLevel(static_cast<int>(state.range(0))));
  grid->GenerateGrid(level);  // the pool holds enough tiles from here on
  grid->DestroyGrid();
  for (auto _ : state) {
    grid->GenerateGrid(level);
    benchmark::DoNotOptimize(grid->tiles().size());
    grid->DestroyGrid();
  }
  state.counters["tiles"] = double(level.Count() * level[0].Count());
}
BENCHMARK(BM_GenerateAndClear)->Arg(64)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ReloadShippedLevel(benchmark::State& state) {
  Engine engine{Config()};
  engine.prefs().SetInt("Level", 11);
  engine.scenes().AddToBuild("GamePlay", SetupGamePlayScene);
  engine.scenes().LoadScene(0);
  engine.Frame({}, 1.0f / 60);
  MenuManager* menu = MenuManager::Instance();
  menu->PlayerNewsetLevel();  // stage 12, 6 x 7 with six heroes and eleven units
  for (auto _ : state) {
    menu->LoadLevel(false);
    engine.Frame({}, 1.0f / 60);  // the previous units are destroyed at the end of the frame
  }
}
BENCHMARK(BM_ReloadShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gg
