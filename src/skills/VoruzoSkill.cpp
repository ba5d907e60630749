// Voruzo's one-go slam.
#include "skills/VoruzoSkill.h"

#include "frame/CONSTANT.h"
#include "skills/EffectTemplates.h"
#include "units/BaseUnit.h"

namespace gg {

// The "impact" setting is resolved from an effect name to a template while settings are applied,
// so an unknown name fails there with a message, not during a skill. The skill then runs on two
// events that share one center: the first raises the drawing order and lays the effects, the
// second strikes and lowers the order again.
bool VoruzoSkill::ApplySettings(const SkillScriptSettings& settings, std::string* error) {
  for (const auto& [setting, value] : settings) {
    if (setting != "impact") return HeroSkillBase::ApplySettings({{setting, value}}, error);
    GameObject* tpl = EffectTemplates::Get(*engine(), value);
    if (!tpl) {
      if (error) *error = "setting '" + setting + "': no effect '" + value + "'";
      return false;
    }
    impact = tpl;
  }
  return true;
}

void VoruzoSkill::ShowVFXSkill(SkillEvents& eventsSkill) {
  Ref<VoruzoSkill> self(this);
  // Taken once here and copied into both events, so effects and strikes use the same cell even if
  // the hero's tile changes in between.
  const std::optional<Vec2> center = TileCenter();

  AddSkillEvent(eventsSkill, "spawn", [self, center] {
    VoruzoSkill* me = self.get();
    if (!me) return;
    me->PlaySkillSound();
    BaseUnit* u = me->unit();
    if (!center || !u || !me->TileAt(*center)) return;
    // Above the other units while his effects play; the strike puts him back.
    u->SetLayer(CONSTANT::UnitLayerRender, 1);
    me->InstantEffectWalk(*center, me->impact.get());
  });

  AddSkillEvent(eventsSkill, "skill1", [self, center] {
    VoruzoSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    if (!center || !u || !me->TileAt(*center)) return;
    me->InstantStrikeWalk(*center);
    u->SetLayer(CONSTANT::UnitLayerRender, 0);
  });
}

}  // namespace gg
