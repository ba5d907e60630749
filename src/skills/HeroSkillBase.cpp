// The common skill script.
#include "skills/HeroSkillBase.h"

#include "board/CellStrikes.h"
#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/FxPooling.h"
#include "platform/Engine.h"
#include "skills/EffectTemplates.h"
#include "units/BaseHero.h"
#include "units/SkillController.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

void HeroSkillBase::Awake() {
  if (!baseUnit) baseUnit = GetComponent<BaseHero>();
}

// Repeats Awake's lookup while the reference is unset, so a call that comes before Awake still
// finds the hero; null when the object has no BaseHero.
BaseUnit* HeroSkillBase::unit() {
  if (!baseUnit) baseUnit = GetComponent<BaseHero>();
  return baseUnit.get();
}

// The common script has no settings, so only an empty set passes; otherwise the first key is named
// in *error, when given, and the result is false.
bool HeroSkillBase::ApplySettings(const SkillScriptSettings& settings, std::string* error) {
  if (settings.empty()) return true;
  if (error) *error = "setting '" + settings.begin()->first + "': not a setting of " + TypeName();
  return false;
}

// The board is reached through the unit's roster; a missing unit or roster gives null, which
// callers must check.
GridManager* HeroSkillBase::grid_M() {
  BaseUnit* u = unit();
  UnitManager* roster = u ? u->Roster() : nullptr;
  return roster ? roster->Board() : nullptr;
}

const SkillCharInfo* HeroSkillBase::skill() {
  BaseUnit* u = unit();
  return u && u->UnitInfo ? &u->UnitInfo->skillOfChar : nullptr;
}

// The center is the occupied tile's position, not the hero's own, so a model moved off its place
// does not shift the pattern; empty while the hero holds no tile.
std::optional<Vec2> HeroSkillBase::TileCenter() {
  BaseUnit* u = unit();
  if (!u || !u->OccupiedTile) return std::nullopt;
  return PositionOf(u->OccupiedTile.get());
}

Tile* HeroSkillBase::TileAt(Vec2 cell) {
  GridManager* grid = grid_M();
  return grid ? grid->GetTileAtPosition(cell) : nullptr;
}

// Reads the tile unchecked: callers must pass one that is not null.
Vec2 HeroSkillBase::PositionOf(const Tile* tile) { return tile->transform()->position().xy(); }

void HeroSkillBase::PlaySkillSound() {
  const SkillCharInfo* s = skill();
  BaseUnit* u = unit();
  // Announced without a sound too: the lessons tell a hero that has acted from one that has not.
  if (!s || !u) return;
  if (UnitManager* units = u->Roster()) {
    PlayEventData started{PlayEvent::SkillStarted, u};
    started.at = u->transform()->position();
    started.clip = s->soundSkill;
    units->Announce(started);
  }
}

GameObject* HeroSkillBase::SpawnTemplate(const GameObject* tpl, Vec2 at, float rotation) {
  if (!tpl) return nullptr;
  BaseUnit* u = unit();
  UnitManager* roster = u ? u->Roster() : nullptr;
  FxPooling* pool = roster ? roster->Effects() : nullptr;
  if (!pool) return nullptr;
  return pool->GetFx(tpl, at, rotation);
}

GameObject* HeroSkillBase::SpawnNamed(const std::string& name, Vec2 at, bool templateRotation) {
  const GameObject* tpl = EffectTemplates::Get(*engine(), name);
  if (!tpl) return nullptr;
  // Even with rotation 0 a name such as "fx_arrow@90" still points its way, because the turn sits
  // on the template's child picture.
  return SpawnTemplate(tpl, at, templateRotation ? tpl->transform()->localRotation() : 0);
}

// Resolves the names of the direction current at the call, so a direction change must come after
// it; names without a template are left out.
CellEffects HeroSkillBase::CellFx() {
  BaseUnit* u = unit();
  CellEffects fx;
  if (!u) return fx;
  auto templates = [this](const std::vector<std::string>& names, EffectList& out) {
    for (const std::string& name : names)
      if (const GameObject* tpl = EffectTemplates::Get(*engine(), name)) out.push_back(tpl);
  };
  templates(u->getFxTilesStart(), fx.start);
  templates(u->getFxTiles(), fx.each);
  templates(u->getFxTilesEnds(), fx.end);
  return fx;
}

void HeroSkillBase::SpawnEffects(const std::vector<std::string>& names, Vec2 at) {
  for (const std::string& name : names) SpawnNamed(name, at, true);
}

void HeroSkillBase::ShowVFXSkill(SkillEvents& eventsSkill) {
  // The events run after this call returns, so they hold a Ref and look up unit, skill and board
  // afresh, doing nothing if the script is gone.
  Ref<HeroSkillBase> self(this);

  AddSkillEvent(eventsSkill, "spawn", [self] {
    HeroSkillBase* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    if (!u || !s) return;
    // Comes before the tile and board checks, so the skill's start is announced even when no
    // effect can be laid.
    me->PlaySkillSound();
    GridManager* grid = me->grid_M();
    std::optional<Vec2> center = me->TileCenter();
    if (!center || !grid || !u->skillController) return;
    if (u->isCanChangeDir()) {
      const SkillGrid& g = u->skillGrid();
      grid->strikes().spawnEffectAtk(*center, CellLine::From(*center, g._skillGrid, g.isObstacle), me->CellFx(),
                                     s->delaySingleTile);
      return;
    }
    // Each direction is drawn with its own effects: the lookups follow the direction id,
    // stepped once per direction so that it comes back to where it started.
    const std::vector<SkillGrid>& directions = u->skillController->_skillDir;
    for (const SkillGrid& g : directions) {
      grid->strikes().spawnEffectAtk(*center, CellLine::From(*center, g._skillGrid, g.isObstacle), me->CellFx(),
                                     s->delaySingleTile);
      // Stepped after CellFx has read the names, so the first direction gets the effects of the id
      // current at the start.
      u->changeSkillGridID();
    }
  });

  AddSkillEvent(eventsSkill, "skill1", [self] {
    HeroSkillBase* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    GridManager* grid = me ? me->grid_M() : nullptr;
    if (!u || !s || !grid || !u->skillController) return;
    std::optional<Vec2> center = me->TileCenter();
    if (!center) return;
    // Hidden only when a walk will report and show the hero again.
    const bool hide = s->requireDeactiveModel && (u->isCanChangeDir() || !u->skillController->_skillDir.empty());
    // The walk's end may come after the hero is gone, so the callback holds a reference and tests
    // it before showing him.
    ObjRef root(me->gameObject());
    auto showAgain = [root, hide] {
      if (hide && root) root->SetActive(true);
    };
    if (u->isCanChangeDir()) {
      const SkillGrid& g = u->skillGrid();
      grid->strikes().AtkGrid(*center, CellLine::From(*center, g._skillGrid, g.isObstacle), s->delaySingleTile,
                              s->delayActionDone, showAgain);
    } else {
      const std::vector<SkillGrid>& directions = u->skillController->_skillDir;
      for (size_t i = 0; i < directions.size(); ++i) {
        // Only the last direction's walk shows the hero again.
        Action done;
        // With four directions, walks 0 to 2 get an empty action and walk 3 gets showAgain.
        if (i + 1 == directions.size()) done = showAgain;
        grid->strikes().AtkGrid(*center, CellLine::From(*center, directions[i]._skillGrid, directions[i].isObstacle),
                                s->delaySingleTile, s->delayActionDone, done);
      }
    }
    if (hide) me->gameObject()->SetActive(false);
  });
}

}  // namespace gg

namespace gg {

// Lays the whole pattern in one call, in the grid's order, and stops at the first unwalkable tile
// whatever isObstacle says. From center (2,2) with offsets (1,0), (2,0), (3,0) and an obstacle at
// (4,2), cell (3,2) gets the per-cell effects, (4,2) the end effects and (5,2) nothing.
void HeroSkillBase::InstantEffectWalk(Vec2 center, const GameObject* impact) {
  BaseUnit* u = unit();
  Tile* centerTile = TileAt(center);
  if (!u || !centerTile) return;
  SpawnEffects(u->getFxTilesStart(), PositionOf(centerTile));
  const SkillGrid& g = u->skillGrid();
  for (Vec2 offset : g._skillGrid) {
    const Vec2 cell = center + offset;
    Tile* t = TileAt(cell);
    // A cell off the board has no tile and does not count as an obstacle: it still gets the
    // per-cell effects and the walk goes on.
    if (t && !t->Walkable()) {
      SpawnEffects(u->getFxTilesEnds(), cell);
      return;
    }
    SpawnEffects(u->getFxTiles(), cell);
    // A unit already in the Die state gets no impact effect.
    if (impact && BaseUnit::On(t) && BaseUnit::On(t)->CurrentState() != CharacterState::Die)
      SpawnTemplate(impact, PositionOf(t), 0);
  }
}

// Strikes in the same order and with the same stop as InstantEffectWalk, so both cover the same
// tiles if the direction and board have not changed between them. The obstacle itself is not
// struck, and cells off the board are skipped.
void HeroSkillBase::InstantStrikeWalk(Vec2 center) {
  BaseUnit* u = unit();
  GridManager* grid = grid_M();
  if (!u || !grid || !TileAt(center)) return;
  const SkillGrid& g = u->skillGrid();
  for (Vec2 offset : g._skillGrid) {
    Tile* t = TileAt(center + offset);
    if (!t) continue;
    if (!t->Walkable()) return;
    grid->AtkTile(t);
  }
}

}  // namespace gg
