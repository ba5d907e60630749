// The interface components of one object, sorted by role, so the per-frame walks (layout,
// hits, drawing) classify an object's components once instead of on every visit. Kept by the
// object's RectTransform and refreshed whenever the object's list of components changed.
// Disabled components are listed too; users check enabled() themselves.
#pragma once
#include <vector>

#include "platform/Handle.h"

namespace gg {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class InputField;
class LayoutElement;
class LayoutGroup;
class Mask;
class Outline;
class ScrollRect;
class Shadow;

struct UIParts {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  std::vector<LayoutGroup*> layoutGroups;
  std::vector<ContentSizeFitter*> fitters;
  std::vector<LayoutElement*> layoutElements;
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  Shadow* shadow = nullptr;
  Outline* outline = nullptr;
  InputField* inputField = nullptr;
  ScrollRect* scrollRect = nullptr;

  // Refreshes from `object` when its components differ from the ones last classified.
  void Update(const GameObject& object);

 private:
  std::vector<ComponentId> key_;
};

}  // namespace gg
