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

bool IsSizer(const UIParts& parts) { return !parts.fitters.empty() || !parts.layoutGroups.empty(); }

// `parentBox`: the parent's box, already final. `sizers`, when given, collects the objects
// with fitters or groups.
void PlaceOutermostFirst(GameObject* o, const Rect& parentBox, std::vector<ObjectId>* sizers) {
  if (!o->activeInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) return;
  o->SetLayoutElement(true);
  rt->SyncWithin(parentBox);
  if (sizers && IsSizer(rt->parts())) sizers->push_back(o->id());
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
    if (GameObject* child = engine.FindObject(id)) PlaceOutermostFirst(child, box, sizers);
}

void RebuildTree(RectTransform* root, std::vector<ObjectId>* sizers) {
  if (!root || !root->gameObject()) return;
  GameObject* o = root->gameObject();
  root->SyncChain();
  FitInnermostFirst(o);
  PlaceOutermostFirst(o, root->parentRectValue(), sizers);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root, nullptr); }

void LayoutRebuilder::Rebuild(RectTransform* root, std::vector<ObjectId>& sizers) {
  sizers.clear();
  RebuildTree(root, &sizers);
}

void LayoutRebuilder::Refit(Engine& engine, const std::vector<ObjectId>& sizers) {
  // Parents come before children in the list, so backwards every child's fitter runs before
  // its parent's (a group's size is its children's), and forwards every group places its
  // children before theirs place their own.
  for (auto it = sizers.rbegin(); it != sizers.rend(); ++it) {
    GameObject* o = engine.FindObject(*it);
    if (!o || !o->activeInHierarchy()) continue;
    if (RectTransform* rt = o->GetComponent<RectTransform>())
      for (ContentSizeFitter* f : rt->parts().fitters)
        if (f->enabled()) f->Apply();
  }
  for (ObjectId id : sizers) {
    GameObject* o = engine.FindObject(id);
    if (!o || !o->activeInHierarchy()) continue;
    if (RectTransform* rt = o->GetComponent<RectTransform>())
      for (LayoutGroup* g : rt->parts().layoutGroups)
        if (g->enabled()) g->SetLayout();
  }
}

}  // namespace gg
