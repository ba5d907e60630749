// Dispatch of pointer events to trigger entries.
#include "platform/ui/EventTrigger.h"

namespace gg {

// Trigger kinds mirror the event system's kinds one to one.
static_assert(int(EventTriggerType::PointerEnter) == int(UIEventType::PointerEnter));
static_assert(int(EventTriggerType::PointerClick) == int(UIEventType::PointerClick));
static_assert(int(EventTriggerType::InitializePotentialDrag) == int(UIEventType::InitializePotentialDrag));
static_assert(int(EventTriggerType::EndDrag) == int(UIEventType::EndDrag));

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  triggers.push_back(Entry{type, {}});
  return triggers.back();
}

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType type) {
  for (Entry& e : triggers)
    if (e.eventID == type) return &e;
  return nullptr;
}

void EventTrigger::OnUIEvent(UIEventType type, const PointerEventData& data) {
  const auto kind = static_cast<EventTriggerType>(static_cast<int>(type));
  // Indexed, since a callback may add entries; each Invoke works on its own snapshot.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != kind) continue;
    triggers[i].callback.Invoke(data);
    if (!isActiveAndEnabled()) break;
  }
}

}  // namespace gg
