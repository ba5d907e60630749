// Harmful and harmless strikes of a deployment (see StrikeMarks.h).
#include "rules/StrikeMarks.h"

#include <algorithm>
#include <climits>

#include "frame/CellCode.h"
#include "rules/StrikeReach.h"

namespace gg::rules {

StrikeMarks StrikeMarks::Of(const RulesBoard& board, const Deployment& deployment, int carried) {
  const size_t cells = size_t(board.width()) * size_t(board.height());
  // Per cell: a villager stands there, the place of the hero standing there (-1: none), and
  // the first and last places of the heroes whose skills reach it.
  std::vector<char> villager(cells, 0), enemy(cells, 0);
  std::vector<int> hero(cells, -1), first(cells, INT_MAX), last(cells, -1);
  for (const BoardUnit& u : board.units())
    (CellCode::KindOf(u.code) == CellKind::Citizen ? villager : enemy)[size_t(board.Index(u.cell))] = 1;
  for (size_t t = 0; t < deployment.size(); ++t) {
    const HeroPlacement& p = deployment[t];
    if (p.bar < 0 || size_t(p.bar) >= board.bar().size() || !board.OnBoard(p.cell)) continue;
    if (int(t) != carried) hero[size_t(board.Index(p.cell))] = int(t);
    for (int c : StrikeCells(board, *board.bar()[size_t(p.bar)], p.cell, p.direction)) {
      first[size_t(c)] = std::min(first[size_t(c)], int(t));
      last[size_t(c)] = std::max(last[size_t(c)], int(t));
    }
  }
  StrikeMarks out;
  // Cell indices run by row, then column.
  for (size_t i = 0; i < cells; ++i) {
    if (last[i] < 0) continue;
    out.strikesEnemy = out.strikesEnemy || enemy[i];
    const Cell c{int(i % size_t(board.width())), int(i / size_t(board.width()))};
    if (villager[i]) out.warn.push_back(c);
    else if (hero[i] >= 0 && first[i] < hero[i]) out.warn.push_back(c);
    else if (hero[i] >= 0 && last[i] > hero[i]) out.safe.push_back(c);
  }
  return out;
}

}  // namespace gg::rules
