// One cell of the board: a ground picture, an overlay that shows how many skill previews
// cover the cell (the preview count), an optional label with that count, the occupant
// standing here, and the pointer handling through which the player picks up, drops and turns
// heroes during deployment. It announces on the board's play events what happens on it
// (placed, landed, turned, pressed); the units and the lessons react there.
//
// Pointer notices reach a tile before any per-frame step of the same frame, so a drop on a
// tile is decided before the unit manager's drag step; presses count only in HeroesTurn.
//
// A tile is one object (ground picture, collider, this component) until its overlay is first
// shown: then the overlay is made under it from `overlayPart` and kept for every later board
// the pooled tile serves, so a board of untouched tiles costs one object a cell. Made at the
// moment the overlay is first switched on, it joins the drawing exactly when an overlay made
// with the tile would have (a renderer takes its place among equal layers and orders when
// it first wakes). A tile without `overlayPart` carries its overlay in its template: the
// first sprite renderer on its first child or below it.
#pragma once
#include <string_view>
#include <vector>

#include "board/SpriteList.h"
#include "board/TileOccupant.h"
#include "frame/PlayEvents.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace gg {

class GridManager;
class OccupantHand;
class RefRemapper;
class SpriteRenderer;
class TextMesh;

class Tile : public ComponentKind<Tile> {
 public:
  static constexpr float kHoldSeconds = 0.5f;    // a longer press picks the hero up
  static constexpr float kDragDistance = 0.5f;   // world units moved that pick it up at once
  static constexpr float kUnitDrop = 0.2f;       // units stand this far below the centre
  // Why a hero cannot stand here, as the player reads it.
  static constexpr const char* kTakenCell = "That cell is taken.";
  static constexpr const char* kBlockedCell = "Nothing can stand there.";

  SpriteList _highLightSprite;           // overlay picture per preview count (last for more)
  SpriteList sprites;                    // ground pictures, one chosen at Init
  ObjRef overlayPart;                    // template of the overlay (with its count label)
  Ref<SpriteRenderer> _highlight;        // the overlay, once made or found
  bool _isWalkable = true;
  Ref<TextMesh> textHighLightID;         // may be absent
  Ref<TileOccupant> OccupiedUnit;        // reads as none once the unit is destroyed
  Ref<GridManager> board;                // the board that laid this tile out
  bool isHold = false;
  float timeHold = 0;
  Vec2 originMousePos{};

  int highLightID() const { return _highlightID; }
  // Stores max(v, 0), writes the label and refreshes the overlay picture.
  void SetHighLightID(int v);
  bool Walkable() const { return _isWalkable; }
  bool overlayShown() const;
  SpriteRenderer* renderer() const;
  // The cell of the level text this tile stands on: (column, row).
  Vec2 cell() const;

  // Resets a tile taken from the pool: no press, count 0 (walkable), a random ground
  // picture, the overlay hidden; a grass tile's hint hidden. The occupant is left alone.
  virtual void Init();
  // Stands `unit` here (leaving its old tile), 0.2 below the centre.
  void SetUnit(TileOccupant* unit);
  // Adds (true) or removes (false) one preview; the overlay shows while the count is above 0.
  void ShowSkillRange(bool isShow);
  // Marks the tile a hero stands on or hovers over; hiding keeps a previewed tile lit.
  void showHighLight(bool isSHow);

  void Awake() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerOver() override;
  void OnPointerExit() override;
  void RemapRefs(RefRemapper& m) override;
  // Tells the board's listeners that `action` on this cell was refused for `reason`.
  void AnnounceRefused(std::string_view action, std::string_view reason);
  // A tap on the tile: turns the deployed occupant standing on it to its next direction. A
  // restored deployment turns its heroes through this too.
  void Tap();

 protected:
  Ref<SpriteRenderer> _renderer;  // the ground picture, on the tile's own object
  // Makes `part` (may be null: nothing is made) under this tile and returns its sprite
  // renderer; one without names `field` in the log.
  SpriteRenderer* MakePart(const GameObject* part, const char* field);

 private:
  void RefreshOverlayPicture();
  // The overlay; made from overlayPart when there is none yet.
  SpriteRenderer* Overlay();
  void EndPress();
  void PickUp();
  void Announce(PlayEvent kind, TileOccupant* unit);
  TileOccupant* Held() const;
  OccupantHand* Hand() const;

  int _highlightID = 1;
  // The label has shown the count since it was first written; an overlay made later
  // writes it too (an obstacle's never was, and shows none).
  bool _countWritten = false;
  // On its board's list of occupied tiles (GridManager::occupiedTiles).
  bool _notedOccupied = false;
  friend class GridManager;
};

}  // namespace gg
