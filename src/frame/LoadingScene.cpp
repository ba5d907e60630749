// The loading scene: the meadow, the game's logo and the animated loading line fed by its
// controller while the game-play scene loads beside it.
#include "frame/ArtColors.h"
#include "frame/LoadingController.h"
#include "frame/LoadingScene.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

// Creation order matters twice: the backdrop is made before the other canvas children so that it
// lies behind them, and the controller comes last because it needs the finished label.
void SetupLoadingScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 0.42f, 1};

  GameObject* canvas = MakeCanvas(engine, "LoadingCanvas");
  // The pictures here give up the pointer, since nothing in this scene is meant to be pressed.
  MakePanel(canvas, "Background", UISprite(engine, "bg_meadow"))->raycastTarget = false;
  MakeImage(canvas, "Logo", UISprite(engine, "logo"), UIPlace::Center({960, 480}, {0, 260}))->raycastTarget = false;
  Text* title = MakeText(canvas, "Title", "GRIDGUARD", 120, UIPlace::Center({1000, 160}, {0, -60}), TextAlign::Center,
                         Color{1, 0.85f, 0.25f, 1});
  OutlineLabel(title, kInk, 6);

  Image* bar = MakeImage(canvas, "LoadingBar", UISprite(engine, "loading_bar_bg"),
                         UIPlace::At({0.5f, 0}, {900, 90}, {0, 380}));
  bar->raycastTarget = false;
  // Starts empty because the controller writes the whole text on each tick. As a child that fills
  // the bar, it follows the bar if that is moved or resized.
  Text* line = MakeText(bar->gameObject(), "LoadingText", "", 40, UIPlace::Fill(), TextAlign::Center, Color::White());
  // The text grows and shrinks with the dots and the percentage; without wrapping it stays on one
  // line.
  line->horizontalWrap = false;
  OutlineLabel(line, kInk, 3);

  GameObject* loader = engine.CreateObject("LoadingController");
  // The label is set after the component is added. That is enough, because the controller looks
  // the reference up afresh on each tick and skips a missing one.
  loader->AddComponent<LoadingController>()->_loadingText = line;
}

}  // namespace gg
