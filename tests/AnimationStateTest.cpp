// Skeleton file reading, posing, and the playback/notification rules of AnimationState.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/SkeletonData.h"

namespace gg {
namespace {

// Checks skeleton parsing, posing and the order of playback notifications on one small three-bone
// skeleton. Hero parses it, an AnimationState plays it, and Update moves time forward while
// calling the listener, which Recorder turns into a list of strings; Pose then gives the bones at
// the current time. SetAnimation and AddAnimation only prepare the track, and notifications wait
// for the next Update. The times in the data are chosen so that events, key frames and ends fall
// on values that are easy to work out by hand.
constexpr const char* kHero = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1, "attachment": "hero_body", "width": 0.8, "height": 0.9, "order": 1},
    {"name": "arm", "parent": "body", "x": 1, "attachment": "hero_arm", "width": 0.2, "height": 0.5}
  ],
  "skins": {"default": {}, "red": {"body": "hero_body_red"}},
  "animations": {
    "idle": {"duration": 1,
             "bones": {"body": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}, {"time": 1, "value": 0}]}},
             "events": [{"time": 0.5, "name": "mid"}, {"time": 0, "name": "begin"}]},
    "skill": {"duration": 2,
              "bones": {"arm": {"translate": [{"time": 0.5, "x": 0, "y": 0}, {"time": 1.5, "x": 2, "y": 0}]}},
              "events": [{"time": 0.25, "name": "spawn"}, {"time": 1, "name": "skill1"}, {"time": 2, "name": "end"}]},
    "hurt": {"duration": 0.5,
             "bones": {"body": {"color": [{"time": 0, "r": 1, "g": 0, "b": 0}], "scale": [{"time": 0, "x": 2, "y": 2}]}}}
  }
})";

// Parses anew on each call, so no two states share data. A parse error is recorded but does not
// stop the test, and the null result is passed on.
std::shared_ptr<SkeletonData> Hero() {
  std::string error;
  auto data = SkeletonData::Parse(kHero, "hero.json", &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Looks a bone up by name because Pose returns them in draw order. A missing bone records a
// failure and yields a default pose, so the remaining checks still run.
BonePose Bone(const std::vector<BonePose>& pose, const std::string& name) {
  for (const BonePose& b : pose)
    if (b.name == name) return b;
  ADD_FAILURE() << "no bone " << name;
  return {};
}

// Records every notification as "start:anim", "event:anim:name" or "complete:anim".
struct Recorder {
  std::vector<std::string> log;
  // The callbacks capture this recorder's address, so a copied Recorder would go on writing to the
  // original's log. Copying just the listener, as some tests do, is fine while the recorder lives.
  AnimationListener listener{
      [this](const std::string& a) { log.push_back("start:" + a); },
      [this](const std::string& a, const std::string& e) { log.push_back("event:" + a + ":" + e); },
      [this](const std::string& a) { log.push_back("complete:" + a); }};
  // Empties the log as it returns it, so each comparison sees only what was notified since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST(SkeletonDataTest, ReadsAnimationsSkinsAndEventOrder) {
  auto data = Hero();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->AnimationNames(), (std::vector<std::string>{"hurt", "idle", "skill"}));
  EXPECT_TRUE(data->HasAnimation("skill"));
  EXPECT_FALSE(data->HasAnimation("Skill"));
  EXPECT_FLOAT_EQ(data->Duration("skill"), 2);
  // An unknown animation has length 0 and is not an error.
  EXPECT_FLOAT_EQ(data->Duration("missing"), 0);
  EXPECT_TRUE(data->HasSkin("red"));
  EXPECT_FALSE(data->HasSkin("blue"));
  const AnimationData* idle = data->FindAnimation("idle");
  ASSERT_TRUE(idle);
  ASSERT_EQ(idle->events.size(), 2u);
  EXPECT_EQ(idle->events[0].name, "begin");  // sorted by time, not file order
}

TEST(SkeletonDataTest, BadFilesNameTheSourceAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each message must lead to the exact field, such as bones[0].x. Key frames out of time order
  // are refused, whereas events out of order are accepted and sorted, as the idle animation above
  // shows.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"animations": {}})", "bones: missing"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent: unknown parent bone 'b'"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: duplicate bone 'a'"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: must be a number"},
      {R"({"bones": [{"name": "a"}], "skins": {"red": {"b": "pic"}}})", "skins.red.b: unknown bone 'b'"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {}}})", "animations.idle.duration: missing"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 0}}})",
       "animations.idle.duration: must be greater than 0"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"b": {}}}}})",
       "animations.idle.bones.b: unknown bone 'b'"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1,
          "bones": {"a": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}}})",
       "animations.idle.bones.a.rotate[1].time: keys must be in time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1,
          "bones": {"a": {"translate": [{"time": 0, "x": 1}]}}}}})",
       "animations.idle.bones.a.translate[0].y: missing"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "events": [{"time": 2, "name": "e"}]}}})",
       "animations.idle.events[0].time: must lie within 0 and the duration"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SkeletonData::Parse(c.json, "broken.json", &error)) << c.json;
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
  }
}

TEST(AnimationStateTest, PoseComposesParentsInterpolatesKeysAndFollowsDrawOrder) {
  AnimationState state(Hero());
  Recorder rec;
  std::vector<BonePose> setup = state.Pose();
  ASSERT_EQ(setup.size(), 3u);
  EXPECT_EQ(setup[0].name, "root");  // order 0, file order
  EXPECT_EQ(setup[1].name, "arm");   // order 0
  EXPECT_EQ(setup[2].name, "body");  // order 1
  // The arm's own offset (1, 0) is added to its parent's position (0, 1).
  EXPECT_EQ(Bone(setup, "arm").position, (Vec2{1, 1}));
  EXPECT_EQ(Bone(setup, "body").attachment, "hero_body");
  EXPECT_FLOAT_EQ(Bone(setup, "arm").width, 0.2f);

  // Idle rotates the body 90 degrees at its midpoint; the arm, one unit along the body's x axis,
  // swings up with it.
  ASSERT_TRUE(state.SetAnimation(0, "idle", true));
  state.Update(0.5f, rec.listener);
  auto pose = state.Pose();
  EXPECT_NEAR(Bone(pose, "body").rotationDeg, 90, 1e-4);
  EXPECT_NEAR(Bone(pose, "arm").rotationDeg, 90, 1e-4);
  EXPECT_NEAR(Bone(pose, "arm").position.x, 0, 1e-5);
  // Turned by 90 degrees, the arm's offset (1, 0) becomes (0, 1); added to the body at (0, 1) this
  // gives (0, 2).
  EXPECT_NEAR(Bone(pose, "arm").position.y, 2, 1e-5);
  state.Update(0.25f, rec.listener);
  // Now at 0.75 s, halfway between the keys of 90 at 0.5 s and 0 at 1 s.
  EXPECT_NEAR(Bone(state.Pose(), "body").rotationDeg, 45, 1e-4);

  // Translate keys from 0.5 s to 1.5 s: first value before, linear between, last value after.
  struct Sample {
    float time, armX;
  };
  // Translate keys add to the arm's set-up x of 1. At 1.25 s three quarters of the way from 0 to 2
  // have passed, so x = 1 + 1.5 = 2.5.
  for (Sample sample : {Sample{0.25f, 1}, Sample{1.0f, 2}, Sample{1.25f, 2.5f}, Sample{1.75f, 3}}) {
    // A new state per sample makes each time count from the start of the animation.
    AnimationState skill(Hero());
    ASSERT_TRUE(skill.SetAnimation(0, "skill", false));
    skill.Update(sample.time, rec.listener);
    EXPECT_NEAR(Bone(skill.Pose(), "arm").position.x, sample.armX, 1e-5) << "at " << sample.time;
  }
}

TEST(AnimationStateTest, SkinsReplaceAttachments) {
  AnimationState state(Hero());
  EXPECT_TRUE(state.SetSkin("red"));
  EXPECT_EQ(Bone(state.Pose(), "body").attachment, "hero_body_red");
  // The "red" skin names only the body, so the arm keeps the picture from its bone.
  EXPECT_EQ(Bone(state.Pose(), "arm").attachment, "hero_arm");
  // An unknown skin is refused and the current one stays; the empty name goes back to the bones'
  // own pictures.
  EXPECT_FALSE(state.SetSkin("blue"));
  EXPECT_EQ(state.Skin(), "red");
  EXPECT_TRUE(state.SetSkin(""));
  EXPECT_EQ(Bone(state.Pose(), "body").attachment, "hero_body");
}

TEST(AnimationStateTest, OneLongUpdateFiresEverythingOnceInOrderThenHolds) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "skill", false));
  EXPECT_EQ(state.CurrentAnimation(), "skill");
  EXPECT_TRUE(rec.log.empty());  // nothing fires before the first Update
  // One step of 5 s passes the whole 2 s animation. The event at exactly 2 s still fires, and it
  // comes before the completion.
  state.Update(5, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"start:skill", "event:skill:spawn", "event:skill:skill1", "event:skill:end",
                             "complete:skill"}));
  EXPECT_TRUE(state.CurrentComplete());
  state.Update(1, rec.listener);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(state.CurrentAnimation(), "skill");
  // Time stops at the duration instead of running on to 6 s, so the pose stays on the last key: 1
  // + 2 = 3.
  EXPECT_FLOAT_EQ(state.AnimationTime(), 2);
  EXPECT_NEAR(Bone(state.Pose(), "arm").position.x, 3, 1e-5);  // last pose held
}

TEST(AnimationStateTest, LoopingFiresEventsAndCompletionEveryLoop) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "idle", true));
  state.Update(0, rec.listener);  // an event at time 0 fires on the first Update
  EXPECT_EQ(rec.Take(), (Log{"start:idle", "event:idle:begin"}));
  // From 0 to 2.5 s two loop ends are crossed. At each end the completion comes first, then the
  // event at time 0 of the next loop. The "begin" of the first loop has already fired and is not
  // repeated.
  state.Update(2.5f, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"event:idle:mid", "complete:idle", "event:idle:begin", "event:idle:mid",
                             "complete:idle", "event:idle:begin", "event:idle:mid"}));
  // AnimationTime wraps within the loop, 2.5 - 2 = 0.5, while TrackTime keeps the total.
  EXPECT_FLOAT_EQ(state.AnimationTime(), 0.5f);
  EXPECT_FLOAT_EQ(state.TrackTime(), 2.5f);
  state.Update(0.25f, rec.listener);
  // The step from 0.5 to 0.75 s must not repeat "mid": an event on the boundary belongs to the
  // Update that reached it.
  EXPECT_TRUE(rec.log.empty());
}

TEST(AnimationStateTest, QueuedEntryFollowsWithLeftoverTime) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "hurt", false));
  ASSERT_TRUE(state.AddAnimation(0, "idle", true));
  // The playing entry is not counted, only those waiting behind it.
  EXPECT_EQ(state.QueuedCount(), 1u);
  state.Update(0.75f, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"start:hurt", "complete:hurt", "start:idle", "event:idle:begin"}));
  EXPECT_EQ(state.CurrentAnimation(), "idle");
  EXPECT_TRUE(state.CurrentLoops());
  // "hurt" uses 0.5 of the 0.75 s and the rest goes to "idle" in the same Update, so chained
  // animations do not lose time.
  EXPECT_FLOAT_EQ(state.AnimationTime(), 0.25f);
}

TEST(AnimationStateTest, QueuedEntryWithDelayCutsThePreviousOffWithoutCompletion) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "skill", false));
  ASSERT_TRUE(state.AddAnimation(0, "hurt", false, 0.5f));  // 0.5 s after "skill" started
  // "skill" is cut at 0.5 s, after "spawn" at 0.25 but before "skill1" at 1, and gets no
  // completion. "hurt" receives the remaining 0.75 s, more than its 0.5 s, and so completes.
  state.Update(1.25f, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"start:skill", "event:skill:spawn", "start:hurt", "complete:hurt"}));
  EXPECT_EQ(state.CurrentAnimation(), "hurt");
}

TEST(AnimationStateTest, AddingToAFinishedOrEmptyTrack) {
  AnimationState state(Hero());
  Recorder rec;
  // Empty track: becomes current at once and waits for its delay.
  ASSERT_TRUE(state.AddAnimation(0, "hurt", false, 0.5f));
  // The waiting entry is already reported as current although its start has not been notified.
  EXPECT_EQ(state.CurrentAnimation(), "hurt");
  state.Update(0.25f, rec.listener);
  EXPECT_TRUE(rec.log.empty());
  // 0.75 s have now passed: the delay took 0.5, leaving 0.25 in "hurt", which is too short to
  // complete it.
  state.Update(0.5f, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"start:hurt"}));
  state.Update(1, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"complete:hurt"}));
  // Added after the previous one finished: starts at the next Update, from its beginning.
  ASSERT_TRUE(state.AddAnimation(0, "idle", true));
  state.Update(0.25f, rec.listener);
  EXPECT_EQ(rec.Take(), (Log{"start:idle", "event:idle:begin"}));
  // "hurt" ended well before the last Update was over, but that surplus is not passed on: "idle"
  // gets only the 0.25 s of this Update.
  EXPECT_FLOAT_EQ(state.AnimationTime(), 0.25f);
}

TEST(AnimationStateTest, TimeScaleFourPlaysTwoSecondsInHalfASecond) {
  AnimationState state(Hero());
  Recorder rec;
  state.SetTimeScale(4);
  ASSERT_TRUE(state.SetAnimation(0, "skill", false));
  // At speed 4 each step of 0.25 s plays 1 s, so the 2 s animation ends with the second step.
  state.Update(0.25f, rec.listener);
  EXPECT_FALSE(state.CurrentComplete());
  state.Update(0.25f, rec.listener);
  EXPECT_TRUE(state.CurrentComplete());
  EXPECT_EQ(rec.log.back(), "complete:skill");

  // A speed reset inside the completion applies to the rest of that Update: 0.25 s at speed 4
  // ends "hurt" (0.5 s) after 0.125 s; the remaining 0.125 s play "idle" at speed 1.
  AnimationState chained(Hero());
  chained.SetTimeScale(4);
  AnimationListener listener;
  listener.onComplete = [&](const std::string&) { chained.SetTimeScale(1); };
  ASSERT_TRUE(chained.SetAnimation(0, "hurt", false));
  ASSERT_TRUE(chained.AddAnimation(0, "idle", true));
  chained.Update(0.25f, listener);
  EXPECT_EQ(chained.CurrentAnimation(), "idle");
  // At the old speed the rest would have been 0.5 s of "idle"; 0.125 shows that the speed is read
  // again after the completion callback.
  EXPECT_FLOAT_EQ(chained.AnimationTime(), 0.125f);
}

TEST(AnimationStateTest, CallbacksMaySwitchTheTrack) {
  // Completion starts another animation: nothing more of the old one, the new one starts next Update.
  {
    AnimationState state(Hero());
    Recorder rec;
    AnimationListener listener = rec.listener;
    // Replaces the copied recorder callback, so it has to write the log line itself; start and
    // event still go to the recorder.
    listener.onComplete = [&](const std::string& a) {
      rec.log.push_back("complete:" + a);
      state.SetToSetupPose();
      state.SetAnimation(0, "idle", true);
    };
    ASSERT_TRUE(state.SetAnimation(0, "hurt", false));
    // "hurt" needs only 0.5 of these 3 s. The other 2.5 s are dropped, because SetAnimation from a
    // callback ends the current Update.
    state.Update(3, listener);
    EXPECT_EQ(rec.Take(), (Log{"start:hurt", "complete:hurt"}));
    EXPECT_EQ(state.CurrentAnimation(), "idle");
    state.Update(0.5f, listener);
    EXPECT_EQ(rec.Take(), (Log{"start:idle", "event:idle:begin", "event:idle:mid"}));
  }
  // An event cuts its own animation off: later events of it never fire.
  {
    AnimationState state(Hero());
    Recorder rec;
    AnimationListener listener = rec.listener;
    listener.onEvent = [&](const std::string& a, const std::string& e) {
      rec.log.push_back("event:" + a + ":" + e);
      if (e == "spawn") state.SetAnimation(0, "hurt", false);
    };
    ASSERT_TRUE(state.SetAnimation(0, "skill", false));
    state.Update(3, listener);
    // The first Update stops at "spawn", where the track was switched; a second one is needed to
    // play "hurt" to its end.
    state.Update(3, listener);
    EXPECT_EQ(rec.Take(), (Log{"start:skill", "event:skill:spawn", "start:hurt", "complete:hurt"}));
  }
  // Clearing from a callback stops the Update; queueing from a completion continues it.
  {
    AnimationState state(Hero());
    AnimationListener listener;
    int starts = 0;
    listener.onStart = [&](const std::string&) {
      // Clears only on the first start, and the counter then proves that nothing started again.
      if (++starts == 1) state.ClearTracks();
    };
    ASSERT_TRUE(state.SetAnimation(0, "skill", false));
    state.Update(3, listener);
    EXPECT_EQ(state.CurrentAnimation(), "");
    EXPECT_EQ(starts, 1);
  }
  {
    AnimationState state(Hero());
    Recorder rec;
    AnimationListener listener = rec.listener;
    listener.onComplete = [&](const std::string& a) {
      rec.log.push_back("complete:" + a);
      // Queueing, unlike SetAnimation above, lets the same Update carry on: 0.75 - 0.5 leaves 0.25
      // s for "idle".
      if (a == "hurt") state.AddAnimation(0, "idle", true);
    };
    ASSERT_TRUE(state.SetAnimation(0, "hurt", false));
    state.Update(0.75f, listener);
    EXPECT_EQ(rec.Take(), (Log{"start:hurt", "complete:hurt", "start:idle", "event:idle:begin"}));
    EXPECT_FLOAT_EQ(state.AnimationTime(), 0.25f);
  }
}

TEST(AnimationStateTest, BonesKeepValuesUntilSetupPose) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "hurt", false));
  // "hurt" has a single key at time 0 for colour and for scale, and a single key holds for the
  // whole animation.
  state.Update(0.25f, rec.listener);
  EXPECT_EQ(Bone(state.Pose(), "body").color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(Bone(state.Pose(), "body").scale, (Vec2{2, 2}));

  // Without a reset, idle (which keys only rotation) leaves the hurt colour and scale on the body.
  ASSERT_TRUE(state.SetAnimation(0, "idle", true));
  state.Update(0.5f, rec.listener);
  EXPECT_EQ(Bone(state.Pose(), "body").color, (Color{1, 0, 0, 1}));
  state.SetToSetupPose();
  auto pose = state.Pose();
  EXPECT_EQ(Bone(pose, "body").color, Color::White());
  EXPECT_EQ(Bone(pose, "body").scale, (Vec2{1, 1}));
  // The reset clears what "hurt" left behind, and Pose applies "idle" at 0.5 s afresh, which gives
  // 90 degrees.
  EXPECT_NEAR(Bone(pose, "body").rotationDeg, 90, 1e-4);  // the current animation still applies
}

TEST(AnimationStateTest, UnknownNamesAndOtherTracksChangeNothing) {
  AnimationState state(Hero());
  Recorder rec;
  ASSERT_TRUE(state.SetAnimation(0, "idle", true));
  ASSERT_TRUE(state.AddAnimation(0, "hurt", false));
  EXPECT_FALSE(state.SetAnimation(0, "dance", false));
  EXPECT_FALSE(state.AddAnimation(0, "dance", false));
  // The animation exists, so the refusal is due to the track: track 1 is not accepted.
  EXPECT_FALSE(state.SetAnimation(1, "hurt", false));
  EXPECT_EQ(state.CurrentAnimation(), "idle");
  EXPECT_EQ(state.CurrentAnimation(1), "");
  // "hurt" is still waiting, so the refused calls neither cleared nor extended the queue.
  EXPECT_EQ(state.QueuedCount(), 1u);

  // A state without skeleton data refuses animations, takes updates without effect and has no
  // bones to pose.
  AnimationState empty(nullptr);
  EXPECT_FALSE(empty.SetAnimation(0, "idle", true));
  empty.Update(1, rec.listener);
  EXPECT_TRUE(empty.Pose().empty());
}

}  // namespace
}  // namespace gg
