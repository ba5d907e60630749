// Warning marks on lit villager and hero cells; strike-order badges on placed heroes.
#include "screens/DeploymentMarks.h"

#include <algorithm>
#include <cmath>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/ArtColors.h"
#include "frame/GameManager.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Corners of a cell: the hearts run along the top and the preview count stands bottom-right,
// so the warning goes top-left and the strike order bottom-left.
constexpr Vec3 kWarnAt{-0.28f, 0.28f, 0};
constexpr Vec3 kBadgeAt{-0.3f, -0.28f, 0};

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

}  // namespace

SpriteRenderer* DeploymentMarks::Warn(size_t i) {
  return PooledSprite(*engine(), gameObject(), _warn, i, "WarnMark", "warn_mark", 110);
}

SpriteRenderer* DeploymentMarks::Badge(size_t i) {
  const size_t before = _badges.size();
  SpriteRenderer* r = PooledSprite(*engine(), gameObject(), _badges, i, "OrderBadge", "order_badge", 110);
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

void DeploymentMarks::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  const GridManager* grid = GridManager::Instance();
  const UnitManager* units = UnitManager::Instance();
  const bool deploying = gm && gm->GameState == GameState::HeroesTurn;
  const bool battle = gm && gm->GameState == GameState::BattleTurn;
  std::vector<Vec2>& warn = _warnCells;
  std::vector<std::pair<Vec2, Vec3>>& order = _orderCells;
  warn.clear();
  order.clear();
  if (grid && units && (deploying || battle)) {
    if (deploying)
      // Only tiles that ever had an occupant can carry one: a large board's empty tiles
      // cost nothing here.
      for (const Ref<Tile>& ref : grid->occupiedTiles()) {
        const Tile* tile = ref.get();
        const BaseUnit* here = BaseUnit::On(tile);
        if (!here || !tile->overlayShown() || tile->highLightID() <= 0) continue;
        if (grid->GetTileAtPosition(tile->transform()->position().xy()) != tile) continue;
        if (here->faction() == Faction::Citizen || here->faction() == Faction::Hero) warn.push_back(tile->cell());
      }
    for (const Ref<BaseHero>& ref : units->heroesUnits()) {
      const BaseHero* hero = ref.get();
      const Tile* tile = hero ? hero->OccupiedTile.get() : nullptr;
      if (!tile || hero == units->SelectedHero.get()) continue;
      order.push_back({tile->cell(), tile->transform()->position()});
    }
  }
  std::sort(warn.begin(), warn.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });

  for (size_t i = 0; i < std::max(warn.size(), _warn.size()); ++i) {
    if (i >= warn.size()) {
      _warn[i]->gameObject()->SetActive(false);
      continue;
    }
    SpriteRenderer* r = Warn(i);
    r->gameObject()->SetActive(true);
    r->transform()->SetPosition(Vec3{warn[i].x, -warn[i].y, 0} + kWarnAt);
  }
  for (size_t i = 0; i < std::max(order.size(), _badges.size()); ++i) {
    if (i >= order.size()) {
      _badges[i]->gameObject()->SetActive(false);
      continue;
    }
    SpriteRenderer* r = Badge(i);
    r->gameObject()->SetActive(true);
    r->transform()->SetPosition(order[i].second + kBadgeAt);
    if (TextMesh* t = _numbers[i].get()) t->text = std::to_string(i + 1);
  }

  // Compared as whole cells, so the trace is built only on a change, not every frame.
  std::vector<std::pair<int, int>>& now = _nowCells;
  now.clear();
  for (Vec2 c : warn) now.push_back({int(std::lround(c.x)), int(std::lround(c.y))});
  const size_t warned = now.size();
  for (const auto& [cell, at] : order) now.push_back({int(std::lround(cell.x)), int(std::lround(cell.y))});
  if (_tracedOnce && warned == _tracedWarned && now == _traced) return;
  _tracedOnce = true;
  _traced = now;
  _tracedWarned = warned;
  auto cells = [&](size_t from, size_t to) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = from; i < to; ++i) out.push_back({now[i].first, now[i].second});
    return out;
  };
  nlohmann::json fields{{"warn", cells(0, warned)}, {"order", cells(warned, now.size())}};
  engine()->trace().Emit("marks", fields);
}

void DeploymentMarks::RemapRefs(RefRemapper& m) {
  for (auto& r : _warn) m(r);
  for (auto& r : _badges) m(r);
  for (auto& r : _numbers) m(r);
}

}  // namespace gg
