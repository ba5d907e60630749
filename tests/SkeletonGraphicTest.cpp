// Skeletons on interface panels: placement at the box's pivot in interface units, tint with
// the transparency above, clipping inside a scroll view, playback in game time with queued
// animations, Clear and Initialize from new data, and a missing skeleton.
#include "UITestFixture.h"

#include <string>
#include <variant>
#include <vector>

#include "platform/DrawSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace gg {
namespace {

// Puts skeletons on interface panels and reads back what is drawn and which animation plays.
// Set-up registers two skeletons by name before the canvas exists; Make builds a box, names its
// skeleton and calls Initialize, which turns the name into a live skeleton. The tests then step
// frames and look at the result, either through Pictures, which builds a new draw list, or through
// the component's pose and current animation.
constexpr const char* kBadge = R"({
  "bones": [
    {"name": "root"},
    {"name": "pic", "parent": "root", "x": 1, "attachment": "badge", "width": 1, "height": 0.5}
  ],
  "animations": {
    "pop": {"duration": 0.5, "bones": {"pic": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 1}]}}},
    "spin": {"duration": 1, "bones": {"pic": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}
  }
})";

struct SkeletonGraphicTest : UITestFixture {
  GameObject* canvas = nullptr;

  void SetUp() override {
    UITestFixture::SetUp();
    DrawSystem::Of(engine).skeletons().Add("badge", kBadge);
    // The attachment has its own name, so Pictures can tell which of the two skeletons is on
    // screen after a swap.
    DrawSystem::Of(engine).skeletons().Add("other", R"({"bones": [{"name": "root", "attachment": "other_pic",
      "width": 2, "height": 2}], "animations": {"idle": {"duration": 1}}})");
    canvas = MakeCanvas(engine, "Canvas");
  }
  // The box hangs from its parent's bottom-left corner with a centred pivot, so `at` is where the
  // skeleton's root lands. The name has to be set before Initialize, which is what reads it.
  SkeletonGraphic* Make(GameObject* parent, const std::string& data, Vec2 at) {
    RectTransform* box = MakeRect(parent, "Title", UIPlace::At({0, 0}, {400, 200}, at).WithPivot({0.5f, 0.5f}));
    auto* g = box->gameObject()->AddComponent<SkeletonGraphic>();
    g->skeletonDataName = data;
    g->Initialize();
    return g;
  }
  // Returns copies, because the draw list lives no longer than this call.
  std::vector<DrawPicture> Pictures(const std::string& name) {
    DrawList list;
    engine.BuildDrawList(list);
    std::vector<DrawPicture> out;
    for (const DrawCommand& c : list.commands)
      if (auto* p = std::get_if<DrawPicture>(&c); p && p->picture == name) out.push_back(*p);
    return out;
  }
};

TEST_F(SkeletonGraphicTest, DrawsAtThePivotInInterfaceUnitsTintedAndTransparent) {
  SkeletonGraphic* g = Make(canvas, "badge", {500, 900});
  // The bone sits at x 1 and is 1 by 0.5, so it is drawn 100 to the right of the pivot and 100 by
  // 50 in size.
  g->unitsPerSkeletonUnit = 100;
  g->color = {1, 0.5f, 0.5f, 1};
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Step();
  auto pics = Pictures("badge");
  ASSERT_EQ(pics.size(), 1u);
  // The pivot is at (500, 900) from the bottom-left of a 1920 px high screen; one skeleton
  // unit to the right.
  EXPECT_NEAR(pics[0].cx, 600, 0.01);
  // Draw commands count y down from the top, interface positions up from the bottom: 900 becomes
  // 1020.
  EXPECT_NEAR(pics[0].cy, 1920 - 900, 0.01);
  EXPECT_NEAR(pics[0].w, 100, 0.01);
  EXPECT_NEAR(pics[0].h, 50, 0.01);
  EXPECT_FLOAT_EQ(pics[0].color.g, 0.5f);
  // The tint's alpha 1 times the group's 0.5. Green stays at the tint's 0.5, so the group does not
  // darken the colour.
  EXPECT_FLOAT_EQ(pics[0].color.a, 0.5f);
  EXPECT_EQ(pics[0].clipW, 0);
  EXPECT_FALSE(g->raycastTarget);
  EXPECT_EQ(UISystem::Find(engine)->Raycast({600, 900}), nullptr);
}

TEST_F(SkeletonGraphicTest, InsideAScrollViewItIsClippedToTheViewport) {
  ScrollRect* scroll = MakeScrollView(canvas, "Scroll", UIPlace::At({0, 0}, {300, 300}, {150, 150}), true, false);
  Make(scroll->content->gameObject(), "badge", {0, 0});
  Step();
  auto pics = Pictures("badge");
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_GT(pics[0].clipW, 0);
  EXPECT_NEAR(pics[0].clipH, 300, 0.01);
}

TEST_F(SkeletonGraphicTest, PlaysInGameTimeAndQueuedAnimationsFollow) {
  SkeletonGraphic* g = Make(canvas, "badge", {500, 900});
  ASSERT_TRUE(g->SetAnimation("pop", false));
  ASSERT_TRUE(g->AddAnimation("spin", true));
  EXPECT_FALSE(g->SetAnimation("nope", false));
  Step({}, 0.25f);
  EXPECT_EQ(g->CurrentAnimation(), "pop");
  // Bone 1 is \"pic\". Its scale goes from 0 to 1 in 0.5 s, so a quarter second gives 0.5; the
  // refused \"nope\" disturbed nothing.
  EXPECT_NEAR(g->Pose()[1].scale.x, 0.5f, 1e-4);
  g->timeScale = 0;
  // A full second would run past the end of \"pop\" if a time scale of 0 let any time through.
  Step({}, 1);
  EXPECT_EQ(g->CurrentAnimation(), "pop");  // paused
  g->timeScale = 1;
  // 0.25 s plus 0.5 s passes the 0.5 s length of \"pop\", so the queued \"spin\" takes over.
  Step({}, 0.5f);
  EXPECT_EQ(g->CurrentAnimation(), "spin");
  Step({}, 2);
  EXPECT_EQ(g->CurrentAnimation(), "spin");
}

TEST_F(SkeletonGraphicTest, ClearAndInitializeSwapTheSkeletonAndMissingDataDrawsNothing) {
  SkeletonGraphic* g = Make(canvas, "badge", {500, 900});
  g->skeletonDataName = "other";
  Step();
  EXPECT_EQ(Pictures("badge").size(), 1u);  // the change waits for Initialize
  g->Clear();
  EXPECT_FALSE(g->IsValid());
  Step();
  EXPECT_TRUE(Pictures("badge").empty());
  ASSERT_TRUE(g->Initialize());
  Step();
  EXPECT_EQ(Pictures("other_pic").size(), 1u);

  g->skeletonDataName = "missing";
  // Switched on before Initialize, so that its log entry is kept for the search below.
  engine.trace().KeepInMemory(true);
  EXPECT_FALSE(g->Initialize());
  // \"other\" does have an \"idle\", so the refusal shows that the failed Initialize let go of the
  // former skeleton too.
  EXPECT_FALSE(g->SetAnimation("idle", false));
  Step();
  EXPECT_TRUE(Pictures("other_pic").empty());
  bool named = false;
  for (const auto& e : engine.trace().kept())
    if (e["ev"] == "log" && e["text"].get<std::string>().find("'Title': no skeleton 'missing'") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace gg
