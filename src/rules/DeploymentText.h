// A deployment as text, beside the level text it belongs to: a JSON array with one entry per
// hero in pull order, [hero ID, column, row, direction] (the direction may be left out for
// 0). `[[3,1,2,1],[5,0,0,0]]` pulls hero 3 to column 1, row 2 turned once, then hero 5 to
// column 0, row 0; `[]` is no hero. Columns and rows are the level text's. Read against the
// level's board, so a text that could not be played there is refused with what is wrong.
#pragma once
#include <string>
#include <string_view>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

class DeploymentText {
 public:
  // The text of a deployment of this board (the form Read takes back unchanged).
  static std::string Write(const RulesBoard& board, const Deployment& deployment);
  // The deployment the text describes on this board. False, *out untouched, with *error
  // naming the hero (by its place in the text) and what is wrong, when the text is not such
  // an array, names a hero the bar has no more of, a cell off the board, without a tile, not
  // walkable, held by a unit or by an earlier hero, or a direction the hero cannot face.
  static bool Read(std::string_view text, const RulesBoard& board, Deployment* out, std::string* error);
};

}  // namespace gg::rules
