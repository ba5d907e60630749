// Spawning, deployment, the battle turn, the victory check and clearing the level.
#include "units/UnitManager.h"

#include <algorithm>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/CONSTANT.h"
#include "frame/CameraManager.h"
#include "frame/FxPooling.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/ui/UIOpenClose.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/CreaterController.h"
#include "units/DeployColorControl.h"
#include "units/HPController.h"
#include "units/HeroBarGhost.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {

constexpr float kBarZone = 0.3f;  // the hero bar: the bottom share of the screen
constexpr float kUnitLift = 0.2f;  // a unit stands this far below its cell's centre

bool IsDead(const BaseUnit& unit) {
  const HPController* hp = unit.hpController.get();
  return unit.CurrentState() == CharacterState::Die || (hp && hp->currentValue == 0);
}

}  // namespace

void UnitManager::Awake() {
  Register();
}

void UnitManager::Announce(const PlayEventData& event) {
  if (PlayEvents* hub = events.get()) return hub->Announce(event);
  engine()->log().ErrorOnce("PlayEvents == null (UnitManager.events)");
}

void UnitManager::Listen(PlayEvents& hub) {
  Ref<UnitManager> self = this;
  hub.Subscribe([self](const PlayEventData& e) {
    if (e.kind != PlayEvent::LevelLoaded) return;
    if (UnitManager* units = self.get()) units->CreateButtonHeroes();
  });
}

GridManager* UnitManager::Board() const { return Handed(board, "GridManager == null (UnitManager.board)"); }
GameManager* UnitManager::State() const { return Handed(state, "GameManager == null (UnitManager.state)"); }
FxPooling* UnitManager::Effects() const { return Handed(effects, "FxPooling == null (UnitManager.effects)"); }

Vec3 UnitManager::PointerWorld() const {
  Camera* cam = nullptr;
  if (CameraManager* cm = Handed(camera, "CameraManager == null (UnitManager.camera)")) cam = cm->cameraMain();
  if (!cam) cam = engine()->mainCamera();
  Vec2 p = engine()->input().pointerPosition();
  if (!cam) return {p.x, p.y, 0};
  Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
  return {w.x, w.y, 0};
}

// ---- Level generation ----

UnitInfoPtr UnitManager::PickKind(const std::vector<UnitInfoPtr>& kinds, int id) {
  std::vector<UnitInfoPtr> matching;
  for (const UnitInfoPtr& k : kinds)
    if (k && k->ID == id) matching.push_back(k);
  if (matching.empty()) return nullptr;
  if (matching.size() == 1) return matching.front();
  return matching[size_t(engine()->random().Range(0, int(matching.size())))];
}

GameObject* UnitManager::CreateUnitObject(const UnitInfoPtr& info, Transform* slot) {
  CreaterController* maker = Handed(creater, "CreaterController == null (UnitManager.creater)");
  if (!maker || !info) return nullptr;
  GameObject* o = maker->createFighter(info, slot, "Enemy");
  if (!o) return nullptr;
  o->SetLayer(2);  // pointer hit tests pass through to the cell beneath
  if (BaseUnit* unit = o->GetComponent<BaseUnit>()) {
    unit->uid = engine()->Service<UnitSerials>().Next();
    unit->roster = this;
  }
  return o;
}

template <class T>
T* UnitManager::StandOn(T* unit, Tile* tile, std::vector<Ref<T>>& list) {
  list.push_back(unit);
  unit->transform()->SetParent(nullptr, true);
  TraceUnitCreated(*unit, tile);
  tile->SetUnit(unit);
  return unit;
}

void UnitManager::CreateEnemies(int ID, Tile* randomSpawnTile) {
  if (!randomSpawnTile) return;
  UnitInfoPtr kind = PickKind(enemiesInfos, ID);
  if (!kind) {
    engine()->log().Error("No enemy kind with ID " + std::to_string(ID) + "; cell left empty");
    return;
  }
  if (BaseEnemy* unit = CreateEnemies<BaseEnemy>(kind, randomSpawnTile->transform()))
    StandOn(unit, randomSpawnTile, enemiesUnits);
}

void UnitManager::CreateCitizen(int ID, Tile* randomSpawnTile) {
  if (!randomSpawnTile) return;
  UnitInfoPtr kind = PickKind(citizenInfos, ID - 1000);
  if (!kind) {
    engine()->log().Error("No citizen kind with ID " + std::to_string(ID - 1000) + " (cell code " +
                          std::to_string(ID) + "); cell left empty");
    return;
  }
  if (BaseUnit* unit = CreateEnemies<BaseUnit>(kind, randomSpawnTile->transform()))
    StandOn(unit, randomSpawnTile, citizenUnits);
}

// ---- Deployment ----

BaseHero* UnitManager::getHeroData(int ID) const {
  for (const Ref<BaseHero>& tpl : fighterInfos)
    if (BaseHero* h = tpl.get())
      if (h->UnitInfo && h->UnitInfo->ID == ID) return h;
  return nullptr;
}

void UnitManager::Update() {
  DragHero();
  // Once a gesture is over the board is a deployment step (a held hero is still moving).
  const GameManager* gm = state.get();
  if (gm && gm->GameState == GameState::HeroesTurn && !SelectedHero) history.Track(DeploymentRecord::Capture(*this));
}

std::vector<UnitInfoPtr> UnitManager::BarHeroes() const {
  std::vector<UnitInfoPtr> infos;
  if (GridManager* grid = Board()) {
    for (const auto& [key, tile] : grid->_heroSpawn) {
      if (const BaseHero* tpl = getHeroData(key)) {
        infos.push_back(tpl->UnitInfo);
      } else {
        engine()->log().Error("No hero with ID " + std::to_string(key) + " for a spawn cell; left out of the bar");
      }
    }
  }
  std::stable_sort(infos.begin(), infos.end(), [](const UnitInfoPtr& a, const UnitInfoPtr& b) { return a->ID < b->ID; });
  return infos;
}

void UnitManager::CreateButtonHeroes() {
  history.Clear();
  if (GameManager* gm = State()) gm->GameState = GameState::HeroesTurn;

  if (UIOpenClose* fight = btnFight.get()) fight->MarkOpened();
  for (UIOpenClose* b : {btnHint.get(), btnReset.get()}) {
    if (!b) continue;
    b->transform()->SetLocalScale({0, 0, 0});
    b->MarkOpened();
  }
  if (UIOpenClose* fight = btnFight.get()) fight->Toggle();
}

bool UnitManager::CreateHeroes(int ID) {
  if (fighterInfos.empty()) return false;
  BaseHero* tpl = getHeroData(ID);
  if (!tpl) {
    engine()->log().Error("No hero with ID " + std::to_string(ID) + "; nothing created");
    return false;
  }
  GameObject* o = engine()->Instantiate(tpl->gameObject(), PointerWorld(), 0, nullptr);
  BaseHero* hero = o ? o->GetComponent<BaseHero>() : nullptr;
  if (!hero) return false;
  o->SetName(tpl->UnitInfo->nameHero);
  hero->uid = engine()->Service<UnitSerials>().Next();
  hero->roster = this;
  hero->SetInfo(tpl->UnitInfo);
  _heroesUnits.push_back(hero);
  TraceUnitCreated(*hero, nullptr);
  SetSelectedHero(hero);
  Announce(PlayEventData{PlayEvent::HeroPulled, hero});
  return true;
}

void UnitManager::SetSelectedHero(BaseHero* hero) {
  if (hero && hero->gameObject()->activeInHierarchy()) {
    hero->SetLayer(CONSTANT::UILayerRender, 1);
  } else if (!hero) {
    if (BaseHero* previous = SelectedHero.get()) previous->SetLayer(CONSTANT::UnitLayerRender, 0);
  }
  SelectedHero = hero;
}

void UnitManager::DragHero() {
  BaseHero* hero = SelectedHero.get();
  if (!hero) return;
  Engine& e = *engine();
  Vec3 w = PointerWorld();
  hero->transform()->SetPosition({w.x, w.y + kUnitLift, 0});

  const bool inBar = e.input().pointerPosition().y <= kBarZone * float(e.screenHeight());
  HeroBarGhost* ghost = barGhost.get();
  if (ghost) {
    if (inBar) ghost->ShowGhost(hero->UnitInfo);
    else ghost->HideGhost();
  }

  if (!e.input().GetButtonUp()) return;
  if (inBar) {
    if (ghost) ghost->HideGhost();
    RemoveHero(hero);
    return;
  }
  Tile* cell = hero->OccupiedTile.get();
  if (cell) {
    hero->transform()->SetPosition(cell->transform()->position() + Vec3{0, -kUnitLift, 0});
  } else {
    RemoveHero(hero);
  }
  if (GridManager* grid = Board()) grid->SetSelectedTile(cell);
  SetSelectedHero(nullptr);
}

void UnitManager::RemoveHero(BaseHero* hero) {
  if (!hero) return;
  _heroesUnits.erase(std::remove(_heroesUnits.begin(), _heroesUnits.end(), Ref<BaseHero>(hero)), _heroesUnits.end());
  // The preview that follows a dragged hero goes with it: once the hero is no longer the
  // selected one, nothing could take its cells back down.
  if (SelectedHero.get() == hero)
    if (GridManager* grid = Board()) grid->SetSelectedTile(nullptr);
  // The object goes at the end of the frame; nothing may find the hero in the meantime.
  if (Tile* cell = hero->OccupiedTile.get())
    if (cell->OccupiedUnit.get() == hero) cell->OccupiedUnit = nullptr;
  if (SelectedHero.get() == hero) SelectedHero = nullptr;
  TraceRemoved(*hero);
  Announce(PlayEventData{PlayEvent::HeroSentBack, hero});
  engine()->Destroy(hero->gameObject());
}

void UnitManager::RemoveAllHero() {
  GameManager* gm = State();
  if (!gm || gm->GameState != GameState::HeroesTurn || SelectedHero) return;
  if (GridManager* grid = Board()) grid->showHighLightedPos(false);
  while (!_heroesUnits.empty()) {
    BaseHero* first = _heroesUnits.front().get();
    if (!first) {
      _heroesUnits.erase(_heroesUnits.begin());
      continue;
    }
    RemoveHero(first);
  }
}

void UnitManager::getHeroDeployFx(Vec2 pos) {
  const BaseHero* selected = SelectedHero.get();
  const int colour = selected && selected->UnitInfo ? selected->UnitInfo->colorFxDeploy : -1;
  GameObject* fx = nullptr;
  for (const ObjRef& r : deployHeroFxList) {
    GameObject* o = r.get();
    if (o && !o->activeSelf()) {
      fx = o;
      break;
    }
  }
  if (fx) {
    fx->transform()->SetPosition({pos.x, pos.y, 0});
    fx->SetActive(true);
  } else {
    const GameObject* tpl = deployHeroFxPrefab.get();
    if (!tpl) return;
    fx = engine()->Instantiate(tpl, {pos.x, pos.y, 0}, 0, nullptr);
    deployHeroFxList.push_back(fx);
  }
  if (DeployColorControl* c = fx->GetComponent<DeployColorControl>()) c->ChangeColor(colour);
}

// ---- Battle ----

void UnitManager::ChangeToSkillOf1(int i) {
  GameManager* gm = State();
  if (!gm) return;
  // Fight while a hero is still held would start a hero the release then takes away, and
  // the turn would never come back: the press is ignored.
  if (i == 0 && SelectedHero) return;
  for (;; ++i) {
    if (gm->GameState == GameState::GameOver) return;
    if (gm->GameState == GameState::BattleTurn && i == 0) return;  // a second Fight press
    if (i == 0) {
      lastFight = DeploymentRecord::Capture(*this);
      Announce(PlayEventData{PlayEvent::Fight});
      if (GridManager* grid = Board()) grid->showHighLightedPos(false);
      if (UIOpenClose* b = btnHint.get()) b->Toggle();
      if (UIOpenClose* b = btnReset.get()) b->Toggle();
    }
    gm->GameState = GameState::BattleTurn;
    if (i >= int(_heroesUnits.size())) {
      gm->GameState = GameState::GameOver;
      Announce(PlayEventData{PlayEvent::LevelEnded});
      return;
    }
    BaseHero* hero = _heroesUnits[size_t(i)].get();
    if (!hero) continue;
    Ref<UnitManager> self = this;
    hero->StartAtk([self, i] {
      if (UnitManager* units = self.get()) units->ChangeToSkillOf1(i + 1);
    });
    return;
  }
}

bool UnitManager::checkVictory(std::string& reason) {
  bool won = true;
  reason = "All enemies have been defeated!";
  // A dead villager loses the level before the enemies are looked at.
  auto citizenDead = [](const Ref<BaseUnit>& r) { return r && IsDead(*r); };
  auto enemyAlive = [](const Ref<BaseEnemy>& r) { return r && !IsDead(*r); };
  if (std::any_of(citizenUnits.begin(), citizenUnits.end(), citizenDead)) {
    reason = "Don't kill villager!";
    won = false;
  } else if (std::any_of(enemiesUnits.begin(), enemiesUnits.end(), enemyAlive)) {
    reason = "Not all enemy defeated!";
    won = false;
  }
  engine()->trace().Emit("victory", {{"won", won}, {"reason", reason}});
  return won;
}

void UnitManager::DeleteUnits() {
  auto clear = [this](auto& list) {
    for (auto& r : list)
      if (BaseUnit* u = r.get()) {
        TraceRemoved(*u);
        engine()->Destroy(u->gameObject());
      }
    list.clear();
  };
  clear(_heroesUnits);
  clear(enemiesUnits);
  clear(citizenUnits);
}

void UnitManager::RemapRefs(RefRemapper& m) {
  m(SelectedHero);
  for (auto& r : fighterInfos) m(r);
  for (auto& r : _heroesUnits) m(r);
  for (auto& r : enemiesUnits) m(r);
  for (auto& r : citizenUnits) m(r);
  m(deployHeroFxPrefab);
  for (auto& r : deployHeroFxList) m(r);
  m(barGhost);
  m(btnHint);
  m(btnReset);
  m(btnFight);
  m(board);
  m(state);
  m(effects);
  m(camera);
  m(creater);
}

}  // namespace gg
