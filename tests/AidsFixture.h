// The real game-play scene on the shipped content, for the hint and tutorial tests: its
// tutorial manager, hint controller, board and units, with the trace kept in memory and
// frames at an exact binary step.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aids/HintController.h"
#include "aids/TutorialManager.h"
#include "frame/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "play/PlayContext.h"
#include "screens/GamePlayScene.h"
#include "screens/PanelSelectLevel.h"

namespace gg::test {

struct GamePlayAids : ::testing::Test {
  static constexpr float kDt = 1.0f / 64;

  std::unique_ptr<Engine> engine;

  // `before` runs on the engine before the scene loads (stored preferences, the clock).
  template <class F>
  void Start(F before) {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    engine->trace().KeepInMemory(true);
    before(*engine);
    engine->scenes().AddToBuild("GamePlay", SetupGamePlayScene);
    engine->scenes().LoadScene(0);
    Step();
  }
  void Start() {
    Start([](Engine&) {});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame({}, kDt);
  }
  void StepSeconds(float seconds) { Step(int(seconds / kDt + 0.5f)); }

  TutorialManager* tutorial() const { return TutorialManager::Instance(); }
  HintController* hints() const { return engine->FindObjectOfType<HintController>(); }
  PanelSelectLevel* levelPanel() const { return PanelSelectLevel::Instance(); }
  LevelCatalogue* catalogue() const { return tutorial() && tutorial()->play ? tutorial()->play->catalogue.get() : nullptr; }

  // The kept events of one kind, in order.
  std::vector<Trace::Event> Events(const std::string& ev) const {
    std::vector<Trace::Event> out;
    for (const auto& e : engine->trace().kept())
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }
};

}  // namespace gg::test
