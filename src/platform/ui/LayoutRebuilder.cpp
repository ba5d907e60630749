// The layout passes over a subtree.
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace gg {

namespace {

void FitInnermostFirst(GameObject* o) {
  if (!o->activeInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) return;
  for (ObjectId id : o->childIds())
    if (GameObject* child = o->engine()->FindObject(id)) FitInnermostFirst(child);
  for (ContentSizeFitter* f : rt->parts().fitters)
    if (f->enabled()) f->Apply();
}

// `parentBox`: the parent's box, already final.
void PlaceOutermostFirst(GameObject* o, const Rect& parentBox) {
  if (!o->activeInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) return;
  rt->SyncWithin(parentBox);
  const Rect box = rt->RectWithin(parentBox.size());
  const std::vector<LayoutGroup*>& groups = rt->parts().layoutGroups;
  // Placement makes and removes no objects, so the child list is walked in place.
  Engine& engine = *o->engine();
  if (!groups.empty()) {
    // Children's own Transform moves are read back first, so the group's placement is
    // what they end up with.
    for (ObjectId id : o->childIds())
      if (GameObject* child = engine.FindObject(id))
        if (auto* crt = child->GetComponent<RectTransform>()) crt->SyncWithin(box);
    for (LayoutGroup* g : groups)
      if (g->enabled()) g->SetLayout();
  }
  for (ObjectId id : o->childIds())
    if (GameObject* child = engine.FindObject(id)) PlaceOutermostFirst(child, box);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject()) return;
  GameObject* o = root->gameObject();
  root->SyncChain();
  FitInnermostFirst(o);
  PlaceOutermostFirst(o, root->parentRectValue());
}

}  // namespace gg
