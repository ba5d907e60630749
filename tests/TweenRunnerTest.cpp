// Easing curves and TweenRunner timelines: moves, sequences, loops, kills and dropped objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/TweenRunner.h"

namespace gg {
namespace {

// A value a tween moves, standing in for a transform's position.
struct Target {
  // The lambdas below capture this Target's address, so it must outlive every step that still runs
  // its tweens and must not be copied or moved once they are handed out.
  Vec3 v;
  std::function<Vec3()> Get() { return [this] { return v; }; }
  std::function<void(Vec3)> Set() { return [this](Vec3 x) { v = x; }; }
};

// Compares within 1e-4 because interpolated values pick up float rounding; final values are
// compared with EXPECT_EQ instead, since a finished tween must land exactly on its target.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << where;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << where;
}

TEST(TweenEaseTest, EndpointsMidpointsAndClamping) {
  struct Case {
    Ease ease;
    float mid;
  };
  // Expected values at half time: InQuad is 0.5^2 = 0.25, InQuart is 0.5^4 = 0.0625, and the Out
  // curves mirror them as 0.75 and 0.9375. OutBack with the usual 1.70158 overshoot gives 1 -
  // 2.70158/8 + 1.70158/4 = 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},   {Ease::InQuart, 0.0625f},  {Ease::OutQuart, 0.9375f},
      {Ease::InOutSine, 0.5f},   {Ease::InSine, 1 - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)},
      {Ease::OutBack, 1.0876975f},  // overshoots before settling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, so a curve formula that leaves a rounding residue at 0 or 1
    // fails here. Times outside 0..1 must clamp to those same ends, even for the overshooting
    // curve.
    EXPECT_EQ(Evaluate(c.ease, 0), 0);
    EXPECT_EQ(Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5);
    EXPECT_EQ(Evaluate(c.ease, -1), 0);
    EXPECT_EQ(Evaluate(c.ease, 2), 1);
  }
  // The midpoint of InOutQuad equals Linear's, so the quarter points tell them apart: 2 * 0.25^2 =
  // 0.125, and 1 - 2 * 0.25^2 = 0.875.
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6);
}

TEST(TweenRunnerTest, MoveReadsItsStartWhenItStartsAndEndsExactly) {
  TweenRunner runner;
  Target t;
  int starts = 0, completes = 0;
  TweenId id = runner.Move(t.Get(), t.Set(), {10, 20, 0}, 1);
  runner.SetDelay(id, 0.5f);
  runner.OnStart(id, [&] { ++starts; });
  runner.OnComplete(id, [&] { ++completes; });
  EXPECT_TRUE(runner.IsActive(id));
  EXPECT_EQ(runner.ActiveCount(), 1u);

  runner.Step(0.25f);
  EXPECT_EQ(starts, 0);
  t.v = {2, 4, 0};  // moved by someone else during the delay: the tween starts from here
  // Reaches the end of the 0.5 s delay exactly, with no move time left over. The tween starts and
  // takes {2, 4, 0} as its origin; an origin read at creation would give {0, 0, 0}.
  runner.Step(0.25f);
  EXPECT_EQ(starts, 1);
  ExpectNear(t.v, {2, 4, 0}, "at start");
  // From 2 to 10 is 8 units, and 0.75 of that puts x at 8; y goes from 4 by 0.75 * 16 to 16.
  runner.Step(0.5f);  // default OutQuad: 0.75 of the way at half time
  ExpectNear(t.v, {8, 16, 0}, "half way");
  // Total time is now 1.75 s against an end at 1.5 s, so the surplus must be clamped and the
  // target written exactly.
  runner.Step(0.75f);
  EXPECT_EQ(t.v, (Vec3{10, 20, 0}));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(runner.IsActive(id));
  EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(TweenRunnerTest, SequenceTimelineIntervalMoveCallbackMove) {
  // The callbacks capture the Rig's address, so each Rig is built in place and never copied.
  // Building it in the constructor gives both runs below the same timeline: pause to 0.5, right to
  // 1.5, callback, up to 2.5.
  struct Rig {
    TweenRunner runner;
    Target t;
    std::vector<std::string> log;
    TweenId seq;
    Rig() {
      seq = runner.Sequence();
      runner.AppendInterval(seq, 0.5f);
      TweenId right = runner.Move(t.Get(), t.Set(), {10, 0, 0}, 1);
      runner.SetEase(right, Ease::Linear);
      runner.OnStart(right, [this] { log.push_back("right start"); });
      runner.OnComplete(right, [this] { log.push_back("right end"); });
      EXPECT_TRUE(runner.Append(seq, right));
      // int() truncates, so the log reads x=10 only if the first move wrote its exact end value
      // before this item ran; 9.9999 would print 9.
      runner.AppendCallback(seq, [this] { log.push_back("callback at x=" + std::to_string(int(t.v.x))); });
      TweenId up = runner.Move(t.Get(), t.Set(), {10, 10, 0}, 1);
      runner.SetEase(up, Ease::Linear);
      runner.OnStart(up, [this] { log.push_back("up start"); });
      EXPECT_TRUE(runner.Append(seq, up));
      runner.OnComplete(seq, [this] { log.push_back("sequence end"); });
      EXPECT_EQ(runner.ActiveCount(), 1u);  // members run inside the sequence
    }
  };

  Rig sampled;
  struct Sample {
    float time;
    Vec3 value;
    size_t logSize;
  };
  // Times are absolute, and the loop turns them into step lengths. At 0.5 the pause ends and the
  // first move starts, giving one entry. At 1.5 three more arrive at the same boundary: the move's
  // end, the callback and the second move's start. At 2.5 the sequence ends, and later steps add
  // nothing.
  const Sample samples[] = {
      {0.25f, {0, 0, 0}, 0},  {0.5f, {0, 0, 0}, 1},  {1.0f, {5, 0, 0}, 1},   {1.5f, {10, 0, 0}, 4},
      {2.0f, {10, 5, 0}, 4},  {2.5f, {10, 10, 0}, 5}, {3.0f, {10, 10, 0}, 5},
  };
  float now = 0;
  for (const Sample& s : samples) {
    sampled.runner.Step(s.time - now);
    now = s.time;
    ExpectNear(sampled.t.v, s.value, "t=" + std::to_string(s.time));
    EXPECT_EQ(sampled.log.size(), s.logSize) << "t=" << s.time;
  }
  const std::vector<std::string> order{"right start", "right end", "callback at x=10", "up start", "sequence end"};
  EXPECT_EQ(sampled.log, order);
  EXPECT_FALSE(sampled.runner.IsActive(sampled.seq));

  Rig oneStep;  // the same timeline passed in a single long step keeps its order
  oneStep.runner.Step(10);
  EXPECT_EQ(oneStep.log, order);
  EXPECT_EQ(oneStep.t.v, (Vec3{10, 10, 0}));
}

TEST(TweenRunnerTest, EndlessSequenceRestartsFromItsFirstPoint) {
  // Pause, glide to the second point, rest there, start again from the first point, forever.
  TweenRunner runner;
  Target hand{{1, 1, 0}};
  int starts = 0, completes = 0;
  TweenId seq = runner.Sequence();
  runner.AppendInterval(seq, 0.5f);
  TweenId glide = runner.Move(hand.Get(), hand.Set(), {5, 1, 0}, 0.5f);
  runner.SetEase(glide, Ease::Linear);
  runner.Append(seq, glide);
  // A move to the point where the hand already is serves as the one-second rest, making a cycle of
  // 0.5 + 0.5 + 1 = 2 s.
  runner.Append(seq, runner.Move(hand.Get(), hand.Set(), {5, 1, 0}, 1));
  runner.SetLoops(seq, -1);
  runner.OnStart(seq, [&] { ++starts; });
  runner.OnComplete(seq, [&] { ++completes; });

  struct Sample {
    float time, x;
  };
  // At 0.75 the glide is half done, so x = 1 + 4 * 0.5 = 3. At 2.0 the new cycle has put x back to
  // 1 although its pause has only begun. 4.75 is 0.75 s into the third cycle, so x is 3 again.
  const Sample samples[] = {{0.25f, 1}, {0.75f, 3}, {1.0f, 5}, {1.5f, 5}, {2.0f, 1},
                            {2.25f, 1}, {2.75f, 3}, {3.5f, 5}, {4.75f, 3}};  // the last step crosses a restart
  float now = 0;
  for (const Sample& s : samples) {
    runner.Step(s.time - now);
    now = s.time;
    EXPECT_NEAR(hand.v.x, s.x, 1e-4) << "t=" << s.time;
  }
  // Another ten seconds, five more cycles: a restart must neither repeat OnStart nor fire
  // OnComplete.
  for (int i = 0; i < 100; ++i) runner.Step(0.1f);
  EXPECT_TRUE(runner.IsActive(seq));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 0);
}

TEST(TweenRunnerTest, CountedLoopsRestartAMove) {
  TweenRunner runner;
  Target t;
  int completes = 0;
  TweenId id = runner.Move(t.Get(), t.Set(), {10, 0, 0}, 1);
  runner.SetEase(id, Ease::Linear);
  // The count is the total number of cycles, not the extra ones: two cycles of 1 s end at 2 s.
  runner.SetLoops(id, 2);
  runner.OnComplete(id, [&] { ++completes; });
  runner.Step(1.5f);
  EXPECT_NEAR(t.v.x, 5, 1e-4);  // second cycle, from the start again
  EXPECT_EQ(completes, 0);
  runner.Step(0.5f);
  EXPECT_EQ(t.v.x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(runner.IsActive(id));
}

TEST(TweenRunnerTest, KillStopsWhereItIsOrCompletes) {
  TweenRunner runner;
  Target a, b;
  int completesA = 0, completesB = 0;
  TweenId ida = runner.Move(a.Get(), a.Set(), {10, 0, 0}, 1);
  TweenId idb = runner.Move(b.Get(), b.Set(), {10, 0, 0}, 1);
  runner.SetEase(ida, Ease::Linear);
  runner.OnComplete(ida, [&] { ++completesA; });
  runner.OnComplete(idb, [&] { ++completesB; });
  runner.Step(0.5f);

  // Without the second argument the tween halts at its halfway value of 5 and its completion
  // callback is skipped.
  runner.Kill(ida);
  EXPECT_FALSE(runner.IsActive(ida));
  // With true, the end value and the callback come during the Kill call itself, before another
  // step. The step below checks that neither happens again.
  runner.Kill(idb, true);
  EXPECT_EQ(b.v.x, 10);
  EXPECT_EQ(completesB, 1);
  runner.Step(1);
  EXPECT_NEAR(a.v.x, 5, 1e-4);
  EXPECT_EQ(completesA, 0);
  EXPECT_EQ(completesB, 1);
  EXPECT_EQ(runner.ActiveCount(), 0u);

  // Completing a sequence runs the rest of its cycle, callback items included; endless loops end.
  Target c;
  std::vector<std::string> log;
  TweenId seq = runner.Sequence();
  runner.AppendInterval(seq, 1);
  runner.AppendCallback(seq, [&] { log.push_back("callback"); });
  runner.Append(seq, runner.Move(c.Get(), c.Set(), {3, 0, 0}, 1));
  runner.SetLoops(seq, -1);
  runner.OnComplete(seq, [&] { log.push_back("complete"); });
  // Stops inside the one-second pause, so neither the callback item nor the move has run when the
  // sequence is completed.
  runner.Step(0.25f);
  runner.Kill(seq, true);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_EQ(c.v.x, 3);
  EXPECT_FALSE(runner.IsActive(seq));

}

TEST(TweenRunnerTest, IdsOfEndedTweensStayDeadWhenTheirSlotIsReused) {
  TweenRunner runner;
  Target t;
  TweenId first = runner.Move(t.Get(), t.Set(), {1, 0, 0}, 1);
  runner.Kill(first);
  TweenId second = runner.Move(t.Get(), t.Set(), {2, 0, 0}, 1);
  // The rest of the test means something only if the slot is really shared. An id therefore has to
  // carry more than its index to tell the two tweens apart.
  ASSERT_EQ(second.index, first.index);
  EXPECT_FALSE(runner.IsActive(first));
  runner.Kill(first);
  // Had this call reached the second tween, that tween would loop forever and still be active
  // after the step below.
  runner.SetLoops(first, -1);
  EXPECT_TRUE(runner.IsActive(second));
  runner.Step(1);
  EXPECT_EQ(t.v.x, 2);
  EXPECT_FALSE(runner.IsActive(second));
  EXPECT_FALSE(runner.IsActive(TweenId{}));
}

TEST(TweenRunnerTest, GoneObjectsAreDroppedSilently) {
  TweenRunner runner;
  Target t;
  bool alive = true;
  int completes = 0;
  TweenId id = runner.Move(t.Get(), t.Set(), {10, 0, 0}, 1, [&] { return alive; });
  runner.SetEase(id, Ease::Linear);
  runner.OnComplete(id, [&] { ++completes; });
  runner.Step(0.5f);
  alive = false;
  // A value no tween here would produce, so any write after the object is gone shows up.
  t.v = {-1, -1, -1};
  runner.Step(1);
  EXPECT_EQ(t.v, (Vec3{-1, -1, -1}));
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(runner.IsActive(id));
  EXPECT_EQ(runner.ActiveCount(), 0u);

  // A member whose object is gone goes quiet but keeps its time in the sequence.
  Target m;
  bool memberAlive = true;
  float calledAt = -1, now = 0;
  TweenId seq = runner.Sequence();
  runner.Append(seq, runner.Move(m.Get(), m.Set(), {4, 0, 0}, 1, [&] { return memberAlive; }));
  runner.AppendCallback(seq, [&] { calledAt = now; });
  runner.Step(0.5f);
  // Updated after each step, so a callback records the time at which its step began.
  now = 0.5f;
  memberAlive = false;
  // The default OutQuad has brought x to 0.75 * 4 = 3 by half time, and it must stay there while
  // the sequence goes on counting.
  Vec3 left = m.v;
  runner.Step(0.25f);
  now = 0.75f;
  EXPECT_EQ(calledAt, -1);
  runner.Step(0.25f);
  now = 1;
  EXPECT_EQ(m.v, left);
  EXPECT_FLOAT_EQ(calledAt, 0.75f);  // fired during the step that reached t = 1
}

TEST(TweenRunnerTest, CallbacksMayCreateAndKillTweens) {
  TweenRunner runner;
  Target a, b, c;
  TweenId later{};
  TweenId victim = {};
  // a's completion creates a new tween (first moves at the next step) and kills b mid-flight.
  TweenId ida = runner.Move(a.Get(), a.Set(), {1, 0, 0}, 0.5f);
  // Created after a's tween, so it comes later in the step and a's completion can kill it before
  // it moves.
  victim = runner.Move(b.Get(), b.Set(), {1, 0, 0}, 2);
  runner.SetEase(victim, Ease::Linear);
  runner.OnComplete(ida, [&] {
    // Adds a tween while the runner is in the middle of a step, so the runner's storage may grow
    // during its own pass.
    later = runner.Move(c.Get(), c.Set(), {8, 0, 0}, 1);
    runner.SetEase(later, Ease::Linear);
    runner.Kill(victim);
  });
  runner.Step(1);
  EXPECT_EQ(a.v.x, 1);
  EXPECT_EQ(b.v.x, 0);  // killed before its turn in this step
  EXPECT_EQ(c.v.x, 0);
  EXPECT_TRUE(runner.IsActive(later));
  runner.Step(0.5f);
  // Half of 8 after 0.5 s: the new tween counts from this step and does not inherit the half
  // second left over when a's tween ended.
  EXPECT_NEAR(c.v.x, 4, 1e-4);

  // A tween that kills itself when it starts never writes a value; a callback item that kills its
  // sequence stops the items after it.
  Target d;
  TweenId self{};
  // The variable exists before the callback is made, so the lambda can capture it by reference and
  // read the finished id when it fires.
  self = runner.Move(d.Get(), d.Set(), {5, 0, 0}, 1);
  runner.OnStart(self, [&] { runner.Kill(self); });
  bool afterKill = false;
  TweenId seq = runner.Sequence();
  runner.AppendCallback(seq, [&] { runner.Kill(seq); });
  runner.AppendCallback(seq, [&] { afterKill = true; });
  runner.Step(0.5f);
  EXPECT_EQ(d.v.x, 0);
  EXPECT_FALSE(runner.IsActive(self));
  EXPECT_FALSE(afterKill);
  EXPECT_FALSE(runner.IsActive(seq));
}

TEST(TweenRunnerTest, SequencesAreBuiltBeforeTheyStart) {
  TweenRunner runner;
  Target t;
  TweenId seq = runner.Sequence();
  TweenId move = runner.Move(t.Get(), t.Set(), {1, 0, 0}, 1);
  // A sequence cannot contain itself, and a tween can belong to one sequence only. Refusals are
  // reported by the return value.
  EXPECT_FALSE(runner.Append(seq, seq));
  EXPECT_TRUE(runner.Append(seq, move));
  EXPECT_FALSE(runner.Append(runner.Sequence(), move));  // already a member
  // The first step starts the sequence and closes it to additions: intervals and fresh moves are
  // both turned down although it is still running.
  runner.Step(0.1f);
  EXPECT_FALSE(runner.AppendInterval(seq, 1));
  EXPECT_FALSE(runner.Append(seq, runner.Move(t.Get(), t.Set(), {}, 1)));
  TweenId started = runner.Move(t.Get(), t.Set(), {}, 1);
  runner.Step(0.1f);
  // The rule also holds for the tween: once it has started on its own, even a new, empty sequence
  // cannot take it in.
  EXPECT_FALSE(runner.Append(runner.Sequence(), started));
}

}  // namespace
}  // namespace gg
