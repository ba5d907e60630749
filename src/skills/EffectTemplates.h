// The engine's effect templates, one per effect name, built on first request and kept for
// the engine's life (templates are never live; the effect pool makes the live copies).
//
// An effect name is a picture name under content/art, optionally followed by "@" and a turn
// in degrees ("fx_arrow@90"), as unit data names them. The template is a skill effect object
// (SkillEffectController, ZazuriSkill; the hit mark "fx_hit" also HitEffectController) and
// carries a drawing of the
// picture on the "Effect" sorting layer, turned on a child object (so the turn shows however
// the instance itself is placed), and a component that switches the instance off once it
// has played, so pooled instances return by themselves: "fx_spark" is a short particle
// burst, every other picture a sprite that grows and fades.
//
//   GameObject* tpl = EffectTemplates::Get(engine, "fx_slam");
//   pool->GetFx(tpl, cell, tpl->transform()->localRotation());  // the pool the units were handed
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/EngineSystem.h"
#include "platform/Ref.h"

namespace gg {

class Engine;
class GameObject;

class EffectTemplates : public EngineSystem {
 public:
  explicit EffectTemplates(Engine& engine) : engine_(engine) {}

  // The template for `name`, or null (with one error in the log naming the effect) when the
  // name is malformed or its picture does not exist.
  static GameObject* Get(Engine& engine, const std::string& name);

  // How long an instance of the picture plays before it switches itself off.
  static float DurationOf(const std::string& picture);

  GameObject* Find(const std::string& name);

 private:
  GameObject* Build(const std::string& name);

  Engine& engine_;
  // Null entries remember names already reported as bad.
  std::unordered_map<std::string, ObjRef> templates_;
  // Names that could not be built; reported once.
  std::unordered_set<std::string> broken_;
};

}  // namespace gg
