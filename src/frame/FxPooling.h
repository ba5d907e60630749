// The effect pool: for the whole run, the instances made from each template, in creation
// order. An instance is free when its own active flag is off; the pool never deactivates
// anything itself, owners return instances by switching them off. It only grows.
#pragma once
#include <unordered_map>
#include <vector>

#include "frame/SingletonMonoDontDestroy.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class FxPooling : public ComponentT<FxPooling, SingletonMonoDontDestroy<FxPooling>> {
 public:
  FxPooling() = default;
  // A copy starts with an empty pool: instances belong to the pool that made them.
  FxPooling(const FxPooling& other) : ComponentT(other) {}

  // A free instance of `tpl` moved to (pos.x, pos.y, 0) and turned, then activated; or a
  // new instance appended to the template's list. Never fails for a non-null template.
  GameObject* GetFx(const GameObject* tpl, Vec2 pos, float rotation);
  template <class T>
  T* GetFx(const GameObject* tpl, Vec2 pos, float rotation) {
    GameObject* o = GetFx(tpl, pos, rotation);
    return o ? o->GetComponent<T>() : nullptr;
  }

  size_t InstanceCount(const GameObject* tpl) const;
  size_t entryCount() const { return poolFx.size(); }

 private:
  // Entries whose every instance was destroyed by something else (the scene they stood in
  // was unloaded) are dropped when a new template first comes, so reloads do not pile up
  // entries for templates that are gone.
  void DropDeadEntries();

  struct Entry {
    std::vector<ObjRef> instances;  // creation order
    // Every instance before `scanFrom` was active when the engine's deactivation count read
    // `stamp`; while it still does, the walk for a free instance may start there. Only a
    // deactivation can free an instance, so this keeps "the first free one" exact.
    size_t scanFrom = 0;
    uint64_t stamp = 0;
  };
  // Keyed by template identity. Instances destroyed by something else (a scene unload)
  // read as absent and are skipped.
  std::unordered_map<ObjectId, Entry, IdHash> poolFx;
};

}  // namespace gg
