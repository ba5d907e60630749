// Previews of lines of cells through the tiles' preview counts.
#include "board/CellPreview.h"

#include "board/GridManager.h"
#include "board/OccupantHand.h"
#include "board/Tile.h"
#include "board/TileOccupant.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {

namespace {

Vec2 TileCell(const Tile* tile) { return tile->transform()->position().xy(); }

// One walk along a line; answers the last cell it marked (or `last` when none).
Vec2 PreviewWalk(const GridManager& grid, const CellLine& line, Vec2 last, bool isShow) {
  for (Vec2 cell : line.cells) {
    Tile* t = grid.GetTileAtPosition(cell);
    // A hole neither stops the preview nor is marked.
    if (!t) continue;
    if (line.stopAtObstacle && !t->Walkable()) break;
    t->ShowSkillRange(isShow);
    last = cell;
  }
  return last;
}

}  // namespace

Vec2 CellPreview::showSkillRange(Vec2 center, const std::vector<CellLine>& lines, bool isShow) {
  const GridManager* grid = board.get();
  Tile* start = grid ? grid->GetTileAtPosition(center) : nullptr;
  if (!start || !start->Walkable()) return center;
  Vec2 nearest = center;
  for (const CellLine& line : lines) nearest = PreviewWalk(*grid, line, center, isShow);
  return nearest;
}

void CellPreview::showSkillRange(Vec2 center, const TileOccupant* occupant, bool isShow) {
  if (occupant) showSkillRange(center, occupant->ReachFrom(center), isShow);
}

void CellPreview::SetSelectedTile(Tile* tile) {
  Tile* current = _selectedTile.get();
  if (current && tile && current == tile) return;
  GridManager* grid = board.get();
  OccupantHand* hand = grid ? grid->hand() : nullptr;
  if (grid && !hand) engine()->log().ErrorOnce("OccupantHand == null (GridManager.hand)");
  TileOccupant* held = hand ? hand->HeldOccupant() : nullptr;
  if (current && held) {
    showSkillRange(TileCell(current), held, false);
    current->showHighLight(false);
  }
  _selectedTile = tile;
  // The preview shown here stays as the held occupant's standing preview when it is dropped
  // here; picking it up and leaving this tile removes it again.
  if (tile && held) {
    showSkillRange(TileCell(tile), held, true);
    tile->showHighLight(true);
  }
}

void CellPreview::showHighLightedPos(bool isShow) {
  GridManager* grid = board.get();
  if (!grid) return;
  // The occupied tiles first: previews never change occupants, but a copy keeps the walk
  // independent of the map it reads.
  std::vector<Tile*> standing;
  for (const auto& [pos, ref] : grid->tiles())
    if (Tile* t = ref.get(); t && t->OccupiedUnit && t->OccupiedUnit->Deployable()) standing.push_back(t);
  for (Tile* tile : standing) {
    showSkillRange(TileCell(tile), tile->OccupiedUnit.get(), isShow);
    tile->showHighLight(isShow);
  }
}

void CellPreview::RemapRefs(RefRemapper& m) {
  m(board);
  m(_selectedTile);
}

}  // namespace gg
