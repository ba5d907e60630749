// A marker component that hit-effect templates may carry; it has no settings and no behaviour.
#pragma once
#include "platform/Component.h"

namespace gg {

class HitEffectController : public ComponentT<HitEffectController> {};

}  // namespace gg
