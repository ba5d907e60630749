// Box arithmetic of interface elements and their sync with the object's Transform.
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

namespace gg {

// Computes a box from anchors, size and pivot, and keeps it in step with the object's Transform.
// RectWithin gives the box around its own pivot, AnchorReference the spot in the parent's box that
// anchoredPosition counts from, and SyncWithin turns that into a local position. The screen
// queries run SyncChain first, because a world position depends on every parent above it.
RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRectValue() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

const UIParts& RectTransform::parts() const {
  if (gameObject()) parts_.Update(*gameObject());
  return parts_;
}

// Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180; with pivot 0.5 the
// box runs from -90 to 90.
Rect RectTransform::RectWithin(Vec2 parentSize) const {
  float w = (anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x;
  float h = (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::rect() const {
  // A box with its anchors together has its own size whatever the parent's.
  return RectWithin(fixedSize() ? Vec2{} : parentRectValue().size());
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
  Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int a = int(axis);
  Vec2 parentSize = parentRectValue().size();
  Vec2 next = sizeDelta_;
  // RectWithin solved for sizeDelta: with anchors 0 to 1 in a parent 200 wide, a size of 150 needs
  // -50.
  SetAxis(next, a, size - Axis(parentSize, a) * (Axis(anchorMax_, a) - Axis(anchorMin_, a)));
  SetSizeDelta(next);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vec2 lo = anchorMin_, hi = anchorMax_, sized = sizeDelta_, placed = anchoredPosition_;
  SetAxis(lo, a, anchor);
  SetAxis(hi, a, anchor);
  SetAxis(sized, a, size);
  const float p = Axis(pivot_, a);
  // The pivot's offset from the edge, negative at the top and right because the box lies inward:
  // inset 10, size 40 and pivot 0.5 give -30 there, 30 at the left or bottom.
  SetAxis(placed, a, end ? -inset - size * (1 - p) : inset + size * p);
  SetAnchors(lo, hi);
  SetSizeDelta(sized);
  SetAnchoredPosition(placed);
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
  // The size goes first, since the next line reads sizeDelta_: lo 10 and hi -10 store -20, which
  // at pivot 0.5 gives position 0.
  SetSizeDelta(hi - lo);
  SetAnchoredPosition(lo + Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y});
}

void RectTransform::Stretch(RectOffset insets) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

void RectTransform::MarkLayoutDirty() {
  GameObject* o = gameObject();
  if (!o || !o->engine()) return;
  o->engine()->NoteLayoutMove(*o);
}

void RectTransform::Sync() { SyncWithin(parentRectValue()); }

void RectTransform::SyncWithin(const Rect& parentBox) {
  Transform* t = transform();
  if (!t) return;
  if (drivenByCanvas_) {
    Canvas* c = parts().canvas;
    if (c && c->isRootCanvas()) {
      c->DriveRect(*this);
      return;
    }
  }
  Vec2 ref = AnchorReference(parentBox);
  Vec3 lp = t->localPosition();
  // A Transform move is read back only if anchoredPosition_ is unchanged since the last sync. With
  // the anchor spot at 50 and 60 written last, a Transform now at 80 makes anchoredPosition 30.
  if (anchoredPosition_ == writtenAnchored_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
  Vec3 out{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (!(out == lp)) t->SetLocalPosition(out);
  // Both records are refreshed on each pass, or the next sync would take this one's write for a
  // move from outside.
  writtenLocal_ = out;
  writtenAnchored_ = anchoredPosition_;
}

namespace {

// Syncs `o`'s boxes from the root down to `o` (asked many times a frame: no list is built).
void SyncFromTheRoot(GameObject* o) {
  if (!o) return;
  SyncFromTheRoot(o->parent());
  if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
}

}  // namespace

void RectTransform::SyncChain() { SyncFromTheRoot(gameObject()); }

Vec2 RectTransform::ScreenPivot() {
  SyncChain();
  return transform()->position().xy();
}

Vec2 RectTransform::ScreenScale() {
  SyncChain();
  return transform()->lossyScale().xy();
}

Rect RectTransform::GetScreenRect() {
  SyncChain();
  Vec2 p = transform()->position().xy();
  Vec2 s = transform()->lossyScale().xy();
  Rect r = rect();
  Vec2 a{p.x + r.x * s.x, p.y + r.y * s.y};
  Vec2 b{p.x + r.xMax() * s.x, p.y + r.yMax() * s.y};
  // A negative scale swaps the corners; sorting them keeps the width and height from turning
  // negative.
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect RectTransform::GetFullScreenRect() {
  SyncChain();
  Vec2 p = transform()->position().xy();
  GameObject* parent = gameObject()->parent();
  // The parent's scale leaves out this object's own localScale, so an element shrunk to 0 still
  // reports its whole box.
  Vec2 s = parent ? parent->transform()->lossyScale().xy() : Vec2{1, 1};
  Rect r = rect();
  Vec2 a{p.x + r.x * s.x, p.y + r.y * s.y};
  Vec2 b{p.x + r.xMax() * s.x, p.y + r.yMax() * s.y};
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec2 RectTransform::ScreenCenter() { return GetScreenRect().center(); }

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) { return GetScreenRect().Contains(screenPx); }

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPx) {
  Vec2 p = ScreenPivot();
  Vec2 s = transform()->lossyScale().xy();
  return {s.x != 0 ? (screenPx.x - p.x) / s.x : 0, s.y != 0 ? (screenPx.y - p.y) / s.y : 0};
}

void RectTransform::SetScreenPosition(Vec2 screenPx) {
  Vec2 now = ScreenPivot();
  RectTransform* parent = parentRect();
  // anchoredPosition counts in the parent's units: 30 pixels at scale 2 move it by 15. An axis
  // with scale 0 stays where it is.
  Vec2 s = parent ? parent->transform()->lossyScale().xy() : Vec2{1, 1};
  Vec2 next = anchoredPosition_;
  if (s.x != 0) next.x += (screenPx.x - now.x) / s.x;
  if (s.y != 0) next.y += (screenPx.y - now.y) / s.y;
  SetAnchoredPosition(next);
  Sync();
}

}  // namespace gg
