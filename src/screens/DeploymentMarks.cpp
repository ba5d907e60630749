// Warning and check marks on lit villager and hero cells; strike-order badges on placed heroes.
#include "screens/DeploymentMarks.h"

#include <algorithm>
#include <cmath>

#include "aids/TutorialManager.h"
#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/ArtColors.h"
#include "frame/GameManager.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/StrikeMarks.h"
#include "units/BaseHero.h"
#include "units/DeploymentOnBoard.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Corners of a cell: the hearts run along the top and the preview count stands bottom-right,
// so the warning or check goes top-left and the strike order bottom-left.
constexpr Vec3 kStruckAt{-0.28f, 0.28f, 0};
constexpr Vec3 kBadgeAt{-0.3f, -0.28f, 0};

// Grows the pool until it has an entry i and returns that one. Name, picture and sorting order are
// applied only when a sprite is made, so one pool must be asked for with the same values each
// time.
SpriteRenderer* PooledSprite(Engine& e, GameObject* self, std::vector<Ref<SpriteRenderer>>& pool, size_t i,
                             const char* name, const char* picture, int order) {
  while (pool.size() <= i) {
    GameObject* o = e.CreateObject(name, self);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = DrawSystem::Of(e).LoadSprite(picture);
    r->sortingLayerName = "Effect";
    r->sortingOrder = order;
    pool.push_back(r);
  }
  return pool[i].get();
}

// Rows decide first: (3,1) comes before (0,2), and (0,2) before (1,2).
bool ByRowThenColumn(Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

}  // namespace

SpriteRenderer* DeploymentMarks::Badge(size_t i) {
  const size_t before = _badges.size();
  SpriteRenderer* r = PooledSprite(*engine(), gameObject(), _badges, i, "OrderBadge", "order_badge", 110);
  // One number is made for each badge just added, which keeps _numbers[k] the label of _badges[k];
  // LateUpdate indexes both with the same i.
  for (size_t k = before; k < _badges.size(); ++k) {
    GameObject* label = engine()->CreateObject("Order", _badges[k]->gameObject());
    auto* t = label->AddComponent<TextMesh>();
    t->characterSize = 0.22f;
    t->bold = true;
    t->color = Color::White();
    t->outline = true;
    t->outlineColor = kInk;
    t->sortingLayerName = "Effect";
    t->sortingOrder = 111;
    _numbers.push_back(t);
  }
  return r;
}

// Appends to _warnCells without clearing it, so the caller empties the list first.
void DeploymentMarks::WarnEveryLitCell(const GridManager& grid) {
  // Only tiles that ever had an occupant can carry one: a large board's empty tiles cost
  // nothing here.
  for (const Ref<Tile>& ref : grid.occupiedTiles()) {
    const Tile* tile = ref.get();
    const BaseUnit* here = BaseUnit::On(tile);
    if (!here || !tile->overlayShown() || tile->highLightID() <= 0) continue;
    // A tile counts only if the grid's own lookup at its position gives the same tile back, so two
    // tiles at one position cannot both add a mark.
    if (grid.GetTileAtPosition(tile->transform()->position().xy()) != tile) continue;
    if (here->faction() == Faction::Citizen || here->faction() == Faction::Hero) _warnCells.push_back(tile->cell());
  }
}

void DeploymentMarks::FindStruckCells(const GridManager& grid, const UnitManager& units) {
  // Asked before For, so it tells whether the cache already held this level's text when the frame
  // began.
  const bool sameLevel = _rules.Holds(grid.levelText());
  std::string error;
  const rules::RulesBoard* board = _rules.For(engine()->resources().contentDir().string(), grid.levelText(), &error);
  if (!error.empty())
    engine()->log().Error("Board marks: the battle rules cannot read this level (" + error +
                          "); every lit villager and hero is marked as in danger");
  // The heroes in pull order where they stand, the carried one where it would land.
  rules::Deployment& now = _seen;
  now.clear();
  int carried = -1;
  // Stays true only while every hero seen so far was found in the bar. Without a board it starts
  // false, the loop below adds nobody, and the fallback is taken.
  bool inBar = board != nullptr;
  if (board) _barUsed.assign(board->bar().size(), false);
  for (const Ref<BaseHero>& ref : units.heroesUnits()) {
    const BaseHero* hero = ref.get();
    if (!inBar || !hero || !hero->UnitInfo) continue;
    const bool held = hero == units.SelectedHero.get();
    // A carried hero is counted at the tile under it. With no tile selected it is left out of the
    // deployment and carried stays -1.
    const Tile* tile = held ? grid.selectedTile() : hero->OccupiedTile.get();
    if (!tile) continue;
    // Taken before Add, so it is the number of heroes already in the deployment: with two ahead of
    // it, the carried hero has index 2.
    if (held) carried = int(now.size());
    inBar = DeploymentOnBoard::Add(*board, *hero, *tile, &_barUsed, &now);
  }
  // Nothing changed, so the cell lists from the earlier frame stand. The carried index is compared
  // as well because it is passed to the rules beside the deployment, and the same deployment with
  // another hero held must be worked out again.
  if (_known && sameLevel && now == _deployment && carried == _carried) return;
  _known = true;
  _deployment = now;
  _carried = carried;
  _warnCells.clear();
  _safeCells.clear();
  const rules::Deployment& deployment = _deployment;
  if (!board || !inBar) {
    if (board) engine()->log().ErrorOnce("Board marks: a hero on the board is not in the level's hero bar");
    WarnEveryLitCell(grid);
    // The tiles come in the order the grid keeps them; sorting gives the row-then-column order the
    // trace promises, and keeps a mere reordering from looking like a change.
    std::sort(_warnCells.begin(), _warnCells.end(), ByRowThenColumn);
    _known = false;  // the tiles' counts may change without the deployment changing
    return;
  }
  const rules::StrikeMarks marks = rules::StrikeMarks::Of(*board, deployment, carried);
  for (rules::Cell c : marks.warn) _warnCells.push_back({float(c.col), float(c.row)});
  for (rules::Cell c : marks.safe) _safeCells.push_back({float(c.col), float(c.row)});
}

// Runs over the longer of the two lists: with two cells and five pooled sprites, the first two are
// placed and the other three hidden. Surplus sprites are kept for later rather than destroyed.
void DeploymentMarks::ShowMarks(std::vector<Ref<SpriteRenderer>>& pool, const std::vector<Vec2>& cells,
                                const char* name, const char* picture) {
  for (size_t i = 0; i < std::max(cells.size(), pool.size()); ++i) {
    if (i >= cells.size()) {
      pool[i]->gameObject()->SetActive(false);
      continue;
    }
    SpriteRenderer* r = PooledSprite(*engine(), gameObject(), pool, i, name, picture, 110);
    r->gameObject()->SetActive(true);
    // Rows count downwards while world y grows upwards, hence the minus: cell (2,3) puts its mark
    // at (1.72, -2.72).
    r->transform()->SetPosition(Vec3{cells[i].x, -cells[i].y, 0} + kStruckAt);
  }
}

// Gathers the cells first, then places the sprites, then compares with the last trace. The marks
// belong to deployment alone; the badges stay through the battle too.
void DeploymentMarks::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  const GridManager* grid = GridManager::Instance();
  const UnitManager* units = UnitManager::Instance();
  const bool deploying = gm && gm->GameState == GameState::HeroesTurn;
  const bool battle = gm && gm->GameState == GameState::BattleTurn;
  std::vector<std::pair<Vec2, Vec3>>& order = _orderCells;
  order.clear();
  if (grid && units && deploying) {
    FindStruckCells(*grid, *units);
  } else {
    _warnCells.clear();
    _safeCells.clear();
    // The lists were just emptied, so the next deployment must be worked out afresh. Were _known
    // left true, an identical deployment would return early and show no marks.
    _known = false;
  }
  if (grid && units && (deploying || battle))
    for (const Ref<BaseHero>& ref : units->heroesUnits()) {
      const BaseHero* hero = ref.get();
      const Tile* tile = hero ? hero->OccupiedTile.get() : nullptr;
      // A hero in hand gets no badge and takes up no number: with the second of three placed
      // heroes picked up, the third shows 2 until the drop.
      if (!tile || hero == units->SelectedHero.get()) continue;
      order.push_back({tile->cell(), tile->transform()->position()});
    }

  ShowMarks(_warn, _warnCells, "WarnMark", "warn_mark");
  ShowMarks(_safe, _safeCells, "SafeMark", "safe_mark");
  for (size_t i = 0; i < std::max(order.size(), _badges.size()); ++i) {
    if (i >= order.size()) {
      _badges[i]->gameObject()->SetActive(false);
      continue;
    }
    // Badge must run before _numbers[i] is read, since it makes the label along with the sprite.
    SpriteRenderer* r = Badge(i);
    r->gameObject()->SetActive(true);
    r->transform()->SetPosition(order[i].second + kBadgeAt);
    if (TextMesh* t = _numbers[i].get()) t->text = std::to_string(i + 1);
  }

  // Compared as whole cells, so the trace is built only on a change, not every frame.
  std::vector<std::pair<int, int>>& now = _nowCells;
  now.clear();
  auto whole = [](Vec2 c) { return std::pair<int, int>{int(std::lround(c.x)), int(std::lround(c.y))}; };
  for (Vec2 c : _warnCells) now.push_back(whole(c));
  // The two counts mark where one flat list splits. With two warned cells, one safe cell and three
  // heroes, entries 0-1 are warned, 2 is safe and 3-5 are the strike order.
  const size_t warned = now.size();
  for (Vec2 c : _safeCells) now.push_back(whole(c));
  const size_t safe = now.size() - warned;
  for (const auto& [cell, at] : order) now.push_back(whole(cell));
  // A check explained must stand on the board: one under a hero still carried may go on
  // the next frame (the finger moves on, or the drop is refused), so it waits for the drop.
  const bool standingSafe = safe > 0 && _carried < 0;
  // True only on the frame a check begins to stand, so a check that stays on the board does not
  // ask for the lesson every frame.
  const bool explain = standingSafe && !_safeStood;
  _safeStood = standingSafe;
  // The counts are compared beside the cells because the same list can split differently: a cell
  // that goes from warned to safe may leave the list itself unchanged.
  if (_tracedOnce && warned == _tracedWarned && safe == _tracedSafe && now == _traced) {
    // Whether a hero is carried is no part of the comparison above, so a check can begin to stand
    // while the traced cells are the same.
    if (explain) ExplainCheck();
    return;
  }
  _tracedOnce = true;
  _traced = now;
  _tracedWarned = warned;
  _tracedSafe = safe;
  auto cells = [&](size_t from, size_t to) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = from; i < to; ++i) out.push_back({now[i].first, now[i].second});
    return out;
  };
  nlohmann::json fields{{"warn", cells(0, warned)}, {"order", cells(warned + safe, now.size())}};
  if (safe > 0) fields["safe"] = cells(warned, warned + safe);
  engine()->trace().Emit("marks", fields);
  if (explain) ExplainCheck();
}

// Needs at least one safe cell; both calls are made only when safe is above zero. The position is
// handed over before the moment is told, so it is in place when the lesson is asked for.
void DeploymentMarks::ExplainCheck() {
  if (TutorialManager* tut = lessons.get()) {
    tut->SetHeroDeployedPosition(Vec3{_safeCells[0].x, -_safeCells[0].y, 0} + kStruckAt);
    tut->Heard(LessonMoment::SafeMarkShown);
  }
}

// Covers each Ref this class holds, the pooled sprites and labels included; a new Ref member or
// pool has to be added here.
void DeploymentMarks::RemapRefs(RefRemapper& m) {
  m(lessons);
  for (auto& r : _warn) m(r);
  for (auto& r : _safe) m(r);
  for (auto& r : _badges) m(r);
  for (auto& r : _numbers) m(r);
}

}  // namespace gg
