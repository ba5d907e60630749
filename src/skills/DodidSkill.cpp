// Dodid's dash, strike and return.
#include "skills/DodidSkill.h"

#include <cmath>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "units/BaseUnit.h"
#include "units/CharacterStateController.h"
#include "units/SkillEffects.h"

namespace gg {

namespace {

// The trail: a plain picture under the hero, hidden until he dashes. It is no pooled
// effect, so it does not switch itself off; the script shows and hides it.
GameObject* MakeDodidTrail(GameObject* hero, const EffectName& effect) {
  Engine& engine = *hero->engine();
  GameObject* trail = engine.CreateObject("trail", hero);
  trail->transform()->SetLocalPosition({0, 0.3f, 0});
  // The starting turn comes from the effect name; Dash replaces it whenever there is a distance to
  // cover.
  trail->transform()->SetLocalRotation(effect.rotationDeg);
  auto* renderer = trail->AddComponent<SpriteRenderer>();
  renderer->sprite = DrawSystem::Of(engine).LoadSprite(effect.picture);
  renderer->sortingLayerName = "Effect";
  trail->SetActive(false);
  return trail;
}

}  // namespace

// Entries are applied one by one, and the first bad one ends the loop, leaving earlier ones in
// effect. A name other than "trail" is handed alone to the base script, which refuses it and
// writes the error text.
bool DodidSkill::ApplySettings(const SkillScriptSettings& settings, std::string* error) {
  Engine& e = *engine();
  for (const auto& [setting, value] : settings) {
    if (setting != "trail") return HeroSkillBase::ApplySettings({{setting, value}}, error);
    std::optional<EffectName> effect = ParseEffectName(value);
    if (!effect || !DrawSystem::Of(e).LoadSprite(effect->picture).valid()) {
      if (error) *error = "setting '" + setting + "': no picture '" + value + "'";
      return false;
    }
    // The new picture has been checked by now, so a bad value keeps the previous trail. Removing
    // the old object first leaves a single trail child when the setting is applied again.
    if (_trail) e.DestroyImmediate(_trail.get());
    _trail = MakeDodidTrail(gameObject(), *effect);
  }
  return true;
}

void DodidSkill::ShowVFXSkill(SkillEvents& eventsSkill) {
  Ref<DodidSkill> self(this);
  AddSkillEvent(eventsSkill, "dash", [self] {
    if (DodidSkill* me = self.get()) me->Dash();
  });
  AddSkillEvent(eventsSkill, "attack1", [self] {
    DodidSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    // The pattern is measured from the tile he occupies, not from where he is drawn: Dash moves
    // only the transform.
    std::optional<Vec2> center = me ? me->TileCenter() : std::nullopt;
    if (!u || !center) return;
    const SkillGrid& g = u->skillGrid();
    me->AtkGridDelay(*center, g._skillGrid, g.isObstacle);
  });
  AddSkillEvent(eventsSkill, "move", [self] {
    if (DodidSkill* me = self.get()) me->ComeBack();
  });
}

// The result is the last cell written, so the offsets must be listed outward from the hero. With
// center (2, 3), offsets (1, 0), (2, 0), (3, 0) and an obstacle at (5, 3), it ends as (4, 3). It
// is set to the center first, so each early return leaves a usable point.
void DodidSkill::findNearest(Vec2 center, BaseUnit* unit, Vec2& nearestPoint) {
  nearestPoint = center;
  Tile* start = TileAt(center);
  if (!unit || !start || !start->Walkable()) return;
  for (Vec2 offset : unit->skillGrid()._skillGrid) {
    const Vec2 cell = center + offset;
    Tile* t = TileAt(cell);
    if (!t) continue;
    if (!t->Walkable()) return;
    nearestPoint = cell;
  }
}

void DodidSkill::SpawnCellEffect(size_t index, Vec2 at) {
  BaseUnit* u = unit();
  if (!u) return;
  const std::vector<std::string>& effects = u->getFxTiles();
  // A direction with a shorter effect list simply shows no mark. The instance is placed unrotated,
  // since the template's picture child carries the turn from the effect name.
  if (index < effects.size()) SpawnNamed(effects[index], at, false);
}

void DodidSkill::SpawTileFx(Vec2 center, const std::vector<Vec2>& cells, bool isObstacle) {
  if (!TileAt(center)) return;
  for (Vec2 offset : cells) {
    const Vec2 cell = center + offset;
    Tile* t = TileAt(cell);
    if (!t) continue;
    // Tested before the mark is laid, so the stopping obstacle gets none. With the flag off,
    // obstacles are marked like other cells and the walk goes on.
    if (!t->Walkable() && isObstacle) return;
    SpawnCellEffect(0, cell);
  }
}

void DodidSkill::AtkGridDelay(Vec2 center, const std::vector<Vec2>& cells, bool isObstacle) {
  GridManager* grid = grid_M();
  if (!grid || !TileAt(center)) return;
  for (Vec2 offset : cells) {
    const Vec2 cell = center + offset;
    Tile* t = TileAt(cell);
    if (!t) continue;
    if (!t->Walkable() && isObstacle) return;
    // The strike's result decides the mark, so a struck cell without a hit stays bare.
    if (grid->AtkTile(t)) SpawnCellEffect(1, cell);
  }
}

// Picks the destination, turns model and trail toward it, then starts the tween. Without a tile
// the destination is his present position: the tween covers no distance, the trail keeps its turn
// and no path marks appear.
void DodidSkill::Dash() {
  BaseUnit* u = unit();
  if (!u) return;
  PlaySkillSound();
  if (_trail) _trail->SetActive(true);

  std::optional<Vec2> center = TileCenter();
  Transform* root = transform();
  const Vec2 here = root->position().xy();
  Vec2 destination = center ? *center : here;
  if (center) findNearest(*center, u, destination);

  // Face the way he dashes; straight up or down faces left.
  if (u->stateController) {
    const float x = destination.x > here.x ? 0.5f : -0.5f;
    u->stateController->transform()->SetLocalScale({x, 0.5f, 1});
  }
  // A zero distance has no direction, and the angle would fall back to 0. Otherwise radians become
  // degrees: from (2, 3) to (2, 5) the difference is (0, 2), which gives 90.
  if (_trail && !(destination == here)) {
    const Vec2 d = destination - here;
    _trail->transform()->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
  }

  // Saved before the tween moves the root, because ComeBack returns him to this point.
  origin = here;
  Tweens& tweens = Tweens::Of(*engine());
  TweenId move = tweens.Move(root, {destination.x, destination.y, 0}, kDashSeconds);
  // The path marks follow the direction he dashed in: its grid is read when the move starts,
  // by the direction id it had now (the grids themselves do not change during a battle).
  const int direction = u->getSkillGridID();
  Ref<DodidSkill> self(this);
  tweens.OnStart(move, [self, center, direction] {
    DodidSkill* me = self.get();
    BaseUnit* unit = me ? me->unit() : nullptr;
    if (!unit || !center) return;
    const SkillGrid& g = unit->SkillGridFor(direction);
    me->SpawTileFx(*center, g._skillGrid, g.isObstacle);
  });
}

// Relies on Dash having stored origin in the same skill. The return is a jump, not a tween, and
// sets z to 0.
void DodidSkill::ComeBack() {
  if (_trail) _trail->SetActive(false);
  transform()->SetPosition({origin.x, origin.y, 0});
}

void DodidSkill::RemapRefs(RefRemapper& m) {
  // The base script maps its own references, so only the trail is added here.
  HeroSkillBase::RemapRefs(m);
  m(_trail);
}

}  // namespace gg
