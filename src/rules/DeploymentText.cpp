// Writing and reading the text form of a deployment.
#include "rules/DeploymentText.h"

#include <algorithm>

#include "platform/JsonNode.h"

namespace gg::rules {

namespace {

// A text longer than any deployment of the largest board is not read at all.
constexpr size_t kMaxText = 64 * 1024;

}  // namespace

// Heroes are written by ID, not by their place in the bar, as in [[7,2,3,0],[4,1,3,1]]; an empty
// deployment gives []. Each p.bar must be a valid index into this board's bar.
std::string DeploymentText::Write(const RulesBoard& board, const Deployment& deployment) {
  std::string out = "[";
  for (const HeroPlacement& p : deployment) {
    // Anything beyond the opening bracket means an entry has been written, so a comma is due.
    if (out.size() > 1) out += ",";
    out += "[" + std::to_string(board.bar()[size_t(p.bar)]->id) + "," + std::to_string(p.cell.col) + "," +
           std::to_string(p.cell.row) + "," + std::to_string(p.direction) + "]";
  }
  return out + "]";
}

// Stops at the first problem, reported through `error` unless that is null. The heroes are
// gathered in a local list, so *out keeps its old value on every refusal.
bool DeploymentText::Read(std::string_view text, const RulesBoard& board, Deployment* out, std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error) *error = "Deployment text refused: " + what;
    return false;
  };
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxText) return fail("longer than " + std::to_string(kMaxText) + " characters");
  std::string parseError;
  const JsonNode root = JsonNode::Parse(text, &parseError);
  if (root.IsEmpty() && !parseError.empty()) return fail("not JSON (" + parseError + ")");
  if (!root.IsArray()) return fail("not an array of heroes but " + std::string(root.TypeName()));
  const size_t bar = board.bar().size();
  if (root.Count() > bar)
    return fail(std::to_string(root.Count()) + " heroes, but the bar holds " + std::to_string(bar));
  Deployment d;
  std::vector<bool> usedBar(bar, false);
  for (size_t i = 0; i < root.Count(); ++i) {
    const JsonNode entry = root[i];
    const std::string hero = "hero " + std::to_string(i + 1);
    if (!entry.IsArray() || entry.Count() < 3 || entry.Count() > 4)
      return fail(hero + " is not [ID, column, row, direction]");
    // An entry of three numbers leaves the last at 0, so a missing direction means direction 0.
    int v[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < entry.Count(); ++k) {
      if (!entry[k].IsInteger()) return fail(hero + ": " + entry[k].Dump() + " is not a whole number");
      v[k] = entry[k].AsInt();
    }
    const std::string named = hero + " (ID " + std::to_string(v[0]) + ")";
    // Finds the first unused bar place with this ID. If the bar holds ID 5 twice, the first entry
    // for 5 takes the earlier place, the second the later one, and a third is refused.
    int b = 0;
    while (size_t(b) < bar && (usedBar[size_t(b)] || board.bar()[size_t(b)]->id != v[0])) ++b;
    if (size_t(b) == bar) return fail(named + ": no such hero left in the bar");
    const Cell cell{v[1], v[2]};
    const std::string at = " at column " + std::to_string(cell.col) + ", row " + std::to_string(cell.row);
    // Tested before the free cells, so a place with no cell gets its own message rather than the
    // one for a cell closed to heroes.
    if (!board.HasTile(cell)) return fail(named + at + ": no cell there");
    const std::vector<Cell>& free = board.freeCells();
    if (std::find(free.begin(), free.end(), cell) == free.end()) return fail(named + at + ": no hero may stand there");
    for (const HeroPlacement& p : d)
      if (p.cell == cell) return fail(named + at + ": an earlier hero stands there");
    // A hero that cannot turn counts as having one direction, so only 0 passes. With four
    // choosable directions 0 to 3 pass, and the std::max below still lets 0 through if the count
    // is 0.
    const int choosable = board.bar()[size_t(b)]->canChangeDirection ? board.bar()[size_t(b)]->ChoosableDirections() : 1;
    if (v[3] < 0 || v[3] >= std::max(choosable, 1))
      return fail(named + ": direction " + std::to_string(v[3]) + ", but it faces " +
                  (choosable > 1 ? "0 to " + std::to_string(choosable - 1) : std::string("only 0")));
    usedBar[size_t(b)] = true;
    // Entries are appended as read, so their order in the text becomes the pull order.
    d.push_back({b, cell, v[3]});
  }
  *out = std::move(d);
  return true;
}

}  // namespace gg::rules
