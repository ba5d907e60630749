// The solver's table of what each hero can do (see SearchTable.h).
#include "rules/SearchTable.h"

#include <algorithm>

#include "frame/CellCode.h"
#include "rules/PullOrderGroups.h"
#include "rules/StrikeReach.h"

namespace gg::rules {

using Option = HeroOptions::Option;

// Tabulates what each bar hero can strike from each allowed cell and direction, and derives upper
// bounds that let a search drop hopeless branches. The constructor indexes the units and counts
// placements against the limits, Build lists the placements within a step budget, and Finish sorts
// the heroes and sums the bounds. Unit indices follow board.units() throughout. WhyNot reads those
// bounds, so it needs a finished table.
SearchTable::SearchTable(const RulesBoard& board, const SolveOptions& opt)
    : board_(board), spawnCellsOnly_(opt.spawnCellsOnly) {
  const auto& units = board.units();
  unitAt.assign(size_t(board.width() * board.height()), -1);
  for (size_t i = 0; i < units.size(); ++i) {
    unitAt[size_t(board.Index(units[i].cell))] = int(i);
    hp.push_back(units[i].kinds[0]->maxHp);
    citizen.push_back(CellCode::KindOf(units[i].code) == CellKind::Citizen);
  }
  const auto& bar = board.bar();
  long long options = 0;
  for (const UnitRules* r : bar) {
    long long cells = 0;
    // The comparison adds 0 or 1 per cell. With 10 allowed cells and 4 directions a hero adds 40
    // placements.
    for (const Cell& c : board.freeCells()) cells += !spawnCellsOnly_ || board.Code(c) == r->id;
    options += cells * std::max(1, r->ChoosableDirections());
  }
  if (int(bar.size()) > PullOrderGroups::kMaxSlots)
    tooLarge_ = "too large to check: " + std::to_string(bar.size()) + " heroes, more than the " +
                std::to_string(PullOrderGroups::kMaxSlots) + " a deployment holds";
  else if (options > kMaxOptions)
    tooLarge_ = "too large to check: " + std::to_string(options) + " hero placements (hero, cell, direction), more than the " +
                std::to_string(kMaxOptions) + " the solver holds";
}

// Also returns true for a board that is too large, with built() still false, so callers have to
// look at tooLarge() as well. The budget is checked once per cell, so a call can pass `until` by
// the work of one cell's directions.
bool SearchTable::Build(long long* steps, long long until) {
  if (built_ || !tooLarge_.empty()) return true;
  const auto& bar = board_.bar();
  const auto& units = board_.units();
  const auto& free = board_.freeCells();
  for (; nextHero_ < bar.size(); ++nextHero_, nextCell_ = 0) {
    const UnitRules* rules = bar[nextHero_];
    if (nextCell_ == 0) {
      HeroOptions h;
      h.bar = int(nextHero_);
      h.rules = rules;
      h.maxOn.assign(units.size(), 0);
      heroes.push_back(std::move(h));
      *steps += 1 + static_cast<long long>(units.size()) / 64;
    }
    HeroOptions& h = heroes.back();
    for (; nextCell_ < free.size(); ++nextCell_) {
      if (*steps >= until) return false;
      const Cell c = free[nextCell_];
      ++*steps;
      if (spawnCellsOnly_ && board_.Code(c) != rules->id) continue;  // only spawn cells are asked about
      // A hero with no direction to choose still gets one placement per cell, with direction 0.
      for (int d = 0; d < std::max(1, rules->ChoosableDirections()); ++d) {
        Option o;
        o.cell = c;
        o.cellIndex = board_.Index(c);
        o.direction = d;
        o.strikes = StrikeCells(board_, *rules, c, d);
        *steps += 1 + static_cast<long long>(o.strikes.size()) / 4;
        // Strikes on one enemy are added up: strikes on units 3, 5 and 3 give the pairs (3, 2) and
        // (5, 1). A villager only sets the flag and the loop goes on, because WhyNot needs the
        // enemy hits of such placements too.
        for (int cell : o.strikes) {
          const int u = unitAt[size_t(cell)];
          if (u < 0) continue;
          if (citizen[size_t(u)]) {
            o.hitsCitizen = true;
            continue;
          }
          auto it = std::find_if(o.enemyHits.begin(), o.enemyHits.end(), [u](auto& p) { return p.first == u; });
          if (it == o.enemyHits.end()) o.enemyHits.push_back({u, 1});
          else ++it->second;
        }
        // Placements that strike a villager stay in the options but do not raise the bounds, as
        // the search gives them no enemy damage.
        if (!o.hitsCitizen) {
          int total = 0;
          for (auto [u, n] : o.enemyHits) {
            h.maxOn[size_t(u)] = std::max(h.maxOn[size_t(u)], n);
            // Strikes beyond a unit's hit points are no use, so 3 strikes on an enemy with 2 HP
            // count as 2 here, while maxOn keeps the full 3.
            total += std::min(n, hp[size_t(u)]);
          }
          h.maxTotal = std::max(h.maxTotal, total);
        }
        h.options.push_back(std::move(o));
      }
    }
  }
  Finish();
  *steps += 1 + static_cast<long long>(heroes.size() * units.size()) / 16;
  return true;
}

// The sort has to come first: sameAsPrevious, restTotal and restMax all go by a hero's position in
// the sorted list.
void SearchTable::Finish() {
  const size_t units = hp.size();
  // Heroes that can do the most are placed first: the bound on what the rest can still do
  // then falls fast. Copies of one hero stay next to each other.
  std::stable_sort(heroes.begin(), heroes.end(), [](const HeroOptions& a, const HeroOptions& b) {
    if (a.rules == b.rules) return false;
    if (a.maxTotal != b.maxTotal) return a.maxTotal > b.maxTotal;
    // The ID parts different heroes with equal totals, which could otherwise stand between two
    // copies of one hero.
    return a.rules->id < b.rules->id;
  });
  for (size_t i = 0; i < heroes.size(); ++i) heroes[i].sameAsPrevious = i > 0 && heroes[i - 1].rules == heroes[i].rules;
  // Sums from the back, with a last entry of 0 for when no hero is left: totals of 5, 3 and 2 give
  // 10, 5, 2, 0.
  restTotal.assign(heroes.size() + 1, 0);
  for (int i = int(heroes.size()) - 1; i >= 0; --i) restTotal[size_t(i)] = restTotal[size_t(i) + 1] + heroes[size_t(i)].maxTotal;
  restMax.assign(heroes.size() + 1, std::vector<int>(units, 0));
  for (int i = int(heroes.size()) - 1; i >= 0; --i)
    for (size_t u = 0; u < units; ++u) restMax[size_t(i)][u] = restMax[size_t(i) + 1][u] + heroes[size_t(i)].maxOn[u];
  built_ = true;
}

std::string SearchTable::WhyNot(const RulesBoard& board) const {
  const auto& units = board.units();
  // How often the heroes can strike each unit, counting also the placements that would
  // strike a villager: for each hero its best placement against that unit.
  std::vector<int> reach(units.size(), 0), most(units.size(), 0);
  // Each hero adds its best count for each unit taken separately, so the sums are upper limits
  // that one deployment may not reach for several units at once.
  for (const HeroOptions& h : heroes) {
    std::fill(most.begin(), most.end(), 0);
    for (const Option& o : h.options)
      for (auto [u, n] : o.enemyHits) most[size_t(u)] = std::max(most[size_t(u)], n);
    for (size_t u = 0; u < units.size(); ++u) reach[u] += most[u];
  }
  constexpr int kNamed = 5;  // a board of many such enemies names a few and counts the rest
  std::string out;
  int named = 0, more = 0;
  for (size_t u = 0; u < units.size(); ++u) {
    // restMax[0] covers all heroes together, without placements that strike a villager. An enemy
    // whose hit points it reaches is not to blame on its own.
    if (citizen[u] || restMax[0][u] >= hp[u]) continue;
    if (named == kNamed) {
      ++more;
      continue;
    }
    ++named;
    if (!out.empty()) out += "; ";
    out += "the " + units[u].kinds[0]->name + " at [" + std::to_string(units[u].cell.col) + "," +
           std::to_string(units[u].cell.row) + "] (" + std::to_string(hp[u]) + " HP) ";
    // With 3 HP, a restMax of 1 and a reach of 4, only the villager-striking placements make up
    // the difference.
    if (reach[u] >= hp[u]) out += "is in reach only of heroes that would also strike a villager";
    else out += "can be struck at most " + std::to_string(reach[u]) + (reach[u] == 1 ? " time" : " times");
  }
  if (more) out += "; and " + std::to_string(more) + " more enem" + (more == 1 ? "y" : "ies") + " like that";
  // Each enemy could be struck often enough on its own, but no single deployment manages them all.
  if (out.empty()) out = "every deployment leaves an enemy standing or strikes a villager";
  return out;
}

}  // namespace gg::rules
