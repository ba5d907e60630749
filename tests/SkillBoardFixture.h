// A small live board for the skill tests: an engine on the shipped content (for the effect
// pictures), the effect pool, a unit manager, and a board built from a level text whose cells
// are 0 (grass), -1 (hole) and -2 (obstacle). Heroes and target units are made in code: a
// hero carries its unit component and skill script on its root and a model child with the
// skill starter, the state holder and a recording animation driver.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/MountainTile.h"
#include "board/Tile.h"
#include "frame/FxPooling.h"
#include "platform/Engine.h"
#include "platform/JsonNode.h"
#include "platform/SpriteRenderer.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/IAnimation.h"
#include "units/SkillController.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace gg

namespace gg::test {

// Stands in for the skeleton driver: keeps the drawing order and layer it is given.
struct RecordingAnimator : ComponentT<RecordingAnimator>, IAnimation {
  int order = 0;
  std::string layer = "Unit";
  bool CheckAnim(const std::string&) override { return true; }
  void Play(const std::string&, bool) override {}
  void PlayNotClear(const std::string&, bool) override {}
  void Play(const std::string&, float, bool) override {}
  void SetEvent(const std::string&, Action) override {}
  void SetStartEvent(Action) override {}
  void SetEndEvent(Action) override {}
  int LayerOrder() const override { return order; }
  void SetLayerOrder(int o) override { order = o; }
  std::string SortingLayer() const override { return layer; }
  void SetSortingLayer(const std::string& l) override { layer = l; }
  void SetPreAnim(const std::string&) override {}
  void Pause() override {}
  void Resume() override {}
};

// A unit that records the game time of every strike it takes.
struct HitProbe : ComponentT<HitProbe, BaseUnit> {
  std::vector<double> hits;
  void GetHit(int, Action, Action) override { hits.push_back(engine()->time().time); }
};

// What a test hero's skill is made of.
struct SkillSpec {
  SkillSpec(std::string p) : pattern(std::move(p)) {}  // NOLINT: a pattern is a spec
  std::string pattern;  // the pattern text, one array of cells per direction
  bool canTurn = true;
  bool isObstacle = true;
  bool hideModel = false;
  float delay = 0;      // per cell
  float doneDelay = 0;  // before the end callback
  std::vector<SkillEffects> effects;
};

struct SkillBoard : ::testing::Test {
  static constexpr float kDt = 1.0f / 64;  // exact in binary, so waits land on whole frames

  static EngineConfig Config() {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.echoLog = false;
    return c;
  }
  Engine engine{Config()};
  GridManager* grid = nullptr;
  UnitManager* units = nullptr;

  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    Step();
    GameObject* poolObject = engine.CreateObject("pool");
    engine.DontDestroyOnLoad(poolObject);
    units = engine.CreateObject("units")->AddComponent<UnitManager>();
    units->effects = poolObject->AddComponent<FxPooling>();

    GameObject* grass = engine.CreateTemplate("grass");
    grass->AddComponent<SpriteRenderer>();
    auto* overlay = engine.CreateObject("overlay", grass);
    overlay->AddComponent<SpriteRenderer>();
    overlay->SetActive(false);
    auto* grassTile = grass->AddComponent<GrassTile>();
    for (int i = 0; i < 5; ++i) grassTile->_highLightSprite.push_back(Sprite{"highlight_" + std::to_string(i)});
    GameObject* rock = engine.CreateTemplate("rock");
    rock->AddComponent<SpriteRenderer>();
    engine.CreateObject("overlay", rock)->AddComponent<SpriteRenderer>();
    auto* rockTile = rock->AddComponent<MountainTile>();

    grid = engine.CreateObject("grid")->AddComponent<GridManager>();
    grid->_walkableTile = grassTile;
    grid->_obstacleTile = rockTile;
    units->board = grid;
    // As the play context wires the board.
    grid->effects = units->effects;
    grid->SetHand(units);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame({}, kDt);
  }
  double Now() const { return engine.time().time; }

  // A fresh board; the previous one goes back to the pool first.
  void Board(const std::string& levelText) {
    grid->DestroyGrid();
    grid->GenerateGrid(JsonNode::Parse(levelText));
  }
  Tile* At(float x, float y) const { return grid->GetTileAtPosition({x, y}); }
  int Count(float x, float y) const { return At(x, y)->highLightID(); }

  // Every tile's preview count, by cell; each must be 0 or more.
  std::vector<std::pair<Vec2, int>> Counts() const {
    std::vector<std::pair<Vec2, int>> out;
    for (const auto& [pos, tile] : grid->tiles())
      if (tile) out.emplace_back(pos, tile->highLightID());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
    });
    return out;
  }
  // The walkable cells whose count is above 0 (obstacle tiles keep the count they were
  // made with: previews pass them by).
  std::vector<Vec2> Marked() const {
    std::vector<Vec2> out;
    for (const auto& [pos, count] : Counts())
      if (count > 0 && At(pos.x, pos.y)->Walkable()) out.push_back(pos);
    return out;
  }

  static void StandOn(BaseUnit* unit, Tile* tile) {
    tile->OccupiedUnit = unit;
    unit->OccupiedTile = tile;
    unit->transform()->SetPosition(tile->transform()->position() + Vec3{0, -Tile::kUnitDrop, 0});
  }

  HitProbe* Target(float x, float y) {
    auto* probe = engine.CreateObject("target")->AddComponent<HitProbe>();
    GameObject* model = engine.CreateObject("model", probe->gameObject());
    probe->stateController = model->AddComponent<CharacterStateController>();
    auto info = std::make_shared<UnitInfo>();
    info->Faction = Faction::Enemy;
    probe->UnitInfo = info;
    StandOn(probe, At(x, y));
    return probe;
  }

  static std::shared_ptr<UnitInfo> Info(const SkillSpec& spec) {
    auto info = std::make_shared<UnitInfo>();
    info->nameHero = "hero";
    info->Faction = Faction::Hero;
    SkillCharInfo& s = info->skillOfChar;
    s.fakeJson = spec.pattern;
    s.canChangeDirection = spec.canTurn;
    s.isObstacle = spec.isObstacle;
    s.requireDeactiveModel = spec.hideModel;
    s.delaySingleTile = spec.delay;
    s.delayActionDone = spec.doneDelay;
    s.SetSkillEffects(spec.effects);
    return info;
  }

  // A hero with skill script T (none when void), standing at (x, y) when that is a tile.
  template <class Script = void>
  BaseHero* Hero(const SkillSpec& spec, float x, float y) {
    GameObject* root = engine.CreateObject("hero");
    auto* hero = root->AddComponent<BaseHero>();
    if constexpr (!std::is_void_v<Script>) root->AddComponent<Script>();
    GameObject* model = engine.CreateObject("model", root);
    model->AddComponent<RecordingAnimator>();
    hero->skillController = model->AddComponent<SkillController>();
    hero->stateController = model->AddComponent<CharacterStateController>();
    hero->roster = units;
    hero->SetInfo(Info(spec));
    if (Tile* tile = At(x, y)) StandOn(hero, tile);
    return hero;
  }

  // Positions of the live instances of an effect, in creation order.
  std::vector<Vec2> Effects(const std::string& name) const {
    std::vector<Vec2> out;
    for (GameObject* o : engine.RootObjects())
      if (o->name() == name && o->activeSelf()) out.push_back(o->transform()->position().xy());
    return out;
  }
};

}  // namespace gg::test
