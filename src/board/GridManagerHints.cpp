// The board's side of a hint: choosing the spawn cell and showing its hero's avatar there.
#include <string>

#include "aids/TutorialManager.h"
#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "units/BaseHero.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

// Reveals at most one spawn cell per call: it walks _heroSpawn in order, passes over tiles that
// are gone or already show a hint, puts the hero's avatar on the first one left and returns true.
// While the units list any hero, it asks the tutorial for a refusal notice and returns false. It
// also returns false once no cell qualifies.
bool GridManager::ShowHint() {
  Engine& e = *engine();
  UnitManager* units = Found(e, UnitManager::Instance());
  if (units && !units->heroesUnits().empty()) {
    if (TutorialManager* tut = Found(e, TutorialManager::Instance())) tut->showNoti(kHintRefusal);
    return false;
  }
  for (const auto& [id, ref] : _heroSpawn) {
    GrassTile* tile = ref.get();
    if (!tile || tile->isShowedHint()) continue;
    const BaseHero* hero = units ? units->getHeroData(id) : nullptr;
    Sprite avatar;
    if (hero && hero->UnitInfo) {
      avatar = DrawSystem::Of(e).LoadSprite(hero->UnitInfo->avatar);
    } else {
      e.log().Error("Hint: no hero with ID " + std::to_string(id) + " for its spawn cell; the cell's hint shows no avatar");
    }
    // Reached even without hero data: the avatar is then an empty Sprite, and the call still
    // reports a hint.
    tile->showHint(true, avatar);
    Vec2 cell = tile->cell();
    e.trace().Emit("hint", {{"cell", {int(cell.x), int(cell.y)}}, {"hero", id}});
    return true;
  }
  return false;
}

}  // namespace gg
