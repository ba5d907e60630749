// Counting winning deployments by memoised board states (see MemoCount.h).
#include "rules/MemoCount.h"

#include <algorithm>

#include "rules/SaturatingCount.h"

namespace gg::rules {

namespace {

// Gives the bits needed for values 0 to `largest`, at least one: 1 takes one bit, 3 takes two, 4
// takes three.
int BitsFor(int largest) {
  int bits = 1;
  while ((1 << bits) <= largest) ++bits;
  return bits;
}

}  // namespace

MemoCount::MemoCount(const RulesBoard& board, const SearchTable& table) {
  for (const HeroOptions& h : table.heroes) {
    // Only neighbouring table entries that share a rules pointer are merged, so copies of a hero
    // become one kind when the table lists them side by side.
    if (kinds_.empty() || kinds_.back().options->rules != h.rules) kinds_.push_back({&h, {}});
    kinds_.back().bars.push_back(h.bar);
  }
  const auto& free = board.freeCells();
  freeAt_.assign(table.unitAt.size(), -1);
  for (size_t i = 0; i < free.size(); ++i) freeAt_[size_t(board.Index(free[i]))] = int(i);
  enemyOf_.assign(table.hp.size(), -1);
  for (size_t u = 0; u < table.hp.size(); ++u)
    if (!table.citizen[u]) {
      enemyOf_[u] = int(hp_.size());
      hp_.push_back(table.hp[u]);
    }
  int total = 0;
  // The order of these three loops fixes the field numbers that Move passes to Set: cells first,
  // then kinds, then enemies. A cell needs two bits for its three states.
  for (size_t i = 0; i < free.size(); ++i) bits_.push_back(2);
  for (const Kind& k : kinds_) bits_.push_back(BitsFor(int(k.bars.size())));
  for (int hp : hp_) bits_.push_back(BitsFor(hp));
  for (int b : bits_) {
    offset_.push_back(total);
    total += b;
  }
  // Besides the key's width, each copy count and hit point total must fit the one-byte fields of
  // State. For example, 20 free cells, 5 single heroes and 4 enemies of 3 hit points take 40 + 5 +
  // 8 = 53 bits.
  applicable_ = total <= 128 && std::all_of(kinds_.begin(), kinds_.end(), [](const Kind& k) { return k.bars.size() < 256; }) &&
                std::all_of(hp_.begin(), hp_.end(), [](int hp) { return hp >= 0 && hp < 256; });
  maxOn_.assign(kinds_.size(), std::vector<int>(hp_.size(), 0));
  for (size_t k = 0; k < kinds_.size(); ++k)
    for (size_t u = 0; u < table.hp.size(); ++u)
      if (enemyOf_[u] >= 0) maxOn_[k][size_t(enemyOf_[u])] = kinds_[k].options->maxOn[u];
  for (const Kind& k : kinds_) directions_.push_back(std::max(1, k.options->rules->ChoosableDirections()));
  root_.cell.assign(free.size(), kFree);
  for (const Kind& k : kinds_) root_.left.push_back(std::uint8_t(k.bars.size()));
  root_.damage.assign(hp_.size(), 0);
  if (!applicable_) return;
  // Set changes the key by the difference between old and new value, so each count is zeroed and
  // set again to get its bits into the key. Cells and damage start at zero, which the zero key
  // already matches.
  for (size_t k = 0; k < kinds_.size(); ++k) {
    const std::uint8_t copies = root_.left[k];
    root_.left[k] = 0;
    Set(&root_, &root_.left[k], free.size() + k, copies);
  }
}

size_t MemoCount::Table::Slot(const Key& key) const {
  std::uint64_t h = key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull);  // splitmix64's finish
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  // The mask works as a remainder because the slot count is a power of two: 1024, then doubled.
  return size_t(h) & (slots_.size() - 1);
}

const MemoCount::Value* MemoCount::Table::Find(const Key& key) const {
  if (slots_.empty()) return nullptr;
  // The probe is sure to end, since Put keeps at least a quarter of the slots empty.
  for (size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Entry& e = slots_[i];
    if (e.value.heroes == -2) return nullptr;
    if (e.key[0] == key[0] && e.key[1] == key[1]) return &e.value;
  }
}

void MemoCount::Table::Put(const Key& key, const Value& value) {
  // With 1024 slots the 768th entry still fits and the 769th doubles the table. Entries must be
  // placed afresh then, because their slot depends on the table's size.
  if ((size_ + 1) * 4 > slots_.size() * 3) {  // at most three quarters full
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
    size_ = 0;
    for (const Entry& e : old)
      if (e.value.heroes != -2) Put(e.key, e.value);
  }
  size_t i = Slot(key);
  while (slots_[i].value.heroes != -2 && (slots_[i].key[0] != key[0] || slots_[i].key[1] != key[1]))
    i = (i + 1) & (slots_.size() - 1);
  if (slots_[i].value.heroes == -2) ++size_;
  slots_[i] = {key, value};
}

void MemoCount::Table::Clear() {
  slots_ = {};
  size_ = 0;
}

void MemoCount::Set(State* s, std::uint8_t* field, size_t f, std::uint8_t value) const {
  // XOR with the difference clears the old bits and writes the new ones at once: struck (1) to
  // taken (2) flips both bits. `field` must belong to `s` and be field `f`, or key and state drift
  // apart.
  const std::uint64_t change = std::uint64_t(*field ^ value);
  *field = value;
  const int at = offset_[f];
  s->key[size_t(at >> 6)] ^= change << (at & 63);
  // A field may straddle the two words: at offset 63, a two-bit cell puts its low bit in bit 63 of
  // the first word and its high bit in bit 0 of the second.
  if ((at & 63) != 0 && (at & 63) + bits_[f] > 64) s->key[size_t(at >> 6) + 1] ^= change >> (64 - (at & 63));
}

bool MemoCount::Wins(const State& s) const {
  for (size_t e = 0; e < hp_.size(); ++e)
    if (s.damage[e] < hp_[e]) return false;
  return true;
}

// An upper bound that ignores cells and stuns, so it can only rule wins out. An enemy with 5 hit
// points and 2 damage, facing two copies that deal at most 1 each, reaches 4: no win.
bool MemoCount::CanStillWin(const State& s) const {
  for (size_t e = 0; e < hp_.size(); ++e) {
    int most = s.damage[e];
    for (size_t k = 0; k < kinds_.size() && most < hp_[e]; ++k) most += s.left[k] * maxOn_[k][e];
    if (most < hp_[e]) return false;
  }
  return true;
}

// The caller must have checked that the cell is not taken.
bool MemoCount::Move(const State& s, size_t k, const HeroOptions::Option& o, State* out) const {
  const size_t at = size_t(freeAt_[size_t(o.cellIndex)]);
  const bool stunned = s.cell[at] == kStruck;
  if (!stunned && o.hitsCitizen) return false;
  *out = s;
  const size_t cells = s.cell.size(), kinds = s.left.size();
  Set(out, &out->cell[at], at, kTaken);
  Set(out, &out->left[k], cells + k, std::uint8_t(out->left[k] - 1));
  if (stunned) return true;  // stunned before its turn: it strikes nothing
  for (auto [u, n] : o.enemyHits) {
    const size_t e = size_t(enemyOf_[size_t(u)]);
    // Capping lets states that differ only in excess damage share a key, and keeps the value
    // within its bits: 2 damage plus a hit of 2 on 3 hit points stays 3.
    Set(out, &out->damage[e], cells + kinds + e, std::uint8_t(std::min(hp_[e], int(out->damage[e]) + n)));
  }
  for (int cell : o.strikes) {
    const int f = freeAt_[size_t(cell)];
    // Taken cells stay taken, as their heroes have already had their turn.
    if (f >= 0 && out->cell[size_t(f)] == kFree) Set(out, &out->cell[size_t(f)], size_t(f), kStruck);
  }
  return true;
}

// False means the state has to be expanded by Run. Both Run and Shortest rely on the same
// shortcuts here, since states answered on the spot are never in the memo.
bool MemoCount::Known(const State& s, Value* out) const {
  if (!CanStillWin(s)) {
    *out = Value{};
    return true;
  }
  // One hero or none left in the bar: worked out on the spot (most states are such; keeping
  // them would cost more room and time than working them out again).
  size_t last = s.left.size();
  for (size_t k = 0; k < s.left.size(); ++k)
    if (s.left[k] > 0) {
      if (s.left[k] > 1 || last < s.left.size()) return LookUp(s, out);
      last = k;
    }
  *out = Wins(s) ? Value{1, 0, 0} : Value{};
  if (last == s.left.size()) return true;
  // With 64 options and 3 enemies this charges 64 * 4 / 32 = 8 steps.
  owed_ += static_cast<long long>(kinds_[last].options->options.size() * (1 + hp_.size())) / 32;
  for (const HeroOptions::Option& o : kinds_[last].options->options) {
    const std::uint8_t cell = s.cell[size_t(freeAt_[size_t(o.cellIndex)])];
    if (cell == kTaken) continue;
    // A stunned hero adds no damage, so it wins only if the state was won already. Each of its
    // options is counted in this loop, so no multiplier is needed.
    bool wins = cell == kStruck ? Wins(s) : !o.hitsCitizen;
    if (wins && cell != kStruck) {
      std::vector<int>& damage = scratch_;
      damage.assign(s.damage.begin(), s.damage.end());
      for (auto [u, n] : o.enemyHits) damage[size_t(enemyOf_[size_t(u)])] += n;
      for (size_t e = 0; e < hp_.size() && wins; ++e) wins = damage[e] >= hp_[e];
    }
    if (wins) Add(out, Value{1, 0, 0}, o.direction, 1);
  }
  return true;
}

bool MemoCount::LookUp(const State& s, Value* out) const {
  const Value* found = memo_.Find(s.key);
  if (!found) return false;
  *out = *found;
  return true;
}

// The move itself adds one hero: a child of 1 hero and 2 taps, reached with 1 tap, offers 2 heroes
// and 3 taps, which beats 2 heroes and 4 taps but not 1 hero.
void MemoCount::Add(Value* to, const Value& child, int taps, long long times) {
  to->count = SaturatingCount::Add(to->count, SaturatingCount::Mul(child.count, times));
  if (child.heroes < 0) return;
  const int heroes = child.heroes + 1, total = child.taps + taps;
  if (to->heroes < 0 || heroes < to->heroes || (heroes == to->heroes && total < to->taps)) {
    to->heroes = heroes;
    to->taps = total;
  }
}

MemoCount::Status MemoCount::Run(const std::function<bool(long long)>& step) {
  if (done_) return Status::Done;
  if (!applicable_) return Status::TooLarge;
  const long long cost = 1 + static_cast<long long>(root_.cell.size() + hp_.size()) / 16;
  if (!started_) {
    started_ = true;
    if (Known(root_, &rootValue_)) {
      done_ = true;
      return Status::Done;
    }
    Frame f;
    f.state = root_;
    // Stopping here is itself a winning deployment, counted before any that place more heroes.
    if (Wins(root_)) f.value = {1, 0, 0};
    stack_.push_back(std::move(f));
  }
  State child;
  while (!stack_.empty()) {
    Frame& f = stack_.back();
    // The next placement of the state on top that leads somewhere (a free cell; a struck
    // one once, see below), or, with none left, its value. Passing over the others costs
    // little and is charged with the next step.
    const HeroOptions::Option* o = nullptr;
    long long passed = 0;
    std::uint8_t cell = kFree;
    while (f.kind < kinds_.size() && !o) {
      const HeroOptions& h = *kinds_[f.kind].options;
      if (f.state.left[f.kind] == 0 || f.option >= h.options.size()) {
        ++f.kind;
        f.option = 0;
        continue;
      }
      const HeroOptions::Option& next = h.options[f.option++];
      cell = f.state.cell[size_t(freeAt_[size_t(next.cellIndex)])];
      // A stunned hero's directions all lead to one state: worked out once, at direction 0
      // (the first of its cell's placements), and counted for each.
      if (cell == kTaken || (cell == kStruck && next.direction != 0)) ++passed;
      else o = &next;
    }
    const long long owed = owed_;
    owed_ = 0;
    if (!step(cost + passed / 8 + owed)) {
      // The option index was already moved past this placement, so without stepping back it would
      // be lost from the count.
      if (o) --f.option;  // tried again on the next run
      return Status::Paused;
    }
    if (o) {
      const long long times = cell == kStruck ? directions_[f.kind] : 1;
      if (!Move(f.state, f.kind, *o, &child)) continue;
      Value known;
      if (Known(child, &known)) {
        Add(&f.value, known, o->direction, times);
        continue;
      }
      // Kept in the parent's frame because the child's value arrives only when its own frame is
      // popped, possibly in a later Run.
      f.taps = o->direction;
      f.times = times;
      Frame next;
      if (Wins(child)) next.value = {1, 0, 0};
      next.state = std::move(child);
      stack_.push_back(std::move(next));  // `f` may move
      continue;
    }
    Frame done = std::move(stack_.back());
    stack_.pop_back();
    memo_.Put(done.state.key, done.value);
    // The limit is reached when a table of 2^21 slots is exactly three quarters full, just before
    // Put would double it again.
    if (memo_.size() > kMaxStates) {
      memo_.Clear();
      stack_.clear();
      return Status::TooLarge;
    }
    if (stack_.empty()) rootValue_ = done.value;
    else Add(&stack_.back().value, done.value, stack_.back().taps, stack_.back().times);
  }
  done_ = true;
  return Status::Done;
}

long long MemoCount::count() const { return rootValue_.count; }

// The memo keeps values but no moves, so the way is found again from the root: at each state it
// takes a placement whose child accounts exactly for the rest. From 3 heroes and 4 taps, a
// direction of 1 needs a child with 2 heroes and 3 taps.
Deployment MemoCount::Shortest() const {
  Deployment out;
  State s = root_, child;
  Value v = rootValue_;
  std::vector<size_t> used(kinds_.size(), 0);
  while (v.heroes > 0) {
    bool moved = false;
    for (size_t k = 0; k < kinds_.size() && !moved; ++k) {
      if (s.left[k] == 0) continue;
      for (const HeroOptions::Option& o : kinds_[k].options->options) {
        if (s.cell[size_t(freeAt_[size_t(o.cellIndex)])] == kTaken || !Move(s, k, o, &child)) continue;
        Value next;
        if (!Known(child, &next) || next.heroes < 0) continue;
        if (next.heroes + 1 != v.heroes || next.taps + o.direction != v.taps) continue;
        // Copies of a kind are interchangeable, so they are handed out in the order of their bar
        // indices.
        out.push_back({kinds_[k].bars[used[k]++], o.cell, o.direction});
        s = child;
        v = next;
        moved = true;
        break;
      }
    }
    if (!moved) break;  // every state on a shortest way is kept, so this does not happen
  }
  return out;
}

}  // namespace gg::rules
