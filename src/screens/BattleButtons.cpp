// Fight and Reset buttons.
#include "screens/BattleButtons.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"
#include "services/BannerRoom.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Just above the hero bar.
constexpr float kBattleButtonsBottom = 310;

Button* IconButton(Engine& engine, GameObject* parent, const char* name, const char* picture, const char* icon,
                   const UIPlace& place) {
  Button* b = MakeButton(parent, name, UISprite(engine, picture), "", 0, place);
  MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({120, 120}))->raycastTarget = false;
  return b;
}

}  // namespace

GameObject* BuildBattleButtons(Engine& engine, UnitManager& units) {
  GameObject* canvas = MakeCanvas(engine, "BattleCanvas", 0);
  // Like the hero bar, the buttons keep clear of the bottom banner while it shows.
  GameObject* room = MakeRect(canvas, "BattleButtons")->gameObject();
  room->AddComponent<BannerRoom>();
  Button* fight = IconButton(engine, room, "fight", "button_red", "icon_fight",
                             UIPlace::At({1, 0}, {240, 200}, {-40, kBattleButtonsBottom}).WithPivot({1, 0}));
  Ref<UnitManager> roster = &units;
  fight->onClick.AddPersistentListener([roster] {
    if (UnitManager* u = roster.get()) u->ChangeToSkillOf1(0);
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

  Button* reset = IconButton(engine, room, "reset", "button_blue", "icon_reset",
                             UIPlace::At({0, 0}, {240, 200}, {40, kBattleButtonsBottom}).WithPivot({0, 0}));
  reset->onClick.AddPersistentListener([roster] {
    if (UnitManager* u = roster.get()) u->RemoveAllHero();
  });
  return canvas;
}

}  // namespace gg
