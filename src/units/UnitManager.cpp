// The unit manager: deployment and the drag of the held hero; spawning, the landing effect
// and the battle are done by UnitSpawner, HeroLandingEffect and BattleTurn on its lists.
#include "units/UnitManager.h"

#include <algorithm>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/CONSTANT.h"
#include "frame/CameraManager.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/ui/UIOpenClose.h"
#include "units/BattleTurn.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/CreaterController.h"
#include "units/DeploymentOnBoard.h"
#include "units/HeroLandingEffect.h"
#include "units/HPController.h"
#include "units/HeroBarGhost.h"
#include "units/UnitSpawner.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {

// Takes a hero from the bar to the board and records each change as an undo step. CreateHeroes
// copies a template and makes the copy SelectedHero; DragHero then moves it each frame until the
// release, which settles it on its OccupiedTile or passes it to RemoveHero. Play events and ended
// gestures only raise _stepTaken, and Update later turns the flag into a history entry. Spawning,
// landing effects and battle calls go to short-lived helpers built on this manager, so the lists
// here are the state they share.
constexpr float kBarZone = 0.3f;  // the hero bar: the bottom share of the screen
// Used with both signs: over a cell centred at y 3.0 a standing hero is at 2.8, while one dragged
// with the pointer at 3.0 is drawn at 3.2.
constexpr float kUnitLift = 0.2f;  // a unit stands this far below its cell's centre

}  // namespace

void UnitManager::Awake() {
  Register();
}

void UnitManager::Announce(const PlayEventData& event) {
  if (PlayEvents* hub = events.get()) return hub->Announce(event);
  engine()->log().ErrorOnce("PlayEvents == null (UnitManager.events)");
}

void UnitManager::Listen(PlayEvents& hub) {
  // The handler holds a Ref instead of a bare this, so an event arriving after the manager is gone
  // finds null and does nothing.
  Ref<UnitManager> self = this;
  hub.Subscribe([self](const PlayEventData& e) {
    UnitManager* units = self.get();
    if (!units) return;
    if (e.kind == PlayEvent::LevelLoaded) units->CreateButtonHeroes();
    if (e.kind == PlayEvent::HeroPlaced) units->getHeroDeployFx(e.at.xy());
    // These kinds only raise the flag. Reading the board here would catch it halfway through a
    // gesture or a run of removals.
    if (e.kind == PlayEvent::HeroLanded || e.kind == PlayEvent::HeroTurned || e.kind == PlayEvent::HeroSentBack)
      units->_stepTaken = true;
  });
}

// These accessors may return null after logging, so callers test the result. Update reads the
// state Ref directly instead, which keeps a missing GameManager silent there.
GridManager* UnitManager::Board() const { return Handed(board, "GridManager == null (UnitManager.board)"); }
GameManager* UnitManager::State() const { return Handed(state, "GameManager == null (UnitManager.state)"); }
FxPooling* UnitManager::Effects() const { return Handed(effects, "FxPooling == null (UnitManager.effects)"); }
CreaterController* UnitManager::Creater() const {
  return Handed(creater, "CreaterController == null (UnitManager.creater)");
}

// Tries the handed camera manager's camera first, then the engine's main one. With neither, the
// result is the raw pointer position in screen units. Depth is set to 0 in both cases so that
// units stay on the board plane.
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

void UnitManager::CreateEnemies(int ID, Tile* randomSpawnTile) { UnitSpawner(*this).CreateEnemies(ID, randomSpawnTile); }
void UnitManager::CreateCitizen(int ID, Tile* randomSpawnTile) { UnitSpawner(*this).CreateCitizen(ID, randomSpawnTile); }

// ---- Deployment ----

BaseHero* UnitManager::getHeroData(int ID) const {
  // Stale references and templates without data are passed over. SetupUnits sorts this list by ID,
  // so when two templates share an ID the earlier one in name order answers.
  for (const Ref<BaseHero>& tpl : fighterInfos)
    if (BaseHero* h = tpl.get())
      if (h->UnitInfo && h->UnitInfo->ID == ID) return h;
  return nullptr;
}

void UnitManager::Update() {
  DragHero();
  // A step taken is pushed once its gesture is over (a held hero is still moving), so the
  // changes of one frame (Reset's heroes, an undo's restore) make one step or, when they put
  // back the board history holds, none.
  const GameManager* gm = state.get();
  // The flag stays up while one of these conditions holds the step back, so a change made during a
  // drag is postponed, not lost.
  if (!_stepTaken || !gm || gm->GameState != GameState::HeroesTurn || SelectedHero) return;
  // Lowered before the capture, so a level the rules cannot read is not tried again every frame;
  // the next change raises it again.
  _stepTaken = false;
  rules::Deployment now;
  if (Deployed(&now)) history.Track(now);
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
  // Being stable, the sort leaves entries with the same ID in the order their cells were met.
  std::stable_sort(infos.begin(), infos.end(), [](const UnitInfoPtr& a, const UnitInfoPtr& b) { return a->ID < b->ID; });
  return infos;
}

void UnitManager::CreateButtonHeroes() {
  // The old steps describe another board, so they go before the new one is recorded.
  history.Clear();
  // A board built afresh is a step of its own when a kept history is put back over it (R).
  _stepTaken = true;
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
  // Serial, roster and data are set before the hero joins the list, and the event comes last, so
  // whoever hears HeroPulled finds a complete hero, listed and selected.
  hero->uid = engine()->Service<UnitSerials>().Next();
  hero->roster = this;
  hero->SetInfo(tpl->UnitInfo);
  _heroesUnits.push_back(hero);
  TraceUnitCreated(*hero, nullptr);
  SetSelectedHero(hero);
  Announce(PlayEventData{PlayEvent::HeroPulled, hero});
  return true;
}

// Only a call with null restores the board layer and marks a step. An inactive hero is selected
// too, but its layer is left alone.
void UnitManager::SetSelectedHero(BaseHero* hero) {
  if (hero && hero->gameObject()->activeInHierarchy()) {
    hero->SetLayer(CONSTANT::UILayerRender, 1);
  } else if (!hero) {
    // Read before SelectedHero is overwritten below. If nobody was held, no step is marked, so
    // repeated releases are harmless to the history.
    if (BaseHero* previous = SelectedHero.get()) {
      previous->SetLayer(CONSTANT::UnitLayerRender, 0);
      _stepTaken = true;  // a gesture is over, whatever became of the hero
    }
  }
  SelectedHero = hero;
}

TileOccupant* UnitManager::HeldOccupant() const { return SelectedHero.get(); }

// An occupant that is not a BaseHero casts to null and so empties the hand, just as null does.
void UnitManager::Hold(TileOccupant* occupant) { SetSelectedHero(dynamic_cast<BaseHero*>(occupant)); }

void UnitManager::DragHero() {
  BaseHero* hero = SelectedHero.get();
  if (!hero) return;
  Engine& e = *engine();
  Vec3 w = PointerWorld();
  hero->transform()->SetPosition({w.x, w.y + kUnitLift, 0});

  // The edge belongs to the bar: on a screen 1000 high, a pointer at y 300 is inside and one at
  // 301 is outside.
  const bool inBar = e.input().pointerPosition().y <= kBarZone * float(e.screenHeight());
  HeroBarGhost* ghost = barGhost.get();
  if (ghost) {
    if (inBar) ghost->ShowGhost(hero->UnitInfo);
    else ghost->HideGhost();
  }

  // Everything below runs only in the frame of the release.
  if (!e.input().GetButtonUp()) return;
  if (inBar) {
    if (ghost) ghost->HideGhost();
    // The bar wins over the board: a hero that still occupies a cell is sent back too, and
    // RemoveHero frees that cell and clears the selection.
    RemoveHero(hero);
    return;
  }
  // A hero that already had a cell snaps back to it when dropped elsewhere. One fresh from the bar
  // has none and goes back to the bar.
  Tile* cell = hero->OccupiedTile.get();
  if (cell) {
    hero->transform()->SetPosition(cell->transform()->position() + Vec3{0, -kUnitLift, 0});
  } else {
    RemoveHero(hero);
  }
  if (GridManager* grid = Board()) grid->SetSelectedTile(cell);
  // After RemoveHero the selection is already empty and this changes nothing; for a hero kept on
  // its cell it restores the layer and marks the step.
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
  // Cleared directly, not through SetSelectedHero, since the layer of an object about to go need
  // not be restored. The step is marked by the HeroSentBack event.
  if (SelectedHero.get() == hero) SelectedHero = nullptr;
  TraceRemoved(*hero);
  // Announced before Destroy, so listeners can still read the hero, yet after the list, cell and
  // selection have let go of it.
  Announce(PlayEventData{PlayEvent::HeroSentBack, hero});
  engine()->Destroy(hero->gameObject());
}

void UnitManager::RemoveAllHero() {
  GameManager* gm = State();
  if (!gm || gm->GameState != GameState::HeroesTurn || SelectedHero) return;
  if (GridManager* grid = Board()) grid->showHighLightedPos(false);
  // Takes the front entry each time because RemoveHero shortens the list; an iterator kept across
  // the call would be invalidated. A stale reference is erased here, so every pass removes an
  // entry and the loop ends.
  while (!_heroesUnits.empty()) {
    BaseHero* first = _heroesUnits.front().get();
    if (!first) {
      _heroesUnits.erase(_heroesUnits.begin());
      continue;
    }
    RemoveHero(first);
  }
}

const rules::RulesBoard* UnitManager::LevelRules() {
  GridManager* grid = Board();
  if (!grid) return nullptr;
  std::string error;
  const rules::RulesBoard* rules = _rules.For(engine()->resources().contentDir().string(), grid->levelText(), &error);
  if (!error.empty())
    engine()->log().Error("Deployment: the battle rules cannot read this level (" + error +
                          "); undo, redo and Try again keep no steps on it");
  // May be null, so callers must test it, as Deployed does.
  return rules;
}

bool UnitManager::Deployed(rules::Deployment* out) {
  out->clear();
  const rules::RulesBoard* rules = LevelRules();
  if (!rules) return false;
  if (DeploymentOnBoard::Capture(*this, *rules, out)) return true;
  engine()->log().ErrorOnce("Deployment: a hero on the board is not in the level's hero bar; the step is not kept");
  // Capture may have filled part of the deployment before it failed; clearing again means that
  // false always comes with an empty result.
  out->clear();
  return false;
}

void UnitManager::getHeroDeployFx(Vec2 pos) { HeroLandingEffect(*this).ShowAt(pos); }

// ---- Battle ----

void UnitManager::ChangeToSkillOf1(int i) { BattleTurn(*this).GiveTurnTo(i); }
bool UnitManager::checkVictory(std::string& reason) { return BattleTurn(*this).checkVictory(reason); }
void UnitManager::DeleteUnits() { BattleTurn(*this).DeleteUnits(); }

void UnitManager::RemapRefs(RefRemapper& m) {
  m(SelectedHero);
  // The loops take each entry by reference so that the remapper works on the stored Ref; a copy
  // would leave the list pointing at the old objects.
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
