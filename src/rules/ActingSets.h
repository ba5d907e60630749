// The pull orders of one group of heroes that strike each other, counted by which of them get
// to act, without going through the m! orders one by one: orders are built a hero at a time,
// and what the rest of an order can do depends only on who is placed so far and who of them
// acted (a hero acts unless one that acted before it strikes its cell), so orders that agree
// on those two sets are counted together. A set of m heroes has at most 3^m such states, far
// fewer than m! for a large group.
//
// The result equals going through the orders in lexicographic order (PullOrderGroups): the
// same acting sets in the order first met, each with its number of orders and its
// lexicographically first order, because the states of each length are kept in the order of
// their first orders (each state keeps the state it was first reached from). The count runs
// in pieces (Run asks before each step whether it may go on) and gives up (TooLarge) when one
// length holds more than kMaxStates states, which bounds its memory (about 16 MB) and the work
// of reading the orders back at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace gg::rules {

class ActingSets {
 public:
  static constexpr size_t kMaxStates = 20000;

  struct Set {
    std::uint32_t acting = 0;  // bit i: member i acts
    long long orders = 0;      // saturating
    std::vector<int> order;    // the lexicographically first, as member indices
  };
  enum class Status { Done, Paused, TooLarge };

  // Members 0..m-1 (at most 32): struckBy[j], the members whose strikes fall on member j's
  // cell; `harmful`, the members that strike a villager when they act (orders in which one
  // of them acts are left out).
  void Begin(std::vector<std::uint32_t> struckBy, std::uint32_t harmful);
  // Works until done, or until `goOn()`, asked before each step, says no (Paused; call again).
  Status Run(const std::function<bool()>& goOn);
  // After Done: the acting sets of the orders that are not left out.
  const std::vector<Set>& sets() const { return sets_; }

 private:
  struct State {
    std::uint32_t placed = 0, acting = 0;
    long long orders = 0;
    std::uint32_t parent = 0;  // the state of the length before it was first reached from
    std::uint8_t member = 0;   // the member placed last on that way
    std::uint64_t Key() const { return std::uint64_t(placed) << 32 | acting; }
  };
  static constexpr size_t kSlots = 65536;  // the next length's index: open addressing, at most a third full
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  std::vector<std::uint32_t> struckBy_;
  std::uint32_t harmful_ = 0;
  std::vector<std::vector<State>> layers_;  // the states of each length so far
  std::vector<State> next_;                 // of the next length
  std::vector<std::uint32_t> slots_;        // next_'s states by (placed, acting)
  std::vector<size_t> used_;                // the slots taken, to empty them for the next length
  std::vector<Set> sets_;
  size_t at_ = 0;   // the state of the last length being extended
  int member_ = 0;  // the next member to try after it
};

}  // namespace gg::rules
