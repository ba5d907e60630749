// Keyboard deployment: the bar's cards by digit, a cell cursor, placing, lifting, turning
// and sending back through the pointer's own operations.
#include "screens/KeyboardDeployment.h"

#include <algorithm>
#include <string>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "play/PlayContext.h"
#include "screens/ButtonHero.h"
#include "screens/EndPanel.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarGestures.h"
#include "screens/MenuManager.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// The cursor's tint: a lifted hero shows it warm, so the player sees the next press moves.
constexpr Color kCursorColour{1, 1, 1, 1};
constexpr Color kLiftedColour{1, 0.75f, 0.3f, 1};

BaseHero* HeroOn(const Tile* tile) {
  return tile ? dynamic_cast<BaseHero*>(tile->OccupiedUnit.get()) : nullptr;
}

}  // namespace

bool KeyboardDeployment::waitingToPlace() const { return _picked || _lifted; }

bool KeyboardDeployment::Calm() const {
  const MenuManager* m = menu.get();
  const GameManager* gm = GameManager::Instance();
  const UnitManager* units = UnitManager::Instance();
  const HeroBarGestures* held = gestures.get();
  const EndPanel* end = endPanel.get();
  if (!m || !gm || !units || gm->GameState != GameState::HeroesTurn || units->SelectedHero || m->isMenuShown() ||
      (held && held->isHold) || (end && end->isShown()))
    return false;
  const GameObject* levels = m->_selecteLevelPanel.get();
  return !(levels && levels->activeInHierarchy());
}

void KeyboardDeployment::Reset() {
  Unpick();
  _lifted = nullptr;
  _shown = false;
  if (SpriteRenderer* c = cursor.get()) c->gameObject()->SetActive(false);
}

void KeyboardDeployment::Unpick() {
  if (ButtonHero* b = _picked.get()) b->showSelected(false);
  _picked = nullptr;
}

Tile* KeyboardDeployment::CursorTile() const {
  const GridManager* grid = GridManager::Instance();
  return grid ? grid->GetTileAtPosition({float(_col), float(-_row)}) : nullptr;
}

void KeyboardDeployment::ShowCursor() {
  const GridManager* grid = GridManager::Instance();
  if (!grid) return;
  if (!_shown) {
    // Starts on the first spawn cell in reading order (the spawn list runs from the bottom right).
    _col = _row = 0;
    if (!grid->_heroSpawn.empty())
      if (const GrassTile* t = grid->_heroSpawn.back().second.get()) {
        const Vec2 c = t->cell();
        _col = int(c.x);
        _row = int(c.y);
      }
    _shown = true;
  }
  _col = std::clamp(_col, 0, std::max(0, grid->width() - 1));
  _row = std::clamp(_row, 0, std::max(0, grid->height() - 1));
  if (SpriteRenderer* c = cursor.get()) {
    c->gameObject()->SetActive(true);
    c->transform()->SetPosition({float(_col), float(-_row), 0});
    c->color = _lifted ? kLiftedColour : kCursorColour;
  }
}

void KeyboardDeployment::Move(int dc, int dr) {
  const bool first = !_shown;
  ShowCursor();
  if (first) return;  // the first arrow shows the cursor where it starts
  _col += dc;
  _row += dr;
  ShowCursor();
}

void KeyboardDeployment::Pick(int card) {
  HeroBar* m = bar.get();
  if (!m) return;
  std::vector<ButtonHero*> cards;
  for (ButtonHero* b : m->heroButtons())
    if (b->gameObject()->activeSelf() && b->IDHero() != 0) cards.push_back(b);
  if (card < 0 || card >= int(cards.size())) return;
  ButtonHero* b = cards[size_t(card)];
  const bool again = _picked.get() == b;
  Unpick();
  _lifted = nullptr;
  ShowCursor();
  if (again) return;  // the same digit twice puts the card down
  _picked = b;
  b->showSelected(true);
}

void KeyboardDeployment::PadPress() {
  if (waitingToPlace() || HeroOn(CursorTile())) return Place();
  PickAlong(0);
}

void KeyboardDeployment::PickAlong(int step) {
  HeroBar* m = bar.get();
  if (!m) return;
  std::vector<ButtonHero*> cards;
  for (ButtonHero* b : m->heroButtons())
    if (b->gameObject()->activeSelf() && b->IDHero() != 0) cards.push_back(b);
  if (cards.empty()) return Refuse("place", kBarEmpty);
  const int n = int(cards.size());
  const auto at = std::find(cards.begin(), cards.end(), _picked.get());
  const int next = at == cards.end() ? 0 : ((int(at - cards.begin()) + step) % n + n) % n;
  if (cards[size_t(next)] == _picked.get()) return;
  Pick(next);
}

void KeyboardDeployment::TurnHere() {
  if (!_shown || _lifted) return;
  if (Tile* tile = CursorTile(); HeroOn(tile)) tile->Tap();
  else Refuse("turn", kNoHeroHere);
}

void KeyboardDeployment::SendBackHere() {
  if (!_shown) return;
  Tile* tile = CursorTile();
  BaseHero* hero = HeroOn(tile);
  if (!hero) return Refuse("send back", kNoHeroHere);
  GridManager* grid = GridManager::Instance();
  UnitManager* units = UnitManager::Instance();
  if (_lifted.get() == hero) _lifted = nullptr;
  // Its standing preview goes with it, as when a finger drags it back to the bar.
  grid->showHighLightedPos(false);
  units->RemoveHero(hero);
  grid->showHighLightedPos(true);
  ShowCursor();
}

void KeyboardDeployment::Place() {
  ShowCursor();
  GridManager* grid = GridManager::Instance();
  UnitManager* units = UnitManager::Instance();
  HeroBar* m = bar.get();
  Tile* tile = CursorTile();
  if (!grid || !units || !m) return;
  BaseHero* here = HeroOn(tile);
  const bool free = tile && tile->Walkable() && !tile->OccupiedUnit;
  const char* const notFree = tile && tile->Walkable() ? Tile::kTakenCell : Tile::kBlockedCell;

  if (BaseHero* hero = _lifted.get()) {
    Tile* from = hero->OccupiedTile.get();
    if (here == hero || !free || !from) {
      if (here == hero) _lifted = nullptr;  // put down where it stood
      else Refuse("place", notFree);
      ShowCursor();
      return;
    }
    // As a finger would: press on the hero's tile, drag it off to this one, release.
    grid->SetSelectedTile(from);
    units->SetSelectedHero(hero);
    grid->SetSelectedTile(tile);
    tile->SetUnit(hero);
    units->SetSelectedHero(nullptr);
    grid->SetSelectedTile(nullptr);
    _lifted = nullptr;
    ShowCursor();
    return;
  }

  if (ButtonHero* card = _picked.get()) {
    if (!free) return Refuse("place", notFree);
    const int id = card->IDHero();
    Unpick();
    BaseHero* hero = m->PullFromBar(id);
    if (!hero) return;
    grid->SetSelectedTile(tile);
    tile->SetUnit(hero);
    units->SetSelectedHero(nullptr);
    grid->SetSelectedTile(nullptr);
    return;
  }

  if (here) {
    _lifted = here;
    ShowCursor();
  } else {
    Refuse("place", kPickFirst);
  }
}

void KeyboardDeployment::Refuse(const char* action, const char* reason) {
  PlayEventData refused{PlayEvent::Refused, nullptr, CursorTile(), {float(_col), float(-_row), 0}};
  refused.action = action;
  refused.reason = reason;
  const MenuManager* m = menu.get();
  const PlayContext* play = m ? m->play.get() : nullptr;
  if (PlayEvents* hub = play ? play->events.get() : nullptr) return hub->Announce(refused);
  engine()->log().ErrorOnce("PlayEvents == null (KeyboardDeployment.menu.play)");
}

void KeyboardDeployment::Update() {
  // Keys count from the second calm frame: the press that ended the calm's cause (A on the
  // end panel's Next, a key that closed a panel) is not also a deployment key.
  const bool calmBefore = _wasCalm;
  _wasCalm = Calm();
  if (!_wasCalm) {
    // A pointer's drag or an undo may come in between; only leaving deployment forgets it all.
    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameState != GameState::HeroesTurn || (menu && menu->isMenuShown())) Reset();
    return;
  }
  if (!calmBefore) return;
  // A card or a hero taken away meanwhile (Reset, undo, a finger) is no longer waiting.
  if (ButtonHero* b = _picked.get(); b && (!b->gameObject()->activeSelf() || b->IDHero() == 0)) Unpick();
  if (BaseHero* h = _lifted.get(); h && !h->OccupiedTile) _lifted = nullptr;

  const Input& in = engine()->input();
  if (in.GetCtrl()) return;  // Ctrl with a key is a shortcut, never a deployment key
  for (int d = 1; d <= 9; ++d)
    if (in.GetKeyDown(std::string(1, char('0' + d)))) Pick(d - 1);
  auto pressed = [&in](const char* key, const char* pad) { return in.GetKeyDown(key) || in.GetPadDown(pad); };
  if (pressed("left", "left")) Move(-1, 0);
  if (pressed("right", "right")) Move(1, 0);
  if (pressed("up", "up")) Move(0, -1);
  if (pressed("down", "down")) Move(0, 1);
  if (in.GetKeyDown("p") || (in.GetKeyDown("return") && waitingToPlace())) Place();
  if (in.GetPadDown("a")) PadPress();
  if (_picked && in.GetPadDown("lb")) PickAlong(-1);
  else if (_picked && in.GetPadDown("rb")) PickAlong(1);
  if (pressed("t", "x")) TurnHere();
  if (in.GetPadDown("b") && _picked) {
    Unpick();
    ShowCursor();
  } else if (pressed("backspace", "b")) {
    SendBackHere();
  }
}

void KeyboardDeployment::RemapRefs(RefRemapper& m) {
  m(menu);
  m(bar);
  m(gestures);
  m(endPanel);
  m(cursor);
  m(_picked);
  m(_lifted);
}

}  // namespace gg
