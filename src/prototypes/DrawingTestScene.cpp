// "DrawingDemo": a test scene for looking at everything the engine draws at once — world
// sprites sorted by layer, order and the board's axis, a tiled sprite, a skeleton in
// mid-animation, text, and interface buttons in a grid layout inside a scroll view.
#include <string>

#include "frame/TransparencySortGraphicsHelper.h"
#include "platform/DrawingDemo.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "prototypes/DrawingTestScene.h"

namespace gg {

void SetupDrawingTestScene(Engine& engine) {
  TransparencySortGraphicsHelper::OnLoad(engine);
  BuildDrawingDemo(engine);

  GameObject* canvas = MakeCanvas(engine, "DemoCanvas");

  UIPlace box = UIPlace::At({0.5f, 0}, {1000, 560}, {0, 40});
  MakePanel(canvas, "ScrollBack", UISprite(engine, "panel_dark"), box, {1, 1, 1, 0.85f});
  ScrollRect* scroll = MakeScrollView(canvas, "Scroll", box, false, true);
  GameObject* content = scroll->content->gameObject();
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 200};
  grid->spacing = {40, 40};
  grid->padding = {40, 40, 40, 40};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  auto* fit = content->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 12; ++i) {
    bool locked = i >= 9;
    Button* b = MakeButton(content, "demo" + std::to_string(i + 1),
                           UISprite(engine, locked ? "level_button_locked" : "level_button"),
                           locked ? "" : std::to_string(i + 1), 72, UIPlace::Center({200, 200}));
    b->interactable = !locked;
  }
}

}  // namespace gg
