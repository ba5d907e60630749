// What the engine tells the interface about changes that can move or resize its boxes, so the
// interface lays out again only what changed. Installed on the engine by the interface system.
//
// Objects flagged as layout elements (GameObject::isLayoutElement, set by the listener when a
// box component arrives) report every change: their active flag, parent, components and the
// components' enabled flags, moves and scaling of their Transform, their destruction. Other
// objects report only a component arriving and being parented under or away from a layout
// element.
#pragma once

namespace gg {

class Component;
class GameObject;

class LayoutListener {
 public:
  virtual ~LayoutListener() = default;
  // A component was attached to `object` (any object).
  virtual void ComponentAttached(GameObject& object, Component& component) = 0;
  // Something of `object` that layout reads changed: active flag, parent, children, a
  // component's enabled flag or removal, the object going away. `object` is still in place.
  virtual void HierarchyChanged(GameObject& object) = 0;
  // The Transform of a layout element moved, or a box setting changed.
  virtual void Moved(GameObject& object) = 0;
  // The Transform of a layout element scaled: boxes are sized and placed in their parents'
  // units, so no box changes, but what stands on screen does.
  virtual void Scaled(GameObject& object) = 0;
};

}  // namespace gg
