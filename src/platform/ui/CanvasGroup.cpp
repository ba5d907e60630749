// Group look-ups up the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace gg {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace gg
