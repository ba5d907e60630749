// The battle speed button and Shift held down.
#include "screens/BattleSpeed.h"

#include <iterator>
#include <string>

#include "frame/ArtColors.h"
#include "frame/GameManager.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

// Sets how many game steps the engine runs in a frame and keeps the speed button in line with it.
// A click on the button calls Cycle, which moves through 1, 2, 4 and back to 1; Update then
// applies the speed, and LateUpdate lays the button over the hint control. The chosen index
// outlives a battle, while the engine's step count goes back to 1 outside one.
void BattleSpeed::Cycle() { _index = (_index + 1) % int(std::size(kSpeeds)); }

void BattleSpeed::Update() {
  const GameManager* gm = GameManager::Instance();
  const bool battle = gm && gm->GameState == GameState::BattleTurn;
  // Shift picks the last and fastest entry without touching the chosen index, so letting go
  // returns to the chosen speed.
  const int speed = !battle ? 1 : engine()->input().GetShift() ? kSpeeds[std::size(kSpeeds) - 1] : chosen();
  engine()->SetStepsPerFrame(speed);
  if (Button* b = button.get()) {
    if (b->gameObject()->activeSelf() != battle) b->gameObject()->SetActive(battle);
  }
  // Outside a battle the label holds the chosen speed, ready for the next one. _shown starts at 0,
  // which is no speed, so the first update writes the text.
  const int shown = battle ? speed : chosen();
  if (Text* t = label.get(); t && shown != _shown) {
    t->text = std::to_string(shown) + "x";
    _shown = shown;
  }
}

void BattleSpeed::LateUpdate() {
  // Hint's box, whichever way the screen's arrangement put it.
  RectTransform* from = place.get();
  Button* b = button.get();
  auto* to = b ? b->GetComponent<RectTransform>() : nullptr;
  if (!from || !to) return;
  to->SetAnchorMin(from->anchorMin());
  to->SetAnchorMax(from->anchorMax());
  to->SetPivot(from->pivot());
  to->SetAnchoredPosition(from->anchoredPosition());
  to->SetSizeDelta(from->sizeDelta());
}

// The step count belongs to the engine and would otherwise stay fast after this component is gone.
void BattleSpeed::OnDestroy() { engine()->SetStepsPerFrame(1); }

void BattleSpeed::RemapRefs(RefRemapper& m) {
  m(button);
  m(label);
  m(place);
}

BattleSpeed* BuildBattleSpeed(Engine& engine, GameObject* boardControls, RectTransform* hint) {
  if (!boardControls) return nullptr;
  // This box lasts only while there is no hint to follow; otherwise LateUpdate overwrites it.
  Button* b = MakeButton(boardControls, "speed", UISprite(engine, "button_yellow"), "", 0,
                         UIPlace::At({0.5f, 0}, {300, 200}, {0, 310}).WithPivot({0.5f, 0}));
  MakeImage(b->gameObject(), "Icon", UISprite(engine, "icon_speed"), UIPlace::Center({100, 100}, {0, 30}))
      ->raycastTarget = false;
  Text* label = MakeText(b->gameObject(), "Speed", "1x", 48, UIPlace::At({0.5f, 0}, {280, 60}, {0, 18}),
                         TextAlign::Center, Color::White());
  OutlineLabel(label, kInk, 3);
  b->gameObject()->SetActive(false);
  // On an object of its own: the button's is hidden outside battles, and the speed is set
  // every frame.
  auto* speed = engine.CreateObject("BattleSpeed")->AddComponent<BattleSpeed>();
  speed->button = b;
  speed->label = label;
  speed->place = hint;
  Ref<BattleSpeed> self = speed;
  b->onClick.AddPersistentListener([self] {
    if (BattleSpeed* s = self.get()) s->Cycle();
  });
  return speed;
}

}  // namespace gg
