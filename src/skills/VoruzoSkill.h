// Voruzo's skill: the whole pattern at once. "spawn" lays the effects on every cell of the
// current direction in one frame, lifts his drawing order while they play and puts `impact`
// on every living unit inside the pattern; "skill1" strikes every occupied cell at once and
// puts the order back. An obstacle stops both walks. The center is the hero's tile when the
// skill starts.
#pragma once
#include "platform/Ref.h"
#include "skills/HeroSkillBase.h"

namespace gg {

class VoruzoSkill : public ComponentT<VoruzoSkill, HeroSkillBase> {
 public:
  ObjRef impact;  // effect template placed on each living unit struck

  void ShowVFXSkill(SkillEvents& eventsSkill) override;
  // "impact": the effect template put on each unit he slams.
  bool ApplySettings(const SkillScriptSettings& settings, std::string* error) override;
};

}  // namespace gg
