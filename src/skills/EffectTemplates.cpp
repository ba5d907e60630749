// Building and caching the effect templates.
#include "skills/EffectTemplates.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "skills/HitEffectController.h"
#include "skills/TimedEffect.h"
#include "skills/ZazuriSkill.h"
#include "units/SkillEffectController.h"
#include "units/SkillEffects.h"

namespace gg {

GameObject* EffectTemplates::Get(Engine& engine, const std::string& name) {
  return engine.Service<EffectTemplates>().Find(name);
}

float EffectTemplates::DurationOf(const std::string& picture) {
  struct Entry { const char* picture; float seconds; };
  // Strike marks are short so a line of cells reads as travelling; lingering ones (fire,
  // frost, smoke, landing dust) stay a little longer.
  static constexpr Entry kDurations[] = {
      {"fx_slam", 0.45f},  {"fx_hit", 0.35f},   {"fx_fire", 0.6f},       {"fx_frost", 0.6f},
      {"fx_smoke", 0.55f}, {"fx_bomb", 0.5f},   {"fx_arrow", 0.35f},     {"fx_dash_trail", 0.35f},
      {"fx_land", 0.6f},   {"fx_stun", 0.6f},   {"fx_spark", 0.5f},
  };
  for (const Entry& e : kDurations)
    if (picture == e.picture) return e.seconds;
  return 0.5f;
}

GameObject* EffectTemplates::Find(const std::string& name) {
  // A template made while a scene was being set up goes with that scene; it is built again
  // when next asked for.
  auto it = templates_.find(name);
  if (it != templates_.end())
    if (GameObject* tpl = it->second.get()) return tpl;
  if (broken_.count(name)) return nullptr;
  GameObject* made = Build(name);
  if (made) templates_[name] = made;
  else broken_.insert(name);
  return made;
}

GameObject* EffectTemplates::Build(const std::string& name) {
  std::optional<EffectName> parsed = ParseEffectName(name);
  if (!parsed) {
    engine_.log().Error("effect template '" + name + "': not a picture name with an optional @turn");
    return nullptr;
  }
  Sprite sprite = DrawSystem::Of(engine_).LoadSprite(parsed->picture);
  if (!sprite.valid()) {
    engine_.log().Error("effect template '" + name + "': picture '" + parsed->picture + "' not found under " +
                        engine_.resources().contentDir().string() + "/art");
    return nullptr;
  }
  GameObject* tpl = engine_.CreateTemplate(name);
  // Every template here is a skill's effect object and carries the markers of one; the mark
  // put where a unit was struck is a hit effect as well. The controller takes nothing with
  // it when an instance goes (no end action, companion or parts are authored for these).
  tpl->AddComponent<SkillEffectController>();
  tpl->AddComponent<ZazuriSkill>();
  if (parsed->picture == "fx_hit") tpl->AddComponent<HitEffectController>();
  const float seconds = DurationOf(parsed->picture);
  if (parsed->picture == "fx_spark") {
    auto* burst = tpl->AddComponent<ParticleEffect>();
    burst->picture = parsed->picture;
    burst->duration = seconds;
    burst->count = 10;
    burst->startSpeed = 2.2f;
    burst->startSize = 0.22f;
    burst->deactivateWhenDone = true;
    burst->loop = false;
  } else {
    // The turn sits on the picture, not on the root: whoever places the effect, with the
    // template's rotation or with none, the picture points where its name says.
    GameObject* picture = engine_.CreateObject("picture", tpl);
    picture->transform()->SetLocalRotation(parsed->rotationDeg);
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingLayerName = "Effect";
    auto* timed = tpl->AddComponent<TimedEffect>();
    timed->duration = seconds;
  }
  return tpl;
}

}  // namespace gg
