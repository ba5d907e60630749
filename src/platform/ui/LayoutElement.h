// Per-element overrides for layout groups: sizes a group should use for this child instead of
// what its graphics or own group report (negative means "not set"), and ignoreLayout to keep
// the child out of its parent's layout altogether.
#pragma once
#include "platform/Component.h"

namespace gg {

class LayoutElement : public ComponentT<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace gg
