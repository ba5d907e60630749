// "DodidDash": a dash effect (the dashing hero's model playing his skill once) sets out from the
// lower left for a marked goblin, which vanishes when it is reached; the effect vanishes with
// the end of its animation. A click marks a new target and sends a new dash.
#include "platform/Engine.h"
#include "platform/SkeletonAnimation.h"
#include "prototypes/DodidDash.h"
#include "prototypes/DodidDashLauncher.h"
#include "prototypes/DodidDashScene.h"
#include "prototypes/PrototypeSceneKit.h"

namespace gg {

namespace {

constexpr Vec2 kStart{-1.5f, -1.8f};
constexpr Vec2 kFirstTarget{1.5f, 0.8f};

}  // namespace

void SetupDodidDashScene(Engine& engine) {
  MakePrototypeCamera(engine, {0, -0.5f}, 5, {0.3f, 0.42f, 0.32f, 1});
  MakePrototypeTitle(engine, "DodidDash", "click: a new mark and a new dash");
  MakeGrassFloor(engine, {-2, 2}, 5, 6);

  GameObject* dashTpl = engine.CreateTemplate("DodidDash");
  dashTpl->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto* spine = dashTpl->AddComponent<SkeletonAnimation>();
  spine->skeletonDataName = "hero_dodid";
  spine->startAnimation = "skill";
  spine->loop = false;
  spine->sortingLayerName = "Unit";
  dashTpl->AddComponent<DodidDash>();

  GameObject* targetTpl = engine.CreateTemplate("Target");
  targetTpl->SetTag(DodidDash::kTargetTag);
  targetTpl->transform()->SetLocalScale({0.6f, 0.6f, 1});
  AddPrototypeSprite(engine, targetTpl, "enemy_goblin_icon", "Unit", -1);  // beneath the dash

  engine.Instantiate(targetTpl, {kFirstTarget.x, kFirstTarget.y, 0}, 0);
  engine.Instantiate(dashTpl, {kStart.x, kStart.y, 0}, 0);

  auto* launcher = engine.CreateObject("DodidDashLauncher")->AddComponent<DodidDashLauncher>();
  launcher->dashPrefab = dashTpl;
  launcher->targetPrefab = targetTpl;
  launcher->startPoint = kStart;
}

}  // namespace gg
