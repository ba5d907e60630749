// The board: the tiles of the current level by cell position, the hero spawn cells, the
// decorations on holes and the random objects around the board, and the camera framing.
//
// Cell (row r, column c) stands at world (c, -r), one unit a cell, row 0 at the top. Tiles
// and decorations come from the effect pool and go back to it by being switched off, so a
// level change makes new objects only when a board needs more of a kind than any before it.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/PlayEvents.h"
#include "platform/Component.h"
#include "platform/JsonNode.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

namespace gg {


class BaseUnit;
class GrassTile;
class LevelCatalogue;
class MountainTile;
class RefRemapper;
class SpriteRenderer;
class Tile;

// What the camera framing of a board gives: the orthographic size and the camera's x, y.
struct BoardFrame {
  float size = 0;
  float x = 0;
  float y = 0;
};

class GridManager : public ComponentT<GridManager> {
 public:
  struct CellHash {
    size_t operator()(Vec2 p) const;
  };
  using TileMap = std::unordered_map<Vec2, Ref<Tile>, CellHash>;

  static GridManager* Instance() { return instance_.get(); }

  // ---- Set on the scene object ----
  Ref<GrassTile> _walkableTile;         // template of every walkable cell
  Ref<MountainTile> _obstacleTile;      // template of obstacle cells
  Ref<SpriteRenderer> _emptyTile;       // template of the decoration on a hole
  ObjRef _cam;                          // the game-play camera's object
  Ref<SpriteRenderer> _randomObject;    // template of the objects around the board
  std::vector<Sprite> _objMaps;         // pictures of the objects around the board
  std::vector<Sprite> _grassMaps;       // pictures of hole decorations

  // ---- The current board ----
  // (code, tile) per hero spawn cell, bottom-right to top-left.
  std::vector<std::pair<int, Ref<GrassTile>>> _heroSpawn;

  // The level text the current board was built from (as JSON, without spaces).
  const std::string& levelText() const { return _levelText; }
  int width() const { return _width; }
  int height() const { return _height; }
  const TileMap& tiles() const { return _tiles; }
  // True while the board is the stored "dataMap" override (a designer's own level) rather
  // than a campaign stage: its win unlocks nothing and the campaign's lessons stay away.
  bool isOwnLevel() const { return _ownLevel; }
  // Every hole decoration and random object of the current board, in placement order.
  const std::vector<ObjRef>& objOnMap() const { return _objOnMap; }

  // Clears the board and builds the selected level (or the stored "dataMap" override when it
  // holds an acceptable level). A broken level text is refused before anything changes:
  // the error (level, row, column) is logged and false returned. *notice, when given,
  // receives a short line for the player whenever something was refused or ignored.
  bool LoadDataLevel(std::string* notice = nullptr);
  // Switches every tile and decoration off (back to the pool); then onDone when given.
  void DestroyGrid(const std::function<void()>& onDone = {});
  // Builds a board from an accepted level text (LevelText), frames the camera and enters
  // hero deployment.
  void GenerateGrid(const JsonNode& dataMap);

  Tile* GetTileAtPosition(Vec2 pos) const;
  // A random free walkable tile, or none.
  Tile* GetHeroSpawnTile();
  Tile* GetEnemySpawnTile();

  // The framing of a board `width` x `height` cells on a screen of that aspect (width over
  // height): the board in the upper part, room below for the hero bar.
  static BoardFrame FrameFor(int width, int height, float aspect);
  // Frames the main camera on the current board for the screen as it is now (FrameFor).
  void FrameCamera();

  // ---- Dragged-hero preview (the tile under the pointer) ----
  Tile* selectedTile() const;
  void SetSelectedTile(Tile* tile);
  // Adds or removes the skill preview of every deployed hero at its tile.
  void showHighLightedPos(bool isShow);

  // ---- skill preview ----
  // Adds (isShow) or removes one preview of `unit`'s skill as if it stood at `center`, through
  // the tiles' preview counts: the current direction, or every direction for a unit that
  // cannot turn. Holes are skipped; with the grid's obstacle flag an obstacle ends a walk.
  // `nearestPoint` gets the last cell marked (center when none). Nothing from a cell that is
  // no walkable tile.
  void showSkillRange(Vec2 center, BaseUnit* unit, Vec2& nearestPoint, bool isShow);
  void showSkillRange(Vec2 center, BaseUnit* b, bool isShow);

  // ---- strikes and effects ----
  // Routines on this component, started at once (their first cell during the call): the
  // skill effects cell by cell (named effect templates), and the strikes cell by cell followed
  // by `onDoneAtk` (may be empty). See GridManagerStrikes.cpp for the pace and the blocking.
  void spawnEffectAtk(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle,
                      std::vector<std::string> fxStartTiles, std::vector<std::string> fxTiles,
                      std::vector<std::string> fxEndTiles, float timeDelay);
  Routine spawnEffectAtkDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle,
                              std::vector<std::string> fxStartTiles, std::vector<std::string> fxTiles,
                              std::vector<std::string> fxEndTiles, float timeDelay);
  void AtkGrid(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle, float timeDelay, float delayActionDone,
               std::function<void()> onDoneAtk);
  Routine AtkGridDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle, float timeDelay,
                       float delayActionDone, std::function<void()> onDoneAtk);
  // One hit on the tile's occupant; false when there is none (a destroyed unit counts as none).
  bool AtkTile(Tile* tile);
  // ---- end of strikes and effects ----

  // ---- hints ----
  // Shows one more hint: on the first spawn cell, in _heroSpawn order, not showing its hint
  // yet, the avatar of the hero that belongs there; true when one was shown. Refused with the
  // refusal notice while any hero is out on the board (a dragged one included); false, and
  // no notice, once every spawn cell shows its hint. Traced as {"ev":"hint","cell":[C,R],"hero":ID}.
  static constexpr const char* kHintRefusal =
      "You can't use hint when deployed any hero to battle field! Remove them before use hint!";
  bool ShowHint();
  // ---- end of hints ----

  // The scene's play events, handed over when the scene is built. The board and its tiles
  // announce through Announce; without a hub the event is lost and that is logged once.
  Ref<PlayEvents> events;
  // The level catalogue whose selected level LoadDataLevel reads, handed over likewise.
  Ref<LevelCatalogue> catalogue;
  void Announce(const PlayEventData& event);

  void Awake() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  void GenObjRandom();
  Tile* RandomFreeWalkableTile();
  // Parses one level text; refusals are logged. `name` names it in messages.
  bool ReadLevel(const std::string& text, const std::string& name, JsonNode* out);

  static inline Ref<GridManager> instance_;

  std::string _levelText;
  int _width = 0;
  int _height = 0;
  bool _ownLevel = false;
  TileMap _tiles;
  std::vector<ObjRef> _objOnMap;
  Ref<Tile> _selectedTile;
};

}  // namespace gg
