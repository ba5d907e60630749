// The undo and redo buttons of deployment.
#include "screens/UndoButtons.h"

#include "frame/GameManager.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "screens/BoardKeys.h"
#include "screens/HoldTip.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Shows an undo and a redo button beside Hint and passes their clicks to the board's keys.
// BuildUndoButtons makes both, along with the component that drives them. Update shows them by the
// game state and enables them by the unit history, while LateUpdate lays them against Hint's box.
// No undo steps are kept here: the history says what is possible and BoardKeys carries it out.
Button* SmallIconButton(Engine& engine, GameObject* parent, const char* name, const char* icon) {
  Button* b = MakeButton(parent, name, UISprite(engine, "button_blue"), "", 0,
                         UIPlace::At({0.5f, 0}, {UndoButtons::kSide, UndoButtons::kSide}));
  MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({70, 70}, {0, 4}))->raycastTarget = false;
  return b;
}

}  // namespace

void UndoButtons::Update() {
  const GameManager* gm = GameManager::Instance();
  const bool deploying = gm && gm->GameState == GameState::HeroesTurn;
  const UnitManager* units = UnitManager::Instance();
  // Without a UnitManager both answers are false, so the buttons may show but cannot be pressed.
  for (const auto& [b, can] : {std::pair{undo.get(), units && units->history.CanUndo()},
                               std::pair{redo.get(), units && units->history.CanRedo()}}) {
    if (!b) continue;
    if (b->gameObject()->activeSelf() != deploying) b->gameObject()->SetActive(deploying);
    b->interactable = can;
  }
}

void UndoButtons::LateUpdate() {
  // Hint's box is read afresh on each call, so the buttons follow when it moves. Its sizeDelta is
  // taken as its full size, which holds while its anchors meet in one point.
  const RectTransform* from = place.get();
  if (!from) return;
  // Hint's edges measured from its anchor; the buttons share that anchor.
  const float left = from->anchoredPosition().x - from->pivot().x * from->sizeDelta().x;
  const float bottom = from->anchoredPosition().y - from->pivot().y * from->sizeDelta().y;
  // An anchor off the left edge is what marks the middle placing.
  const bool middle = from->anchorMin().x > 0;
  // Stacked in Hint's height: undo above, redo below, on the side of Hint facing the free room.
  const float x = middle ? left - kGap - kSide : left + from->sizeDelta().x + kGap;
  // The space between the two comes from Hint's height, not from kGap: a Hint 200 high puts undo
  // at bottom + 104, 8 above redo's top.
  const float top = bottom + from->sizeDelta().y - kSide;
  for (const auto& [b, y] : {std::pair{undo.get(), top}, std::pair{redo.get(), bottom}}) {
    auto* to = b ? b->GetComponent<RectTransform>() : nullptr;
    if (!to) continue;
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    // With the pivot in the lower left corner, x and y can be used as the edges they were computed
    // as.
    to->SetPivot({0, 0});
    to->SetAnchoredPosition({x, y});
    to->SetSizeDelta({kSide, kSide});
  }
}

void UndoButtons::RemapRefs(RefRemapper& m) {
  m(undo);
  m(redo);
  m(place);
  m(keys);
}

UndoButtons* BuildUndoButtons(Engine& engine, GameObject* boardControls, RectTransform* hint, BoardKeys* keys) {
  if (!boardControls) return nullptr;
  Button* undo = SmallIconButton(engine, boardControls, "undo", "icon_undo");
  Button* redo = SmallIconButton(engine, boardControls, "redo", "icon_redo");
  // Icons only, so each says what it does when held.
  AddHoldTip(undo, "Undo");
  AddHoldTip(redo, "Redo", false);
  // The component has an object of its own, so hiding the buttons does not switch off what shows
  // them again.
  auto* buttons = engine.CreateObject("UndoButtons")->AddComponent<UndoButtons>();
  buttons->undo = undo;
  buttons->redo = redo;
  buttons->place = hint;
  buttons->keys = keys;
  Ref<UndoButtons> self = buttons;
  // The keys are looked up through the component at click time; if either is gone the click does
  // nothing. The flag picks the way: false undoes, true redoes.
  undo->onClick.AddPersistentListener([self] {
    if (UndoButtons* s = self.get())
      if (BoardKeys* k = s->keys.get()) k->UndoDeployment(false);
  });
  redo->onClick.AddPersistentListener([self] {
    if (UndoButtons* s = self.get())
      if (BoardKeys* k = s->keys.get()) k->UndoDeployment(true);
  });
  return buttons;
}

}  // namespace gg
