// Unit objects from their templates.
#include "units/CreaterController.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/CharacterStateController.h"
#include "units/UnitInfo.h"

namespace gg {

// Picks a template and copies it into a named unit object. A per-kind entry matches by the address
// of the UnitInfo, so equal data in another object does not match, and an entry with an empty
// template falls through to the faction's slot. createFighter turns a null result into a logged
// error.
const GameObject* CreaterController::TemplateFor(const UnitInfo& info) const {
  for (const auto& [kind, tpl] : prefabForUnit)
    if (kind.get() == &info && tpl) return tpl.get();
  size_t slot = size_t(info.Faction);
  if (slot < prefabFighter.size()) return prefabFighter[slot].get();
  return nullptr;
}

GameObject* CreaterController::createFighter(const UnitInfoPtr& fighterInfo, Transform* pos, const std::string& tag) {
  if (!fighterInfo) return nullptr;
  const GameObject* tpl = TemplateFor(*fighterInfo);
  if (!tpl) {
    engine()->log().Error("Unit '" + fighterInfo->nameHero + "': no unit template for its faction " +
                          FactionName(fighterInfo->Faction));
    return nullptr;
  }
  GameObject* copy = engine()->Instantiate(tpl, pos ? pos->gameObject() : nullptr);
  copy->SetName(fighterInfo->nameHero);
  // A copy without a state controller is still returned, but then the tag is set nowhere.
  if (CharacterStateController* model = copy->GetComponentInChildren<CharacterStateController>(true)) {
    model->gameObject()->SetName(fighterInfo->nameHero);
    model->gameObject()->SetTag(tag);
  }
  return copy;
}

void CreaterController::RemapRefs(RefRemapper& m) {
  for (auto& r : prefabFighter) m(r);
  for (auto& [kind, tpl] : prefabForUnit) m(tpl);
}

}  // namespace gg
