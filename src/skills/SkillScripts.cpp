// The skill script registry.
#include "skills/SkillScripts.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "skills/DarorSkill.h"
#include "skills/DodidSkill.h"
#include "skills/EffectTemplates.h"
#include "skills/HeroSkillBase.h"
#include "skills/VazuvSkill.h"
#include "skills/ViduzozavSkill.h"
#include "skills/VoruzoSkill.h"
#include "units/SkillEffects.h"

namespace gg {

const std::vector<std::string>& SkillScriptNames() {
  static const std::vector<std::string> kNames{"HeroSkillBase", "VoruzoSkill",    "DarorSkill",
                                               "DodidSkill",    "ViduzozavSkill", "VazuvSkill"};
  return kNames;
}

bool IsKnownSkillScript(const std::string& name) {
  for (const std::string& n : SkillScriptNames())
    if (n == name) return true;
  return false;
}

Component* AddSkillScript(GameObject* hero, const std::string& name) {
  if (!hero) return nullptr;
  if (name == "HeroSkillBase") return hero->AddComponent<HeroSkillBase>();
  if (name == "VoruzoSkill") return hero->AddComponent<VoruzoSkill>();
  if (name == "DarorSkill") return hero->AddComponent<DarorSkill>();
  if (name == "DodidSkill") return hero->AddComponent<DodidSkill>();
  if (name == "ViduzozavSkill") return hero->AddComponent<ViduzozavSkill>();
  if (name == "VazuvSkill") return hero->AddComponent<VazuvSkill>();
  return nullptr;
}

namespace {

bool Fail(std::string* error, const std::string& setting, const std::string& what) {
  if (error) *error = "setting '" + setting + "': " + what;
  return false;
}

// The trail: a plain picture under the hero, hidden until he dashes. It is no pooled
// effect, so it does not switch itself off; the script shows and hides it.
GameObject* MakeTrail(GameObject* hero, const EffectName& effect) {
  Engine& engine = *hero->engine();
  GameObject* trail = engine.CreateObject("trail", hero);
  trail->transform()->SetLocalPosition({0, 0.3f, 0});
  trail->transform()->SetLocalRotation(effect.rotationDeg);
  auto* renderer = trail->AddComponent<SpriteRenderer>();
  renderer->sprite = DrawSystem::Of(engine).LoadSprite(effect.picture);
  renderer->sortingLayerName = "Effect";
  trail->SetActive(false);
  return trail;
}

}  // namespace

bool ApplySkillScriptSettings(Component* script, const std::map<std::string, std::string>& settings,
                              std::string* error) {
  if (!script) return settings.empty() || Fail(error, settings.begin()->first, "no skill script to set");
  Engine& engine = *script->engine();
  for (const auto& [setting, value] : settings) {
    if (auto* voruzo = dynamic_cast<VoruzoSkill*>(script); voruzo && setting == "impact") {
      GameObject* tpl = EffectTemplates::Get(engine, value);
      if (!tpl) return Fail(error, setting, "no effect '" + value + "'");
      voruzo->impact = tpl;
    } else if (auto* dodid = dynamic_cast<DodidSkill*>(script); dodid && setting == "trail") {
      std::optional<EffectName> effect = ParseEffectName(value);
      if (!effect || !DrawSystem::Of(engine).LoadSprite(effect->picture).valid())
        return Fail(error, setting, "no picture '" + value + "'");
      if (dodid->_trail) engine.DestroyImmediate(dodid->_trail.get());
      dodid->_trail = MakeTrail(script->gameObject(), *effect);
    } else {
      return Fail(error, setting, std::string("not a setting of ") + script->TypeName());
    }
  }
  return true;
}

}  // namespace gg
