// The components one per-frame moment (Start, FixedUpdate, Update, LateUpdate) visits, in
// the order they were attached. Only components that may have something to do are listed:
// a component joins when it goes live (or asks for the moment again) and leaves when a pass
// finds it not live, finished or no longer wanting the moment. A board of pooled, switched-off
// tiles therefore costs a pass nothing.
//
// A pass visits, in attach order, every listed component attached before the pass's limit.
// One that joins during the pass is visited in that same pass when it stands after the point
// the pass has reached, exactly as if it had been listed all along; one standing before it
// waits for the next pass. Joins are kept apart and merged in order, so a thousand tiles
// going live at once cost a sort, not a thousand insertions.
//
// Whether a component is listed is kept by the caller (a bit per moment), so a join is
// asked for only when the component is in neither the list nor the joins.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/Handle.h"

namespace gg {

class MomentList {
 public:
  void Join(ComponentId id, uint64_t order) {
    joins_.push_back({order, id});
    joinsSorted_ = false;
  }
  bool empty() const { return items_.empty() && joins_.empty(); }
  size_t size() const { return items_.size() + joins_.size(); }

  // Visits each listed component attached before `limit` (attach numbers below it):
  // `visit(id)` returns whether it stays listed. Visits may join components.
  template <class Visit>
  void Run(uint64_t limit, Visit&& visit);

 private:
  struct Entry {
    uint64_t order;
    ComponentId id;
  };
  static bool Before(const Entry& a, const Entry& b) { return a.order < b.order; }
  void SortJoins() {
    if (joinsSorted_) return;
    // Mostly in order already (what goes live together was mostly attached together, a few
    // older components joining after it): the run in order is kept, the rest sorted and merged.
    // The merge goes through a kept list (std::inplace_merge would ask the heap for a
    // buffer at every join during play) and the two lists trade places.
    const auto tail = std::is_sorted_until(joins_.begin(), joins_.end(), Before);
    if (tail != joins_.end()) {
      std::sort(tail, joins_.end(), Before);
      merged_.clear();
      std::merge(joins_.begin(), tail, tail, joins_.end(), std::back_inserter(merged_), Before);
      joins_.swap(merged_);
    }
    joinsSorted_ = true;
  }

  std::vector<Entry> items_;   // attach order
  std::vector<Entry> joins_;   // joined since the last pass (or behind its point): any order
  std::vector<Entry> kept_;    // the pass's output, swapped with items_
  std::vector<Entry> merged_;  // SortJoins' output, swapped with joins_
  bool joinsSorted_ = true;
  bool running_ = false;
};

template <class Visit>
void MomentList::Run(uint64_t limit, Visit&& visit) {
  if (running_) return;  // a pass never starts inside itself
  running_ = true;
  if (!joins_.empty()) {
    SortJoins();
    kept_.clear();
    kept_.reserve(items_.size() + joins_.size());
    std::merge(items_.begin(), items_.end(), joins_.begin(), joins_.end(), std::back_inserter(kept_), Before);
    items_.swap(kept_);
    joins_.clear();
  }
  kept_.clear();
  kept_.reserve(items_.size());
  // Joins made during the pass that stand ahead of its point are taken in order from
  // joins_ (sorted when it changed); taken ones are blanked and swept at the end.
  bool tookJoins = false;
  uint64_t reached = 0;
  size_t i = 0;
  const size_t n = items_.size();  // items_ does not change during the pass
  for (;;) {
    const Entry* next = i < n ? &items_[i] : nullptr;
    size_t j = joins_.size();
    if (!joins_.empty()) {
      SortJoins();
      j = size_t(std::upper_bound(joins_.begin(), joins_.end(), Entry{reached, {}}, Before) - joins_.begin());
      if (j < joins_.size() && (joins_[j].order >= limit || (next && next->order < joins_[j].order))) j = joins_.size();
    }
    Entry e;
    if (j < joins_.size()) {
      e = joins_[j];
      joins_[j].id = {};
      tookJoins = true;
    } else if (next) {
      e = *next;
      ++i;
    } else {
      break;
    }
    reached = e.order;
    if (e.order >= limit || visit(e.id)) kept_.push_back(e);
  }
  items_.swap(kept_);
  if (tookJoins) std::erase_if(joins_, [](const Entry& e) { return !e.id; });
  running_ = false;
}

}  // namespace gg
