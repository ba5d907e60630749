// Callbacks by pointer event kind on one element (the hero bar's press handler). Entries keep
// the order they were added in; the game addresses them by index or kind.
//
// Like any element that takes every pointer event, an object with an EventTrigger receives
// them all itself — presses, clicks and drags do not bubble past it to a parent scroll view,
// whether or not it has an entry for that kind.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIEventHandler.h"

namespace gg {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
};

class EventTrigger : public ComponentT<EventTrigger>, public UIEventHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<const PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  // A new entry for that kind, appended.
  Entry& AddEntry(EventTriggerType type);
  // The first entry of that kind, or none.
  Entry* FindEntry(EventTriggerType type);

  bool HandlesUIEvent(UIEventType) const override { return true; }
  void OnUIEvent(UIEventType type, const PointerEventData& data) override;
};

}  // namespace gg
