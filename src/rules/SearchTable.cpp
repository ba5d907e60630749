// The solver's table of what each hero can do (see SearchTable.h).
#include "rules/SearchTable.h"

#include <algorithm>

#include "frame/CellCode.h"
#include "rules/StrikeReach.h"

namespace gg::rules {

using Option = HeroOptions::Option;

SearchTable::SearchTable(const RulesBoard& board, const SolveOptions& opt) {

  const auto& units = board.units();
  unitAt.assign(size_t(board.width() * board.height()), -1);
  for (size_t i = 0; i < units.size(); ++i) {
    unitAt[size_t(board.Index(units[i].cell))] = int(i);
    hp.push_back(units[i].kinds[0]->maxHp);
    citizen.push_back(CellCode::KindOf(units[i].code) == CellKind::Citizen);
  }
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
        if (!o.hitsCitizen) {
          int total = 0;
          for (auto [u, n] : o.enemyHits) {
            h.maxOn[size_t(u)] = std::max(h.maxOn[size_t(u)], n);
            total += std::min(n, hp[size_t(u)]);
          }
          h.maxTotal = std::max(h.maxTotal, total);
        }
        h.options.push_back(std::move(o));
      }
    heroes.push_back(std::move(h));
  }
  // Heroes that can do the most are placed first: the bound on what the rest can still do
  // then falls fast. Copies of one hero stay next to each other.
  std::stable_sort(heroes.begin(), heroes.end(), [](const HeroOptions& a, const HeroOptions& b) {
    if (a.rules == b.rules) return false;
    if (a.maxTotal != b.maxTotal) return a.maxTotal > b.maxTotal;
    return a.rules->id < b.rules->id;
  });
  for (size_t i = 0; i < heroes.size(); ++i) heroes[i].sameAsPrevious = i > 0 && heroes[i - 1].rules == heroes[i].rules;
  restTotal.assign(heroes.size() + 1, 0);
  for (int i = int(heroes.size()) - 1; i >= 0; --i) restTotal[size_t(i)] = restTotal[size_t(i) + 1] + heroes[size_t(i)].maxTotal;
  restMax.assign(heroes.size() + 1, std::vector<int>(units.size(), 0));
  for (int i = int(heroes.size()) - 1; i >= 0; --i)
    for (size_t u = 0; u < units.size(); ++u) restMax[size_t(i)][u] = restMax[size_t(i) + 1][u] + heroes[size_t(i)].maxOn[u];
}

std::string SearchTable::WhyNot(const RulesBoard& board) const {
  const auto& units = board.units();
  std::string out;
  for (size_t u = 0; u < units.size(); ++u) {
    if (citizen[u] || restMax[0][u] >= hp[u]) continue;
    if (!out.empty()) out += "; ";
    // Counting also the placements that would strike a villager.
    int reach = 0;
    for (const HeroOptions& h : heroes) {
      int most = 0;
      for (const Option& o : h.options)
        for (int cell : o.strikes) most = std::max(most, int(std::count(o.strikes.begin(), o.strikes.end(), cell)) * (unitAt[size_t(cell)] == int(u)));
      reach += most;
    }
    out += "the " + units[u].kinds[0]->name + " at [" + std::to_string(units[u].cell.col) + "," +
           std::to_string(units[u].cell.row) + "] (" + std::to_string(hp[u]) + " HP) ";
    if (reach >= hp[u]) out += "is in reach only of heroes that would also strike a villager";
    else out += "can be struck at most " + std::to_string(reach) + (reach == 1 ? " time" : " times");
  }
  if (out.empty()) out = "every deployment leaves an enemy standing or strikes a villager";
  return out;
}

}  // namespace gg::rules
