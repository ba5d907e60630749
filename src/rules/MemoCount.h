// Counting winning deployments by board states, for boards where many deployments lead to
// the same state: heroes are pulled one after another, and what the rest of a deployment can
// still do depends only on the state the first ones leave: which free cells are taken, which
// of the others were struck (a hero placed there later is stunned), which heroes are left in
// the bar, and the damage each enemy has taken (up to its hit points). The number of winning
// ways to go on from a state, and the fewest heroes and taps among them, are kept per state,
// so each state is worked out once however many deployments reach it. It holds only for the
// reduced battle (Solver::Sequential()); pull orders are counted as the plain search counts
// them (copies of one hero are one choice).
//
// The states are walked depth first with a stack of their own, so the count runs in pieces
// (Run asks before each step whether it may go on), and it gives up (TooLarge) past
// kMaxStates states, which bounds its memory.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"
#include "rules/SearchTable.h"

namespace gg::rules {

class MemoCount {
 public:
  static constexpr size_t kMaxStates = (size_t(3) << 19) - 1;  // a table of 2^21 slots of 32 bytes, 64 MB, at most

  // `table` must list every free cell for every hero (not a spawn-cells-only table) and
  // outlive the count; `board` is the one it was made from.
  MemoCount(const RulesBoard& board, const SearchTable& table);

  // False when a state does not fit the 128 bits a key holds (a board too large for states
  // to repeat much): then there is nothing to run.
  bool applicable() const { return applicable_; }

  enum class Status { Done, Paused, TooLarge };
  // Works until done, or until `step(cost)`, called for each step with its cost in solver
  // steps, returns false (Paused; call again to go on).
  Status Run(const std::function<bool(long long)>& step);

  // After Done: the winning deployments (saturating), and one with the fewest heroes, then
  // the fewest taps (empty when none wins).
  long long count() const;
  Deployment Shortest() const;

 private:
  using Key = std::array<std::uint64_t, 2>;
  // A cell: free, free but struck (its next hero is stunned), or taken.
  enum : std::uint8_t { kFree = 0, kStruck = 1, kTaken = 2 };
  struct State {
    std::vector<std::uint8_t> cell;    // per free cell
    std::vector<std::uint8_t> left;    // per hero kind: copies still in the bar
    std::vector<std::uint8_t> damage;  // per enemy, up to its hit points
    Key key{};                         // all of it packed, kept in step by Set
  };
  struct Value {
    long long count = 0;
    int heroes = -1;  // fewest heroes still to place in a win; -1: none wins
    int taps = 0;
  };
  struct Entry {
    Key key{};
    Value value{0, -2, 0};  // heroes -2: an empty slot
  };
  // The states worked out: open addressing, linear probing, grown by doubling.
  class Table {
   public:
    const Value* Find(const Key& key) const;
    void Put(const Key& key, const Value& value);
    size_t size() const { return size_; }
    void Clear();

   private:
    size_t Slot(const Key& key) const;
    std::vector<Entry> slots_;
    size_t size_ = 0;
  };
  struct Kind {
    const HeroOptions* options = nullptr;
    std::vector<int> bars;  // the bar indices of its copies
  };
  struct Frame {
    State state;
    Value value;
    size_t kind = 0, option = 0;  // the next move to try
    int taps = 0;                 // of the move whose state is being worked out above
    long long times = 1;          // the moves that lead there (the directions of a stunned hero)
  };

  // Changes one field of the state (field f of the key: cells, then kinds, then enemies).
  void Set(State* s, std::uint8_t* field, size_t f, std::uint8_t value) const;
  bool Wins(const State& s) const;
  bool CanStillWin(const State& s) const;
  // The state after placing option `o` of kind `k` on `s`; false when that placement acts and
  // strikes a villager (no win goes that way).
  bool Move(const State& s, size_t k, const HeroOptions::Option& o, State* out) const;
  // The value of a state already worked out, or of one that cannot win.
  bool Known(const State& s, Value* out) const;
  bool LookUp(const State& s, Value* out) const;  // in the memo
  // Adds `times` moves of `taps` taps that lead to `child`.
  static void Add(Value* to, const Value& child, int taps, long long times);

  bool applicable_ = false;
  std::vector<Kind> kinds_;
  std::vector<int> freeAt_;  // board cell index -> free cell, or -1
  std::vector<int> enemyOf_;  // board unit -> enemy, or -1
  std::vector<int> hp_;       // per enemy
  std::vector<std::vector<int>> maxOn_;  // per kind, per enemy: the most one copy strikes it
  std::vector<int> directions_;          // per kind: the directions it can take
  std::vector<int> bits_;     // per key field: cells, then kinds, then enemies
  std::vector<int> offset_;   // per key field: its first bit
  Table memo_;
  mutable std::vector<int> scratch_;  // Known's damage sums
  mutable long long owed_ = 0;        // steps of Known's work, charged with the next step
  std::vector<Frame> stack_;
  State root_;
  Value rootValue_;
  bool started_ = false, done_ = false;
};

}  // namespace gg::rules
