// Effect pool lookups.
#include "frame/FxPooling.h"

#include <algorithm>
#include <iterator>

#include "platform/Engine.h"

namespace gg {

GameObject* FxPooling::GetFx(const GameObject* tpl, Vec2 pos, float rotation) {
  if (!tpl) return nullptr;
  auto found = poolFx.find(tpl->id());
  if (found == poolFx.end()) {
    // Must run before the new entry is added: an entry with no instances counts as dead and would
    // be erased.
    DropDeadEntries();
    found = poolFx.try_emplace(tpl->id()).first;
  }
  Entry& entry = found->second;
  auto& list = entry.instances;
  const uint64_t now = engine()->deactivationCount();
  // The saved position holds only while no deactivation has happened since. With instances 0 and 2
  // active and 1 free, a call returns 1 and saves 2; the next call at the same count starts at 2,
  // and at a changed count at 0.
  size_t i = entry.stamp == now ? entry.scanFrom : 0;
  for (; i < list.size(); ++i) {
    GameObject* o = list[i].get();
    if (!o || o->activeSelf()) continue;
    o->transform()->SetPosition({pos.x, pos.y, 0});
    o->transform()->SetRotation(rotation);
    entry.scanFrom = i + 1;
    entry.stamp = now;
    o->SetActive(true);
    return o;
  }
  GameObject* o = engine()->Instantiate(tpl, {pos.x, pos.y, 0}, rotation, nullptr);
  if (o) list.push_back(o);
  // The whole list is now known to be in use, so further calls at this count go straight to
  // instantiating.
  entry.scanFrom = list.size();
  entry.stamp = now;
  return o;
}

void FxPooling::DropDeadEntries() {
  for (auto it = poolFx.begin(); it != poolFx.end();) {
    bool dead = std::none_of(it->second.instances.begin(), it->second.instances.end(),
                             [](const ObjRef& r) { return bool(r); });
    it = dead ? poolFx.erase(it) : std::next(it);
  }
}

size_t FxPooling::InstanceCount(const GameObject* tpl) const {
  auto it = poolFx.find(tpl->id());
  return it == poolFx.end() ? 0 : it->second.instances.size();
}

}  // namespace gg
