// A unit on the board (hero, enemy or citizen): the root component of the unit's object. Its
// model child carries the state holder, animation driver and skill starter; an HPController
// somewhere in its tree counts its hit points. Every strike costs one hit point; a unit asked
// to act uses its skill through its skill script.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "board/TileOccupant.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/IOnGetInfo.h"
#include "units/SkillEvents.h"
#include "units/SkillGrid.h"
#include "units/UnitTypes.h"

namespace gg {

class CharacterStateController;
class ISkillScript;
class HPController;
class RefRemapper;
class SkillController;
class Tile;
class UnitManager;

class BaseUnit;

// The tile a unit stands on. A tile writes itself here when it receives the unit, so the
// write is the placement and is traced ({"ev":"place"}).
class OccupiedTileSlot {
 public:
  explicit OccupiedTileSlot(BaseUnit* owner) : owner_(owner) {}
  OccupiedTileSlot(BaseUnit* owner, const OccupiedTileSlot& other) : owner_(owner), tile_(other.tile_) {}
  OccupiedTileSlot(const OccupiedTileSlot&) = delete;
  OccupiedTileSlot& operator=(const OccupiedTileSlot&) = delete;
  OccupiedTileSlot& operator=(Tile* tile);
  OccupiedTileSlot& operator=(std::nullptr_t);

  Tile* get() const;
  Tile* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Tile* tile) const { return get() == tile; }
  Ref<Tile>& ref() { return tile_; }

 private:
  BaseUnit* owner_;
  Ref<Tile> tile_;
};

// The index of the skill direction chosen now. A plain write is the player's turn of a hero
// by a tap and is traced ({"ev":"turn"}) when it changes the index; the skill scripts step
// through directions with BaseUnit::changeSkillGridID instead, which is not traced.
class SkillDirectionIndex {
 public:
  explicit SkillDirectionIndex(BaseUnit* owner) : owner_(owner) {}
  SkillDirectionIndex(BaseUnit* owner, const SkillDirectionIndex& other) : owner_(owner), value_(other.value_) {}
  SkillDirectionIndex(const SkillDirectionIndex&) = delete;
  SkillDirectionIndex& operator=(const SkillDirectionIndex&) = delete;
  SkillDirectionIndex& operator=(int value);
  operator int() const { return value_; }  // NOLINT: read like the int it holds
  void SetQuietly(int value) { value_ = value; }

 private:
  BaseUnit* owner_;
  int value_ = 0;
};

class BaseUnit : public ComponentT<BaseUnit, TileOccupant> {
 public:
  BaseUnit() = default;
  BaseUnit(const BaseUnit& other);

  ObjRef stunEffect;                            // shown while a hero is stunned; may be absent
  std::shared_ptr<const gg::UnitInfo> UnitInfo;  // set by SetInfo
  OccupiedTileSlot OccupiedTile{this};          // set by the tile that receives the unit
  SkillDirectionIndex skillGridID{this};        // the skill direction chosen now
  Ref<HPController> hpController;
  Ref<SkillController> skillController;
  Ref<CharacterStateController> stateController;
  int uid = 0;  // the run's serial number of this unit (trace), given at creation
  // The unit manager that made the unit: the unit announces through it, and its skill script
  // reaches the board and the effect pool it was handed.
  Ref<UnitManager> roster;
  // The roster; null, logged once ("UnitManager == null (BaseUnit.roster)"), when none was handed.
  UnitManager* Roster() const;

  // Gives the unit its data: every IOnGetInfo in its tree sets itself up, and a surviving
  // strike plays "hurt" once and returns to Idle.
  virtual void SetInfo(UnitInfoPtr info);
  // Takes a strike: `hitValue` points off; at 0 or below the unit dies, `endActionState`
  // running when "die" completes. `eventActionState` is not used.
  virtual void GetHit(int hitValue, Action eventActionState, Action endActionState);

  // Uses the skill now; `onDone` runs when the skill is over, or at once when the unit is not
  // in Idle (stunned, dead, hurt, acting).
  void StartAtk(Action onDone);
  void ChangeState(CharacterState state, Action eventActionState = {}, Action endActionState = {});
  void ChangeStateWithActions(CharacterState state, const SkillEvents& eventActionStateDic, Action endActionState);
  // The model's drawing layer ("UI" while dragged, "Unit" on the board) and order.
  void SetLayer(const std::string& nameLayer, int indexLayer);
  void setStunEffect(bool isShow);

  // Effect templates (content names) of the current direction; a direction beyond the
  // skill's effect entries reads entry 0.
  const std::vector<std::string>& getFxTilesStart() const;
  const std::vector<std::string>& getFxTiles() const;
  const std::vector<std::string>& getFxTilesEnds() const;

  // Every IOnGetInfo on this object and its active descendants.
  std::vector<IOnGetInfo*> OnGetInfos() const;

  // Directions. getSkillGrid: the current direction for a unit that can turn; for one that
  // can't, a new grid of all directions' cells in order with the first direction's obstacle
  // flag. A unit without directions gets an empty grid.
  int getSkillGridID() const { return skillGridID; }
  // Moves to the next direction, wrapping after the last; answers the index before the step
  // (0 after a wrap).
  int changeSkillGridID();
  SkillGrid getSkillGrid() const;
  // The same grid without a copy: it lives in the unit's skill controller, which keeps it
  // from the unit's data until new data comes (a routine may hold it while the unit lives).
  const SkillGrid& skillGrid() const { return SkillGridFor(skillGridID); }
  // The grid getSkillGrid would give with the direction id at `directionId`.
  const SkillGrid& SkillGridFor(int directionId) const;
  int skillDirectionCount() const;
  bool isCanChangeDir() const;

  bool IsSkill() const { return isSkill; }
  void SetIsSkill(bool value) { isSkill = value; }

  CharacterState CurrentState() const;
  Faction faction() const;

  // ---- As a tile's occupant ----
  Tile* standingTile() const override { return OccupiedTile.get(); }
  void SetStandingTile(Tile* tile) override { OccupiedTile = tile; }
  // The current direction's cells for a unit that can turn, every direction's for one that
  // can't (each with the first direction's obstacle flag); none without directions.
  std::vector<CellLine> ReachFrom(Vec2 center) const override;
  void TakeStrike() override { GetHit(1, {}, {}); }
  // The unit standing on `tile`, or none.
  static BaseUnit* On(const Tile* tile);

  void RemapRefs(RefRemapper& m) override;

 protected:
  // The unit's skill script (an ISkillScript on its root), found at the first skill start.
  ISkillScript* atkAdapter();
  Ref<Component> _atkAdapter;

 private:
  bool isSkill = false;
};

}  // namespace gg
