// "ReferencedFrom": a hero picture carrying the marker component, which does nothing.
#include "platform/Engine.h"
#include "prototypes/PrototypeSceneKit.h"
#include "prototypes/ReferencedFrom.h"
#include "prototypes/ReferencedFromScene.h"

namespace gg {

void SetupReferencedFromScene(Engine& engine) {
  MakePrototypeCamera(engine, {0, 0}, 5, {0.3f, 0.42f, 0.32f, 1});
  MakePrototypeTitle(engine, "ReferencedFrom", "a marker component with no behaviour");
  GameObject* marked = engine.CreateObject("Referenced");
  marked->transform()->SetLocalScale({1.2f, 1.2f, 1});
  AddPrototypeSprite(engine, marked, "hero_dodid_icon", "Unit");
  marked->AddComponent<ReferencedFrom>();
}

}  // namespace gg
