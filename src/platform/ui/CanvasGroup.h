// Settings for a whole interface subtree: its transparency (multiplied down the tree),
// whether its selectables react (interactable) and whether its graphics catch the pointer
// (blocksRaycasts). ignoreParentGroups stops the groups above from applying. Only enabled
// groups on live objects count.
#pragma once
#include "platform/Component.h"

namespace gg {

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups on `object` and above let its selectables react.
  static bool GroupsAllowInteraction(const GameObject* object);
};

}  // namespace gg
