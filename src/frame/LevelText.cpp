// Level text parsing and refusal of texts the board cannot be built from.
#include "frame/LevelText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace gg {

namespace {

// The cell as a 32-bit code, when it is a whole number in range.
bool ReadCellCode(const JsonNode& cell, int* code) {
  const nlohmann::json* v = cell.Raw();
  if (!v || !v->is_number()) return false;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // The JSON library counts unsigned values as integers too, so this test must come first:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range check.
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    if (u > uint64_t(kMax)) return false;
    *code = int(u);
    return true;
  }
  if (v->is_number_integer()) {
    int64_t i = v->get<int64_t>();
    if (i < kMin || i > kMax) return false;
    *code = int(i);
    return true;
  }
  // 3.0 is the same value as 3 in another layout; 3.5 is no cell code.
  double d = v->get<double>();
  // The range is checked before the cast, since converting a double outside int's range is
  // undefined. 1e3 passes as 1000, while 3000000000.0 is refused.
  if (!std::isfinite(d) || d != std::floor(d) || d < double(kMin) || d > double(kMax)) return false;
  *code = int(d);
  return true;
}

std::string UnitName(int code) {
  const std::string id = std::to_string(CellCode::UnitId(code));
  switch (CellCode::KindOf(code)) {
    case CellKind::Enemy: return "the enemy with ID " + id;
    case CellKind::HeroSpawn: return "the hero with ID " + id;
    case CellKind::Citizen: return "the citizen with ID " + id;
    default: return "no unit";
  }
}

}  // namespace

// Checks run from the outside in: the text, the root, then row by row and cell by cell. The first
// failure ends the parse, so the message names one problem even when the text has several. Rows
// may differ in length.
bool LevelText::Parse(std::string_view text, const std::string& levelName, JsonNode* out, std::string* error,
                      const UnitCheck& knownUnit) {
  const std::string where = "level \"" + levelName + "\": ";
  auto refuse = [&](const std::string& what) {
    if (error) *error = where + what;
    return false;
  };

  std::string parseError;
  JsonNode root = JsonNode::Parse(text, &parseError);
  if (root.IsEmpty()) return refuse("not valid JSON (" + parseError + ")");
  if (!root.IsArray()) return refuse("the root is " + std::string(root.TypeName()) + ", not an array of rows");
  if (root.Count() > size_t(kMaxRows))
    return refuse(std::to_string(root.Count()) + " rows, more than the " + std::to_string(kMaxRows) + " allowed");

  int heroes = 0;
  for (size_t r = 0; r < root.Count(); ++r) {
    const JsonNode row = root[r];
    const std::string rowAt = "row " + std::to_string(r);
    if (!row.IsArray()) return refuse(rowAt + ": " + std::string(row.TypeName()) + ", not an array of cells");
    if (row.Count() > size_t(kMaxColumns))
      return refuse(rowAt + ": " + std::to_string(row.Count()) + " cells, more than the " +
                    std::to_string(kMaxColumns) + " allowed");
    for (size_t c = 0; c < row.Count(); ++c) {
      const JsonNode cell = row[c];
      const std::string cellAt = rowAt + ", column " + std::to_string(c) + ": ";
      int code = 0;
      if (!ReadCellCode(cell, &code)) {
        // A number is quoted by value, such as 3.5, because its type alone would not show what is
        // wrong.
        std::string found = cell.IsNumber() ? cell.Dump() : std::string(cell.TypeName());
        return refuse(cellAt + found + ", not an integer cell code");
      }
      // The && raises the count only for hero spawn cells, and `heroes` runs over the whole level,
      // not one row. The 32nd such cell still passes; the 33rd makes the count 33 and is refused.
      if (CellCode::KindOf(code) == CellKind::HeroSpawn && ++heroes > kMaxHeroes)
        return refuse(cellAt + "more than " + std::to_string(kMaxHeroes) + " hero spawn cells; a level holds at most " +
                      std::to_string(kMaxHeroes) + " heroes");
      // An empty std::function throws when called, so `knownUnit` is tested before use; without
      // it, unit codes go unchecked.
      if (CellCode::NamesUnit(CellCode::KindOf(code)) && knownUnit && !knownUnit(code))
        return refuse(cellAt + "code " + std::to_string(code) + " names " + UnitName(code) +
                      ", which no unit definition carries");
    }
  }
  if (out) *out = root;
  return true;
}

// Rows of 3, 5 and 4 cells give 5; no rows give 0. The cast cannot overflow for an accepted text,
// whose rows hold at most kMaxColumns cells.
int LevelText::Width(const JsonNode& rows) {
  size_t width = 0;
  for (size_t r = 0; r < rows.Count(); ++r) width = std::max(width, rows[r].Count());
  return int(width);
}

}  // namespace gg
