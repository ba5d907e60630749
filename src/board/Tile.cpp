// Tile preview counts, occupants and the deployment gestures on a cell.
#include "board/Tile.h"

#include <string>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/OccupantHand.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace gg {

void Tile::Awake() {
  if (!_renderer) _renderer = GetComponent<SpriteRenderer>();
  // Update has work only while a press is held: off the frame's list otherwise.
  SetUpdateWanted(isHold);
}

// Lists each reference a tile holds, the protected ground renderer included; a reference added to
// the class needs its own line here.
void Tile::RemapRefs(RefRemapper& m) {
  m(overlayPart);
  m(_renderer);
  m(_highlight);
  m(textHighLightID);
  m(OccupiedUnit);
  m(board);
}

void Tile::Announce(PlayEvent kind, TileOccupant* unit) {
  GridManager* grid = board.get();
  if (!grid) return engine()->log().ErrorOnce("GridManager == null (Tile.board)");
  grid->Announce(PlayEventData{kind, unit, this, transform()->position()});
}

OccupantHand* Tile::Hand() const {
  GridManager* grid = board.get();
  OccupantHand* hand = grid ? grid->hand() : nullptr;
  if (!hand) engine()->log().ErrorOnce("OccupantHand == null (GridManager.hand)");
  return hand;
}

TileOccupant* Tile::Held() const {
  OccupantHand* hand = Hand();
  return hand ? hand->HeldOccupant() : nullptr;
}

// Inverts the board layout, where row r lies at y = -r: a tile at (2, -3) gives (2, 3). Row 0 is
// handled apart because negating 0 would give -0.0.
Vec2 Tile::cell() const {
  Vec3 p = transform()->position();
  return {p.x, p.y == 0 ? 0.0f : -p.y};
}

SpriteRenderer* Tile::renderer() const { return _renderer.get(); }

bool Tile::overlayShown() const {
  SpriteRenderer* h = _highlight.get();
  return h && h->gameObject()->activeSelf();
}

void Tile::Init() {
  EndPress();
  // Starts at 1 because ShowSkillRange(false) below takes one off: a walkable tile goes from 1 to
  // 0, which also hides its overlay. An obstacle returns early there and keeps 1.
  _highlightID = 1;
  // A pooled tile comes back holding the last level's occupant until that object goes at the
  // end of the frame; a unit put on the new board within the same frame must find it free.
  OccupiedUnit = nullptr;
  if (!_renderer) _renderer = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = _renderer.get(); r && !sprites.empty())
    r->sprite = sprites[size_t(engine()->random().Range(0, int(sprites.size())))];
  // An overlay from the template is found while hidden: a pooled tile comes back with it
  // switched off.
  if (!_highlight && !overlayPart)
    for (ObjectId id : gameObject()->childIds())
      if (GameObject* first = engine()->FindObject(id)) {
        // Only the first child that still resolves is searched, inactive objects included; the
        // loop ends there even when it has no renderer.
        _highlight = first->GetComponentInChildren<SpriteRenderer>(true);
        break;
      }
  ShowSkillRange(false);
  // The exact type is compared, so a class derived from GrassTile would not get this call.
  if (typeid(*this) == typeid(GrassTile)) static_cast<GrassTile*>(this)->showHint(false, Sprite{});
}

SpriteRenderer* Tile::MakePart(const GameObject* part, const char* field) {
  if (!part) return nullptr;
  GameObject* made = engine()->Instantiate(part, gameObject());
  SpriteRenderer* r = made ? made->GetComponent<SpriteRenderer>() : nullptr;
  if (!r) engine()->log().ErrorOnce(std::string("SpriteRenderer == null (") + field + ")");
  return r;
}

SpriteRenderer* Tile::Overlay() {
  if (SpriteRenderer* h = _highlight.get()) return h;
  SpriteRenderer* h = MakePart(overlayPart.get(), "Tile.overlayPart");
  if (!h) return nullptr;
  // Stored before the refresh below, which reads _highlight and would otherwise leave the new
  // overlay without its picture.
  _highlight = h;
  if (auto* label = h->gameObject()->GetComponentInChildren<TextMesh>(true)) textHighLightID = label;
  // Made hidden: it shows what the overlay would have shown all along.
  if (TextMesh* label = textHighLightID.get(); label && _countWritten) label->text = std::to_string(_highlightID);
  RefreshOverlayPicture();
  return h;
}

void Tile::RefreshOverlayPicture() {
  SpriteRenderer* h = _highlight.get();
  if (!h || _highLightSprite.empty()) return;
  // Counts past the end of the list use its last picture: with 3 pictures, a count of 5 gives
  // index 2. The conversion to size_t relies on the count never being negative.
  size_t index = std::min(size_t(_highlightID), _highLightSprite.size() - 1);
  h->sprite = _highLightSprite[index];
}

void Tile::SetHighLightID(int v) {
  _highlightID = v >= 0 ? v : 0;
  _countWritten = true;
  if (TextMesh* label = textHighLightID.get()) label->text = std::to_string(_highlightID);
  RefreshOverlayPicture();
}

void Tile::ShowSkillRange(bool isShow) {
  if (!_isWalkable) return;
  RefreshOverlayPicture();
  if (isShow) {
    // The count rises before the overlay is made, so a new label starts with the right number: the
    // first preview on a fresh tile takes 0 to 1 and the label reads "1".
    SetHighLightID(_highlightID + 1);
    if (SpriteRenderer* h = Overlay()) h->gameObject()->SetActive(true);
  } else {
    SetHighLightID(_highlightID - 1);
    // Overlapping previews each hold one count: going from 2 to 1 keeps the overlay lit, and only
    // reaching 0 switches it off.
    if (SpriteRenderer* h = _highlight.get(); h && _highlightID == 0) h->gameObject()->SetActive(false);
  }
}

void Tile::showHighLight(bool isSHow) {
  if (isSHow) {
    if (!_highlight && !overlayPart) return;  // no overlay to show
    TileOccupant* here = OccupiedUnit.get();
    // A cell taken by another occupant is not lit; the dragged hero's own cell still is, since the
    // hero stays its occupant until dropped elsewhere.
    if (here && here != Held()) return;
    if (SpriteRenderer* h = Overlay()) {
      RefreshOverlayPicture();
      h->gameObject()->SetActive(true);
    }
  } else if (SpriteRenderer* h = _highlight.get(); h && _highlightID == 0) {
    h->gameObject()->SetActive(false);
  }
}

void Tile::SetUnit(TileOccupant* unit) {
  if (!unit) return;
  if (Tile* old = unit->standingTile()) {
    // Cleared before this tile takes the unit, so a hero dropped back on its own cell ends up
    // registered there again.
    old->OccupiedUnit = nullptr;
  } else if (unit->Deployable()) {
    // First deployment of this hero (the units show its landing effect on the event).
    showHighLight(false);
    // Sent before the unit is moved or registered here, so listeners still see it without a
    // standing tile; HeroLanded follows once both sides are linked.
    Announce(PlayEvent::HeroPlaced, unit);
  }
  if (typeid(*this) == typeid(GrassTile)) static_cast<GrassTile*>(this)->showHint(false, Sprite{});
  unit->transform()->SetPosition(transform()->position() + Vec3{0, -kUnitDrop, 0});
  OccupiedUnit = unit;
  if (GridManager* grid = board.get()) grid->NoteOccupied(this);
  unit->SetStandingTile(this);
  if (unit->Deployable()) {
    unit->Landed();
    // Every landing of a hero, the first one and every move to another cell.
    Announce(PlayEvent::HeroLanded, unit);
  }
}

// ---- Pointer ----

void Tile::OnPointerDown() {
  Engine& e = *engine();
  // Announced in every phase, even for an empty cell; only the hold that follows is limited to
  // HeroesTurn.
  Announce(PlayEvent::CellPressed, OccupiedUnit.get());
  GridManager* grid = board.get();
  if (!grid || !grid->InPhase(GameState::HeroesTurn)) return;
  originMousePos = e.input().pointerPosition();
  isHold = true;
  SetUpdateWanted(true);
}

void Tile::Update() {
  if (!isHold) return SetUpdateWanted(false);
  Engine& e = *engine();
  timeHold += e.time().deltaTime;
  if (timeHold > kHoldSeconds) {
    PickUp();
    return;
  }
  if (Camera* cam = e.mainCamera()) {
    // Both screen points go through the same camera in the same frame, so the drag is measured in
    // world units. Without a main camera only the hold time can pick the hero up.
    Vec3 from = cam->ScreenToWorldPoint({originMousePos.x, originMousePos.y, 0});
    Vec2 now = e.input().pointerPosition();
    Vec3 to = cam->ScreenToWorldPoint({now.x, now.y, 0});
    if (Vec2{to.x - from.x, to.y - from.y}.Length() > kDragDistance) {
      PickUp();
      return;
    }
  }
  // Reached only when neither limit was passed, so a release in the frame that crosses one counts
  // as a pick-up, not a tap.
  if (e.input().GetButtonUp()) Tap();
}

void Tile::EndPress() {
  isHold = false;
  timeHold = 0;
  SetUpdateWanted(false);
}

// The unit goes into the hand but remains this tile's occupant; SetUnit on the receiving tile is
// what frees the cell. An empty cell just ends the press.
void Tile::PickUp() {
  if (TileOccupant* unit = OccupiedUnit.get(); unit && unit->Deployable())
    if (OccupantHand* hand = Hand()) hand->Hold(unit);
  EndPress();
}

void Tile::Tap() {
  TileOccupant* unit = OccupiedUnit.get();
  if (unit && unit->Deployable()) {
    GridManager* grid = board.get();
    // The preview is taken down before the turn and put up after it, so it is never left showing
    // the previous direction.
    if (grid) grid->showHighLightedPos(false);
    unit->Turn();
    if (grid) grid->showHighLightedPos(true);
    Announce(PlayEvent::HeroTurned, unit);
  }
  EndPress();
}

// Leaving the cell during a press picks the hero up at once, whatever the time or distance so far.
void Tile::OnPointerExit() {
  if (isHold)
    if (TileOccupant* unit = OccupiedUnit.get(); unit && unit->Deployable())
      if (OccupantHand* hand = Hand()) hand->Hold(unit);
  if (GridManager* grid = board.get()) grid->SetSelectedTile(nullptr);
}

void Tile::OnPointerOver() {
  GridManager* grid = board.get();
  OccupantHand* hand = Hand();
  TileOccupant* dragged = hand ? hand->HeldOccupant() : nullptr;
  // True only in the frame of release, with an occupant in the hand and the board in HeroesTurn.
  // It also implies that grid and hand are not null, which the code below relies on.
  const bool drop = engine()->input().GetButtonUp() && dragged && grid && grid->InPhase(GameState::HeroesTurn);
  if (!_isWalkable) {
    // The hero goes back where it came from; the player hears and reads why.
    if (drop) AnnounceRefused("drop", kBlockedCell);
    return;
  }
  if (grid) grid->SetSelectedTile(this);
  if (!drop) return;
  TileOccupant* here = OccupiedUnit.get();
  if (here && here != dragged) return AnnounceRefused("drop", kTakenCell);
  SetUnit(dragged);
  // Let go only after the placement, so the hand still holds the hero while the placed and landed
  // events go out. A refused drop returns earlier and leaves the hand as it is.
  hand->Hold(nullptr);
}

void Tile::AnnounceRefused(std::string_view action, std::string_view reason) {
  // The event carries the dragged occupant, not the one standing on this cell, so it must be sent
  // while the hand still holds it.
  PlayEventData refused{PlayEvent::Refused, Held(), this, transform()->position()};
  refused.action = action;
  refused.reason = reason;
  GridManager* grid = board.get();
  if (!grid) return engine()->log().ErrorOnce("GridManager == null (Tile.board)");
  grid->Announce(refused);
}

}  // namespace gg
