// A marker component carried by the hit-mark effect template ("fx_hit", EffectTemplates); it
// has no settings and no behaviour.
#pragma once
#include "platform/Component.h"

namespace gg {

class HitEffectController : public ComponentT<HitEffectController> {};

}  // namespace gg
