// A marker with no fields and no behaviour: an object carrying it is one that something in a
// test scene refers to, so it can be told apart at a glance and found by type.
#pragma once
#include "platform/Component.h"

namespace gg {

class ReferencedFrom : public ComponentT<ReferencedFrom> {};

}  // namespace gg
