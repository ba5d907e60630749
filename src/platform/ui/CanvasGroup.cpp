// Group look-ups up the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace gg {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    // Asked per button per frame: the groups are read in place, not gathered in a list.
    for (const auto& c : o->components()) {
      const CanvasGroup* g = AsKind<CanvasGroup>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace gg
