// The loading line and the hand-over to the game-play scene.
#include "frame/LoadingController.h"

#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Text.h"

namespace gg {

// Rounds before choosing the format, so a value that rounds up to a whole number loses its
// decimal: 89.96 becomes 900 tenths and prints "90", while 45.6 becomes 456 and prints "45.6".
std::string LoadingController::FormatPercent(float value) {
  // Round half away from zero to one decimal, as "{0:0.#}" does.
  double tenths = std::round(double(value) * 10.0);
  char buf[32];
  if (std::fmod(tenths, 10.0) == 0) std::snprintf(buf, sizeof buf, "%.0f", tenths / 10.0);
  else std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
  return buf;
}

// `dots` must not be negative, as the cast would turn -1 into an enormous count. A progress of
// 0.456 adds "45.6%".
std::string LoadingController::FormatLine(int dots, const AsyncOperation* load) {
  std::string s = "Loading Data, Please wait!";
  s.append(size_t(dots), '.');
  if (load) s += FormatPercent(load->progress * 100.0f) + "%";
  return s;
}

void LoadingController::RemapRefs(RefRemapper& m) { m(_loadingText); }

void LoadingController::Start() {
  StartRoutine(Load());
  _routineLoadingText = StartRoutine(LoadingText());
}

// Has no end of its own. The dots run 1, 2, 3, 1, and the percentage joins once Load() has set
// _loadingScene, after its first second.
Routine LoadingController::LoadingText() {
  int n = 0;
  for (;;) {
    n = n + 1;
    if (n > 3) n = 1;
    line_ = FormatLine(n, _loadingScene.get());
    if (Text* t = _loadingText.get()) t->text = line_;
    co_await WaitSeconds{0.3f};
  }
}

Routine LoadingController::Load() {
  co_await WaitSeconds{1.0f};
  // Taken before the load starts, so the unload at the end names this scene even if another has
  // become active by then.
  SceneInfo self = engine()->scenes().GetActiveScene();
  _loadingScene = engine()->scenes().LoadSceneAsync("GamePlay", LoadSceneMode::Additive);
  // With no load to wait for, this scene stays up and its line goes on without a percentage.
  if (!_loadingScene) co_return;
  _loadingScene->allowSceneActivation = true;
  AsyncOperation* op = _loadingScene.get();  // kept alive by _loadingScene
  co_await WaitUntil{[op] { return op->isDone; }};
  co_await WaitFixedUpdate{};
  engine()->scenes().UnloadSceneAsync(self.buildIndex);
}

}  // namespace gg
