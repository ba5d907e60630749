// The search for winning deployments, run to the end or in slices.
//
// When every hero's strikes fall inside its own turn (Solver::Sequential()), the battle
// reduces to this: heroes act one after another in pull order; a hero struck before its turn
// is stunned and does nothing; each acting hero strikes a fixed list of cells (its walk, cut
// at the tiles that stop it), each strike costing the unit there one hit point or stunning
// the hero there. Whether a dying enemy still stands on its cell changes only strikes on the
// dead, never the verdict. The search then judges deployments with that reduction; the
// differential test holds it and the full model to the game. Otherwise every deployment is
// played with the full model.
#include "rules/SolveSession.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>

#include "frame/CellCode.h"
#include "rules/BattleModel.h"

namespace gg::rules {

namespace {

struct Option {
  Cell cell;
  int cellIndex = 0;
  int direction = 0;
  std::vector<int> strikes;  // board cell indices, in strike order
  std::vector<std::pair<int, int>> enemyHits;  // board unit, strikes on it
  bool hitsCitizen = false;  // then it can be part of a win only if stunned before it acts
};

struct HeroOptions {
  int bar = 0;
  const UnitRules* rules = nullptr;
  bool sameAsPrevious = false;  // the same hero as the one before it in the bar
  std::vector<Option> options;
  std::vector<int> maxOn;  // per board unit: the most strikes one placement gives it
  int maxTotal = 0;        // the most useful strikes on enemies one placement makes
};

Cell Add(Cell c, Offset o) { return {c.col + o.x, c.row - o.y}; }

// The cells a hero standing at `at` strikes if a unit stands there, in order.
std::vector<int> StrikeCells(const RulesBoard& b, const UnitRules& r, Cell at, int direction) {
  std::vector<int> out;
  auto add = [&](Cell c) {
    if (b.Walkable(c)) out.push_back(b.Index(c));
  };
  const std::vector<Offset> walk = r.Walk(direction);
  switch (r.script) {
    case Script::Voruzo:
    case Script::Daror:
      for (Offset o : walk) {
        const Cell c = Add(at, o);
        if (!b.HasTile(c)) continue;
        if (!b.Walkable(c)) break;
        add(c);
      }
      break;
    case Script::Dodid:
      for (Offset o : walk) {
        const Cell c = Add(at, o);
        if (!b.HasTile(c)) continue;
        if (!b.Walkable(c) && r.isObstacle) break;
        add(c);
      }
      break;
    case Script::Base: {
      auto one = [&](const std::vector<Offset>& cells) {
        for (Offset o : cells) {
          const Cell c = Add(at, o);
          if (r.isObstacle && !b.Walkable(c)) break;
          add(c);
        }
      };
      if (r.canChangeDirection) one(walk);
      else
        for (const auto& d : r.directions) one(d);
      break;
    }
    case Script::Viduzozav:
      for (const auto& d : r.directions)
        for (Offset o : d) {
          const Cell c = Add(at, o);
          if (!b.HasTile(c)) continue;
          if (!b.Walkable(c)) break;
          add(c);
        }
      break;
    case Script::Vazuv:
      for (Offset o : walk) add(Add(at, o));
      break;
  }
  return out;
}

class Search {
 public:
  Search(const RulesBoard& board, const SolveOptions& opt, bool sequential)
      : board_(board), opt_(opt), sequential_(sequential), model_(board), start_(std::chrono::steady_clock::now()) {
    const auto& units = board.units();
    unitAt_.assign(size_t(board.width() * board.height()), -1);
    for (size_t i = 0; i < units.size(); ++i) {
      unitAt_[size_t(board.Index(units[i].cell))] = int(i);
      hp_.push_back(units[i].kinds[0]->maxHp);
      citizen_.push_back(CellCode::KindOf(units[i].code) == CellKind::Citizen);
    }
    heroAt_.assign(unitAt_.size(), -1);
    usedCell_.assign(unitAt_.size(), 0);
    const auto& bar = board.bar();
    for (size_t b = 0; b < bar.size(); ++b) {
      HeroOptions h;
      h.bar = int(b);
      h.rules = bar[b];
      h.sameAsPrevious = b > 0 && bar[b - 1] == bar[b];
      h.maxOn.assign(units.size(), 0);
      for (const Cell& c : board.freeCells())
        for (int d = 0; d < std::max(1, bar[b]->ChoosableDirections()); ++d) {
          if (opt.spawnCellsOnly && board.Code(c) != bar[b]->id) break;  // only spawn cells are asked about
          Option o;
          o.cell = c;
          o.cellIndex = board.Index(c);
          o.direction = d;
          o.strikes = StrikeCells(board, *bar[b], c, d);
          for (int cell : o.strikes) {
            const int u = unitAt_[size_t(cell)];
            if (u < 0) continue;
            if (citizen_[size_t(u)]) {
              o.hitsCitizen = true;
              continue;
            }
            auto it = std::find_if(o.enemyHits.begin(), o.enemyHits.end(), [u](auto& p) { return p.first == u; });
            if (it == o.enemyHits.end()) o.enemyHits.push_back({u, 1});
            else ++it->second;
          }
          if (!o.hitsCitizen) {
            int total = 0;
            for (auto [u, n] : o.enemyHits) {
              h.maxOn[size_t(u)] = std::max(h.maxOn[size_t(u)], n);
              total += std::min(n, hp_[size_t(u)]);
            }
            h.maxTotal = std::max(h.maxTotal, total);
          }
          h.options.push_back(std::move(o));
        }
      heroes_.push_back(std::move(h));
    }
    // Heroes that can do the most are placed first: the bound on what the rest can still do
    // then falls fast. Copies of one hero stay next to each other.
    std::stable_sort(heroes_.begin(), heroes_.end(), [](const HeroOptions& a, const HeroOptions& b) {
      if (a.rules == b.rules) return false;
      if (a.maxTotal != b.maxTotal) return a.maxTotal > b.maxTotal;
      return a.rules->id < b.rules->id;
    });
    for (size_t i = 0; i < heroes_.size(); ++i) heroes_[i].sameAsPrevious = i > 0 && heroes_[i - 1].rules == heroes_[i].rules;
    restTotal_.assign(heroes_.size() + 1, 0);
    for (int i = int(heroes_.size()) - 1; i >= 0; --i) restTotal_[size_t(i)] = restTotal_[size_t(i) + 1] + heroes_[size_t(i)].maxTotal;
    restMax_.assign(heroes_.size() + 1, std::vector<int>(units.size(), 0));
    for (int i = int(heroes_.size()) - 1; i >= 0; --i)
      for (size_t u = 0; u < units.size(); ++u) restMax_[size_t(i)][u] = restMax_[size_t(i) + 1][u] + heroes_[size_t(i)].maxOn[u];
    cover_.assign(units.size(), 0);
    damage_.assign(units.size(), 0);
  }

  // Runs the search for at most about `budget` more steps; true once it has finished.
  bool Step(long long budget) {
    const long long until = nodes_ + budget;
    while (!finished_) {
      if (stack_.empty()) {
        if (!spawnOnly_) {
          BeginSpawnSearch();
          continue;
        }
        finished_ = true;
        spawnDone_ = spawnStarted_ && !timedOut_;
        break;
      }
      if (stop_) {
        stack_.clear();
        continue;
      }
      if (nodes_ >= until) return false;
      Advance();
    }
    return true;
  }

  SolveReport Report() const {
    SolveReport rep;
    rep.exactRules = sequential_;
    if (!spawnOnly_) {  // still in the main search: what it has found so far
      rep.count = count_;
      rep.countExact = false;
      rep.searchSize = nodes_;
      rep.result = SolveReport::Result::Unknown;
      rep.shortest = best_;
      return rep;
    }
    rep.count = mainCount_;
    rep.countExact = !mainCapped_ && !mainTimedOut_;
    rep.searchSize = nodes_;
    if (opt_.spawnCellsOnly) {
      rep.result = SolveReport::Result::Unknown;  // not asked
    } else if (mainCount_ > 0) {
      rep.result = SolveReport::Result::Solvable;
      rep.shortest = mainBest_;
    } else {
      rep.result = mainTimedOut_ ? SolveReport::Result::Unknown : SolveReport::Result::Unsolvable;
      if (rep.result == SolveReport::Result::Unsolvable) rep.why = WhyNot();
    }
    if (spawnDone_) {
      rep.spawnCellsWin = count_ > 0;
      if (count_ > 0) rep.spawnWin = best_;
    }
    return rep;
  }

  void Start() {
    target_ = -1;  // any number of heroes
    if (opt_.spawnCellsOnly) BeginSpawnSearch();
    else stack_.push_back({0});
  }

 private:
  struct Frame {
    size_t hi = 0;
    bool entered = false;
    bool applied = false;   // option `last` is applied and must be undone
    bool prevAbsent = false;
    int minCell = -1;
    size_t next = 0;        // next option to try
    size_t last = 0;
  };

  // The spawn cells: every hero on a cell naming it, any directions and pull order.
  void BeginSpawnSearch() {
    mainCount_ = count_;
    mainBest_ = best_;
    mainCapped_ = capped_;
    mainTimedOut_ = timedOut_;
    spawnOnly_ = true;
    if (timedOut_) return;
    stop_ = capped_ = false;
    count_ = 0;
    best_.clear();
    bestTaps_ = -1;
    target_ = int(heroes_.size());
    placed_.clear();
    for (auto& u : usedCell_) u = 0;
    for (auto& c : cover_) c = 0;
    spawnStarted_ = true;
    stack_.push_back({0});
  }

  bool OutOfTime() {
    if ((++clockTick_ & 1023) != 1) return timedOut_;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (s > opt_.timeLimit) timedOut_ = stop_ = true;
    return timedOut_;
  }

  void Apply(size_t hi, size_t oi, int sign) {
    const Option& o = heroes_[hi].options[oi];
    usedCell_[size_t(o.cellIndex)] = sign > 0;
    // A hero that would strike a villager helps only by being stunned: it strikes nothing.
    if (!o.hitsCitizen)
      for (auto [u, n] : o.enemyHits) cover_[size_t(u)] += sign * n;
    if (sign > 0) placed_.push_back({int(hi), int(oi)});
    else placed_.pop_back();
  }

  // One step of the depth-first search: enter a frame, or try its next choice.
  void Advance() {
    Frame& f = stack_.back();
    if (!f.entered) {
      f.entered = true;
      if (OutOfTime()) return;
      ++nodes_;
      const size_t hi = f.hi;
      const int placed = int(placed_.size());
      const int left = int(heroes_.size() - hi);
      bool prune = target_ >= 0 && (placed > target_ || placed + left < target_);
      int stillNeeded = 0;
      for (size_t u = 0; u < cover_.size() && !prune; ++u) {
        if (citizen_[u]) continue;
        if (cover_[u] + restMax_[hi][u] < hp_[u]) prune = true;
        stillNeeded += std::max(0, hp_[u] - cover_[u]);
      }
      if (prune || stillNeeded > restTotal_[hi]) {
        stack_.pop_back();
        return;
      }
      if (hi == heroes_.size()) {
        Leaf();
        stack_.pop_back();
        return;
      }
      const HeroOptions& h = heroes_[hi];
      // Two copies of one hero are interchangeable: a later copy stands on a later cell, and
      // is absent only when the earlier one is.
      const bool prevPlaced = h.sameAsPrevious && !placed_.empty() && placed_.back().first == int(hi) - 1;
      f.minCell = prevPlaced ? heroes_[hi - 1].options[size_t(placed_.back().second)].cellIndex : -1;
      f.prevAbsent = h.sameAsPrevious && !prevPlaced;
      if (!spawnOnly_) stack_.push_back({hi + 1});  // this hero stays in the bar
      return;
    }
    if (f.applied) {
      Apply(f.hi, f.last, -1);
      f.applied = false;
    }
    if (f.prevAbsent) {
      stack_.pop_back();
      return;
    }
    const HeroOptions& h = heroes_[f.hi];
    while (f.next < h.options.size()) {
      const size_t oi = f.next++;
      const Option& o = h.options[oi];
      if (usedCell_[size_t(o.cellIndex)] || o.cellIndex <= f.minCell) continue;
      if (spawnOnly_ && board_.Code(o.cell) != h.rules->id) continue;
      Apply(f.hi, oi, +1);
      f.applied = true;
      f.last = oi;
      const size_t child = f.hi + 1;
      stack_.push_back({child});  // `f` may move
      return;
    }
    stack_.pop_back();
  }

  const Option& Opt(int slot) const {
    return heroes_[size_t(placed_[size_t(slot)].first)].options[size_t(placed_[size_t(slot)].second)];
  }

  // Plays a pull order of the placed heroes (order[pos] = slot) with the full model.
  bool Wins(const std::vector<int>& order) {
    ++nodes_;
    Deployment d;
    for (int s : order) d.push_back({heroes_[size_t(placed_[size_t(s)].first)].bar, Opt(s).cell, Opt(s).direction});
    return model_.Run(d, nullptr, false).won;
  }

  void Found(const std::vector<int>& order, long long times) {
    count_ += times;
    int taps = 0;
    for (int s : order) taps += Opt(s).direction;
    const int heroes = int(order.size());
    if (bestTaps_ < 0 || heroes < bestHeroes_ || (heroes == bestHeroes_ && taps < bestTaps_)) {
      bestHeroes_ = heroes;
      bestTaps_ = taps;
      best_.clear();
      for (int s : order) best_.push_back({heroes_[size_t(placed_[size_t(s)].first)].bar, Opt(s).cell, Opt(s).direction});
    }
    if (count_ >= opt_.countCap) capped_ = stop_ = true;
    if (spawnOnly_) stop_ = true;
  }

  // The pull order matters only among heroes that can strike each other (a component of
  // the "strikes the cell of" relation): within a component it decides who is stunned
  // before acting; across components any interleaving plays the same. Each component's
  // orders are grouped by the heroes that get to act; the groups are then combined.
  void Leaf() {
    const int k = int(placed_.size());
    for (int s = 0; s < k; ++s) heroAt_[size_t(Opt(s).cellIndex)] = s;
    if (!sequential_) {
      std::vector<int> order(static_cast<size_t>(k), 0);
      std::iota(order.begin(), order.end(), 0);
      do {
        if (Wins(order)) Found(order, 1);
      } while (!stop_ && std::next_permutation(order.begin(), order.end()));
      for (int s = 0; s < k; ++s) heroAt_[size_t(Opt(s).cellIndex)] = -1;
      return;
    }
    std::vector<std::vector<int>> adj(static_cast<size_t>(k));
    std::vector<int> comp(static_cast<size_t>(k), 0);
    std::iota(comp.begin(), comp.end(), 0);
    auto find = [&](int x) {
      while (comp[size_t(x)] != x) x = comp[size_t(x)] = comp[size_t(comp[size_t(x)])];
      return x;
    };
    for (int s = 0; s < k; ++s)
      for (int cell : Opt(s).strikes) {
        const int j = heroAt_[size_t(cell)];
        if (j >= 0 && j != s) {
          adj[size_t(s)].push_back(j);
          comp[size_t(find(s))] = find(j);
        }
      }
    for (int s = 0; s < k; ++s) heroAt_[size_t(Opt(s).cellIndex)] = -1;
    std::vector<std::vector<int>> members;
    {
      std::vector<int> index(static_cast<size_t>(k), -1);
      for (int s = 0; s < k; ++s) {
        const int r = find(s);
        if (index[size_t(r)] < 0) {
          index[size_t(r)] = int(members.size());
          members.emplace_back();
        }
        members[size_t(index[size_t(r)])].push_back(s);
      }
    }
    // Per component: the distinct sets of acting heroes, each with how many orders give
    // it and one of those orders. A set in which an acting hero strikes a villager loses.
    struct Group {
      unsigned acting = 0;
      long long orders = 0;
      std::vector<int> order;
    };
    std::vector<std::vector<Group>> groups(members.size());
    for (size_t c = 0; c < members.size(); ++c) {
      std::vector<int> order = members[c];
      std::sort(order.begin(), order.end());
      do {
        ++nodes_;
        unsigned stunned = 0, acting = 0;
        for (size_t pos = 0; pos < order.size(); ++pos) {
          const int s = order[pos];
          if (stunned >> s & 1u) continue;
          acting |= 1u << s;
          for (int j : adj[size_t(s)]) {
            const size_t at = size_t(std::find(order.begin(), order.end(), j) - order.begin());
            if (at > pos) stunned |= 1u << j;
          }
        }
        bool harmless = true;
        for (int s : order)
          if ((acting >> s & 1u) && Opt(s).hitsCitizen) harmless = false;
        if (!harmless) continue;
        auto it = std::find_if(groups[c].begin(), groups[c].end(), [acting](const Group& g) { return g.acting == acting; });
        if (it == groups[c].end()) groups[c].push_back({acting, 1, order});
        else ++it->orders;
      } while (std::next_permutation(order.begin(), order.end()));
      if (groups[c].empty()) return;  // every order of this component strikes a villager
    }
    // Interleavings of the components: k! / (size_1! ... size_m!).
    long long interleave = 1;
    for (int i = 2; i <= k; ++i) interleave *= i;
    for (const auto& m : members)
      for (int i = 2; i <= int(m.size()); ++i) interleave /= i;
    std::vector<size_t> pick(members.size(), 0);
    Combine(0, groups.size(), [&](const std::vector<size_t>& chosen) {
      long long orders = interleave;
      std::vector<int> order;
      for (size_t c = 0; c < groups.size(); ++c) {
        orders *= groups[c][chosen[c]].orders;
        const auto& o = groups[c][chosen[c]].order;
        order.insert(order.end(), o.begin(), o.end());
      }
      Found(order, orders);
    }, groups, pick);
  }

  // Tries every choice of one group per component; `win` runs for those that kill every enemy.
  template <class Groups, class F>
  void Combine(size_t c, size_t n, const F& win, const Groups& groups, std::vector<size_t>& pick) {
    if (stop_) return;
    if (c == n) {
      ++nodes_;
      for (size_t u = 0; u < hp_.size(); ++u)
        if (!citizen_[u] && damage_[u] < hp_[u]) return;
      win(pick);
      return;
    }
    for (size_t g = 0; g < groups[c].size() && !stop_; ++g) {
      pick[c] = g;
      const unsigned acting = groups[c][g].acting;
      for (int s = 0; s < 32; ++s)
        if (acting >> s & 1u)
          for (auto [u, n2] : Opt(s).enemyHits) damage_[size_t(u)] += n2;
      Combine(c + 1, n, win, groups, pick);
      for (int s = 0; s < 32; ++s)
        if (acting >> s & 1u)
          for (auto [u, n2] : Opt(s).enemyHits) damage_[size_t(u)] -= n2;
    }
  }

  std::string WhyNot() const {
    const auto& units = board_.units();
    std::string out;
    for (size_t u = 0; u < units.size(); ++u) {
      if (citizen_[u] || restMax_[0][u] >= hp_[u]) continue;
      if (!out.empty()) out += "; ";
      // Counting also the placements that would strike a villager.
      int reach = 0;
      for (const HeroOptions& h : heroes_) {
        int most = 0;
        for (const Option& o : h.options)
          for (int cell : o.strikes) most = std::max(most, int(std::count(o.strikes.begin(), o.strikes.end(), cell)) * (unitAt_[size_t(cell)] == int(u)));
        reach += most;
      }
      out += "the " + units[u].kinds[0]->name + " at [" + std::to_string(units[u].cell.col) + "," +
             std::to_string(units[u].cell.row) + "] (" + std::to_string(hp_[u]) + " HP) ";
      if (reach >= hp_[u]) out += "is in reach only of heroes that would also strike a villager";
      else out += "can be struck at most " + std::to_string(reach) + (reach == 1 ? " time" : " times");
    }
    if (out.empty()) out = "every deployment leaves an enemy standing or strikes a villager";
    return out;
  }

  const RulesBoard& board_;
  SolveOptions opt_;
  bool sequential_;
  BattleModel model_;
  std::chrono::steady_clock::time_point start_;
  std::vector<HeroOptions> heroes_;
  std::vector<std::vector<int>> restMax_;
  std::vector<int> restTotal_;
  std::vector<int> unitAt_, heroAt_, hp_, cover_, damage_;
  std::vector<char> citizen_, usedCell_;
  std::vector<std::pair<int, int>> placed_;  // (hero, option)
  int target_ = 0;
  bool spawnOnly_ = false;
  bool stop_ = false, capped_ = false, timedOut_ = false;
  unsigned clockTick_ = 0;
  long long nodes_ = 0, count_ = 0;
  Deployment best_;
  int bestTaps_ = -1;
  int bestHeroes_ = 0;
  std::vector<Frame> stack_;
  bool finished_ = false, spawnStarted_ = false;
  bool spawnDone_ = false;
  long long mainCount_ = 0;
  Deployment mainBest_;
  bool mainCapped_ = false, mainTimedOut_ = false;
};

}  // namespace

struct SolveSession::Impl {
  Search search;
  Impl(const RulesBoard& board, const SolveOptions& options, bool sequential) : search(board, options, sequential) {}
};

SolveSession::SolveSession(const RulesBoard& board, const SolveOptions& options, bool sequential)
    : impl_(std::make_unique<Impl>(board, options, sequential)) {
  impl_->search.Start();
}

SolveSession::~SolveSession() = default;

bool SolveSession::Step(long long budget) {
  if (!done_) done_ = impl_->search.Step(budget);
  return done_;
}

SolveReport SolveSession::Report() const { return impl_->search.Report(); }

}  // namespace gg::rules
