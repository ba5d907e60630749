// The planted-solution generator (see LevelGenerator.h).
//
// A candidate is worked out from its own seed by one deterministic function. When it needs a
// solver answer that is not known yet, it stops; the answer is then searched for in slices
// and the function runs again from the start, now finding that answer in the candidate's
// table. So the sliced and the one-go runs make the same levels.
#include "rules/LevelGenerator.h"

#include <algorithm>
#include <set>

#include "frame/CellCode.h"
#include "platform/Random.h"
#include "rules/BattleModel.h"
#include "rules/Difficulty.h"
#include "rules/SolveSession.h"
#include "rules/Solver.h"
#include "rules/StrikeReach.h"

namespace gg::rules {

namespace {

using Grid = std::vector<std::vector<int>>;

constexpr int kEnemyByHearts[4] = {0, -3, -4, -5};
constexpr int kRefineRounds = 24;
constexpr int kFillerRounds = 6;

uint64_t GenMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A board sized to the heroes: room for them and their lines, then cut to what is used.
void DefaultSize(int heroes, int* w, int* h) {
  static constexpr int kW[] = {4, 4, 5, 5, 6, 6, 7, 7, 8};
  static constexpr int kH[] = {4, 4, 5, 6, 6, 7, 7, 8, 8};
  const int k = std::clamp(heroes, 0, 8);
  *w = kW[k];
  *h = kH[k];
}

// One hero as planted: its kind, cell and direction, in pull order.
struct Planted {
  int id = 0;
  Cell cell;
  int direction = 0;
  bool operator==(const Planted&) const = default;
};

// The cells each hero kind strikes from each cell and direction of a board's layout (a unit
// standing there or not changes no line).
class StrikeMap {
 public:
  // `probe`: the layout with every walkable cell plain.
  bool Build(const std::shared_ptr<const RuleBook>& book, const Grid& probe, const std::vector<int>& ids) {
    std::string error;
    if (!RulesBoard::Parse(LevelMeasurer::Text(probe), "generated", book, &board_, &error)) return false;
    strikes_.clear();
    for (int id : ids) {
      auto& byCell = strikes_[id];
      if (!byCell.empty()) continue;
      const UnitRules* rules = book->Hero(id);
      if (!rules) return false;
      byCell.assign(size_t(board_.width() * board_.height()), {});
      for (const Cell& c : board_.freeCells())
        for (int d = 0; d < std::max(1, rules->ChoosableDirections()); ++d)
          byCell[size_t(board_.Index(c))].push_back(StrikeCells(board_, *rules, c, d));
    }
    return true;
  }
  int Directions(int id, int cellIndex) const { return int(strikes_.at(id)[size_t(cellIndex)].size()); }
  const std::vector<int>& Strikes(int id, int cellIndex, int direction) const {
    return strikes_.at(id)[size_t(cellIndex)][size_t(direction)];
  }

 private:
  RulesBoard board_;
  std::map<int, std::vector<std::vector<std::vector<int>>>> strikes_;  // id -> cell -> direction
};

}  // namespace

// What a candidate reads again on each replay, kept for it: boards by text, strike maps by
// layout.
struct LevelGenerator::Cache {
  std::map<std::string, std::unique_ptr<RulesBoard>> boards;  // null: the text was refused
  std::map<std::string, std::shared_ptr<const StrikeMap>> maps;
};

const RulesBoard* LevelGenerator::Board(const std::string& text) {
  auto& slot = cache_->boards[text];
  if (!slot) {
    auto board = std::make_unique<RulesBoard>();
    std::string error;
    if (!RulesBoard::Parse(text, "generated", book_, board.get(), &error)) return nullptr;
    slot = std::move(board);
  }
  return slot.get();
}

struct LevelGenerator::Pending {
  std::string text;
  RulesBoard board;
  std::unique_ptr<SolveSession> session;
};

// One candidate's work, from its seed to a level or the measure it fails.
class LevelGenerator::Candidate {
 public:
  Candidate(LevelGenerator& gen, uint64_t seed) : gen_(gen), rng_(seed), diff_(Difficulty::Of(gen.request_.difficulty)) {}

  Outcome Run(std::string* reason, GeneratedLevel* out) {
    const GenerateRequest& req = gen_.request_;
    const int k = req.heroes;
    if (req.fixedSize()) {
      w_ = req.width;
      h_ = req.height;
    } else {
      DefaultSize(k, &w_, &h_);
    }
    grid_.assign(size_t(h_), std::vector<int>(size_t(w_), CellCode::kPlain));
    PickHeroes(k);
    ScatterRocksAndHoles();
    if (!BuildMap()) return Reject(reason, "no room");
    if (!Plant()) return Reject(reason, "planting: no cell");
    if (!PlaceEnemies()) return Reject(reason, "planting: no enemy cell");
    for (const Planted& p : planted_) grid_[size_t(p.cell.row)][size_t(p.cell.col)] = p.id;
    if (!PlantedWins(grid_)) return Reject(reason, "planting: loses");

    // Cut off every other winning deployment the solver finds.
    for (int round = 0;; ++round) {
      const SolveReport* rep = gen_.Answer(LevelMeasurer::Text(grid_));
      if (!rep) return Outcome::Pending;
      if (rep->result == SolveReport::Result::Unknown) return Reject(reason, "search too big");
      if (rep->result != SolveReport::Result::Solvable) return Reject(reason, "planting: unsolvable");
      if (rep->count == 1 && rep->countExact) {
        // Removing pieces only makes the search bigger or the same; shrinking the board
        // makes it smaller, but not by this much.
        if (rep->searchSize < diff_.minSearch / 4 || rep->searchSize > diff_.maxSearch * 2)
          return Reject(reason, "search size");
        break;
      }
      if (round == kRefineRounds) return Reject(reason, "not unique");
      std::vector<Planted> other;
      const Outcome found = OtherWin(*rep, &other);
      if (found != Outcome::Accepted) return found == Outcome::Pending ? found : Reject(reason, "not unique");
      if (!CutOff(other)) return Reject(reason, "not unique");
    }

    // Filler away and the board cut to its use; each change measured again.
    LevelMeasures m;
    for (int round = 0;; ++round) {
      if (round == kFillerRounds) return Reject(reason, "filler");
      const std::string text = LevelMeasurer::Text(grid_);
      const SolveReport* rep = gen_.Answer(text);
      if (!rep) return Outcome::Pending;
      if (!(rep->result == SolveReport::Result::Solvable && rep->count == 1 && rep->countExact))
        return Reject(reason, "not unique");
      const RulesBoard* board = gen_.Board(text);
      if (!board) return Reject(reason, "planting");
      bool pending = false;
      const bool measured = LevelMeasurer::Measure(*board, *rep, [&](const std::string& t) {
        const SolveReport* a = gen_.Answer(t);
        pending |= !a;
        return a;
      }, &m);
      if (!measured || pending) return Outcome::Pending;
      if (!m.unproven.empty()) return Reject(reason, "search too big");
      if (!m.filler.empty()) {
        Grid all = grid_;
        for (Cell c : m.filler) all[size_t(c.row)][size_t(c.col)] = CellCode::kPlain;
        const SolveReport* together = gen_.Answer(LevelMeasurer::Text(all));
        if (!together) return Outcome::Pending;
        if (together->result == SolveReport::Result::Solvable && together->count == 1 && together->countExact &&
            PlantedWins(all))
          grid_ = all;
        else
          grid_[size_t(m.filler[0].row)][size_t(m.filler[0].col)] = CellCode::kPlain;
        continue;
      }
      if (!req.fixedSize() && CropUnused(m)) continue;
      break;
    }

    if (!m.untouchedRows.empty() || !m.untouchedColumns.empty()) return Reject(reason, "untouched row or column");
    if (!m.usesEveryHero()) return Reject(reason, "hero unused");
    if (m.searchSize < diff_.minSearch || m.searchSize > diff_.maxSearch) return Reject(reason, "search size");
    if (m.chain < std::min(diff_.chain, k) || (diff_.pairs && k >= 2 && !m.pairs) ||
        (diff_.strongEnemy && m.strongEnemies == 0) || (diff_.villager && m.villagers == 0))
      return Reject(reason, "mechanics");
    out->text = LevelMeasurer::Text(grid_);
    out->measures = std::move(m);
    return Outcome::Accepted;
  }

 private:
  static Outcome Reject(std::string* reason, const char* why) {
    *reason = why;
    return Outcome::Rejected;
  }

  int Pick(int n) { return rng_.Range(0, n); }
  bool Chance(int percent) { return rng_.Range(0, 100) < percent; }
  int At(int index) const { return grid_[size_t(index / w_)][size_t(index % w_)]; }
  int& At(int index) { return grid_[size_t(index / w_)][size_t(index % w_)]; }
  int IndexOf(Cell c) const { return c.row * w_ + c.col; }
  Cell CellOf(int index) const { return {index % w_, index / w_}; }

  // The bar in pull order: distinct heroes, or for chapter 2's idea heroes in pairs.
  void PickHeroes(int k) {
    if (!gen_.request_.order.empty()) {
      ids_ = gen_.request_.order;
      return;
    }
    std::vector<int> all = {1, 2, 3, 4, 5, 6};
    for (int i = int(all.size()) - 1; i > 0; --i) std::swap(all[size_t(i)], all[size_t(Pick(i + 1))]);
    const int distinct = diff_.pairs ? (k + 1) / 2 : k;
    for (int i = 0; i < k; ++i) ids_.push_back(all[size_t((diff_.pairs ? i / 2 : i) % std::min(distinct, 6))]);
    for (int i = k - 1; i > 0; --i) std::swap(ids_[size_t(i)], ids_[size_t(Pick(i + 1))]);
  }

  void ScatterRocksAndHoles() {
    const int cells = w_ * h_;
    for (int code : {CellCode::kHole, CellCode::kObstacle}) {
      const int n = Pick(cells / 12 + 1);
      for (int i = 0; i < n; ++i) At(Pick(cells)) = code;
    }
  }

  bool Free(int index) const { return At(index) == CellCode::kPlain; }

  // Heroes in pull order on cells no earlier hero strikes, each striking the cell of the one
  // before.
  bool Plant() {
    const int k = int(ids_.size());
    // Only a chain through every hero fixes the whole pull order: two heroes that cannot
    // strike each other act in either order, and that is two winning deployments.
    const int chain = k;
    std::vector<int> struck(size_t(w_ * h_), 0);
    std::vector<char> heroAt(size_t(w_ * h_), 0);
    for (int i = 0; i < k; ++i) {
      std::vector<std::pair<int, int>> choices;
      for (int c = 0; c < w_ * h_; ++c) {
        if (!Free(c) || heroAt[size_t(c)] || struck[size_t(c)]) continue;
        for (int d = 0; d < map_->Directions(ids_[size_t(i)], c); ++d) {
          const auto& s = map_->Strikes(ids_[size_t(i)], c, d);
          if (std::none_of(s.begin(), s.end(), [&](int x) { return !heroAt[size_t(x)] && Free(x); })) continue;
          if (i > 0 && i < chain && std::find(s.begin(), s.end(), IndexOf(planted_.back().cell)) == s.end()) continue;
          choices.push_back({c, d});
        }
      }
      if (choices.empty()) return false;
      const auto [c, d] = choices[size_t(Pick(int(choices.size())))];
      planted_.push_back({ids_[size_t(i)], CellOf(c), d});
      heroAt[size_t(c)] = 1;
      for (int x : map_->Strikes(ids_[size_t(i)], c, d)) ++struck[size_t(x)];
    }
    return true;
  }

  // Enemies where the planted strikes land, each with as many hearts as strikes reach it;
  // at least one for every hero.
  bool PlaceEnemies() {
    std::vector<int> hits(size_t(w_ * h_), 0);
    std::vector<char> heroAt(size_t(w_ * h_), 0);
    for (const Planted& p : planted_) heroAt[size_t(IndexOf(p.cell))] = 1;
    for (const Planted& p : planted_)
      for (int x : map_->Strikes(p.id, IndexOf(p.cell), p.direction)) ++hits[size_t(x)];
    std::vector<char> enemy(size_t(w_ * h_), 0);
    auto fits = [&](int x) { return !heroAt[size_t(x)] && Free(x) && hits[size_t(x)] <= 3; };
    for (const Planted& p : planted_) {
      std::vector<int> cells;
      for (int x : map_->Strikes(p.id, IndexOf(p.cell), p.direction))
        if (fits(x)) cells.push_back(x);
      if (cells.empty()) return false;
      // A cell that several heroes strike is the more likely pick: a strong enemy.
      std::vector<int> shared;
      for (int x : cells)
        if (hits[size_t(x)] > 1) shared.push_back(x);
      const auto& from = !shared.empty() && Chance(diff_.strongEnemy ? 80 : 40) ? shared : cells;
      enemy[size_t(from[size_t(Pick(int(from.size())))])] = 1;
    }
    for (int x = 0; x < w_ * h_; ++x)
      if (hits[size_t(x)] && fits(x) && !enemy[size_t(x)] && Chance(hits[size_t(x)] > 1 ? 50 : 25)) enemy[size_t(x)] = 1;
    for (int x = 0; x < w_ * h_; ++x)
      if (enemy[size_t(x)]) {
        const int hearts = hits[size_t(x)];
        At(x) = hearts == 3 && Chance(50) ? -6 : kEnemyByHearts[hearts];
      }
    return true;
  }

  Deployment ToDeployment(const RulesBoard& board) const { return ToDeployment(board, planted_); }
  static Deployment ToDeployment(const RulesBoard& board, const std::vector<Planted>& heroes) {
    Deployment d;
    std::vector<char> used(board.bar().size(), 0);
    for (const Planted& p : heroes)
      for (size_t b = 0; b < board.bar().size(); ++b)
        if (!used[b] && board.bar()[b]->id == p.id) {
          used[b] = 1;
          d.push_back({int(b), p.cell, p.direction});
          break;
        }
    return d;
  }

  std::vector<Planted> FromDeployment(const RulesBoard& board, const Deployment& d) const {
    std::vector<Planted> out;
    for (const HeroPlacement& p : d) out.push_back({board.bar()[size_t(p.bar)]->id, p.cell, p.direction});
    return out;
  }

  // The planted deployment wins on `grid` with every hero acting in full (struck, if at all,
  // only once its turn is over).
  bool PlantedWins(const Grid& grid) const {
    const RulesBoard* board = gen_.Board(LevelMeasurer::Text(grid));
    if (!board) return false;
    const Deployment d = ToDeployment(*board);
    if (d.size() != planted_.size()) return false;
    const BattleOutcome o = BattleModel(*board).Play(d);
    return o.valid && o.won && o.acted.size() == planted_.size() && o.cut.empty();
  }

  // A winning deployment other than the planted one, given that `rep` counted two: the
  // solver's shortest or spawn-cell win when either differs, else a win on the board with
  // one planted hero's cell made a hole (its spawn code moved to another cell, which is
  // free grass all the same). Rejected when every other win uses the planted cells.
  Outcome OtherWin(const SolveReport& rep, std::vector<Planted>* other) {
    const RulesBoard* board = gen_.Board(LevelMeasurer::Text(grid_));
    if (!board) return Outcome::Rejected;
    for (const Deployment* d : {&rep.shortest, &rep.spawnWin})
      if (!d->empty() && FromDeployment(*board, *d) != planted_) {
        *other = FromDeployment(*board, *d);
        return Outcome::Accepted;
      }
    for (const Planted& p : planted_) {
      Grid without = grid_;
      without[size_t(p.cell.row)][size_t(p.cell.col)] = CellCode::kHole;
      auto spare = std::find_if(without.begin(), without.end(), [](const std::vector<int>& row) {
        return std::find(row.begin(), row.end(), CellCode::kPlain) != row.end();
      });
      if (spare == without.end()) return Outcome::Rejected;
      *std::find(spare->begin(), spare->end(), CellCode::kPlain) = p.id;
      const std::string text = LevelMeasurer::Text(without);
      const SolveReport* r = gen_.Answer(text);
      if (!r) return Outcome::Pending;
      if (r->result != SolveReport::Result::Solvable) continue;
      const RulesBoard* variant = gen_.Board(text);
      if (!variant) return Outcome::Rejected;
      *other = FromDeployment(*variant, r->shortest);
      return Outcome::Accepted;
    }
    return Outcome::Rejected;
  }

  // Makes the other winning deployment lose without touching the planted one: a villager
  // on a cell it strikes and the planted heroes do not, or a hole (or rock) where one of
  // its heroes stands.
  bool CutOff(const std::vector<Planted>& otherWin) {
    const RulesBoard* parsed = gen_.Board(LevelMeasurer::Text(grid_));
    if (!parsed) return false;
    const RulesBoard& board = *parsed;
    const Deployment otherDeployment = ToDeployment(board, otherWin);
    const Deployment* other = &otherDeployment;
    std::vector<char> plantedStrikes(size_t(w_ * h_), 0);
    for (const Planted& p : planted_)
      for (int x : map_->Strikes(p.id, IndexOf(p.cell), p.direction)) plantedStrikes[size_t(x)] = 1;
    const BattleOutcome played = BattleModel(board).Play(*other);
    std::vector<int> villagerSpots, standSpots;
    for (size_t t = 0; t < other->size(); ++t) {
      const HeroPlacement& p = (*other)[t];
      const int cell = IndexOf(p.cell);
      if (Free(cell)) standSpots.push_back(cell);
      if (std::find(played.acted.begin(), played.acted.end(), int(t)) == played.acted.end()) continue;
      for (int x : map_->Strikes(board.bar()[size_t(p.bar)]->id, cell, p.direction))
        if (Free(x) && !plantedStrikes[size_t(x)] &&
            std::find(villagerSpots.begin(), villagerSpots.end(), x) == villagerSpots.end())
          villagerSpots.push_back(x);
    }
    if (!villagerSpots.empty() && (standSpots.empty() || Chance(70))) {
      At(villagerSpots[size_t(Pick(int(villagerSpots.size())))]) = CellCode::kCitizenBase + 1 + Pick(2);
      return true;
    }
    if (standSpots.empty()) return false;
    const int x = standSpots[size_t(Pick(int(standSpots.size())))];
    // A rock stops lines, so it goes only where no planted line passes.
    At(x) = !plantedStrikes[size_t(x)] && Chance(30) ? CellCode::kObstacle : CellCode::kHole;
    return BuildMap();
  }

  // Cuts untouched rows and columns off the board's edges; false when there are none.
  bool CropUnused(const LevelMeasures& m) {
    auto untouched = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    int top = 0, bottom = h_ - 1, left = 0, right = w_ - 1;
    while (top < bottom && untouched(m.untouchedRows, top)) ++top;
    while (bottom > top && untouched(m.untouchedRows, bottom)) --bottom;
    while (left < right && untouched(m.untouchedColumns, left)) ++left;
    while (right > left && untouched(m.untouchedColumns, right)) --right;
    if (top == 0 && left == 0 && bottom == h_ - 1 && right == w_ - 1) return false;
    Grid cut;
    for (int r = top; r <= bottom; ++r)
      cut.push_back(std::vector<int>(grid_[size_t(r)].begin() + left, grid_[size_t(r)].begin() + right + 1));
    grid_ = std::move(cut);
    w_ = right - left + 1;
    h_ = bottom - top + 1;
    for (Planted& p : planted_) p.cell = {p.cell.col - left, p.cell.row - top};
    return BuildMap();
  }

  LevelGenerator& gen_;
  Random rng_;
  Difficulty diff_;
  int w_ = 0, h_ = 0;
  Grid grid_;
  std::vector<int> ids_;  // the bar's heroes in pull order
  std::vector<Planted> planted_;
  // The strike map of the current layout (rocks and holes), from the generator's cache.
  bool BuildMap() {
    Grid probe = grid_;
    for (auto& row : probe)
      for (int& code : row)
        if (CellCode::Walkable(CellCode::KindOf(code))) code = CellCode::kPlain;
    const std::string key = LevelMeasurer::Text(probe);
    auto& slot = gen_.cache_->maps[key];
    if (!slot) {
      auto made = std::make_shared<StrikeMap>();
      if (!made->Build(gen_.book_, probe, ids_)) return false;
      slot = std::move(made);
    }
    map_ = slot;
    return true;
  }

  std::shared_ptr<const StrikeMap> map_;
};

std::string GenerateRequest::Check() const {
  if (heroes < 1 || heroes > 8) return "--heroes must be 1 to 8";
  if (difficulty < 0 || difficulty > Difficulty::kCount) return "--difficulty must be 1 to 4";
  if ((width > 0) != (height > 0)) return "--size needs a width and a height";
  if (width > 0 && (width < 2 || height < 2 || width > 12 || height > 12)) return "--size must be 2x2 to 12x12";
  if (width > 0 && width * height < 2 * heroes + 1) return "--size leaves too little room for the heroes";
  if (maxCandidates < 1) return "at least one candidate must be allowed";
  if (!order.empty() && int(order.size()) != heroes) return "--bar must name as many heroes as --heroes";
  for (int id : order)
    if (id < 1 || id > 6) return "--bar names heroes by unit ID, 1 to 6";
  return {};
}

LevelGenerator::LevelGenerator(std::shared_ptr<const RuleBook> book, const GenerateRequest& request)
    : book_(std::move(book)),
      request_(request),
      searchCap_(std::min(kSearchCap, 2 * Difficulty::Of(request.difficulty).maxSearch)),
      cache_(std::make_unique<Cache>()) {}

LevelGenerator::~LevelGenerator() = default;

void LevelGenerator::Next() {
  if (!ready_) return;
  ready_ = false;
  ++candidate_;
  levelStart_ = candidate_;
  answers_.clear();
  cache_ = std::make_unique<Cache>();
}

const SolveReport* LevelGenerator::Answer(const std::string& text) {
  auto it = answers_.find(text);
  if (it != answers_.end()) return &it->second;
  if (!pending_) {
    auto p = std::make_unique<Pending>();
    p->text = text;
    std::string error;
    if (!RulesBoard::Parse(text, "generated", book_, &p->board, &error)) {
      SolveReport broken;
      broken.result = SolveReport::Result::Unsolvable;
      return &(answers_[text] = broken);
    }
    SolveOptions opt;
    opt.countCap = 2;
    opt.timeLimit = 1e12;  // the step bound decides, the same on every machine
    p->session = std::make_unique<SolveSession>(p->board, opt, Solver(p->board).Sequential());
    pending_ = std::move(p);
  }
  return nullptr;
}

bool LevelGenerator::Step(long long budget) {
  // A replay of the candidate (boards read, the planted deployment played, strike lines
  // listed) is counted as this many solver steps, about what it takes.
  constexpr long long kReplayCost = 1500;
  constexpr long long kSlice = 25000;
  while (!ready_ && !gaveUp_) {
    if (pending_) {
      SolveSession& s = *pending_->session;
      while (!s.done() && s.Report().searchSize <= searchCap_ && budget > 0) {
        const long long before = s.Report().steps;
        s.Step(std::min(budget, kSlice));
        budget -= std::max(1LL, s.Report().steps - before);
      }
      SolveReport rep = s.Report();
      if (!s.done() && rep.searchSize <= searchCap_) return false;
      if (!s.done() || rep.searchSize > searchCap_) rep.result = SolveReport::Result::Unknown;
      answers_[pending_->text] = std::move(rep);
      pending_.reset();
    }
    if (budget <= 0) return false;
    Candidate c(*this, GenMix(GenMix(request_.seed) ^ uint64_t(candidate_)));
    std::string reason;
    GeneratedLevel out;
    const Outcome o = c.Run(&reason, &out);
    budget -= kReplayCost;
    if (o == Outcome::Pending) continue;
    if (o == Outcome::Accepted) {
      level_ = std::move(out);
      level_.candidates = candidate_ - levelStart_ + 1;
      ready_ = true;
      break;
    }
    ++rejected_[reason];
    ++candidate_;
    answers_.clear();
    cache_ = std::make_unique<Cache>();
    if (candidate_ - levelStart_ >= request_.maxCandidates) gaveUp_ = true;
  }
  return true;
}

}  // namespace gg::rules
