// The level text: a JSON array of rows, each an array of integer cell codes, row 0 at the
// top. This reader parses a text and refuses one that the board could not be built from,
// with a message naming the level and the offending row and column. What each cell code
// means is CellCode's.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "frame/CellCode.h"
#include "platform/JsonNode.h"

namespace gg {

class LevelText {
 public:
  // Beyond this a text is refused: no board of that size fits a phone screen.
  static constexpr int kMaxRows = 100;
  static constexpr int kMaxColumns = 100;
  // Hero spawn cells a level may hold: the bar offers one hero per cell, and the solver keeps
  // the placed heroes of a deployment in 32-bit sets.
  static constexpr int kMaxHeroes = 32;

  // Answers whether some unit definition carries the unit a cell code names (called only
  // for enemy, hero spawn and citizen codes).
  using UnitCheck = std::function<bool(int code)>;

  // Parses `text` as a level named `levelName` (a file name, or "dataMap" for the stored
  // override). Accepted: a root array of at most kMaxRows rows, each an array of at most
  // kMaxColumns whole numbers that fit 32 bits and, when `knownUnit` is given, name only
  // units it knows, with at most kMaxHeroes hero spawn cells in all. Returns false and leaves *out untouched when refused; *error then reads
  // like `level "3.json": row 2, column 0: a string, not an integer cell code`.
  static bool Parse(std::string_view text, const std::string& levelName, JsonNode* out, std::string* error,
                    const UnitCheck& knownUnit = {});

  // Board size of an accepted text: the longest row, and the number of rows.
  static int Width(const JsonNode& rows);
  static int Height(const JsonNode& rows) { return int(rows.Count()); }
};

}  // namespace gg
