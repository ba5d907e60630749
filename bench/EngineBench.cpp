// Engine costs: one frame of a scene with many live objects that step every frame, and the
// effect pool's lookup over a large pool.
#include <benchmark/benchmark.h>

#include "frame/FxPooling.h"
#include "platform/Engine.h"

namespace gg {
namespace {

struct Spinner : ComponentT<Spinner> {
  float angle = 0;
  void Update() override {
    angle += 90 * engine()->time().deltaTime;
    transform()->SetLocalRotation(angle);
  }
};

void FrameWithActiveObjects(benchmark::State& state) {
  Engine engine{EngineConfig{}};
  engine.scenes().AddToBuild("Bench", [&](Engine& e) {
    for (int i = 0; i < state.range(0); ++i) e.CreateObject("spinner")->AddComponent<Spinner>();
  });
  engine.scenes().LoadScene(0);
  InputFrame in;
  engine.Frame(in, 1.0f / 60);
  for (auto _ : state) engine.Frame(in, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithActiveObjects)->Arg(1000);

void GetFxOnLargePool(benchmark::State& state) {
  Engine engine{EngineConfig{}};
  FxPooling* pool = nullptr;
  engine.scenes().AddToBuild("Bench", [&](Engine& e) { pool = e.CreateObject("pool")->AddComponent<FxPooling>(); });
  engine.scenes().LoadScene(0);
  engine.Frame({}, 1.0f / 60);
  GameObject* tpl = engine.CreateTemplate("fx");
  std::vector<GameObject*> made;
  for (int i = 0; i < state.range(0); ++i) made.push_back(pool->GetFx(tpl, {0, 0}, 0));
  // The worst case for the walk: only the last instance is free.
  made.back()->SetActive(false);
  for (auto _ : state) {
    GameObject* o = pool->GetFx(tpl, {1, 1}, 0);
    benchmark::DoNotOptimize(o);
    o->SetActive(false);
  }
}
BENCHMARK(GetFxOnLargePool)->Arg(1000);

}  // namespace
}  // namespace gg
