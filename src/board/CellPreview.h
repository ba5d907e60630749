// The preview of cells on the board: which cells a skill would strike, marked through the
// tiles' preview counts. Lines of cells come from whoever reaches them (the occupant's
// ReachFrom); the preview walks them. It also keeps the tile under a dragged occupant (the
// drop target, which shows the dragged one's reach) and the standing previews of every
// deployed occupant on the board.
//
// Every preview added is later removed by a call with the same lines, so the counts stay
// balanced; an occupant's lines stay the same between the two calls as long as its
// direction has not changed in between (a turn is bracketed by showHighLightedPos(false) /
// (true)). A component beside the GridManager, made by it.
#pragma once
#include <vector>

#include "board/CellLine.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class GridManager;
class RefRemapper;
class Tile;
class TileOccupant;

class CellPreview : public ComponentT<CellPreview> {
 public:
  Ref<GridManager> board;

  // Adds (isShow) or removes one preview of `lines` from `center`. Holes are skipped; in a
  // line that stops at obstacles an obstacle ends the walk. Answers the last cell marked
  // (center when none). Nothing from a cell that is no walkable tile.
  Vec2 showSkillRange(Vec2 center, const std::vector<CellLine>& lines, bool isShow);
  // The same for what `occupant` reaches standing at `center`; nothing without one.
  void showSkillRange(Vec2 center, const TileOccupant* occupant, bool isShow);

  // The tile under the dragged occupant, or none. Setting another one moves the dragged
  // occupant's preview and the drop-target mark there.
  Tile* selectedTile() const { return _selectedTile.get(); }
  void SetSelectedTile(Tile* tile);
  // Forgets the tile last under the pointer, previews untouched, so that the next
  // SetSelectedTile shows a newly held occupant's preview even on that same tile. Only while
  // no preview follows a held occupant.
  void ForgetSelectedTile() { _selectedTile = nullptr; }
  // Adds or removes the preview of every deployed occupant at its tile.
  void showHighLightedPos(bool isShow);

  void RemapRefs(RefRemapper& m) override;

 private:
  Ref<Tile> _selectedTile;
};

}  // namespace gg
