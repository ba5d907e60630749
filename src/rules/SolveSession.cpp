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
//
// Every loop below (listing placements, entering a placement, the pull orders of a leaf,
// combining their groups, counting by states) charges its steps as it goes and stops at the
// slice's end, the step limit or the time limit, so no call runs past its budget: a leaf
// whose heroes form one group of m! pull orders is left half listed and taken up again in the
// next slice.
#include "rules/SolveSession.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>

#include "rules/BattleModel.h"
#include "rules/MemoCount.h"
#include "rules/PullOrderGroups.h"
#include "rules/SaturatingCount.h"
#include "rules/SearchTable.h"

namespace gg::rules {

namespace {

using Option = HeroOptions::Option;

class Search {
 public:
  Search(const RulesBoard& board, const SolveOptions& opt, bool sequential)
      : board_(board), opt_(opt), sequential_(sequential), model_(board), start_(std::chrono::steady_clock::now()),
        t_(board, opt) {
    heroAt_.assign(t_.unitAt.size(), -1);
    usedCell_.assign(t_.unitAt.size(), 0);
    cover_.assign(board.units().size(), 0);
    damage_.assign(board.units().size(), 0);
    unitSteps_ = 1 + static_cast<long long>(board.units().size()) / 32;
  }

  // Runs the search for at most about `budget` more steps; true once it has finished.
  bool Step(long long budget) {
    until_ = SaturatingCount::Add(work_, budget);
    CheckLimits();
    while (!finished_) {
      if (!t_.built()) {
        if (!t_.tooLarge().empty() || stop_) {
          EndEarly();
          break;
        }
        const bool built = t_.Build(&work_, std::min(until_, opt_.stepLimit));
        CheckLimits();
        if (built && !stop_) Start();
        else if (!stop_) return false;
        continue;
      }
      if (memo_ && (stop_ || stack_.empty())) memo_.reset();  // the plain search ended first
      if (memo_ && memoTurn_) {
        RunMemo();
        if (memo_ && !stop_ && work_ >= until_) return false;  // paused
        continue;
      }
      if (memo_ && work_ >= turnEnd_) {  // the plain search's turn is over
        memoTurn_ = true;
        turnEnd_ = SaturatingCount::Add(work_, kMemoTurn);
      }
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
        AbortLeaf();
        stack_.clear();
        continue;
      }
      if (work_ >= until_) return false;
      Advance();
    }
    return true;
  }

  SolveReport Report() const {
    SolveReport rep;
    rep.exactRules = sequential_;
    rep.steps = work_;
    rep.stopped = stopped_;
    if (!t_.tooLarge().empty()) {
      rep.stopped = SolveReport::Stop::TooLarge;
      rep.why = t_.tooLarge();
      rep.countExact = false;
      return rep;
    }
    if (!spawnOnly_) {  // still in the main search: what it has found so far
      rep.count = count_;
      rep.countExact = false;
      rep.searchSize = nodes_;
      rep.result = SolveReport::Result::Unknown;
      rep.shortest = best_;
      return rep;
    }
    rep.count = mainCount_;
    rep.countExact = !mainCapped_ && !mainTimedOut_ && mainCount_ < SaturatingCount::kMax;
    rep.searchSize = nodes_;
    if (opt_.spawnCellsOnly) {
      rep.result = SolveReport::Result::Unknown;  // not asked
    } else if (mainCount_ > 0) {
      rep.result = SolveReport::Result::Solvable;
      rep.shortest = mainBest_;
    } else {
      rep.result = mainTimedOut_ ? SolveReport::Result::Unknown : SolveReport::Result::Unsolvable;
      if (rep.result == SolveReport::Result::Unsolvable) rep.why = t_.WhyNot(board_);
    }
    if (spawnDone_) {
      rep.spawnCellsWin = count_ > 0;
      if (count_ > 0) rep.spawnWin = best_;
    }
    return rep;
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

  // What the leaf on top of the stack is doing with its pull orders (see Leaf()).
  enum class LeafPhase { None, Full, Groups, Combine };

  void Start() {
    target_ = -1;  // any number of heroes
    if (opt_.spawnCellsOnly) BeginSpawnSearch();
    else stack_.push_back({0});
  }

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
    target_ = int(t_.heroes.size());
    placed_.clear();
    for (auto& u : usedCell_) u = 0;
    for (auto& c : cover_) c = 0;
    spawnStarted_ = true;
    stack_.push_back({0});
  }

  // Out of time or steps before the search could start, or a board beyond the bounds.
  void EndEarly() {
    mainTimedOut_ = timedOut_ = true;
    spawnOnly_ = true;
    finished_ = true;
  }

  // Past the step limit or the time limit: the search stops where it is.
  void CheckLimits() {
    if (timedOut_) return;
    if (work_ >= opt_.stepLimit) stopped_ = SolveReport::Stop::Steps;
    else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() > opt_.timeLimit)
      stopped_ = SolveReport::Stop::Time;
    else return;
    timedOut_ = stop_ = true;
  }

  // Adds the work of one step; the clock is read every 256 of them.
  void Charge(long long steps) {
    work_ += steps;
    if ((++clockTick_ & 255) == 0 || work_ >= opt_.stepLimit) CheckLimits();
  }

  bool Paused() const { return stop_ || work_ >= until_; }

  void Apply(size_t hi, size_t oi, int sign) {
    const Option& o = t_.heroes[hi].options[oi];
    usedCell_[size_t(o.cellIndex)] = sign > 0;
    // A hero that would strike a villager helps only by being stunned: it strikes nothing.
    if (!o.hitsCitizen)
      for (auto [u, n] : o.enemyHits) cover_[size_t(u)] += sign * n;
    if (sign > 0) placed_.push_back({int(hi), int(oi)});
    else placed_.pop_back();
  }

  // One step of the depth-first search: enter a frame, try its next choice, or go on with
  // the pull orders of the leaf on top. A main search past opt_.exhaustiveNodes turns to
  // counting by states.
  void Advance() {
    if (leaf_ != LeafPhase::None) {
      ContinueLeaf();
      return;
    }
    if (!spawnOnly_ && sequential_ && !memoTried_ && nodes_ > opt_.exhaustiveNodes) {
      memoTried_ = true;
      memo_ = std::make_unique<MemoCount>(board_, t_);
      if (!memo_->applicable()) memo_.reset();
      memoTurn_ = true;
      turnEnd_ = SaturatingCount::Add(work_, kMemoTurn);
      return;
    }
    Frame& f = stack_.back();
    if (!f.entered) {
      f.entered = true;
      Charge(unitSteps_);
      if (stop_) return;
      ++nodes_;
      const size_t hi = f.hi;
      const int placed = int(placed_.size());
      const int left = int(t_.heroes.size() - hi);
      bool prune = target_ >= 0 && (placed > target_ || placed + left < target_);
      int stillNeeded = 0;
      for (size_t u = 0; u < cover_.size() && !prune; ++u) {
        if (t_.citizen[u]) continue;
        if (cover_[u] + t_.restMax[hi][u] < t_.hp[u]) prune = true;
        stillNeeded += std::max(0, t_.hp[u] - cover_[u]);
      }
      if (prune || stillNeeded > t_.restTotal[hi]) {
        stack_.pop_back();
        return;
      }
      if (hi == t_.heroes.size()) {
        Leaf();
        return;
      }
      const HeroOptions& h = t_.heroes[hi];
      // Two copies of one hero are interchangeable: a later copy stands on a later cell, and
      // is absent only when the earlier one is.
      const bool prevPlaced = h.sameAsPrevious && !placed_.empty() && placed_.back().first == int(hi) - 1;
      f.minCell = prevPlaced ? t_.heroes[hi - 1].options[size_t(placed_.back().second)].cellIndex : -1;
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
    const HeroOptions& h = t_.heroes[f.hi];
    long long scanned = 0;
    while (f.next < h.options.size()) {
      const size_t oi = f.next++;
      const Option& o = h.options[oi];
      ++scanned;
      if (usedCell_[size_t(o.cellIndex)] || o.cellIndex <= f.minCell) continue;
      if (spawnOnly_ && board_.Code(o.cell) != h.rules->id) continue;
      Charge(1 + scanned / 16);
      Apply(f.hi, oi, +1);
      f.applied = true;
      f.last = oi;
      const size_t child = f.hi + 1;
      stack_.push_back({child});  // `f` may move
      return;
    }
    Charge(1 + scanned / 16);
    stack_.pop_back();
  }

  const Option& Opt(int slot) const {
    return t_.heroes[size_t(placed_[size_t(slot)].first)].options[size_t(placed_[size_t(slot)].second)];
  }

  // Plays a pull order of the placed heroes (order[pos] = slot) with the full model.
  bool Wins(const std::vector<int>& order) {
    ++nodes_;
    Charge(20 + 4 * static_cast<long long>(order.size()) + unitSteps_);
    Deployment d;
    for (int s : order) d.push_back({t_.heroes[size_t(placed_[size_t(s)].first)].bar, Opt(s).cell, Opt(s).direction});
    return model_.Run(d, nullptr, false).won;
  }

  void Found(const std::vector<int>& order, long long times) {
    count_ = SaturatingCount::Add(count_, times);
    int taps = 0;
    for (int s : order) taps += Opt(s).direction;
    const int heroes = int(order.size());
    if (bestTaps_ < 0 || heroes < bestHeroes_ || (heroes == bestHeroes_ && taps < bestTaps_)) {
      bestHeroes_ = heroes;
      bestTaps_ = taps;
      best_.clear();
      for (int s : order) best_.push_back({t_.heroes[size_t(placed_[size_t(s)].first)].bar, Opt(s).cell, Opt(s).direction});
    }
    if (count_ >= opt_.countCap) capped_ = stop_ = true;
    if (spawnOnly_) stop_ = true;
  }

  // The placed heroes' pull orders: every one played with the full model, or (sequential)
  // grouped by component (PullOrderGroups) and the groups combined. Either can take many
  // steps, so the leaf stays on top of the stack, its phase noted, until ContinueLeaf is done.
  void Leaf() {
    const int k = int(placed_.size());
    for (int s = 0; s < k; ++s) heroAt_[size_t(Opt(s).cellIndex)] = s;
    if (!sequential_) {
      leafOrder_.resize(static_cast<size_t>(k));
      std::iota(leafOrder_.begin(), leafOrder_.end(), 0);
      leaf_ = LeafPhase::Full;
    } else {
      groups_.Begin(k, [this](int slot) -> const Option& { return Opt(slot); }, heroAt_);
      Charge(1 + k);
      leaf_ = LeafPhase::Groups;
    }
    ContinueLeaf();
  }

  void ContinueLeaf() {
    if (leaf_ == LeafPhase::Full) {
      while (!Paused()) {
        if (Wins(leafOrder_)) Found(leafOrder_, 1);
        if (!std::next_permutation(leafOrder_.begin(), leafOrder_.end())) return EndLeaf();
      }
      if (stop_) EndLeaf();
      return;
    }
    if (leaf_ == LeafPhase::Groups) {
      const auto status = groups_.Run([this](int slot) -> const Option& { return Opt(slot); }, [this](size_t m) {
        if (Paused()) return false;
        ++nodes_;
        Charge(1 + static_cast<long long>(m) / 8);
        return true;
      });
      if (status == PullOrderGroups::Status::Paused) return;
      if (status == PullOrderGroups::Status::Failed) return EndLeaf();  // every order of some component strikes a villager
      // Interleavings of the components: k! / (size_1! ... size_m!).
      interleave_ = SaturatingCount::Multinomial(groups_.members());
      pick_.assign(groups_.groups().size() + 1, 0);
      depth_ = 0;
      leaf_ = LeafPhase::Combine;
    }
    Combine();
  }

  // Tries every choice of one group per component, in order (an odometer over pick_, the
  // first depth_ choices applied to damage_); the choices that kill every enemy are wins.
  void Combine() {
    const auto& groups = groups_.groups();
    const size_t n = groups.size();
    while (!Paused()) {
      if (depth_ == n) {
        ++nodes_;
        Charge(unitSteps_);
        bool allDead = true;
        for (size_t u = 0; u < t_.hp.size() && allDead; ++u)
          if (!t_.citizen[u] && damage_[u] < t_.hp[u]) allDead = false;
        if (allDead) {
          long long orders = interleave_;
          std::vector<int> order;
          for (size_t c = 0; c < n; ++c) {
            orders = SaturatingCount::Mul(orders, groups[c][pick_[c]].orders);
            const auto& o = groups[c][pick_[c]].order;
            order.insert(order.end(), o.begin(), o.end());
          }
          Found(order, orders);
        }
      } else if (pick_[depth_] < groups[depth_].size()) {
        AddDamage(groups[depth_][pick_[depth_]].acting, +1);
        pick_[++depth_] = 0;
        continue;
      }
      if (depth_ == 0) return EndLeaf();
      --depth_;
      AddDamage(groups[depth_][pick_[depth_]].acting, -1);
      ++pick_[depth_];
    }
  }

  void AddDamage(std::uint32_t acting, int sign) {
    Charge(1);
    for (int s = 0; s < PullOrderGroups::kMaxSlots; ++s)
      if (acting >> s & 1u)
        for (auto [u, n] : Opt(s).enemyHits) damage_[size_t(u)] += sign * n;
  }

  // Counts by states for a turn; once done, its count and shortest deployment are the main
  // search's answer and the plain search is dropped where it stands. A count that outgrows its
  // states leaves the plain search to go on alone.
  void RunMemo() {
    const auto status = memo_->Run([this](long long cost) {
      if (Paused() || work_ >= turnEnd_) return false;
      ++nodes_;
      Charge(cost);
      return true;
    });
    if (status == MemoCount::Status::Paused) {
      if (work_ >= turnEnd_) {  // the plain search's turn
        memoTurn_ = false;
        turnEnd_ = SaturatingCount::Add(work_, kMemoTurn / kMemoShare);
      }
      return;
    }
    if (status == MemoCount::Status::Done) {
      count_ = memo_->count();
      capped_ = false;
      best_.clear();
      bestTaps_ = -1;
      if (count_ > 0) {
        best_ = memo_->Shortest();
        bestHeroes_ = int(best_.size());
        bestTaps_ = 0;
        for (const HeroPlacement& p : best_) bestTaps_ += p.direction;
      }
      AbortLeaf();
      stack_.clear();
    }
    memo_.reset();
  }

  // The leaf is done: off the stack.
  void EndLeaf() {
    AbortLeaf();
    stack_.pop_back();
  }

  // Leaves the leaf's pull orders where they are, undoing what they hold.
  void AbortLeaf() {
    if (leaf_ == LeafPhase::Full)
      for (size_t s = 0; s < placed_.size(); ++s) heroAt_[size_t(Opt(int(s)).cellIndex)] = -1;
    if (leaf_ == LeafPhase::Combine)
      while (depth_ > 0) {
        --depth_;
        AddDamage(groups_.groups()[depth_][pick_[depth_]].acting, -1);
      }
    leaf_ = LeafPhase::None;
  }

  const RulesBoard& board_;
  SolveOptions opt_;
  bool sequential_;
  BattleModel model_;
  std::chrono::steady_clock::time_point start_;  // the time bound counts the table's making too
  SearchTable t_;  // what each hero can do, and the bounds on what the rest can
  std::vector<int> heroAt_, cover_, damage_;
  std::vector<char> usedCell_;
  std::vector<std::pair<int, int>> placed_;  // (hero, option)
  int target_ = 0;
  bool spawnOnly_ = false;
  bool stop_ = false, capped_ = false, timedOut_ = false;  // timedOut_: out of time or steps
  SolveReport::Stop stopped_ = SolveReport::Stop::None;
  unsigned clockTick_ = 0;
  long long unitSteps_ = 1;  // the steps of a look at every board unit
  long long work_ = 0, until_ = 0;
  long long nodes_ = 0, count_ = 0;
  Deployment best_;
  int bestTaps_ = -1;
  int bestHeroes_ = 0;
  std::vector<Frame> stack_;
  LeafPhase leaf_ = LeafPhase::None;
  std::vector<int> leafOrder_;  // Full: the next order to play
  PullOrderGroups groups_;      // Groups, Combine
  // Counting by states, while it runs. Which of it and the plain search is faster depends on
  // how often deployments meet in one state, which shows only by running them: they take
  // turns, kMemoShare steps of counting by states to one of the plain search, and the first to
  // finish gives the answer.
  static constexpr long long kMemoTurn = 300000, kMemoShare = 3;
  std::unique_ptr<MemoCount> memo_;
  bool memoTried_ = false, memoTurn_ = false;
  long long turnEnd_ = 0;
  long long interleave_ = 1;    // Combine
  std::vector<size_t> pick_;    // Combine: a group per component, one past the end
  size_t depth_ = 0;            // Combine: the choices applied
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
    : impl_(std::make_unique<Impl>(board, options, sequential)) {}

SolveSession::~SolveSession() = default;

bool SolveSession::Step(long long budget) {
  if (!done_) done_ = impl_->search.Step(budget);
  return done_;
}

SolveReport SolveSession::Report() const { return impl_->search.Report(); }

}  // namespace gg::rules
