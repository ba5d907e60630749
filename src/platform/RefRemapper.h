// Used while copying a template tree: maps references that point into the original tree to
// the matching objects and components of the copy. References to anything outside the tree
// are left as they are.
#pragma once
#include <unordered_map>

#include "platform/Handle.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper {
 public:
  void AddObject(ObjectId from, ObjectId to) { objects_[from] = to; }
  void AddComponent(ComponentId from, ComponentId to) { components_[from] = to; }

  template <class T>
  void operator()(Ref<T>& ref) const {
    auto it = components_.find(ref.id());
    if (it != components_.end()) ref.Rebind(it->second);
  }
  void operator()(ObjRef& ref) const;

 private:
  std::unordered_map<ObjectId, ObjectId, IdHash> objects_;
  std::unordered_map<ComponentId, ComponentId, IdHash> components_;
};

}  // namespace gg
