// An element that opens once another stands open.
#include "screens/OpensAfter.h"

#include "platform/RefRemapper.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIOpenClose.h"

namespace gg {

void OpensAfter::RemapRefs(RefRemapper& m) { m(after); }

void OpensAfter::OnEnable() {
  auto* own = GetComponent<UIOpenClose>();
  if (!own) return;
  waiting_ = true;
  own->MarkClosed();
  // Out of sight while it waits: the closed end of its own opening.
  if (own->animateScale) transform()->SetLocalScale(own->closedScale);
  CanvasGroup* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  group->alpha = own->animateAlpha ? own->closedAlpha : 0;
}

void OpensAfter::LateUpdate() {
  if (!waiting_) return;
  const UIOpenClose* first = after.get();
  if (first && first->gameObject()->activeInHierarchy() && (!first->IsOpened() || first->isAnimating())) return;
  waiting_ = false;
  if (auto* own = GetComponent<UIOpenClose>()) {
    if (!own->animateAlpha)
      if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    own->Toggle(true);
  }
}

}  // namespace gg
