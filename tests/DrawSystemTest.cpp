// World drawing through the DrawSystem: draw order (layer, order, transparency axis, creation),
// world-to-screen placement through the camera, tiling, text labels, particle bursts and
// skeleton models (notifications inside the frame, pausing, playback speed, copies).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace gg {
namespace {

// Just "body" has an attachment, so one model yields one picture. "swing" lasts 2 s with "hit"
// halfway and "idle" lasts 1 s without events; the frame counts in the skeleton tests follow from
// these times.
constexpr const char* kModel = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 0.5, "attachment": "body_pic", "width": 1, "height": 2}
  ],
  "animations": {
    "swing": {"duration": 2, "events": [{"time": 1, "name": "hit"}]},
    "idle": {"duration": 1}
  }
})";

// A 1000 x 1000 screen showing 10 x 10 world units: 100 pixels per unit, world (0, 0) at the
// screen centre.
struct DrawFixture : ::testing::Test {
  // Built by a lambda called on the spot, because the engine takes its whole configuration at
  // construction. Content comes from the source tree, so tests can load real pictures such as
  // grass_1.
  Engine engine{[] {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.screenWidth = 1000;
    c.screenHeight = 1000;
    c.echoLog = false;
    return c;
  }()};
  Camera* camera = nullptr;

  // The empty scene is loaded and given a frame before the camera and the model data are set up,
  // so tests start from a settled engine holding nothing but the camera.
  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    Step();
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // Half the visible height: 5 units up and 5 down fill 1000 pixels, which gives the 100 pixels
    // per unit used in the expected values.
    camera->orthographicSize = 5;
    DrawSystem::Of(engine).skeletons().Add("model", kModel);
  }
  // Timing tests pass 0.25 or 0.125, which binary floats hold exactly, so sums of steps meet event
  // times without rounding.
  void Step(int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) engine.Frame({}, dt);
  }
  SpriteRenderer* AddSprite(const std::string& picture, Vec3 at, const std::string& layer = "Default",
                            int order = 0) {
    GameObject* o = engine.CreateObject(picture);
    o->transform()->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite{picture, 100, 50, 100};  // 1 x 0.5 world units
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // The fields must be set before Initialize, which builds the model from them. With an empty
  // `anim` nothing plays until the test calls SetAnimation.
  SkeletonAnimation* AddModel(const std::string& anim = "") {
    GameObject* o = engine.CreateObject("model");
    auto* s = o->AddComponent<SkeletonAnimation>();
    s->skeletonDataName = "model";
    s->startAnimation = anim;
    s->loop = false;
    s->Initialize();
    return s;
  }
  // Builds a fresh list on each call, so changes made since the last call show up without a frame
  // in between. Text commands are dropped and the draw order is kept.
  std::vector<DrawPicture> Pictures() {
    DrawList list;
    engine.BuildDrawList(list);
    std::vector<DrawPicture> out;
    for (auto& c : list.commands)
      if (auto* p = std::get_if<DrawPicture>(&c)) out.push_back(*p);
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& p : Pictures()) out.push_back(p.picture);
    return out;
  }
};

// Sprites are added out of order on purpose. "background" comes first in spite of its order 5,
// since the layer outranks the order, and "unknown_layer" precedes "default" because the two tie
// and it was created earlier.
TEST_F(DrawFixture, OrderIsLayerThenSortingOrderThenCreation) {
  AddSprite("ui", {0, 0}, "UI");
  AddSprite("unit_1", {0, 0}, "Unit", 1);
  AddSprite("unit_0_first", {0, 0}, "Unit", 0);
  AddSprite("unknown_layer", {0, 0}, "NoSuchLayer");  // sorts as Default
  AddSprite("background", {0, 0}, "Background", 5);
  AddSprite("unit_0_second", {0, 0}, "Unit", 0);
  AddSprite("unit_minus", {0, 0}, "Unit", -3);
  AddSprite("default", {0, 0});
  EXPECT_EQ(Names(), (std::vector<std::string>{"background", "unknown_layer", "default", "unit_minus",
                                               "unit_0_first", "unit_0_second", "unit_1", "ui"}));
}

TEST_F(DrawFixture, TransparencySortAxisPutsHigherLeftBehind) {
  AddSprite("lower_right", {1, -1, 0}, "Unit");
  AddSprite("higher_left", {0, 0, 0}, "Unit");
  AddSprite("other_order", {-5, 5, 0}, "Unit", 1);  // order still wins over the axis
  // Default mode sorts by depth only: equal z keeps creation order.
  EXPECT_EQ(Names(), (std::vector<std::string>{"lower_right", "higher_left", "other_order"}));

  RenderSettings& s = DrawSystem::Of(engine).settings();
  s.transparencySortMode = RenderSettings::SortMode::CustomAxis;
  // Position times axis gives the sort value, and larger values are drawn first, further back. (0,
  // 0) gives 0 and (1, -1) gives -2, so "higher_left" goes behind. "other_order" would score 10,
  // yet its sorting order of 1 keeps it last.
  s.transparencySortAxis = {-1, 1, 0};
  EXPECT_EQ(Names(), (std::vector<std::string>{"higher_left", "lower_right", "other_order"}));

  // Default mode: further from the camera (larger z) first.
  s.transparencySortMode = RenderSettings::SortMode::Default;
  // Depth 5 puts it behind the others of order 0, although it was created last.
  AddSprite("far", {3, 3, 5}, "Unit");
  EXPECT_EQ(Names(), (std::vector<std::string>{"far", "lower_right", "higher_left", "other_order"}));
}

TEST_F(DrawFixture, PlacementThroughCameraAndTransform) {
  struct Case {
    const char* what;
    Vec3 camera, position, scale;
    float rotation;
    bool flipX;
    float cx, cy, w, h, rotationDeg;
    bool expectFlipX;
  };
  // Screen x is 500 + 100 * (x - camera x) and y is 500 - 100 * (y - camera y). With the camera at
  // (1, -2), the point (2, 1) lands on 500 + 100 = 600 and 500 - 300 = 200. Rotation changes sign
  // because screen y runs downwards. A negative x scale leaves the width positive and sets the
  // flip instead, so together with flipX it cancels out.
  const Case cases[] = {
      {"plain", {0, 0, -10}, {2, 1, 0}, {1, 1, 1}, 0, false, 700, 400, 100, 50, 0, false},
      {"camera moved", {1, -2, -10}, {2, 1, 0}, {1, 1, 1}, 0, false, 600, 200, 100, 50, 0, false},
      {"scaled", {0, 0, -10}, {0, 0, 0}, {2, 3, 1}, 0, false, 500, 500, 200, 150, 0, false},
      {"rotated ccw", {0, 0, -10}, {0, 0, 0}, {1, 1, 1}, 90, false, 500, 500, 100, 50, -90, false},
      {"mirrored by scale", {0, 0, -10}, {0, 0, 0}, {-1, 1, 1}, 0, false, 500, 500, 100, 50, 0, true},
      {"mirrored twice", {0, 0, -10}, {0, 0, 0}, {-1, 1, 1}, 0, true, 500, 500, 100, 50, 0, false},
  };
  // One renderer serves all cases, so the loop sets every varied field again and nothing carries
  // over from the case before.
  SpriteRenderer* r = AddSprite("s", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->transform()->SetPosition(c.camera);
    r->transform()->SetPosition(c.position);
    r->transform()->SetLocalScale(c.scale);
    r->transform()->SetLocalRotation(c.rotation);
    r->flipX = c.flipX;
    auto pics = Pictures();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_NEAR(pics[0].cx, c.cx, 1e-3);
    EXPECT_NEAR(pics[0].cy, c.cy, 1e-3);
    EXPECT_NEAR(pics[0].w, c.w, 1e-3);
    EXPECT_NEAR(pics[0].h, c.h, 1e-3);
    EXPECT_NEAR(pics[0].rotationDeg, c.rotationDeg, 1e-3);
    EXPECT_EQ(pics[0].flipX, c.expectFlipX);
    // The screen point of the centre is the camera's conversion, y counted from the top.
    Vec3 s = camera->WorldToScreenPoint(r->transform()->position());
    EXPECT_NEAR(pics[0].cx, s.x, 1e-3);
    EXPECT_NEAR(pics[0].cy, 1000 - s.y, 1e-3);
  }
}

TEST_F(DrawFixture, ChildOfScaledParentAndTiledSprite) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform()->SetPosition({1, 1, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  SpriteRenderer* r = AddSprite("tile", {});
  // Passing false keeps the local values and not the world position, so the child comes under the
  // parent's scale of 2.
  r->transform()->SetParent(parent->transform(), false);
  r->transform()->SetLocalPosition({0.5f, 0, 0});
  r->drawMode = SpriteRenderer::DrawMode::Tiled;
  // In tiled mode this area, in local units, replaces the sprite's own 1 x 0.5 as the drawn size.
  // After scaling, 600 x 400 pixels hold 200 x 100 tiles, three across and four down.
  r->size = {3, 2};
  auto pics = Pictures();
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_TRUE(pics[0].tiled);
  EXPECT_NEAR(pics[0].cx, 500 + 200, 1e-3);  // world x 1 + 0.5 * 2
  EXPECT_NEAR(pics[0].cy, 500 - 100, 1e-3);
  EXPECT_NEAR(pics[0].w, 600, 1e-3);          // 3 units at scale 2
  EXPECT_NEAR(pics[0].h, 400, 1e-3);
  EXPECT_NEAR(pics[0].tileW, 200, 1e-3);      // the 1 x 0.5 sprite at scale 2
  EXPECT_NEAR(pics[0].tileH, 100, 1e-3);
}

// Disabled, inactive, destroyed, template and nameless sprites must all stay out of the list,
// which leaves "kept" and the picture that can't be found.
TEST_F(DrawFixture, OnlyLiveRenderersDrawAndDestroyedOnesLeave) {
  SpriteRenderer* disabled = AddSprite("disabled", {});
  disabled->SetEnabled(false);
  SpriteRenderer* hidden = AddSprite("hidden", {});
  hidden->gameObject()->SetActive(false);
  SpriteRenderer* doomed = AddSprite("doomed", {});
  AddSprite("kept", {});
  GameObject* tpl = engine.CreateTemplate("template");
  tpl->AddComponent<SpriteRenderer>()->sprite = Sprite{"template", 100, 100, 100};
  AddSprite("", {});            // no picture: nothing to draw
  SpriteRenderer* missing = AddSprite("missing", {});
  // A failed load gives an invalid sprite that still carries the requested name, which is what
  // sets it apart from the empty name above.
  missing->sprite = Sprite::Load(engine.resources(), "no_such_picture");
  EXPECT_FALSE(missing->sprite.valid());
  EXPECT_EQ(missing->sprite.name, "no_such_picture");

  engine.Destroy(doomed->gameObject());
  // The frame lets the destruction finish before the list is built.
  Step();
  auto pics = Pictures();
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_EQ(pics[0].picture, "kept");
  // A picture that isn't there still gets a command (one unit square) so the raster names it.
  EXPECT_EQ(pics[1].picture, "no_such_picture");
  EXPECT_NEAR(pics[1].w, 100, 1e-3);
}

TEST_F(DrawFixture, RegistrationsOfDestroyedRenderersGoWithoutDrawing) {
  // A headless run never draws; levels come and go all the same.
  for (int level = 0; level < 200; ++level) {
    for (int i = 0; i < 20; ++i) engine.Destroy(AddSprite("cell", {})->gameObject());
    Step();
  }
  AddSprite("kept", {});
  // 4000 renderers have come and gone by now, so a count below 600 shows that dead registrations
  // are cleared along the way. Some may remain until the next list is built, which brings the
  // count down to the one live sprite.
  EXPECT_LT(DrawSystem::Of(engine).registeredCount(), 600u);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
  EXPECT_EQ(DrawSystem::Of(engine).registeredCount(), 1u);
}

TEST_F(DrawFixture, SpritesMeasureContentPictures) {
  Sprite grass = DrawSystem::Of(engine).LoadSprite("grass_1");
  ASSERT_TRUE(grass.valid());
  // Without a density argument 100 pixels make one unit. At 50 the same picture measures twice as
  // much: 200 pixels are 2 units at 100 and 4 units at 50.
  EXPECT_EQ(grass.worldSize(), (Vec2{grass.widthPx / 100, grass.heightPx / 100}));
  Sprite same = Sprite::Load(engine.resources(), "grass_1", 50);
  EXPECT_EQ(same.widthPx, grass.widthPx);
  EXPECT_EQ(same.worldSize(), grass.worldSize() * 2);
}

TEST_F(DrawFixture, TextLabelAtItsAnchor) {
  GameObject* o = engine.CreateObject("label");
  o->transform()->SetPosition({-1, 2, 0});
  auto* t = o->AddComponent<TextMesh>();
  t->text = "3";
  t->characterSize = 0.3f;
  t->sortingLayerName = "UI";
  AddSprite("under", {}, "Unit");
  DrawList list;
  engine.BuildDrawList(list);
  // The label was created first but comes second, because its UI layer lies above Unit.
  ASSERT_EQ(list.commands.size(), 2u);
  auto* text = std::get_if<DrawText>(&list.commands[1]);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "3");
  // 0.3 units at 100 pixels per unit.
  EXPECT_NEAR(text->sizePx, 30, 1e-3);
  EXPECT_EQ(text->align, TextAlign::Center);
  // The anchor (-1, 2) maps to (400, 300), and the text box is centred on it, so the check uses
  // the middle of the box and not its corner.
  EXPECT_NEAR(text->x + text->w / 2, 400, 1e-3);
  EXPECT_NEAR(text->y + text->h / 2, 300, 1e-3);
}

TEST_F(DrawFixture, ParticleBurstPlaysThenSwitchesItsObjectOff) {
  GameObject* o = engine.CreateObject("fx");
  auto* fx = o->AddComponent<ParticleEffect>();
  EXPECT_TRUE(fx->isPlaying());  // playing from the moment it became live...
  fx->count = 5;                 // ...with the settings made before its first frame
  fx->duration = 0.5f;
  fx->startColor = {1, 0, 0, 1};
  // The burst is 0.125 s old after this step, 0.375 s after the next two and 0.5 s after the
  // fourth, when it ends and switches its object off.
  Step(1, 0.125f);
  auto pics = Pictures();
  ASSERT_EQ(pics.size(), 5u);
  for (auto& p : pics) {
    EXPECT_EQ(p.picture, "fx_spark");
    EXPECT_EQ(p.color.r, 1);
    EXPECT_EQ(p.color.g, 0);
    EXPECT_LT(p.color.a, 1);  // fading
  }
  Step(2, 0.125f);
  EXPECT_TRUE(o->activeSelf());
  Step(1, 0.125f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(Pictures().empty());

  // Switched on again (taken from a pool) it plays a new burst.
  o->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  Step(1, 0.125f);
  // A full count again: the second burst starts afresh and keeps the settings of the first.
  EXPECT_EQ(fx->aliveCount(), 5);

  // Kept on when asked to.
  fx->deactivateWhenDone = false;
  // With the step above this makes 0.625 s, past the duration of 0.5, so the burst is over while
  // the object stays active.
  Step(4, 0.125f);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(DrawFixture, ParticlesLeaveTheGameRandomSequenceAlone) {
  // Seeded like the engine's own generator. A single number drawn from the shared sequence by the
  // effects would shift it and make the next values differ.
  Random reference(engine.config().seed);
  for (int i = 0; i < 3; ++i) engine.CreateObject("fx")->AddComponent<ParticleEffect>();
  Step(5);
  EXPECT_EQ(engine.random().NextU64(), reference.NextU64());
}

TEST_F(DrawFixture, SkeletonNotificationsArriveInsideTheFrame) {
  SkeletonAnimation* s = AddModel("swing");
  std::vector<std::string> log;
  auto at = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  // The animation is already set, but its start is announced in the next frame, so listeners added
  // after AddModel still hear it.
  const long first = engine.time().frameCount + 1;
  s->AddStartListener([&](const std::string& a) { at("start:" + a); });
  s->AddEventListener([&](const std::string& a, const std::string& e) { at("event:" + a + ":" + e); });
  int complete = s->AddCompleteListener([&](const std::string& a) { at("complete:" + a); });
  // At 0.25 s a frame, "hit" at 1 s falls in the fourth frame (first + 3) and the end at 2 s in
  // the eighth (first + 7).
  Step(8, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start:swing@" + std::to_string(first),
                                           "event:swing:hit@" + std::to_string(first + 3),
                                           "complete:swing@" + std::to_string(first + 7)}));

  // Removed listeners hear nothing more; a listener may replay from inside a notification.
  s->RemoveListener(complete);
  int replays = 0;
  s->AddCompleteListener([&](const std::string&) {
    // Replays on the first completion alone; without the count it would start over each time it
    // finished.
    if (++replays == 1) s->SetAnimation("idle", false);
  });
  s->SetAnimation("idle", false);
  // Clearing after SetAnimation loses nothing, because the start is logged in the coming frame.
  log.clear();
  // Eight frames make 2 s, just enough for two runs of the 1 s "idle", the second one started from
  // inside the listener.
  Step(8, 0.25f);
  EXPECT_EQ(replays, 2);
  EXPECT_EQ(log.size(), 2u);  // two starts, no completions through the removed listener
}

TEST_F(DrawFixture, DisabledSkeletonPausesInPoseAndStillDraws) {
  SkeletonAnimation* s = AddModel("swing");
  int events = 0;
  s->AddEventListener([&](const std::string&, const std::string&) { ++events; });
  // Stops at 0.5 s, before "hit" at 1 s.
  Step(2, 0.25f);
  const float held = s->state()->TrackTime();
  s->SetEnabled(false);
  // 2.5 s go by, more than the whole animation, so a model that wasn't paused would have fired its
  // event and finished.
  Step(10, 0.25f);
  EXPECT_EQ(s->state()->TrackTime(), held);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Pictures().size(), 1u);
  s->SetEnabled(true);
  // Another 0.5 s from the held pose reaches 1 s exactly, so the event arrives once and at its
  // proper place.
  Step(2, 0.25f);
  EXPECT_EQ(events, 1);
  s->gameObject()->SetActive(false);
  EXPECT_TRUE(Pictures().empty());
}

TEST_F(DrawFixture, SpeedRuleFitsTwoSecondsIntoHalfASecond) {
  SkeletonAnimation* s = AddModel();
  ASSERT_FLOAT_EQ(s->Duration("swing"), 2);
  int completes = 0;
  s->AddCompleteListener([&](const std::string&) {
    ++completes;
    s->SetTimeScale(1);
  });
  // 2 s / 0.5 s = 4, so each 0.125 s step moves the track by 0.5 s: three steps reach 1.5 s and
  // the fourth completes at 2 s. The listener then puts the speed back to 1.
  s->SetTimeScale(s->Duration("swing") / 0.5f);
  EXPECT_FLOAT_EQ(s->TimeScale(), 4);
  s->SetAnimation("swing", false);
  Step(3, 0.125f);
  EXPECT_EQ(completes, 0);
  Step(1, 0.125f);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(s->TimeScale(), 1);
}

TEST_F(DrawFixture, SkeletonSetUpAfterAddingPlaysFromItsFirstFrame) {
  // Added to a live object, the model wakes before its fields are set; it builds on its first
  // frame and draws from then on.
  auto* s = engine.CreateObject("late")->AddComponent<SkeletonAnimation>();
  s->skeletonDataName = "model";
  s->startAnimation = "swing";
  int starts = 0;
  // Added before the first frame, in which the model is built and its start announced.
  s->AddStartListener([&](const std::string&) { ++starts; });
  Step();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(DrawFixture, SkeletonDrawsBonesAndMirrorsWithFlip) {
  SkeletonAnimation* s = AddModel("idle");
  s->transform()->SetPosition({1, 0, 0});
  auto pics = Pictures();
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].picture, "body_pic");
  EXPECT_NEAR(pics[0].cx, 650, 1e-3);  // bone at x 0.5 on a model at x 1
  EXPECT_NEAR(pics[0].w, 100, 1e-3);
  EXPECT_NEAR(pics[0].h, 200, 1e-3);
  EXPECT_FALSE(pics[0].flipX);
  s->flipX = true;
  pics = Pictures();
  ASSERT_EQ(pics.size(), 1u);
  // The flip mirrors around the model's origin as well as turning the picture: the bone moves from
  // 1 + 0.5 to 1 - 0.5, so from 650 to 550.
  EXPECT_NEAR(pics[0].cx, 550, 1e-3);
  EXPECT_TRUE(pics[0].flipX);
}

TEST_F(DrawFixture, SkeletonCopiesPlayTheirOwnAndBadNamesAreReported) {
  GameObject* tpl = engine.CreateTemplate("unit");
  auto* model = tpl->AddComponent<SkeletonAnimation>();
  model->skeletonDataName = "model";
  model->startAnimation = "idle";
  int heard = 0;
  model->AddStartListener([&](const std::string&) { ++heard; });
  GameObject* copy = engine.Instantiate(tpl, {0, 0, 0}, 0);
  auto* played = copy->GetComponent<SkeletonAnimation>();
  // The copy is already built when Instantiate returns, with no frame in between.
  ASSERT_TRUE(played->state());
  EXPECT_EQ(played->CurrentAnimation(), "idle");
  Step();
  EXPECT_EQ(heard, 0);  // listeners belong to the original

  const int errors = engine.log().errorCount();
  EXPECT_FALSE(played->SetAnimation("no_such_anim", true));
  // A refused name leaves the current animation playing.
  EXPECT_EQ(played->CurrentAnimation(), "idle");
  GameObject* broken = engine.CreateObject("broken");
  auto* bad = broken->AddComponent<SkeletonAnimation>();
  bad->skeletonDataName = "no_such_skeleton";
  EXPECT_FALSE(bad->Initialize());
  EXPECT_EQ(bad->state(), nullptr);
  EXPECT_FALSE(bad->SetAnimation("idle", true));
  // One error for the unknown animation and one for the missing skeleton; SetAnimation on the
  // model that failed to build adds none.
  EXPECT_EQ(engine.log().errorCount(), errors + 2);  // the missing file is reported once
  Step();
  // Just the copy draws: the template isn't live and the broken model has nothing to show.
  EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(DrawFixture, InstalledOnceAndDrawsBeforeOtherSystems) {
  struct Overlay : EngineSystem {};
  Overlay overlay;
  engine.AddSystem(&overlay);
  // SetUp has already used the DrawSystem, so Install has to return that same one and not add a
  // second.
  DrawSystem& a = DrawSystem::Install(engine);
  EXPECT_EQ(&DrawSystem::Of(engine), &a);
  EXPECT_EQ(engine.systems().front(), &a);
  // The overlay is a local that dies before the fixture's engine, so it must be taken out or the
  // engine would keep a dangling pointer.
  engine.RemoveSystem(&overlay);
}

}  // namespace
}  // namespace gg
