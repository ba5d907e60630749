// The board: the tiles of the current level by cell position, the hero spawn cells, the
// decorations on holes and the random objects around the board, and the camera framing.
// The preview of cells (CellPreview) and the strikes along cells (CellStrikes) are
// components on the board's object, made with it.
//
// Cell (row r, column c) stands at world (c, -r), one unit a cell, row 0 at the top. Tiles
// and decorations come from the effect pool and go back to it by being switched off, so a
// level change makes new objects only when a board needs more of a kind than any before it.
//
// The board is handed what it works with (the play context wires it): the effect pool, the
// phase, the play events and the hand that drags occupants. It knows units only as tile
// occupants (TileOccupant); which level to build, and the units a level names, come from
// the play context.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/TileGrid.h"
#include "frame/CellCode.h"
#include "frame/GameState.h"
#include "frame/PlayEvents.h"
#include "platform/Component.h"
#include "platform/JsonNode.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace gg {

class CellPreview;
class CellStrikes;
class FxPooling;
class GameManager;
class GrassTile;
class MountainTile;
class OccupantHand;
class RefRemapper;
class SpriteRenderer;
class Tile;

class GridManager : public ComponentT<GridManager> {
 public:
  // Iterates as (position, tile) pairs; size() counts the tiles.
  using TileMap = TileGrid;
  // Called for each cell whose code names an enemy or a citizen, with its new tile, in the
  // order the cells are built (so the units' random draws interleave with the tiles').
  using UnitSpawn = std::function<void(int code, Tile* tile)>;

  static GridManager* Instance() { return instance_.get(); }

  // ---- Set on the scene object ----
  Ref<GrassTile> _walkableTile;         // template of every walkable cell
  Ref<MountainTile> _obstacleTile;      // template of obstacle cells
  Ref<SpriteRenderer> _emptyTile;       // template of the decoration on a hole
  ObjRef _cam;                          // the game-play camera's object
  Ref<SpriteRenderer> _randomObject;    // template of the objects around the board
  std::vector<Sprite> _objMaps;         // pictures of the objects around the board
  std::vector<Sprite> _grassMaps;       // pictures of hole decorations
  // Templates of the cell kinds that have a tile of their own; every other kind with a tile
  // takes _walkableTile or _obstacleTile, as CellCode says it is walkable or not.
  std::unordered_map<CellKind, Ref<Tile>> kindTiles;

  // ---- Handed by the play context ----
  Ref<PlayEvents> events;     // the board and its tiles announce here
  Ref<GameManager> state;     // the phase: tiles take gestures only in HeroesTurn
  Ref<FxPooling> effects;     // tiles, decorations and skill effects come from this pool
  // The hand that drags occupants during deployment (the unit manager).
  template <class T>
  void SetHand(T* hand) {
    _handOwner = hand;
    _hand = hand;
  }
  OccupantHand* hand() const;

  // ---- The current board ----
  // (code, tile) per hero spawn cell, bottom-right to top-left.
  std::vector<std::pair<int, Ref<GrassTile>>> _heroSpawn;

  // The level text the current board was built from (as JSON, without spaces).
  const std::string& levelText() const { return _levelText; }
  int width() const { return _width; }
  int height() const { return _height; }
  const TileMap& tiles() const { return _tiles; }
  // The tiles of the current board that received an occupant since it was built, each once,
  // in the order they first did (some may stand empty again): what looks at occupied cells
  // each frame reads these instead of every tile.
  const std::vector<Ref<Tile>>& occupiedTiles() const { return _occupiedTiles; }
  // Called by a tile of this board when it receives an occupant.
  void NoteOccupied(Tile* tile);
  // True while the board is someone's own level (the stored "dataMap" override or a level
  // link) rather than a campaign stage: its win unlocks nothing and the lessons stay away.
  bool isOwnLevel() const { return _ownLevel; }
  // Every hole decoration and random object of the current board, in placement order.
  const std::vector<ObjRef>& objOnMap() const { return _objOnMap; }

  // Clears the board, builds `level` (an accepted level text, see LevelText) with `spawn`
  // for its units and places the random objects around it.
  void LoadDataLevel(const JsonNode& level, bool ownLevel, const UnitSpawn& spawn = {});
  // Switches every tile and decoration off (back to the pool); then onDone when given.
  void DestroyGrid(const std::function<void()>& onDone = {});
  // Builds a board from an accepted level text and frames the camera.
  void GenerateGrid(const JsonNode& dataMap, const UnitSpawn& spawn = {});

  Tile* GetTileAtPosition(Vec2 pos) const;
  // A random free walkable tile, or none.
  Tile* GetHeroSpawnTile();
  Tile* GetEnemySpawnTile();

  // Frames the game-play camera on the current board for the screen as it is now
  // (BoardCamera).
  void FrameCamera();

  // ---- Previews and strikes (the components beside this one) ----
  CellPreview& preview();
  CellStrikes& strikes();
  // The dragged hero's drop target and the standing previews (see CellPreview).
  Tile* selectedTile() const;
  void SetSelectedTile(Tile* tile);
  void showHighLightedPos(bool isShow);
  // One hit on the tile's occupant (see CellStrikes).
  bool AtkTile(Tile* tile);

  // ---- The board's part of a hint ----
  // The first spawn cell, in _heroSpawn order, not showing its hint yet; its code in *code.
  GrassTile* NextHintCell(int* code) const;

  // Announces on the play events; without a hub the event is lost and that is logged once.
  void Announce(const PlayEventData& event);
  // Whether the phase is `phase`; false, and logged once, without the phase holder.
  bool InPhase(GameState phase) const;

  void Awake() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // Empties the occupied-tile list, so the pooled tiles are noted afresh on the next board.
  void ForgetOccupiedTiles();
  void GenObjRandom();
  Tile* RandomFreeWalkableTile();
  const Tile* TileTemplateFor(CellKind kind) const;
  // A hole gets a decoration about every other time.
  void DecorateHole(Vec2 at);

  static inline Ref<GridManager> instance_;

  Ref<Component> _handOwner;  // the hand reads as absent once this is gone
  OccupantHand* _hand = nullptr;
  Ref<CellPreview> _preview;
  Ref<CellStrikes> _strikes;
  std::string _levelText;
  int _width = 0;
  int _height = 0;
  bool _ownLevel = false;
  TileMap _tiles;
  std::vector<Ref<Tile>> _occupiedTiles;
  std::vector<ObjRef> _objOnMap;
};

}  // namespace gg
