// The whole game started in-process the way the binary starts it headless (stored progress
// "Level" 11 unless told otherwise: the first twelve stages unlocked; interface installed,
// build list registered, first scene loaded, game commands registered) with a script runner
// at the fixed 60 Hz step. For the tests and benchmarks that play levels without going
// through the binary.
#pragma once
#include <utility>

#include "frame/TransparencySortGraphicsHelper.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/UISystem.h"
#include "runner/BuildList.h"
#include "runner/GameCommands.h"

namespace gg {

struct HeadlessGame {
  Engine engine;
  ScriptRunner runner{engine, 1.0f / 60};  // after engine: it keeps a reference to it

  // `progress` is the stored "Level" the run starts with.
  explicit HeadlessGame(EngineConfig config, int progress = 11) : engine(std::move(config)) {
    engine.prefs().SetInt("Level", progress);
    TransparencySortGraphicsHelper::OnLoad(engine);
    UISystem::Install(engine);
    RegisterBuildList(engine);
    engine.scenes().LoadScene(0);
    RegisterGameCommands(runner);
    runner.Step();
  }
};

}  // namespace gg
