// Tile preview counts, occupants and the deployment gestures on a cell.
#include "board/Tile.h"

#include <cmath>
#include <string>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

void Announce(Engine& e, const PlayEventData& event) {
  if (GridManager* grid = Found(e, GridManager::Instance())) grid->Announce(event);
}

BaseHero* HeroOf(BaseUnit* unit) { return dynamic_cast<BaseHero*>(unit); }

bool InHeroesTurn(Engine& e) {
  GameManager* gm = Found(e, GameManager::Instance());
  return gm && gm->GameState == GameState::HeroesTurn;
}

}  // namespace

void Tile::Awake() {
  if (!_renderer) _renderer = GetComponent<SpriteRenderer>();
}

void Tile::RemapRefs(RefRemapper& m) {
  m(_renderer);
  m(_highlight);
  m(textHighLightID);
  m(OccupiedUnit);
}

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
  isHold = false;
  timeHold = 0;
  _highlightID = 1;
  // A pooled tile comes back holding the last level's occupant until that object goes at the
  // end of the frame; a unit put on the new board within the same frame must find it free.
  OccupiedUnit = nullptr;
  if (!_renderer) _renderer = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = _renderer.get(); r && !sprites.empty())
    r->sprite = sprites[size_t(engine()->random().Range(0, int(sprites.size())))];
  // The overlay is found while hidden: a pooled tile comes back with it switched off.
  _highlight = nullptr;
  auto kids = gameObject()->children();
  if (!kids.empty()) _highlight = kids.front()->GetComponentInChildren<SpriteRenderer>(true);
  ShowSkillRange(false);
  if (auto* grass = dynamic_cast<GrassTile*>(this); grass && typeid(*this) == typeid(GrassTile))
    grass->showHint(false, Sprite{});
}

void Tile::RefreshOverlayPicture() {
  SpriteRenderer* h = _highlight.get();
  if (!h || _highLightSprite.empty()) return;
  size_t index = std::min(size_t(_highlightID), _highLightSprite.size() - 1);
  h->sprite = _highLightSprite[index];
}

void Tile::SetHighLightID(int v) {
  _highlightID = v >= 0 ? v : 0;
  if (TextMesh* label = textHighLightID.get()) label->text = std::to_string(_highlightID);
  RefreshOverlayPicture();
}

void Tile::ShowSkillRange(bool isShow) {
  if (!_isWalkable) return;
  RefreshOverlayPicture();
  SpriteRenderer* h = _highlight.get();
  if (isShow) {
    SetHighLightID(_highlightID + 1);
    if (h) h->gameObject()->SetActive(true);
  } else {
    SetHighLightID(_highlightID - 1);
    if (_highlightID == 0 && h) h->gameObject()->SetActive(false);
  }
}

void Tile::showHighLight(bool isSHow) {
  SpriteRenderer* h = _highlight.get();
  if (!h) return;
  if (isSHow) {
    UnitManager* units = Found(*engine(), UnitManager::Instance());
    BaseUnit* dragged = units ? units->SelectedHero.get() : nullptr;
    BaseUnit* here = OccupiedUnit.get();
    if (!here || here == dragged) {
      RefreshOverlayPicture();
      h->gameObject()->SetActive(true);
    }
  } else if (_highlightID == 0) {
    h->gameObject()->SetActive(false);
  }
}

void Tile::SetUnit(BaseUnit* unit) {
  if (!unit) return;
  Engine& e = *engine();
  if (Tile* old = unit->OccupiedTile.get()) {
    old->OccupiedUnit = nullptr;
  } else if (unit->faction() == Faction::Hero) {
    // First deployment of this hero.
    if (UnitManager* units = Found(e, UnitManager::Instance())) units->getHeroDeployFx(transform()->position().xy());
    showHighLight(false);
    PlayEventData placed{PlayEvent::HeroPlaced, unit, this, transform()->position()};
    Announce(e, placed);
  }
  if (typeid(*this) == typeid(GrassTile)) static_cast<GrassTile*>(this)->showHint(false, Sprite{});
  unit->transform()->SetPosition(transform()->position() + Vec3{0, -kUnitDrop, 0});
  OccupiedUnit = unit;
  unit->OccupiedTile = this;
  if (BaseHero* hero = HeroOf(unit)) {
    hero->setArrow();
    // Every landing of a hero, the first one and every move to another cell.
    Announce(e, PlayEventData{PlayEvent::HeroLanded, unit, this, transform()->position()});
  }
}

// ---- Pointer ----

void Tile::OnPointerDown() {
  Engine& e = *engine();
  Announce(e, PlayEventData{PlayEvent::CellPressed, OccupiedUnit.get(), this, transform()->position()});
  if (!InHeroesTurn(e)) return;
  originMousePos = e.input().pointerPosition();
  isHold = true;
}

void Tile::Update() {
  if (!isHold) return;
  Engine& e = *engine();
  timeHold += e.time().deltaTime;
  if (timeHold > kHoldSeconds) {
    PickUp();
    return;
  }
  if (Camera* cam = e.mainCamera()) {
    Vec3 from = cam->ScreenToWorldPoint({originMousePos.x, originMousePos.y, 0});
    Vec2 now = e.input().pointerPosition();
    Vec3 to = cam->ScreenToWorldPoint({now.x, now.y, 0});
    if (Vec2{to.x - from.x, to.y - from.y}.Length() > kDragDistance) {
      PickUp();
      return;
    }
  }
  if (e.input().GetButtonUp()) Tap();
}

void Tile::EndPress() {
  isHold = false;
  timeHold = 0;
}

void Tile::PickUp() {
  if (BaseHero* hero = HeroOf(OccupiedUnit.get()))
    if (UnitManager* units = Found(*engine(), UnitManager::Instance())) units->SetSelectedHero(hero);
  EndPress();
}

void Tile::Tap() {
  BaseHero* hero = HeroOf(OccupiedUnit.get());
  if (hero) {
    GridManager* grid = Found(*engine(), GridManager::Instance());
    if (grid) grid->showHighLightedPos(false);
    int directions = hero->skillDirectionCount();
    hero->skillGridID = hero->skillGridID + 1 < directions ? hero->skillGridID + 1 : 0;
    hero->setArrow();
    // Face the new direction; a vertical one mirrors the hero from its current facing.
    if (CharacterStateController* model = hero->stateController.get()) {
      Transform* t = model->transform();
      Vec3 scale = t->localScale();
      float s = std::fabs(scale.x);
      SkillGrid grid2 = hero->getSkillGrid();
      float px = grid2._skillGrid.empty() ? 0 : grid2._skillGrid.front().x;
      float x = px > 0 ? s : px < 0 ? -s : -scale.x;
      t->SetLocalScale({x, 0.5f, 1});
    }
    if (grid) grid->showHighLightedPos(true);
    Announce(*engine(), PlayEventData{PlayEvent::HeroTurned, hero, this, transform()->position()});
  }
  EndPress();
}

void Tile::OnPointerExit() {
  if (isHold)
    if (BaseHero* hero = HeroOf(OccupiedUnit.get()))
      if (UnitManager* units = Found(*engine(), UnitManager::Instance())) units->SetSelectedHero(hero);
  if (GridManager* grid = Found(*engine(), GridManager::Instance())) grid->SetSelectedTile(nullptr);
}

void Tile::OnPointerOver() {
  if (!_isWalkable) return;
  if (GridManager* grid = Found(*engine(), GridManager::Instance())) grid->SetSelectedTile(this);
  Engine& e = *engine();
  UnitManager* units = Found(e, UnitManager::Instance());
  BaseHero* dragged = units ? units->SelectedHero.get() : nullptr;
  if (!e.input().GetButtonUp() || !dragged || !InHeroesTurn(e)) return;
  BaseUnit* here = OccupiedUnit.get();
  if (here && here != dragged) return;
  SetUnit(dragged);
  units->SetSelectedHero(nullptr);
}

}  // namespace gg
