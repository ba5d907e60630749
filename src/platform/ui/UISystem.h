// The interface's event system and drawing, one per engine (an engine service).
//
// Pointer: each frame, before colliders, the topmost raycast-target graphic under the pointer
// is found across the live root canvases (higher sortingOrder first, then later siblings
// before earlier ones, clipped by masks and scroll viewports, skipping subtrees whose
// CanvasGroup does not block raycasts). Events go to the first object from the hit upward
// that handles them: press, release, click (press and release on the same handler, unless a
// drag took the press over), drags (begun once the pointer moved dragThresholdPx from the
// press; the pressed element then gets its release and no click), and enter/exit to each
// object the pointer starts or stops being over. A press also moves the selection (the
// focused input field) to the selectable under it, or clears it. The board is blocked while
// the pointer is over a raycast target and while a press that started on the interface is
// held.
//
// Layout: a live canvas is laid out (LayoutRebuilder) before the pointer is handled, after
// the late steps and before drawing, when its tree changed since its last layout: a box's
// setting (RectTransform's setters), a Transform move, an object of the tree
// activated, deactivated, re-parented, made or destroyed, a component added, removed,
// enabled or disabled, the screen's size. The engine reports these (LayoutListener). What
// fitters and layout groups read beyond that (texts, pictures, layout element settings) is
// not reported, so a canvas that did not change still runs its fitters and groups (the
// hero bar's row, a list that hugs its buttons), and is laid out whole if they move anything.
// Otherwise the last layout stands. Scaling a box (a grow-in animation) lays nothing out:
// boxes are sized and placed in their parents' units.
//
// Drawing: after the world, canvases back to front, each tree parents before children in
// sibling order, into DrawList space; CanvasGroup alpha, masks/viewports (clip rectangles)
// and Outline/Shadow effects applied.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/LayoutListener.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIEventHandler.h"

namespace gg {

class Canvas;
class Engine;
class GameObject;

class UISystem : public EngineSystem, public LayoutListener {
 public:
  explicit UISystem(Engine& engine);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The engine's interface system, created and registered on first use.
  static UISystem& Install(Engine& engine);
  // The installed one, or none.
  static UISystem* Find(const Engine& engine);

  float dragThresholdPx = 10;

  // Live root canvases in drawing order (back to front). The list is kept between calls and
  // made again only after a canvas registered, unregistered, moved in the hierarchy or
  // changed its sortingOrder: it stays as it is until the next call after such a change.
  const std::vector<Canvas*>& canvases() const;
  // The same into `out` (cleared first).
  void FillCanvases(std::vector<Canvas*>& out) const;
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // Lays out every live canvas whose tree changed since its last layout (see above).
  void UpdateCanvases();
  // Goes up with every reported change that can move or resize an interface box on screen
  // (see above, and scaling; the screen's size not included): while it holds still, every
  // box stands where it stood.
  uint64_t layoutChanges() const { return changes_; }
  // Canvases laid out whole so far (a count for tests and measurements).
  uint64_t layoutPasses() const { return passes_; }

  // LayoutListener.
  void ComponentAttached(GameObject& object, Component& component) override;
  void HierarchyChanged(GameObject& object) override;
  void Moved(GameObject& object) override;
  void Scaled(GameObject& object) override;
  // The topmost raycast target under a screen point (bottom-left pixels), laid out now.
  GameObject* Raycast(Vec2 screenPx);

  // As of the last pointer pass: the raycast target under the pointer, whether there was one.
  GameObject* pointerTarget() const;
  bool IsPointerOverUI() const { return overUI_; }
  // A press that started on the interface is still held.
  bool isPressOnUI() const { return pressOnUI_; }

  // Gives the press in progress to the world (a hero pulled out of the hero bar is dragged
  // on over the board): the pressed element gets its release now and no click or drag
  // follows, and from the next pointer pass the board is blocked only while the pointer is
  // over a raycast target. Nothing without a press.
  void HandPressToWorld();

  // The selected element (a focused input field, a pressed button), or none.
  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);

  // For the runner: the first live Button (interactable or not) on an object of that name,
  // and the screen point (bottom-left pixels) at the centre of an object — its box for an
  // interface element, its position through the main camera otherwise.
  GameObject* FindButton(const std::string& objectName) const;
  Vec2 ScreenCenterOf(GameObject* object) const;

  bool HandlePointer(Engine& engine) override;
  void AfterLateUpdate(Engine& engine) override;
  void Draw(Engine& engine, DrawList& list) override;

 private:
  struct Hit {
    ObjectId object;
    Rect rect;
    bool clipped;
    Rect clip;
  };
  struct Walk;
  struct NodeState;

  void WalkAll(DrawList* out, float screenHeight);
  void WalkNode(Walk& walk, GameObject* object, const NodeState& parent);
  GameObject* TopHit(Vec2 screenPx) const;

  GameObject* FindHandler(GameObject* start, UIEventType type) const;
  bool Send(GameObject* object, UIEventType type, const PointerEventData& data);
  GameObject* SendUp(GameObject* start, UIEventType type, const PointerEventData& data);
  void UpdateHover(GameObject* hit, const PointerEventData& data);
  void UpdateSelection(GameObject* hit);

  // Marks the layout of the tree `object` stands in as dirty.
  void MarkTree(GameObject& object);
  void SortCanvases() const;

  Engine& engine_;
  struct Registration {
    ComponentId canvas;
    std::vector<ObjectId> sizers;  // of its last layout (LayoutRebuilder::Rebuild)
    Vec3 parentScale{1, 1, 1};     // of its object's parent at its last layout
  };
  // In the order the canvases registered: that order breaks ties of sortingOrder.
  std::vector<Registration> canvases_;
  // canvases() as last made, and the sorting orders it was made with.
  mutable std::vector<Canvas*> sorted_;
  mutable std::vector<int> sortedOrders_;
  mutable bool sortedValid_ = false;
  int layoutScreenW_ = 0, layoutScreenH_ = 0;  // the screen of the last layout pass
  uint64_t changes_ = 0;
  uint64_t passes_ = 0;
  std::vector<Hit> hits_;
  std::vector<Canvas*> canvasScratch_;  // lent to the layout and walk passes
  std::vector<ObjectId> clippingViewports_;

  ObjectId target_{};
  bool overUI_ = false;
  std::vector<ObjectId> hovered_;
  ObjectId press_{};
  ObjectId drag_{};
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool pressOnUI_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;  // of the last pointer pass
  bool hitTested_ = false;  // the interface was hit-tested at least once
  ObjRef selected_;
};

}  // namespace gg
