// Shared parts of layout groups.
#include "platform/ui/LayoutGroup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace gg {

// Gathers the children a group may place and turns padding and alignment into positions for them.
// Derived groups walk rectChildren, ask GetStartOffset where their content begins and hand each
// child to SetChildAlongAxis, one axis at a time.
RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
  std::vector<RectTransform*>& out = rectChildren_;
  out.clear();
  Engine* engine = gameObject()->engine();
  for (ObjectId id : gameObject()->childIds()) {
    GameObject* child = engine->FindObject(id);
    if (!child || !child->activeInHierarchy()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    // One enabled LayoutElement with ignoreLayout is enough to leave the child out.
    for (LayoutElement* e : rt->parts().layoutElements) ignored = ignored || (e->enabled() && e->ignoreLayout);
    if (!ignored) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rt ? Axis(rt->size(), axis) : 0;
  const float surplus = available - required;
  // In a box of 300, content of 200 with padding 10 on both sides leaves 80; an alignment factor
  // of 0.5 starts it at 10 + 40 = 50. Content too large gives a negative surplus, shared the same
  // way.
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, Axis(child->sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

}  // namespace gg
