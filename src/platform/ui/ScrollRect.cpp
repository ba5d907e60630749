// Scroll view bounds, normalized positions, dragging, inertia and elastic edges.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace gg {

namespace {

// Moves a content box within a view and decides how it behaves at the edges. UpdateBounds measures
// both boxes in the view's units, CalculateOffset tells how far the content must shift to cover
// the view again, and ContentUnitsPerViewUnit converts between those units and anchoredPosition's.
// Pointer events move the content during a drag; LateUpdate carries it on or pulls it back
// afterwards. Both write through SetContentAnchoredPosition, which measures again and reports the
// move. Offsets read the stored bounds, so these must be fresh first.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Passing the target counts as arrival: the value stops there without speed, so a long frame
  // cannot overshoot.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// How far a drag past the edge actually moves the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretch < 0 ? -1.0f : 1.0f;
  // In a view of 550, an overshoot of 100 gives 50. The result stays below the view's size however
  // far the drag goes.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::RemapRefs(RefRemapper& map) {
  map(content);
  map(viewport);
}

void ScrollRect::OnDisable() {
  // Otherwise an old drag or speed would still be there when the component is enabled again.
  dragging_ = false;
  velocity = {};
}

// The content's parent may be scaled differently from the view: at 2 pixels per unit in the view
// and 1 in the parent, one view unit is 2 content units.
Vec2 ScrollRect::ContentUnitsPerViewUnit() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  if (!view || !parent) return {1, 1};
  Vec2 vs = view->ScreenScale(), ps = parent->ScreenScale();
  return {ps.x != 0 ? vs.x / ps.x : 1, ps.y != 0 ? vs.y / ps.y : 1};
}

bool ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  Rect v = view->rect();
  view_ = {v.min(), v.max()};
  Rect screen = c->GetScreenRect();
  // Going through the screen brings the content's own scale into its measured size.
  Vec2 lo = view->ScreenToLocalPoint(screen.min()), hi = view->ScreenToLocalPoint(screen.max());
  Vec2 size = hi - lo;
  Vec2 centre = (lo + hi) * 0.5f;
  // A content smaller than the view is treated as the view's size, placed by its pivot.
  Vec2 excess = view_.size() - size;
  if (excess.x > 0) {
    // View 100 and content 60 leave 40; pivot 1 moves the centre by -20, so the widened box keeps
    // its right edge.
    centre.x -= excess.x * (c->pivot().x - 0.5f);
    size.x = view_.size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (c->pivot().y - 0.5f);
    size.y = view_.size().y;
  }
  content_ = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

// delta is a planned move in view units; the result is the further shift that would close a gap
// left by it. An axis that does not scroll gives 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 lo = content_.min, hi = content_.max;
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    float maxOffset = view_.max.x - hi.x, minOffset = view_.min.x - lo.x;
    // With the view from 0 to 100 and the content's left edge at 15, the offset is -15. The small
    // margin keeps rounding from counting as a gap.
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    float maxOffset = view_.max.y - hi.y, minOffset = view_.min.y - lo.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::NormalizedAxis(int axis) {
  LayoutRebuilder::ForceRebuildLayoutImmediate(content.get());
  if (!UpdateBounds()) return 0;
  const float contentSize = Axis(content_.size(), axis), viewSize = Axis(view_.size(), axis);
  const float viewMin = Axis(view_.min, axis), contentMin = Axis(content_.min, axis);
  // With nothing hidden the ratio below would divide by about zero, so the answer is just one end
  // or the other.
  if (contentSize - viewSize <= 0.0001f) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  LayoutRebuilder::ForceRebuildLayoutImmediate(content.get());
  if (!UpdateBounds()) return;
  RectTransform* c = content.get();
  const float hidden = Axis(content_.size(), axis) - Axis(view_.size(), axis);
  // The inverse of NormalizedAxis: content 300 in a view of 100 hides 200, so 0.25 puts the
  // content's minimum 50 below the view's.
  const float targetMin = Axis(view_.min, axis) - value * hidden;
  const float k = Axis(ContentUnitsPerViewUnit(), axis);
  const float now = Axis(c->anchoredPosition(), axis);
  const float next = now + (targetMin - Axis(content_.min, axis)) * k;
  if (std::fabs(next - now) > 0.01f) {
    Vec2 moved = c->anchoredPosition();
    SetAxis(moved, axis, next);
    c->SetAnchoredPosition(moved);
    // Leftover speed would carry the content away from the position just set.
    SetAxis(velocity, axis, 0);
    c->Sync();
    onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
void ScrollRect::SetNormalizedPosition(Vec2 value) {
  // Each axis moves and reports by itself, so listeners can be called twice, first with the y not
  // yet set.
  SetNormalizedAxis(0, value.x);
  SetNormalizedAxis(1, value.y);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition().x;
  if (!vertical) position.y = c->anchoredPosition().y;
  // Listeners are not called when the position stays the same.
  if (position == c->anchoredPosition()) return;
  c->SetAnchoredPosition(position);
  c->Sync();
  UpdateBounds();
  onValueChanged.Invoke(normalizedPosition());
}

ScrollRect::Rest ScrollRect::RestNow() const {
  const UISystem* ui = UISystem::Find(*engine());
  return {content.get(), viewRect(), ui ? ui->layoutChanges() : 0, engine()->screenWidth(), engine()->screenHeight(),
          movementType, horizontal, vertical};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  // Bounds are boxes: while none moved, a content at rest stays at rest.
  if (resting_ && !dragging_ && velocity == Vec2{} && RestNow() == rest_) return;
  resting_ = false;
  if (!c || !UpdateBounds()) return;
  const float dt = engine()->time().unscaledDeltaTime;
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  const Vec2 k = ContentUnitsPerViewUnit();
  const Vec2 offset = CalculateOffset({});
  // Taken before the movement below, so the frame in which the content stops is not yet rest; a
  // later one is.
  const bool still = !dragging_ && offset == Vec2{} && velocity == Vec2{};
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity, axis);
      const float off = Axis(offset, axis) * Axis(k, axis);
      if (movementType == MovementType::Elastic && off != 0) {
        const float now = Axis(position, axis);
        SetAxis(position, axis, SmoothDamp(now, now + off, v, elasticity, dt));
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: 0.135 leaves 13.5% of the speed
        // after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(position, axis, Axis(position, axis) + v * dt);
      } else {
        v = 0;
      }
      SetAxis(velocity, axis, v);
    }
    if (movementType == MovementType::Clamped) {
      Vec2 delta = position - c->anchoredPosition();
      // The move is tested before it is applied, so clamped content stops at its edge. The test
      // wants view units, the position content units.
      Vec2 fix = CalculateOffset({k.x != 0 ? delta.x / k.x : 0, k.y != 0 ? delta.y / k.y : 0});
      position += Vec2{fix.x * k.x, fix.y * k.y};
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending keeps one uneven frame from setting the release speed: at dt 0.02, a fifth of the
    // difference is taken over.
    float t = std::min(1.0f, dt * 10);
    velocity = velocity + (fresh - velocity) * t;
  }
  prevPosition_ = c->anchoredPosition();
  // Rest relies on the interface system's change count to notice moved boxes; without that system
  // the bounds are measured each frame.
  if (still && UISystem::Find(*engine())) {
    resting_ = true;
    rest_ = RestNow();
  }
}

bool ScrollRect::HandlesUIEvent(UIEventType type) const {
  return type == UIEventType::InitializePotentialDrag || type == UIEventType::BeginDrag ||
         type == UIEventType::Drag || type == UIEventType::EndDrag;
}

void ScrollRect::OnUIEvent(UIEventType type, const PointerEventData& data) {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return;
  switch (type) {
    case UIEventType::InitializePotentialDrag:
      velocity = {};
      break;
    case UIEventType::BeginDrag:
      UpdateBounds();
      pointerStartLocal_ = view->ScreenToLocalPoint(data.position);
      contentStart_ = c->anchoredPosition();
      prevPosition_ = c->anchoredPosition();
      dragging_ = true;
      break;
    case UIEventType::Drag: {
      if (!dragging_) break;
      UpdateBounds();
      const Vec2 k = ContentUnitsPerViewUnit();
      Vec2 moved = view->ScreenToLocalPoint(data.position) - pointerStartLocal_;
      // Counted from the start of the drag, not the last event, so edge corrections do not build
      // up.
      Vec2 position = contentStart_ + Vec2{moved.x * k.x, moved.y * k.y};
      Vec2 delta = position - c->anchoredPosition();
      Vec2 offset = CalculateOffset({k.x != 0 ? delta.x / k.x : 0, k.y != 0 ? delta.y / k.y : 0});
      position += Vec2{offset.x * k.x, offset.y * k.y};
      // The offset has just put the content at its edge. It points inward, so subtracting the
      // damped amount lets the content out again by less than the pointer moved.
      if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x) * k.x;
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y) * k.y;
      }
      SetContentAnchoredPosition(position);
      break;
    }
    case UIEventType::EndDrag:
      // The velocity is kept, for LateUpdate to carry on with.
      dragging_ = false;
      break;
    default:
      break;
  }
}

}  // namespace gg
