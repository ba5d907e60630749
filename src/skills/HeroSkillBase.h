// The skill script of a hero: a component on the hero's root object, next to its unit
// component. When the hero starts its skill the unit asks the script to fill the
// skill-events dictionary; the skill animation's named events then run those actions.
//
// The common behaviour registers "spawn" (the skill's effects along its cells, through the
// board's delayed effect walk) and "skill1" (the strikes, through the board's delayed strike
// walk). A hero that cannot turn uses every direction at once, one walk per direction. With
// `requireDeactiveModel` the hero's root is hidden from the strike until the last walk has
// reported its end; the walks run on the board, so hiding the hero does not stop them.
//
// Actions are built anew at every skill start and read the hero's tile, direction and data
// when their event fires. They hold the script by reference, so an action left registered on
// a destroyed hero does nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/CellEffects.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "units/ISkillScript.h"
#include "units/SkillScriptTable.h"

namespace gg {

class BaseUnit;
class GameObject;
class GridManager;
class SkillCharInfo;
class Tile;

class HeroSkillBase : public ComponentT<HeroSkillBase>, public ISkillScript {
 public:
  // Adds, when absent, "spawn" then "skill1". Scripts for other heroes override it.
  void ShowVFXSkill(SkillEvents& eventsSkill) override;

  // Applies the template settings the script's table row names (each an effect name); false
  // with *error = "setting '<name>': <what>" on the first that cannot be applied. The
  // common script takes none.
  virtual bool ApplySettings(const SkillScriptSettings& settings, std::string* error);

  // The factory of a table row: script T on the hero's root, its settings applied; null
  // when a setting cannot be applied.
  template <class T>
  static Component* AddTo(GameObject* hero, const SkillScriptSettings& settings, std::string* error) {
    T* script = hero->AddComponent<T>();
    return script->ApplySettings(settings, error) ? script : nullptr;
  }

  void Awake() override;

 protected:
  // The hero unit on this object (found at creation, or at first use).
  BaseUnit* unit();
  // The board the hero's unit manager was handed; null (logged once) without one.
  GridManager* grid_M();
  // The skill description of the hero, or null before it has its data.
  const SkillCharInfo* skill();
  // The world position (x, y) of the hero's tile; none while it stands on no tile.
  std::optional<Vec2> TileCenter();
  // The board's tile at exactly `cell`, or null (also without a board).
  Tile* TileAt(Vec2 cell);
  static Vec2 PositionOf(const Tile* tile);

  // Announces that the skill starts (its one-shot sound, when it names one, plays on it).
  void PlaySkillSound();
  // Instances, through the effect pool, of each named effect at `at` with the template's own
  // rotation. Unknown names are reported once by the template builder and skipped.
  void SpawnEffects(const std::vector<std::string>& names, Vec2 at);
  // The effect templates of the current direction (start, each cell, end), for the board's
  // effect walk.
  CellEffects CellFx();
  // One instance of a template object; null template or pool: nothing.
  GameObject* SpawnTemplate(const GameObject* tpl, Vec2 at, float rotation);
  GameObject* SpawnNamed(const std::string& name, Vec2 at, bool templateRotation);

  // The one-go pattern of the heroes that show and strike all their cells in one frame. An
  // obstacle tile always ends both walks (after its end effects); cells off the board still
  // get the per-cell effects and are passed. With `impact`, every unit on the pattern that
  // is not dead gets one more effect (identity rotation). Nothing without a tile at center.
  void InstantEffectWalk(Vec2 center, const GameObject* impact);
  void InstantStrikeWalk(Vec2 center);

  Ref<BaseUnit> baseUnit;
};

}  // namespace gg
