// Used while copying a template tree: maps references that point into the original tree to
// the matching objects and components of the copy. References to anything outside the tree
// are left as they are.
//
// Kept as flat lists: a template tree holds a handful of objects, and a board copies its tile
// template thousands of times, so a copy must not cost a hash table's allocations. The lists
// keep their storage from copy to copy (Clear), and are sorted for lookups once they grow.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/Handle.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper {
 public:
  void Clear() {
    objects_.clear();
    components_.clear();
    objectsSorted_ = componentsSorted_ = true;
  }
  void AddObject(ObjectId from, ObjectId to) {
    objects_.push_back({from, to});
    objectsSorted_ = false;
  }
  void AddComponent(ComponentId from, ComponentId to) {
    components_.push_back({from, to});
    componentsSorted_ = false;
  }

  template <class T>
  void operator()(Ref<T>& ref) {
    if (const ComponentId* to = Lookup(components_, componentsSorted_, ref.id())) ref.Rebind(*to);
  }
  void operator()(ObjRef& ref);

 private:
  template <class Id>
  struct Pair {
    Id from, to;
  };
  template <class Id>
  static bool Less(const Id& a, const Id& b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
  }
  // Linear over a few entries; above that sorted once by `from`, then searched.
  template <class Id>
  static const Id* Lookup(std::vector<Pair<Id>>& list, bool& sorted, Id from) {
    if (!from) return nullptr;
    if (list.size() <= kLinear) {
      for (const Pair<Id>& p : list)
        if (p.from == from) return &p.to;
      return nullptr;
    }
    if (!sorted) {
      std::sort(list.begin(), list.end(), [](const Pair<Id>& a, const Pair<Id>& b) { return Less(a.from, b.from); });
      sorted = true;
    }
    auto it = std::lower_bound(list.begin(), list.end(), from,
                               [](const Pair<Id>& p, const Id& id) { return Less(p.from, id); });
    return it != list.end() && it->from == from ? &it->to : nullptr;
  }
  static constexpr size_t kLinear = 16;

  std::vector<Pair<ObjectId>> objects_;
  std::vector<Pair<ComponentId>> components_;
  bool objectsSorted_ = true, componentsSorted_ = true;
};

}  // namespace gg
