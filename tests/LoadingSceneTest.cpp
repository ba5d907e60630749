// The loading scene as built for the game: its line on screen follows the controller's
// dots, and the game-play scene takes over with its start menu.
#include <gtest/gtest.h>

#include "frame/FxPooling.h"
#include "frame/LoadingScene.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "screens/GamePlayScene.h"
#include "play/PlayContext.h"
#include "screens/MenuManager.h"
#include "units/UnitManager.h"

namespace gg {
namespace {

TEST(LoadingScene, ShowsTheAnimatedLineUntilTheMenuTakesOver) {
  EngineConfig c;
  c.contentDir = GG_SOURCE_DIR "/content";
  c.echoLog = false;
  Engine engine{c};
  engine.scenes().AddToBuild("Loading", SetupLoadingScene);
  engine.scenes().AddToBuild("GamePlay", SetupGamePlayScene);
  engine.scenes().LoadScene(0);
  auto step = [&](float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.Frame({}, 1.0f / 60);
  };
  step(2.0f / 60);  // built at the end of the first frame, started in the next
  GameObject* lineObject = engine.Find("LoadingText");
  ASSERT_NE(lineObject, nullptr);
  Text* line = lineObject->GetComponent<Text>();
  EXPECT_EQ(line->text, "Loading Data, Please wait!.");
  step(0.3f);
  EXPECT_EQ(line->text, "Loading Data, Please wait!..");
  step(0.3f);
  EXPECT_EQ(line->text, "Loading Data, Please wait!...");

  step(1);
  EXPECT_EQ(engine.Find("LoadingText"), nullptr) << "the loading scene is gone";
  ASSERT_NE(MenuManager::Instance(), nullptr);
  EXPECT_TRUE(MenuManager::Instance()->isMenuShown());
}

// The effect pool lives for the run: a later load of the game-play scene makes a copy that
// gives way to the first, and the scene hands its units the first.
TEST(LoadingScene, EveryLoadOfTheGamePlaySceneHandsOnTheRunsEffectPool) {
  EngineConfig c;
  c.contentDir = GG_SOURCE_DIR "/content";
  c.echoLog = false;
  Engine engine{c};
  engine.scenes().AddToBuild("GamePlay", SetupGamePlayScene);
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    engine.scenes().LoadScene(0);
    for (int i = 0; i < 3; ++i) engine.Frame({}, 1.0f / 60);
    ASSERT_NE(FxPooling::Instance(), nullptr);
    auto* play = engine.FindObjectOfType<PlayContext>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->effects.get(), FxPooling::Instance());
    ASSERT_NE(play->units.get(), nullptr);
    EXPECT_EQ(play->units->effects.get(), FxPooling::Instance());
  }
}

}  // namespace
}  // namespace gg
