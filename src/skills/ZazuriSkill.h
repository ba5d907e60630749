// A marker component carried by the skill effect templates (EffectTemplates); it has no
// settings and no behaviour.
#pragma once
#include "platform/Component.h"

namespace gg {

class ZazuriSkill : public ComponentT<ZazuriSkill> {};

}  // namespace gg
