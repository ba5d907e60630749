// The owner of every unit of the current level: the heroes in the order they were taken out
// of the hero bar (the order they act in), the enemies and the citizens. Names the hero
// bar's contents when deployment starts, drags the selected hero after the pointer every
// frame and decides where a released hero goes. Creating enemies and citizens from level cell
// codes is UnitSpawner's job, the battle turn, the verdict and clearing the level BattleTurn's;
// both work on the lists held here.
//
// Order within a frame: tiles get their pointer notices before this component's per-frame
// step, so a release over a tile that takes the hero is decided by the tile (Tile::SetUnit,
// then SetSelectedHero(nullptr)) before the drag step looks at the release.
#pragma once
#include <string>
#include <vector>

#include "board/OccupantHand.h"
#include "frame/PlayEvents.h"
#include "frame/SingletonMono.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "rules/Deployment.h"
#include "rules/RulesBoardCache.h"
#include "units/DeploymentHistory.h"
#include "units/IOnGetInfo.h"

namespace gg {

class BaseEnemy;
class BaseHero;
class BaseUnit;
class CameraManager;
class CreaterController;
class FxPooling;
class GameManager;
class GridManager;
class HeroBarGhost;
class RefRemapper;
class Tile;
class Transform;
class UIOpenClose;

class UnitManager : public ComponentT<UnitManager, SingletonMono<UnitManager>>, public OccupantHand {
 public:
  Ref<BaseHero> SelectedHero;               // the hero being dragged, or none
  std::vector<Ref<BaseHero>> fighterInfos;  // hero templates, one per hero kind, data filled in
  std::vector<UnitInfoPtr> enemiesInfos;    // enemy kinds
  std::vector<UnitInfoPtr> citizenInfos;    // citizen kinds
  std::vector<Ref<BaseHero>> _heroesUnits;  // heroes on the board (or dragged), creation order
  std::vector<Ref<BaseEnemy>> enemiesUnits;  // the level's enemies; dead ones stay
  std::vector<Ref<BaseUnit>> citizenUnits;   // the level's citizens
  ObjRef deployHeroFxPrefab;                 // the landing effect template
  std::vector<ObjRef> deployHeroFxList;      // landing effects made so far, reused when inactive
  Ref<HeroBarGhost> barGhost;                // the hero bar's see-through button, handed by the play context
  Ref<UIOpenClose> btnHint, btnReset, btnFight;
  rules::Deployment lastFight;               // the deployment as the last Fight found it
  DeploymentHistory history;                 // this level's deployment steps, for undo and redo
  DeploymentHistory lastFightSteps;          // the steps that led to lastFight, for Try again

  const std::vector<Ref<BaseHero>>& heroesUnits() const { return _heroesUnits; }

  // ---- Level generation ----
  // A cell code below -2: one of the enemy kinds with that ID, picked at random, stood on
  // the tile. Unknown codes create nothing (logged).
  void CreateEnemies(int ID, Tile* randomSpawnTile);
  // A citizen's cell code: a citizen of the kind the code names (CellCode::UnitId), likewise.
  void CreateCitizen(int ID, Tile* randomSpawnTile);

  // ---- Deployment ----
  // Deployment starts on a loaded board: HeroesTurn and the Fight/Hint/Reset buttons'
  // animations. The hero bar builds itself from BarHeroes() on the same event.
  void CreateButtonHeroes();
  // The hero bar's entries for the board's spawn cells: one a cell, ordered by ID (a cell
  // whose hero is unknown is logged and left out).
  std::vector<UnitInfoPtr> BarHeroes() const;
  // The first hero template of that ID, or none.
  BaseHero* getHeroData(int ID) const;
  // A new hero of that ID under the pointer, selected. False, and nothing created, without
  // hero templates or without a template of that ID (logged): the bar then keeps its button.
  bool CreateHeroes(int ID);
  // Lifts a live hero over the interface ("UI", order 1); none puts the previous one back
  // on the board layer ("Unit", order 0).
  void SetSelectedHero(BaseHero* hero);
  // The landing effect at `pos`, coloured for the selected hero; reuses an inactive one.
  // Shown when the board announces a hero placed.
  void getHeroDeployFx(Vec2 pos);
  // The board's hand: the selected hero.
  TileOccupant* HeldOccupant() const override;
  void Hold(TileOccupant* occupant) override;
  // Gives the hero back to the bar and destroys it.
  void RemoveHero(BaseHero* hero);
  // Every hero back to the bar; only in HeroesTurn with no hero selected.
  void RemoveAllHero();
  // The battle rules' board of the level on the board, or none when they cannot read it
  // (logged once a level text).
  const rules::RulesBoard* LevelRules();
  // The heroes standing on the board now (a held one left out) as a deployment of
  // LevelRules(). False, logged, when the rules cannot read the level or a hero is not in its bar.
  bool Deployed(rules::Deployment* out);

  // ---- Battle ----
  // Gives the turn to hero i; the Fight command passes 0.
  void ChangeToSkillOf1(int i);
  // True when the level is won; `reason` is the end panel's line.
  bool checkVictory(std::string& reason);
  // Destroys every unit of the level and empties the three lists.
  void DeleteUnits();

  // The scene's play events, handed over when the scene is built. The units and their skills
  // announce through Announce; without a hub the event is lost and that is logged once.
  Ref<PlayEvents> events;
  // What the units work with, handed over when the scene is built (PlayContext::Wire, and
  // SetupUnits for the creator): the board, the phase, the effect pool (for the skills), the
  // camera (for the pointer) and the creator of enemy-side units. Each use of a missing one
  // is logged once, naming it ("GridManager == null (UnitManager.board)").
  Ref<GridManager> board;
  Ref<GameManager> state;
  Ref<FxPooling> effects;
  Ref<CameraManager> camera;
  Ref<CreaterController> creater;
  GridManager* Board() const;
  GameManager* State() const;
  FxPooling* Effects() const;
  CreaterController* Creater() const;
  void Announce(const PlayEventData& event);
  // Starts deployment when a level is announced loaded (the phase is then SpawnHeroes; it
  // becomes HeroesTurn; the bar itself is built by the hero bar on the same event), and shows
  // the landing effect of a hero placed.
  void Listen(PlayEvents& hub);

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  template <class T>
  T* Handed(const Ref<T>& ref, const char* missing) const {
    T* found = ref.get();
    if (!found) engine()->log().ErrorOnce(missing);
    return found;
  }
  void DragHero();
  Vec3 PointerWorld() const;

  // The deployment may have changed since history last took it: a hero landed, turned or
  // went back, a gesture ended or the board was built. The next calm frame pushes the step.
  bool _stepTaken = false;
  rules::RulesBoardCache _rules;
};

}  // namespace gg
