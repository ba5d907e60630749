// The scroll view's "more this way" arrows.
#include "screens/ScrollEdgeCues.h"

#include "platform/RefRemapper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace gg {

void ScrollEdgeCues::RemapRefs(RefRemapper& m) {
  m(scroll);
  m(left);
  m(right);
}

void ScrollEdgeCues::LateUpdate() {
  ScrollRect* s = scroll.get();
  RectTransform* view = s ? s->viewRect() : nullptr;
  RectTransform* content = s ? s->content.get() : nullptr;
  bool before = false, after = false;
  if (view && content && s->gameObject()->activeInHierarchy()) {
    const Rect v = view->GetScreenRect(), c = content->GetScreenRect();
    // A pixel of slack: a row that just fits shows no arrow.
    before = c.xMin() < v.xMin() - 1;
    after = c.xMax() > v.xMax() + 1;
  }
  if (GameObject* l = left.get(); l && l->activeSelf() != before) l->SetActive(before);
  if (GameObject* r = right.get(); r && r->activeSelf() != after) r->SetActive(after);
}

}  // namespace gg
