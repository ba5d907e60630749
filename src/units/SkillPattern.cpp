// Reading skill pattern texts.
#include "units/SkillPattern.h"

#include "platform/JsonNode.h"

namespace gg {

namespace {

// Parses a pattern text into cell lists per direction and turns those into grids. ReadSkillPattern
// checks each level, from the root array down to the single cell, and returns at the first fault
// with a message naming the place. MakeSkillGrids does not look at the error, so a faulty reading
// still yields its finished directions.
std::string Found(const JsonNode& node) { return "found " + std::string(node.TypeName()); }

}  // namespace

SkillPatternReading ReadSkillPattern(std::string_view text, bool wholeCells) {
  SkillPatternReading out;
  if (text.empty()) return out;
  std::string parseError;
  const JsonNode root = JsonNode::Parse(text, &parseError);
  if (root.IsEmpty()) {
    out.error = "not valid JSON: " + parseError;
    return out;
  }
  if (!root.IsArray()) {
    out.error = "expected an array of directions, " + Found(root);
    return out;
  }
  // Set before the loop, so a fault in direction 0 still leaves it true; "[]" gives false and no
  // error.
  out.begun = root.Count() > 0;
  for (size_t d = 0; d < root.Count(); ++d) {
    const JsonNode dir = root[d];
    const std::string where = "direction " + std::to_string(d);
    if (!dir.IsArray()) {
      out.error = where + ": expected an array of cells, " + Found(dir);
      return out;
    }
    // Collected apart and added only after the last cell passes: [[[1,0]],[[0,1],5]] keeps one
    // direction and reports direction 1, cell 1.
    std::vector<Vec2> cells;
    cells.reserve(dir.Count());
    for (size_t c = 0; c < dir.Count(); ++c) {
      const JsonNode cell = dir[c];
      const std::string at = where + ", cell " + std::to_string(c);
      if (!cell.IsArray() || cell.Count() != 2 || !cell[0].IsNumber() || !cell[1].IsNumber()) {
        out.error = at + ": expected [x, y], found " + (cell.IsArray() ? cell.Dump() : std::string(cell.TypeName()));
        return out;
      }
      if (wholeCells && (!cell[0].IsInteger() || !cell[1].IsInteger())) {
        out.error = at + ": expected whole cells, found " + cell.Dump();
        return out;
      }
      cells.push_back({cell[0].AsFloat(), cell[1].AsFloat()});
    }
    out.directions.push_back(std::move(cells));
  }
  return out;
}

std::vector<SkillGrid> MakeSkillGrids(const SkillPatternReading& reading, bool isObstacle) {
  std::vector<SkillGrid> grids;
  grids.reserve(reading.directions.size());
  for (const auto& cells : reading.directions) {
    SkillGrid g;
    g.isObstacle = isObstacle;
    g._skillGrid = cells;
    grids.push_back(std::move(g));
  }
  return grids;
}

}  // namespace gg
