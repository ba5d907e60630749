// The drawing demo scene.
#include "platform/DrawingDemo.h"

#include <string>

#include "platform/Camera.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace gg {

// Fills an engine with a fixed scene that exercises world drawing. BuildDrawingDemo first sets the
// sort rule on the engine's draw system, then adds a camera, sprites, skeleton models, a label and
// sparks. Two helpers create, place and set up one object each and return its component, so the
// caller can adjust it afterwards.
static SpriteRenderer* AddSprite(Engine& engine, const std::string& picture, Vec3 at, const char* layer,
                                 int order = 0) {
  GameObject* o = engine.CreateObject(picture);
  o->transform()->SetPosition(at);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = DrawSystem::Of(engine).LoadSprite(picture);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

static SkeletonAnimation* AddModel(Engine& engine, const char* name, Vec3 at, const char* anim, float advance) {
  GameObject* o = engine.CreateObject(name);
  o->transform()->SetPosition(at);
  auto* s = o->AddComponent<SkeletonAnimation>();
  s->skeletonDataName = "demo_hero";
  s->startAnimation = anim;
  s->loop = true;
  s->sortingLayerName = "Unit";
  // Adding a component to an active object outside a batch wakes it at once, before the fields
  // above are set. Initialize therefore comes after them, and before state() is read.
  s->Initialize();
  // A null state skips the advance; otherwise the model starts this many seconds into its
  // animation.
  if (AnimationState* st = s->state()) st->Update(advance, AnimationListener{});
  return s;
}

void BuildDrawingDemo(Engine& engine) {
  DrawSystem& draw = DrawSystem::Of(engine);
  draw.settings().transparencySortMode = RenderSettings::SortMode::CustomAxis;
  // Larger projections on this axis draw first. The bushes below give 0.7, 0 and -0.7 before any
  // scaling, so the upper-left one is at the back. The stone gives 0.65 and would fall behind two
  // of them without its order of 1.
  draw.settings().transparencySortAxis = {-1, 1, 0};

  GameObject* camObject = engine.CreateObject("Main Camera");
  // mainCamera() prefers a live camera with this tag; without it, this one would serve only as the
  // fallback.
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({1, -1, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 3.2f;
  cam->backgroundColor = {0.2f, 0.25f, 0.3f, 1};

  SpriteRenderer* ground = AddSprite(engine, "grass_1", {1, -1, 0}, "Background");
  ground->drawMode = SpriteRenderer::DrawMode::Tiled;
  ground->size = {4.5f, 2.5f};
  ground->color = {0.75f, 0.85f, 0.75f, 1};

  // A 3 x 3 board of cells, one world unit each, row 0 at the top.
  const char* cells[] = {"grass_2", "grass_3", "obstacle_1"};
  // Cells sharing r + c get the same picture, so row 1 starts with grass_3. Row centres lie at y
  // -1.8, -2.8 and -3.8.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) AddSprite(engine, cells[(r + c) % 3], {float(c), float(-r) - 1.8f, 0}, "Ground");

  // Same layer and order: the further up-left, the further back.
  AddSprite(engine, "deco_bush", {-0.4f, 0.3f, 0}, "Unit");
  AddSprite(engine, "deco_bush", {0.0f, 0.0f, 0}, "Unit");
  AddSprite(engine, "deco_bush", {0.4f, -0.3f, 0}, "Unit");
  // A higher order draws on top whatever its place.
  AddSprite(engine, "deco_stone", {-0.2f, 0.45f, 0}, "Unit", 1);
  AddSprite(engine, "deco_tree", {2.2f, 0.4f, 0}, "Default");

  SpriteRenderer* arrow = AddSprite(engine, "fx_arrow", {1.2f, 0.9f, 0}, "Effect");
  arrow->transform()->SetLocalRotation(30);

  AddModel(engine, "hero", {2.0f, -2.1f, 0}, "attack", 0.3f);
  SkeletonAnimation* mirrored = AddModel(engine, "hero mirrored", {0.0f, -2.1f, 0}, "attack", 0.3f);
  mirrored->transform()->SetLocalScale({-1, 1, 1});
  SkeletonAnimation* flipped = AddModel(engine, "hero flipped", {1.0f, -3.1f, 0}, "idle", 0.5f);
  flipped->flipX = true;

  GameObject* label = engine.CreateObject("label");
  label->transform()->SetPosition({1, 1.9f, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Drawing demo";
  text->characterSize = 0.4f;
  text->bold = true;
  text->outline = true;
  text->sortingLayerName = "UI";

  GameObject* sparks = engine.CreateObject("sparks");
  sparks->transform()->SetPosition({1, -0.8f, 0});
  auto* fx = sparks->AddComponent<ParticleEffect>();
  fx->startColor = {1, 0.7f, 0.2f, 1};
  fx->count = 16;
  fx->duration = 1.2f;
  fx->startSpeed = 1.5f;
  fx->startSize = 0.3f;
  fx->gravity = 1;
  fx->loop = true;
  fx->deactivateWhenDone = false;
}

}  // namespace gg
