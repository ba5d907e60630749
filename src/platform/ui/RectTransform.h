// The box of an interface element, placed relative to its parent's box.
//
// Anchors are fractions of the parent's box (0..1 on each axis); when min and max differ on
// an axis the element stretches with the parent on it. sizeDelta is the size beyond the
// anchored span, anchoredPosition the pivot's offset from the anchor point (the anchors' spot
// interpolated by the pivot). Units are the canvas's reference units; the root canvas maps
// them to screen pixels.
//
// The object's Transform stays the one place the engine knows: every sync writes the pivot's
// position (relative to the parent's pivot) into the Transform's local position, so a UI
// element's world position is its pivot in screen pixels (origin bottom-left) and its
// lossyScale is pixels per unit. Moving the Transform directly (SetPosition, re-parenting
// with worldPositionStays, copies placed at a point) is honoured: the next sync reads the
// move back into anchoredPosition. When both changed since the last sync, anchoredPosition
// wins. localScale scales the box about its pivot, children included. Rotation is ignored.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIParts.h"

namespace gg {

class RectTransform : public ComponentT<RectTransform> {
 public:
  // The box's settings. Each setter that changes a value marks the tree's layout dirty, so
  // the interface lays it out again (see UISystem); reading costs nothing.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vec2 v) { Set(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }

  // Tells the interface that this box changed in a way its setters do not see.
  void MarkLayoutDirty();

  // The box in its own units, relative to its pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's box (zero-sized at the parent's origin when the parent is no UI element).
  Rect parentRectValue() const;
  RectTransform* parentRect() const;

  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors the box to one parent edge at `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  // Corner offsets from the anchors: lower-left corner minus anchorMin's spot, upper-right
  // corner minus anchorMax's spot.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Stretches over the whole parent box, inset on each side.
  void Stretch(RectOffset insets = {});

  // Screen pixels, origin bottom-left. These bring this element and its parents up to date
  // first (anchors, sizes and Transform moves of the current frame).
  Rect GetScreenRect();
  // The box on screen as it stands at its own scale 1: the place of an element that is
  // growing in, or shrunk away until it is needed, is its full box.
  Rect GetFullScreenRect();
  Vec2 ScreenCenter();
  Vec2 ScreenPivot();
  // Pixels per unit of this box along x and y (its own localScale included).
  Vec2 ScreenScale();
  bool ContainsScreenPoint(Vec2 screenPx);
  // A screen point in this box's units, relative to its pivot.
  Vec2 ScreenToLocalPoint(Vec2 screenPx);
  // Moves the pivot to a screen point (anchors and size kept).
  void SetScreenPosition(Vec2 screenPx);

  // Brings this element's Transform in line with its fields (reading back Transform moves
  // first), assuming its parent is already up to date.
  void Sync();
  // Sync for every UI ancestor from the top down, then this one.
  void SyncChain();
  // The same for walks over a tree that already know the parent's box.
  void SyncWithin(const Rect& parentBox);
  Rect RectWithin(Vec2 parentSize) const;
  // This object's interface components by role.
  const UIParts& parts() const;

 private:
  friend class Canvas;
  friend class UISystem;
  Vec2 AnchorReference(const Rect& parent) const;
  bool fixedSize() const { return anchorMin_ == anchorMax_; }
  void Set(Vec2& field, Vec2 v) {
    const bool same = field == v;
    field = v;  // stored even when equal (0 and -0 compare equal)
    if (!same) MarkLayoutDirty();
  }

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  bool drivenByCanvas_ = false;
  // On the top box of a tree: something in the tree changed since its last layout.
  bool layoutDirty_ = true;
  // What the last sync wrote, to tell which side moved since.
  Vec2 writtenAnchored_{};
  Vec3 writtenLocal_{};
  mutable UIParts parts_;
};

}  // namespace gg
