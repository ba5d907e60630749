// Counting a group's pull orders by who acts (see ActingSets.h).
#include "rules/ActingSets.h"

#include "rules/SaturatingCount.h"

namespace gg::rules {

namespace {

std::uint64_t Mix(std::uint64_t h) {  // splitmix64's finish
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

}  // namespace

void ActingSets::Begin(std::vector<std::uint32_t> struckBy, std::uint32_t harmful) {
  // The count starts from the empty order: nobody placed, nobody acting, counted once. Resetting
  // at_ and member_ too lets one object be used for group after group.
  struckBy_ = std::move(struckBy);
  harmful_ = harmful;
  layers_.assign(1, {State{0, 0, 1, 0, 0}});
  sets_.clear();
  slots_.assign(kSlots, kEmpty);
  used_.clear();
  at_ = 0;
  member_ = 0;
}

ActingSets::Status ActingSets::Run(const std::function<bool()>& goOn) {
  const size_t m = struckBy_.size();
  while (layers_.size() <= m) {
    const std::vector<State>& layer = layers_[layers_.size() - 1];
    if (at_ == layer.size()) {  // every state of this length extended: on to the next length
      if (!goOn()) return Status::Paused;
      // Only the slots taken are emptied, which spares a pass over the whole table for each
      // length.
      for (size_t slot : used_) slots_[slot] = kEmpty;
      used_.clear();
      at_ = 0;
      member_ = 0;
      if (next_.empty()) {  // every order strikes a villager
        // The empty layer is what the read-back below sees, so Run ends Done with no sets.
        layers_.push_back({});
        break;
      }
      layers_.push_back(std::move(next_));
      next_.clear();
      continue;
    }
    if (member_ == int(m)) {
      ++at_;
      member_ = 0;
      continue;
    }
    const int j = member_;
    const std::uint32_t bit = std::uint32_t(1) << j;
    const State s = layer[at_];
    if (s.placed & bit) {
      ++member_;
      continue;
    }
    // Asked before member_ moves on, so a paused Run later resumes with this same member.
    if (!goOn()) return Status::Paused;
    ++member_;
    // If member 0 strikes member 1's cell, struckBy_[1] has bit 0 set: after 0 has acted, 1 does
    // not act, while placed before 0 it does.
    const bool acts = (struckBy_[size_t(j)] & s.acting) == 0;
    if (acts && (harmful_ & bit)) continue;
    const std::uint32_t placed = s.placed | bit, acting = s.acting | (acts ? bit : 0);
    const std::uint64_t key = std::uint64_t(placed) << 32 | acting;
    // The mask works because kSlots is a power of two.
    size_t slot = size_t(Mix(key)) & (kSlots - 1);
    while (slots_[slot] != kEmpty && next_[slots_[slot]].Key() != key) slot = (slot + 1) & (kSlots - 1);
    if (slots_[slot] != kEmpty) {
      State& known = next_[slots_[slot]];
      // Only the count grows; parent and member stay those of the first arrival, which the
      // read-back relies on.
      known.orders = SaturatingCount::Add(known.orders, s.orders);
      continue;
    }
    if (next_.size() == kMaxStates) {
      layers_.clear();
      next_.clear();
      return Status::TooLarge;
    }
    slots_[slot] = std::uint32_t(next_.size());
    used_.push_back(slot);
    next_.push_back({placed, acting, s.orders, std::uint32_t(at_), std::uint8_t(j)});
  }
  // The last length's states, with their first orders read back through their parents.
  const std::vector<State>& last = layers_.back();
  // At full length everyone is placed, so these states differ only in who acts and each gives one
  // distinct set. With m = 0 the starting state gives one set with an empty order.
  for (const State& s : last) {
    Set set{s.acting, s.orders, std::vector<int>(m)};
    std::uint32_t index = std::uint32_t(&s - last.data());
    for (size_t length = m; length > 0; --length) {
      const State& at = layers_[length][index];
      set.order[length - 1] = at.member;
      index = at.parent;
    }
    sets_.push_back(std::move(set));
  }
  // With layers_ empty there is nothing left to extend, so Begin has to come before another Run.
  layers_.clear();
  return Status::Done;
}

}  // namespace gg::rules
