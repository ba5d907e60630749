// Measuring a level (see LevelMeasures.h). The strike cells are the ones the solver and the
// board's marks use, so "struck" means here what it means to the search.
#include "rules/LevelMeasures.h"

#include <algorithm>

#include "frame/CellCode.h"
#include "rules/BattleModel.h"
#include "rules/StrikeReach.h"

namespace gg::rules {

// Indexed [row][column], while a Cell is written {column, row}.
std::vector<std::vector<int>> LevelMeasurer::Codes(const RulesBoard& board) {
  std::vector<std::vector<int>> rows(size_t(board.height()), std::vector<int>(size_t(board.width()), CellCode::kHole));
  for (int r = 0; r < board.height(); ++r)
    for (int c = 0; c < board.width(); ++c) rows[size_t(r)][size_t(c)] = board.Code({c, r});
  return rows;
}

// Writes no spaces, so equal grids give equal text; the generator relies on this when it looks up
// answers and boards by text. {{0,-3},{1,0}} becomes [[0,-3],[1,0]].
std::string LevelMeasurer::Text(const std::vector<std::vector<int>>& codes) {
  std::string out = "[";
  for (size_t r = 0; r < codes.size(); ++r) {
    if (r) out += ',';
    out += '[';
    for (size_t c = 0; c < codes[r].size(); ++c) {
      if (c) out += ',';
      out += std::to_string(codes[r][c]);
    }
    out += ']';
  }
  return out + "]";
}

// One list per placement, in the deployment's order, whether or not that hero gets to act; Measure
// sorts that out by playing the battle. On a board 5 wide, index 13 is column 3, row 2.
std::vector<std::vector<Cell>> LevelMeasurer::StrikeCells(const RulesBoard& board, const Deployment& d) {
  std::vector<std::vector<Cell>> out;
  for (const HeroPlacement& p : d) {
    std::vector<Cell> cells;
    for (int i : rules::StrikeCells(board, *board.bar()[size_t(p.bar)], p.cell, p.direction))
      cells.push_back({i % board.width(), i / board.width()});
    out.push_back(std::move(cells));
  }
  return out;
}

// False means the oracle had no answer yet: *out is untouched and the caller has to measure again
// from the start. The generator keeps its answers between runs, so each run gets further.
bool LevelMeasurer::Measure(const RulesBoard& board, const SolveReport& report, const Oracle& oracle,
                            LevelMeasures* out) {
  LevelMeasures m;
  m.result = report.result;
  m.count = report.count;
  m.countExact = report.countExact;
  m.searchSize = report.searchSize;
  m.solution = report.shortest;
  m.barSize = int(board.bar().size());
  // Compares neighbours only, so equal heroes apart in the bar do not count as a pair.
  for (size_t i = 1; i < board.bar().size(); ++i) m.pairs |= board.bar()[i] == board.bar()[i - 1];
  for (const BoardUnit& u : board.units()) {
    if (CellCode::KindOf(u.code) == CellKind::Citizen) ++m.villagers;
    else if (u.kinds[0]->maxHp > 1) ++m.strongEnemies;
  }

  // Filler: each piece removed in turn (grass in its place) must change the answer.
  const auto codes = Codes(board);
  for (int r = 0; r < board.height(); ++r)
    for (int c = 0; c < board.width(); ++c) {
      const CellKind kind = CellCode::KindOf(codes[size_t(r)][size_t(c)]);
      // Removing a spawn code would take its hero out of the bar, which is a different puzzle.
      if (kind == CellKind::Plain || kind == CellKind::HeroSpawn) continue;
      // A fresh copy each time judges every piece alone. Two pieces can each be filler and still
      // not be removable together, so the generator solves again before it clears them all.
      auto without = codes;
      without[size_t(r)][size_t(c)] = CellCode::kPlain;
      const SolveReport* other = oracle(Text(without));
      if (!other) return false;
      // An unfinished search proves nothing either way; the piece is not called filler and still
      // counts as touched below.
      if (other->result == SolveReport::Result::Unknown) {
        m.unproven.push_back({c, r});
        continue;
      }
      // Counts are compared only when both are exact, as a capped count may hide a difference.
      // From one exact win, a removal that gives two shows the piece is needed.
      const bool same = other->result == report.result &&
                        (report.result != SolveReport::Result::Solvable ||
                         (other->count == report.count && other->countExact && report.countExact));
      if (same) m.filler.push_back({c, r});
    }

  // What the solution touches: its heroes' cells and strikes, and every piece that is no filler.
  std::vector<char> row(size_t(board.height()), 0), col(size_t(board.width()), 0);
  auto touch = [&](Cell c) {
    if (!board.OnBoard(c)) return;
    row[size_t(c.row)] = col[size_t(c.col)] = 1;
  };
  if (!m.solution.empty()) {
    const BattleOutcome played = BattleModel(board).Play(m.solution);
    // A hero stunned in the middle of its own skill struck only part of it: not counted.
    for (int t : played.acted)
      m.heroesActing += std::find(played.cut.begin(), played.cut.end(), t) == played.cut.end();
    const auto strikes = StrikeCells(board, m.solution);
    // Longest chain ending at each hero. If hero 1 strikes hero 0's cell and hero 2 strikes hero
    // 1's, the values are 1, 2, 3; if hero 2 strikes only hero 0's, they are 1, 2, 2.
    std::vector<int> chainTo(m.solution.size(), 1);
    for (size_t q = 0; q < m.solution.size(); ++q) {
      touch(m.solution[q].cell);
      const bool acts = std::find(played.acted.begin(), played.acted.end(), int(q)) != played.acted.end();
      // A hero that never acts touches its own cell but adds no strikes, strikers or chain.
      if (!acts) continue;
      for (Cell c : strikes[q]) touch(c);
      for (const BoardUnit& u : board.units())
        if (CellCode::KindOf(u.code) == CellKind::Enemy && u.kinds[0]->maxHp > 1 &&
            std::find(strikes[q].begin(), strikes[q].end(), u.cell) != strikes[q].end()) {
          // One entry per enemy cell, its strikers gathered in pull order.
          auto it = std::find_if(m.strong.begin(), m.strong.end(), [&](const auto& s) { return s.cell == u.cell; });
          if (it == m.strong.end()) it = m.strong.insert(m.strong.end(), {u.cell, u.code, {}});
          it->strikers.push_back(board.bar()[size_t(m.solution[q].bar)]->id);
        }
      // Hero q striking the cell of an earlier hero p: p must act first.
      for (size_t p = 0; p < q; ++p)
        if (std::find(strikes[q].begin(), strikes[q].end(), m.solution[p].cell) != strikes[q].end())
          chainTo[q] = std::max(chainTo[q], chainTo[p] + 1);
      m.chain = std::max(m.chain, chainTo[q]);
    }
  }
  for (int r = 0; r < board.height(); ++r)
    for (int c = 0; c < board.width(); ++c) {
      const CellKind kind = CellCode::KindOf(codes[size_t(r)][size_t(c)]);
      // A row or column with nothing but grass, spawns and filler stays untouched unless the
      // solution reaches it, so the generator can crop it at an edge.
      if (kind == CellKind::Plain || kind == CellKind::HeroSpawn) continue;
      if (std::find(m.filler.begin(), m.filler.end(), Cell{c, r}) == m.filler.end()) touch({c, r});
    }
  for (int r = 0; r < board.height(); ++r)
    if (!row[size_t(r)]) m.untouchedRows.push_back(r);
  for (int c = 0; c < board.width(); ++c)
    if (!col[size_t(c)]) m.untouchedColumns.push_back(c);
  *out = std::move(m);
  return true;
}

}  // namespace gg::rules
