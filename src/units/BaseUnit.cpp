// The unit component family's common behaviour: data, strikes, skill start, directions.
#include "units/BaseUnit.h"

#include "board/Tile.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/CharacterStateController.h"
#include "units/HPController.h"
#include "units/ISkillScript.h"
#include "units/SkillController.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {
// The unit passes its data to its parts, and routes strikes through the hit point controller and
// skills through the state controller, using callbacks that hold references to those parts. The
// current direction index selects both the grid and the effect lists, so changing it changes what
// the skill shows and reaches. Lookups tolerate absent parts by returning neutral values, such as
// this empty list, which is static because the effect getters return references.
const std::vector<std::string> kNoEffects;
}  // namespace

// Assigning a tile traces a placement if the owner has an engine. Assigning null, in either
// overload, only clears the slot.
OccupiedTileSlot& OccupiedTileSlot::operator=(Tile* tile) {
  tile_ = tile;
  if (tile && owner_ && owner_->engine())
    owner_->engine()->trace().Emit("place", {{"uid", owner_->uid}, {"cell", CellJson(tile)}});
  return *this;
}

OccupiedTileSlot& OccupiedTileSlot::operator=(std::nullptr_t) {
  tile_ = nullptr;
  return *this;
}

Tile* OccupiedTileSlot::get() const { return tile_.get(); }

SkillDirectionIndex& SkillDirectionIndex::operator=(int value) {
  // Compared before the value is overwritten, so setting the same direction again leaves no trace.
  // Enemies' changes are not traced either.
  bool changed = value != value_;
  value_ = value;
  if (changed && owner_ && owner_->engine() && owner_->faction() == Faction::Hero)
    owner_->engine()->trace().Emit("turn", {{"uid", owner_->uid}, {"direction", value}});
  return *this;
}

// Written out because the tile slot and direction index keep a pointer to their owner: each must
// be built with `this`, or the copy's changes would be traced under the source unit. The other
// references are copied as they stand and pass through `RemapRefs`.
BaseUnit::BaseUnit(const BaseUnit& other)
    : ComponentT<BaseUnit, TileOccupant>(other),
      stunEffect(other.stunEffect),
      UnitInfo(other.UnitInfo),
      OccupiedTile(this, other.OccupiedTile),
      skillGridID(this, other.skillGridID),
      hpController(other.hpController),
      skillController(other.skillController),
      stateController(other.stateController),
      uid(other.uid),
      roster(other.roster),
      _atkAdapter(other._atkAdapter),
      isSkill(other.isSkill) {}

// Collects the unit's own receivers first, then those of each child's subtree, and `SetInfo`
// informs them in that order.
std::vector<IOnGetInfo*> BaseUnit::OnGetInfos() const {
  std::vector<IOnGetInfo*> out;
  for (IOnGetInfo* i : gameObject()->GetComponents<IOnGetInfo>()) out.push_back(i);
  for (GameObject* child : gameObject()->children())
    for (IOnGetInfo* i : child->GetComponentsInChildren<IOnGetInfo>(false)) out.push_back(i);
  return out;
}

void BaseUnit::SetInfo(UnitInfoPtr info) {
  UnitInfo = std::move(info);
  for (IOnGetInfo* part : OnGetInfos()) part->OnGetInfo(UnitInfo);
  if (HPController* hp = hpController.get()) {
    Ref<CharacterStateController> state = stateController;
    // A surviving hit plays Hurt and then returns to Idle, without which `StartAtk` would refuse
    // to start a skill. The callbacks look the controller up again because it may be gone when
    // they run.
    hp->SetGetHit([state] {
      if (CharacterStateController* s = state.get())
        s->SetState(CharacterState::Hurt, Action{}, [state] {
          if (CharacterStateController* s2 = state.get()) s2->SetState(CharacterState::Idle, Action{}, Action{});
        });
    });
  }
}

void BaseUnit::GetHit(int hitValue, Action /*eventActionState*/, Action endActionState) {
  HPController* hp = hpController.get();
  // Without a hit point controller the strike is dropped whole: no trace, no announcement, and the
  // end action is not called.
  if (!hp) return;
  TraceHit(*this, hp->currentValue - hitValue);
  // Every strike is heard, and the one that kills also with the death.
  if (UnitManager* units = Roster()) {
    const PlayEventData struck{PlayEvent::Strike, this, OccupiedTile.get(), transform()->position()};
    units->Announce(struck);
    // Death is worked out ahead of the damage: 2 points and a hit of 2 announce a strike and a
    // death. A unit already at 0 announces only the strike.
    if (hp->currentValue > 0 && hp->currentValue - hitValue <= 0) {
      PlayEventData died = struck;
      died.kind = PlayEvent::UnitDied;
      units->Announce(died);
    }
  }
  Ref<CharacterStateController> state = stateController;
  // Set before the damage is applied, so the death this very hit may cause already has its
  // callback. The caller's end action is tied to Die alone.
  hp->SetDie([state, end = std::move(endActionState)] {
    if (CharacterStateController* s = state.get()) s->SetState(CharacterState::Die, Action{}, end);
  });
  hp->GetHitHP(hitValue);
}

// Runs the skill only from Idle. In any other state `onDone` is called at once, so a caller
// waiting for this unit is not held up. Without a skill script the events stay empty, but the
// Skill state is still entered.
void BaseUnit::StartAtk(Action onDone) {
  CharacterStateController* state = stateController.get();
  if (!state || state->CurrentState() != CharacterState::Idle) {
    if (onDone) onDone();
    return;
  }
  SkillEvents events;
  if (ISkillScript* script = atkAdapter()) script->ShowVFXSkill(events);
  state->SetState(CharacterState::Skill, events, std::move(onDone));
}

UnitManager* BaseUnit::Roster() const {
  if (UnitManager* u = roster.get()) return u;
  if (engine()) engine()->log().ErrorOnce("UnitManager == null (BaseUnit.roster)");
  return nullptr;
}

// The script is cached as a component reference, hence the casts between the two types. When none
// is found the cache stays empty and the next call searches again.
ISkillScript* BaseUnit::atkAdapter() {
  if (Component* c = _atkAdapter.get()) return dynamic_cast<ISkillScript*>(c);
  ISkillScript* found = GetComponent<ISkillScript>();
  _atkAdapter = dynamic_cast<Component*>(found);
  return found;
}

void BaseUnit::ChangeState(CharacterState state, Action eventActionState, Action endActionState) {
  if (CharacterStateController* s = stateController.get())
    s->SetState(state, std::move(eventActionState), std::move(endActionState));
}

void BaseUnit::ChangeStateWithActions(CharacterState state, const SkillEvents& eventActionStateDic,
                                      Action endActionState) {
  if (CharacterStateController* s = stateController.get())
    s->SetState(state, eventActionStateDic, std::move(endActionState));
}

void BaseUnit::SetLayer(const std::string& nameLayer, int indexLayer) {
  if (CharacterStateController* s = stateController.get()) s->SetLayerForUnit(nameLayer, indexLayer);
}

void BaseUnit::setStunEffect(bool isShow) {
  if (GameObject* fx = stunEffect.get()) fx->SetActive(isShow);
}

const std::vector<std::string>& BaseUnit::getFxTilesStart() const {
  const SkillController* sc = skillController.get();
  const SkillCharInfo* skill = sc ? sc->skillCharInfo() : nullptr;
  return skill ? skill->getStartTileEffects(skillGridID) : kNoEffects;
}

const std::vector<std::string>& BaseUnit::getFxTiles() const {
  const SkillController* sc = skillController.get();
  const SkillCharInfo* skill = sc ? sc->skillCharInfo() : nullptr;
  return skill ? skill->getTileEffects(skillGridID) : kNoEffects;
}

const std::vector<std::string>& BaseUnit::getFxTilesEnds() const {
  const SkillController* sc = skillController.get();
  const SkillCharInfo* skill = sc ? sc->skillCharInfo() : nullptr;
  return skill ? skill->getEndTileEffects(skillGridID) : kNoEffects;
}

int BaseUnit::skillDirectionCount() const {
  const SkillController* sc = skillController.get();
  return sc ? int(sc->_skillDir.size()) : 0;
}

bool BaseUnit::isCanChangeDir() const {
  const SkillController* sc = skillController.get();
  return sc && sc->isCanChangeDir();
}

// Steps the index without a turn trace, for skills that cycle through directions by themselves.
// With three directions the stored index goes 0, 1, 2, 0. The result is the index before the step,
// or 0 on wrapping.
int BaseUnit::changeSkillGridID() {
  int before = skillGridID;
  if (before < skillDirectionCount() - 1) {
    skillGridID.SetQuietly(before + 1);
    return before;
  }
  skillGridID.SetQuietly(0);
  return 0;
}

// Returns a copy, while `skillGrid` gives a reference, which routines that outlive the call need.
SkillGrid BaseUnit::getSkillGrid() const { return skillGrid(); }

// A unit that can turn gets the one grid asked for, with an index out of range falling back to the
// first: 5 of 4 directions gives grid 0. One that can't turn gets all directions together,
// whatever the index. The empty grid is static so that its reference stays valid.
const SkillGrid& BaseUnit::SkillGridFor(int directionId) const {
  static const SkillGrid kNone;
  const SkillController* sc = skillController.get();
  if (!sc || sc->_skillDir.empty()) return kNone;
  const std::vector<SkillGrid>& dirs = sc->_skillDir;
  if (sc->isCanChangeDir()) {
    size_t i = directionId >= 0 && size_t(directionId) < dirs.size() ? size_t(directionId) : 0;
    return dirs[i];
  }
  return sc->allDirections();
}

std::vector<CellLine> BaseUnit::ReachFrom(Vec2 center) const {
  const SkillGrid current = getSkillGrid();
  const SkillController* sc = skillController.get();
  // A unit that can turn reaches along its current direction only. Otherwise each direction
  // becomes its own line, so four directions give four lines, all with the obstacle flag of the
  // combined grid.
  if (isCanChangeDir() || !sc) return {CellLine::From(center, current._skillGrid, current.isObstacle)};
  std::vector<CellLine> lines;
  for (const SkillGrid& direction : sc->_skillDir)
    lines.push_back(CellLine::From(center, direction._skillGrid, current.isObstacle));
  return lines;
}

// Gives null for no tile, an empty tile, or an occupant that is not a `BaseUnit`.
BaseUnit* BaseUnit::On(const Tile* tile) {
  return tile ? dynamic_cast<BaseUnit*>(tile->OccupiedUnit.get()) : nullptr;
}

CharacterState BaseUnit::CurrentState() const {
  const CharacterStateController* s = stateController.get();
  return s ? s->CurrentState() : CharacterState::Idle;
}

// A unit without data counts as a hero, so its direction changes are traced too.
Faction BaseUnit::faction() const { return UnitInfo ? UnitInfo->Faction : Faction::Hero; }

void BaseUnit::RemapRefs(RefRemapper& m) {
  m(stunEffect);
  m(OccupiedTile.ref());
  m(hpController);
  m(skillController);
  m(stateController);
  m(_atkAdapter);
  m(roster);
}

}  // namespace gg
