// Layout size queries over an element's components.
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace gg {

namespace {

// Answers each size query by a vote among an element's components. Property walks the layout
// elements, then the groups, then the graphics, and each active one offers a value with a
// priority; the highest priority wins and a tie takes the larger value. The public queries differ
// in the Kind they pass, and the preferred size is the larger of two such passes.
enum class Kind { Min, Preferred, Flexible };

float Property(const RectTransform* rt, int axis, Kind kind) {
  if (!rt) return 0;
  const UIParts& parts = rt->parts();
  float best = 0;
  int bestPriority = INT_MIN;
  auto offer = [&](float value, int priority) {
    // A negative value counts as unset and must not claim the priority: a layout element with
    // preferredWidth -1 leaves the width to the groups and graphics.
    if (value < 0) return;
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else if (priority == bestPriority) {
      best = std::max(best, value);
    }
  };
  for (LayoutElement* e : parts.layoutElements) {
    if (!e->isActiveAndEnabled()) continue;
    if (kind == Kind::Min) offer(axis == 0 ? e->minWidth : e->minHeight, 1);
    else if (kind == Kind::Preferred) offer(axis == 0 ? e->preferredWidth : e->preferredHeight, 1);
    else offer(axis == 0 ? e->flexibleWidth : e->flexibleHeight, 1);
  }
  for (LayoutGroup* g : parts.layoutGroups) {
    if (!g->isActiveAndEnabled()) continue;
    offer(kind == Kind::Min ? g->MinSize(axis) : kind == Kind::Preferred ? g->PreferredSize(axis) : g->FlexibleSize(axis), 0);
  }
  for (Graphic* g : parts.graphics) {
    if (!g->isActiveAndEnabled()) continue;
    if (kind == Kind::Min) offer(0, 0);
    else if (kind == Kind::Preferred) offer(Axis(g->PreferredSize(), axis), 0);
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Property(rt, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  // Min 50 with preferred 30 gives 50.
  return std::max(Property(rt, axis, Kind::Min), Property(rt, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Property(rt, axis, Kind::Flexible); }

}  // namespace gg
