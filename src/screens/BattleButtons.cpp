// Fight and Reset buttons.
#include "screens/BattleButtons.h"

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"
#include "screens/FightGate.h"
#include "services/BannerRoom.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Just above the hero bar.
constexpr float kBattleButtonsBottom = 310;

// An icon with a short label under it saying what the button does (the button's own label).
Button* IconButton(Engine& engine, GameObject* parent, const char* name, const char* picture, const char* icon,
                   const char* label, const UIPlace& place) {
  constexpr int kFont = 40;
  Button* b = MakeButton(parent, name, UISprite(engine, picture), label, kFont, place);
  MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({110, 110}, {0, 20}))->raycastTarget = false;
  if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
    UIPlace::At({0.5f, 0}, {place.size.x - 10, kFont * 1.4f}, {0, 10}).WithPivot({0.5f, 0}).ApplyTo(
        *t->GetComponent<RectTransform>());
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  return b;
}

}  // namespace

GameObject* BuildBattleButtons(Engine& engine, UnitManager& units) {
  GameObject* canvas = MakeCanvas(engine, "BattleCanvas", 0);
  // Like the hero bar, the buttons keep clear of the bottom banner while it shows.
  GameObject* room = MakeRect(canvas, "BattleButtons")->gameObject();
  room->AddComponent<BannerRoom>();
  Button* fight = IconButton(engine, room, "fight", "button_red", "icon_fight", "Fight",
                             UIPlace::At({1, 0}, {240, 200}, {-40, kBattleButtonsBottom}).WithPivot({1, 0}));
  auto* gate = fight->gameObject()->AddComponent<FightGate>();
  gate->units = &units;
  Ref<FightGate> fightGate = gate;
  fight->onClick.AddPersistentListener([fightGate] {
    if (FightGate* g = fightGate.get()) g->Press();
  });
  // Marked opened, then toggled, when deployment starts: "opened" is the hidden end here, so
  // the toggle grows the button in, and it stays through the battle.
  auto* anim = fight->gameObject()->AddComponent<UIOpenClose>();
  anim->openedScale = {0, 0, 1};
  anim->closedScale = {1, 1, 1};
  anim->animateAlpha = false;
  anim->deactivateWhenClosed = false;
  fight->gameObject()->transform()->SetLocalScale({0, 0, 1});
  units.btnFight = anim;

  // Reset clears every hero: its own picture, a bin (the arrow it had reads as an undo).
  Button* reset = IconButton(engine, room, "reset", "button_blue", "icon_reset", "Reset",
                             UIPlace::At({0, 0}, {240, 200}, {40, kBattleButtonsBottom}).WithPivot({0, 0}));
  Ref<UnitManager> roster = &units;
  reset->onClick.AddPersistentListener([roster] {
    if (UnitManager* u = roster.get()) u->RemoveAllHero();
  });
  return canvas;
}

}  // namespace gg
