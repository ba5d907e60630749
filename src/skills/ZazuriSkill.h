// A marker component that hero templates may carry; it has no settings and no behaviour.
#pragma once
#include "platform/Component.h"

namespace gg {

class ZazuriSkill : public ComponentT<ZazuriSkill> {};

}  // namespace gg
