// Transform tweens on the engine frame: moves reach their target at the duration, kills keep
// the position, and tweens on destroyed objects are dropped quietly.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace gg {
namespace {

// Runs transform tweens through whole engine frames, so the tests cover the update driven by
// Engine::Frame rather than direct calls to a runner. SetUp registers and loads an empty scene,
// lets one frame pass and then fetches the engine's Tweens. Each test creates objects, starts
// tweens on their transforms and advances time with Step, where eight frames make one second.
// Positions, callback counts and IsActive then show what the frames did.
struct TweensFixture : ::testing::Test {
  Engine engine{[] {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }()};
  Tweens* tweens = nullptr;
  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    engine.Frame({}, 1.0f / 60);
    tweens = &Tweens::Of(engine);
  }
  // An eighth of a second per frame: durations in eighths end exactly on a frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame({}, 0.125f);
  }
};

TEST_F(TweensFixture, MoveReachesTargetAtTheDurationAndCallsBack) {
  GameObject* o = engine.CreateObject("mover");
  o->transform()->SetPosition({0, 0, 0});
  int starts = 0, completes = 0;
  TweenId id = tweens->Move(o->transform(), {4, -2, 0}, 0.5f);
  tweens->SetEase(id, Ease::Linear);
  tweens->OnStart(id, [&] { ++starts; });
  tweens->OnComplete(id, [&] { ++completes; });
  // Two frames are 0.25 s, half of the duration, so the linear move stands at {2, -1, 0}. The
  // third frame reaches 0.375 s and must not complete yet; the fourth ends it.
  Step(2);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(o->transform()->position().x, 2, 1e-5);
  EXPECT_NEAR(o->transform()->position().y, -1, 1e-5);
  Step(1);
  EXPECT_EQ(completes, 0);
  Step(1);
  EXPECT_EQ(o->transform()->position(), (Vec3{4, -2, 0}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tweens->IsActive(id));
  Step(2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweensFixture, LocalMoveWorksInTheParentsSpace) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* child = engine.CreateObject("child", parent);
  // The target is relative to the parent at x = 10, so the world position ends at {11, 1, 0}.
  // Taken as a world target it would leave the child at local x = -9.
  TweenId id = tweens->LocalMove(child->transform(), {1, 1, 0}, 0.25f);
  Step(2);
  EXPECT_FALSE(tweens->IsActive(id));
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(child->transform()->position(), (Vec3{11, 1, 0}));
}

TEST_F(TweensFixture, KillKeepsThePositionWithoutCallbacks) {
  GameObject* o = engine.CreateObject("mover");
  int completes = 0;
  TweenId id = tweens->Move(o->transform(), {8, 0, 0}, 1);
  tweens->SetEase(id, Ease::Linear);
  tweens->OnComplete(id, [&] { ++completes; });
  Step(2);
  tweens->Kill(id);
  // Ten frames outlast the one-second duration, so a tween that was still alive would have reached
  // 8 and called back.
  Step(10);
  EXPECT_NEAR(o->transform()->position().x, 2, 1e-5);
  EXPECT_EQ(completes, 0);

  // Killing by target stops every move on it, and only those.
  GameObject* other = engine.CreateObject("other");
  TweenId a = tweens->Move(o->transform(), {0, 5, 0}, 1);
  TweenId b = tweens->LocalMove(o->transform(), {0, 6, 0}, 2);
  TweenId c = tweens->Move(other->transform(), {1, 0, 0}, 1);
  // Counts the world and the local move. The tween killed earlier on the same transform is not
  // counted again.
  EXPECT_EQ(tweens->KillTweensOf(o->transform()), 2);
  EXPECT_FALSE(tweens->IsActive(a));
  EXPECT_FALSE(tweens->IsActive(b));
  EXPECT_TRUE(tweens->IsActive(c));
}

TEST_F(TweensFixture, TweensOnDestroyedObjectsAreDropped) {
  GameObject* o = engine.CreateObject("doomed");
  int calls = 0;
  TweenId move = tweens->Move(o->transform(), {5, 5, 0}, 1);
  tweens->OnComplete(move, [&] { ++calls; });
  // The sequence has no member moves, so only the object passed here ties its life to the
  // destroyed one.
  TweenId seq = tweens->Sequence(o);
  tweens->AppendInterval(seq, 0.5f);
  tweens->AppendCallback(seq, [&] { ++calls; });
  Step(1);
  engine.Destroy(o);
  // Runs 1.5 s on, past both the callback at 0.5 s and the move's end at 1 s.
  Step(12);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tweens->IsActive(move));
  EXPECT_FALSE(tweens->IsActive(seq));
  EXPECT_EQ(tweens->ActiveCount(), 0u);

  // A null transform yields an id that is not active, so callers can pass it on without a check.
  EXPECT_FALSE(tweens->IsActive(tweens->Move(nullptr, {}, 1)));
  EXPECT_EQ(tweens->KillTweensOf(nullptr), 0);
}

TEST_F(TweensFixture, EndlessSequenceRestartsFromItsStart) {
  GameObject* hand = engine.CreateObject("hand");
  hand->transform()->SetPosition({0, 0, 0});
  TweenId seq = tweens->Sequence(hand);
  tweens->AppendInterval(seq, 0.25f);
  TweenId go = tweens->Move(hand->transform(), {2, 0, 0}, 0.25f);
  tweens->SetEase(go, Ease::Linear);
  tweens->Append(seq, go);
  tweens->SetLoops(seq, -1);
  Step(4);  // pause, move, and the restart puts it back
  EXPECT_EQ(hand->transform()->position(), (Vec3{0, 0, 0}));
  // Three frames are 0.375 s into the second cycle: 0.25 s of pause, then half of the glide, so x
  // = 1.
  Step(3);
  EXPECT_NEAR(hand->transform()->position().x, 1, 1e-5);
  tweens->Kill(seq);
  Step(4);
  EXPECT_NEAR(hand->transform()->position().x, 1, 1e-5);
}

}  // namespace
}  // namespace gg
