// What the interface's event system sends to elements: the pointer event kinds, the data that
// comes with them, and the interface a component implements to receive them.
//
// An event goes to the first object, from the one under the pointer up through its parents,
// that carries a live component handling that kind; every such component on that object gets
// it. Enter and exit go to each object the pointer starts or stops being over, without
// bubbling.
#pragma once
#include "platform/Math.h"

namespace gg {

enum class UIEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,  // at the press, to the object that would be dragged
  BeginDrag,
  Drag,
  EndDrag,
};

// Pointer positions in screen pixels, origin bottom-left.
struct PointerEventData {
  Vec2 position;       // now
  Vec2 pressPosition;  // where the current press went down
  Vec2 delta;          // movement since the previous frame
  bool dragging = false;
};

class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  virtual bool HandlesUIEvent(UIEventType type) const = 0;
  virtual void OnUIEvent(UIEventType type, const PointerEventData& data) = 0;
};

}  // namespace gg
