// Showing and reusing the landing effect.
#include "units/HeroLandingEffect.h"

#include "platform/Engine.h"
#include "units/BaseHero.h"
#include "units/DeployColorControl.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

// Takes the first inactive instance from the manager's list, or clones the template and adds it,
// then tints it; the colour is -1 when no hero or no unit data is selected.
void HeroLandingEffect::ShowAt(Vec2 pos) {
  const BaseHero* selected = units_.SelectedHero.get();
  const int colour = selected && selected->UnitInfo ? selected->UnitInfo->colorFxDeploy : -1;
  GameObject* fx = nullptr;
  for (const ObjRef& r : units_.deployHeroFxList) {
    GameObject* o = r.get();
    if (o && !o->activeSelf()) {
      fx = o;
      break;
    }
  }
  if (fx) {
    // Moved while still inactive, so it is never active at its previous place.
    fx->transform()->SetPosition({pos.x, pos.y, 0});
    fx->SetActive(true);
  } else {
    const GameObject* tpl = units_.deployHeroFxPrefab.get();
    if (!tpl) return;
    fx = units_.engine()->Instantiate(tpl, {pos.x, pos.y, 0}, 0, nullptr);
    units_.deployHeroFxList.push_back(fx);
  }
  // Runs for both branches, because a reused instance still has its last colour.
  if (DeployColorControl* c = fx->GetComponent<DeployColorControl>()) c->ChangeColor(colour);
}

}  // namespace gg
