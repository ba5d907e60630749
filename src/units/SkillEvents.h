// The callables that tie a skill's animation events to what the skill does: an action takes
// nothing and returns nothing; the skill-events dictionary maps an animation event name
// (exact, case-sensitive) to the action run at its first firing.
//
// A fresh dictionary is made for every skill start; the skill script fills it add-if-absent
// (an entry already there stays) and may replace it; the skill starter copies its entries into
// the animation driver and keeps no reference to it. Names in use: "spawn", "skill1" (common
// skill), "dash", "attack1", "move" (Dodid).
#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Action.h"
#include "platform/RecycledAllocator.h"

namespace gg {

// Filled at every skill start: entries are recycled blocks, not new heap memory each time.
using SkillEvents = std::map<std::string, Action, std::less<>, RecycledAllocator<std::pair<const std::string, Action>>>;

// Adds `action` under `name` unless an entry of that name is already present.
inline void AddSkillEvent(SkillEvents& events, const std::string& name, Action action) {
  events.try_emplace(name, std::move(action));
}

}  // namespace gg
