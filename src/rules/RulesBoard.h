// A level as the battle rules see it: which cells have a tile, which tiles are walkable,
// the enemies and citizens standing on them, the hero bar and the hero spawn cells.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "rules/RuleBook.h"

namespace gg::rules {

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

struct BoardUnit {
  Cell cell;
  int code = 0;
  std::vector<const UnitRules*> kinds;  // the kinds the code may create; kinds[0] unless chosen
};

struct SpawnCell {
  int heroId = 0;
  Cell cell;
};

class RulesBoard {
 public:
  // Reads a level text as the game would. False with *error (the level reader's message, or
  // the unit ID no definition carries) when the game would refuse it.
  static bool Parse(const std::string& text, const std::string& levelName, std::shared_ptr<const RuleBook> book,
                    RulesBoard* out, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  bool HasTile(Cell c) const;
  bool Walkable(Cell c) const;
  int Code(Cell c) const;  // -1 where there is no tile
  int Index(Cell c) const { return c.row * width_ + c.col; }  // only for cells on the board
  bool OnBoard(Cell c) const { return c.row >= 0 && c.row < height_ && c.col >= 0 && c.col < width_; }

  // Enemies and citizens in the order the board creates them (from the last row to the
  // first, each row from its last cell to its first).
  const std::vector<BoardUnit>& units() const { return units_; }
  // The heroes the bar offers, by unit ID (a hero twice when two spawn cells name it).
  const std::vector<const UnitRules*>& bar() const { return bar_; }
  // Spawn cells in spawn-list order.
  const std::vector<SpawnCell>& spawns() const { return spawns_; }
  // Walkable tiles nothing stands on: where heroes may be deployed. Row by row.
  const std::vector<Cell>& freeCells() const { return free_; }
  const RuleBook& book() const { return *book_; }
  const std::string& text() const { return text_; }

 private:
  std::shared_ptr<const RuleBook> book_;
  std::string text_;
  int width_ = 0, height_ = 0;
  std::vector<int> codes_;  // width * height, -1 off a short row
  std::vector<BoardUnit> units_;
  std::vector<const UnitRules*> bar_;
  std::vector<SpawnCell> spawns_;
  std::vector<Cell> free_;
};

}  // namespace gg::rules
