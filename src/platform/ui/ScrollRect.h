// A scroll view: moves its content box inside its viewport (the viewport's children are
// clipped to it when drawn and hit) by pointer drags, with inertia after a release and an
// elastic or clamped edge.
//
// Normalized positions run 0..1 across the hidden part of the content: horizontal 0 shows
// the content's left edge, 1 its right edge; vertical 1 shows the top, 0 the bottom. Setting
// one outside 0..1 moves the content past its edge (the elastic edge then pulls it back).
// A content smaller than the viewport reads 0 or 1 and does not move. Reading or setting a
// normalized position lays the content out first, so it sees children added this frame. Drags started on a
// button in the content scroll the view and cancel the button's click once they pass the
// event system's drag threshold. Edge and inertia motion use unscaled time.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIEventHandler.h"

namespace gg {

class RectTransform;

class ScrollRect : public ComponentT<ScrollRect>, public UIEventHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's own box when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity;  // content units per second
  UIEvent<Vec2> onValueChanged;  // the normalized position after a move

  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 value);

  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  RectTransform* viewRect() const;

  void OnDisable() override;
  void LateUpdate() override;
  void RemapRefs(RefRemapper& map) override;

  bool HandlesUIEvent(UIEventType type) const override;
  void OnUIEvent(UIEventType type, const PointerEventData& data) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  bool UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  float NormalizedAxis(int axis);
  void SetNormalizedAxis(int axis, float value);
  void SetContentAnchoredPosition(Vec2 position);
  Vec2 ContentUnitsPerViewUnit() const;

  Bounds view_, content_;
  // What the content rested with (no drag, no speed, inside its edges) at the last late step:
  // while none of it changes and no interface box moved since, it rests on.
  struct Rest {
    const RectTransform* content = nullptr;
    const RectTransform* view = nullptr;
    uint64_t layoutChanges = 0;
    int screenW = 0, screenH = 0;
    MovementType movementType = MovementType::Elastic;
    bool horizontal = false, vertical = false;
    bool operator==(const Rest&) const = default;
  };
  Rest RestNow() const;
  Rest rest_;
  bool resting_ = false;
  bool dragging_ = false;
  Vec2 pointerStartLocal_, contentStart_, prevPosition_;
};

}  // namespace gg
