// "DodidDemoDash": the dashing hero on a patch of grass, dashing three cells down and forward
// on a click, to the other side with the flip key. His skeleton here is the game's Dodid
// skeleton whose skill animation, with its "dash", "attack1" and "move" events, plays under the
// demo's name "attack".
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SkeletonAnimation.h"
#include "prototypes/DodidDemoDash.h"
#include "prototypes/DodidDemoDashScene.h"
#include "prototypes/PrototypeSceneKit.h"

namespace gg {

namespace {

constexpr const char* kSourceSkeleton = "hero_dodid";
constexpr const char* kDemoSkeleton = "dodid_demo";

// Registers the demo skeleton; false (logged) when the source skeleton can't be read.
bool RegisterDemoSkeleton(Engine& engine) {
  const std::string where = "content/skeletons/" + std::string(kSourceSkeleton) + ".json";
  std::optional<std::string> text = engine.resources().LoadText("Skeletons", kSourceSkeleton);
  if (!text) {
    engine.log().Error("DodidDemoDash scene: " + where + " is missing; the demo hero is not drawn");
    return false;
  }
  nlohmann::json data;
  if (!JsonReader::Parse(*text, &data, nullptr) || !data.is_object() || !data["animations"].is_object() ||
      !data["animations"]["skill"].is_object()) {
    engine.log().Error("DodidDemoDash scene: " + where + " has no readable \"skill\" animation; the demo hero is not drawn");
    return false;
  }
  data["animations"]["attack"] = data["animations"]["skill"];
  return DrawSystem::Of(engine).skeletons().Add(kDemoSkeleton, data.dump()) != nullptr;
}

GameObject* Effect(Engine& engine, GameObject* parent, const char* name, const char* picture, Vec3 at,
                   float rotation, float scale) {
  GameObject* o = engine.CreateObject(name, parent);
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(rotation);
  o->transform()->SetLocalScale({scale, scale, 1});
  AddPrototypeSprite(engine, o, picture, "Effect");
  return o;
}

}  // namespace

void SetupDodidDemoDashScene(Engine& engine) {
  MakePrototypeCamera(engine, {0, -1}, 7.4f, {0.3f, 0.42f, 0.32f, 1});
  MakePrototypeTitle(engine, "DodidDemoDash", "click or hold: dash   F: dash to the other side");
  MakeGrassFloor(engine, {-3, 1}, 7, 5);
  RegisterDemoSkeleton(engine);

  GameObject* demo = engine.CreateObject("DodidDemoDash");
  demo->transform()->SetPosition({0, 1, 0});
  GameObject* flip = engine.CreateObject("Flip", demo);
  GameObject* hero = engine.CreateObject("Dodid", flip);
  hero->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto* spine = hero->AddComponent<SkeletonAnimation>();
  spine->skeletonDataName = kDemoSkeleton;
  spine->sortingLayerName = "Unit";
  // Effects ride on the hero; his model's scale halves their offsets and sizes.
  GameObject* trail = Effect(engine, hero, "Trail", "fx_dash_trail", {-1.1f, 1.5f, 0}, -45, 3);
  GameObject* charge = Effect(engine, hero, "FxCharge", "fx_spark", {0.6f, 0.9f, 0}, 0, 1.4f);
  GameObject* impact = Effect(engine, hero, "FxImpact", "fx_hit", {1.1f, 0.6f, 0}, 0, 1.6f);

  auto* dash = demo->AddComponent<DodidDemoDash>();
  dash->flip = flip;
  dash->spine = spine;
  dash->trail = trail;
  dash->fxCharge = charge;
  dash->fxImpact = impact;
  dash->attackEvent = "attack1";
  dash->dashEvent = "dash";
  dash->moveEvent = "move";
}

}  // namespace gg
