// Scroll view normalized positions, elastic edges and inertia.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"

namespace gg {
namespace {

struct ScrollRectTest : UITestFixture {
  GameObject* canvas = nullptr;
  void SetUp() override {
    // The base set-up runs first because MakeCanvas works on the fixture's engine.
    UITestFixture::SetUp();
    canvas = MakeCanvas(engine, "UI");
  }
};

TEST_F(ScrollRectTest, VerticalPositionRunsFromBottomZeroToTopOne) {
  ScrollRect* scroll = MakeScrollView(canvas, "levels", UIPlace::Center({1000, 1000}), false, true);
  RectTransform* content = scroll->content.get();
  // A 2000 high content in a 1000 high view leaves 1000 to slide.
  content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 2000);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view's top";

  struct Case { float set, contentY; };
  // The offset is (1 - set) * 1000, so 0.58 gives 420 and 0.25 gives 750.
  for (Case c : {Case{0.58f, 420}, Case{0.0f, 1000}, Case{1.0f, 0}, Case{0.25f, 750}}) {
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-2f) << c.set;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.set, 1e-4f);
  }
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "a content as wide as the view has nothing to slide";

  content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 500);
  // The loop left the content at 750; starting again from 0 lets the last check show that the
  // setter moves nothing.
  content->SetAnchoredPosition({content->anchoredPosition().x, 0});
  scroll->SetVerticalNormalizedPosition(0.3f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "a content shorter than the view stays put";
}

TEST_F(ScrollRectTest, ElasticEdgePullsAnOverscrolledContentBack) {
  ScrollRect* scroll = MakeScrollView(canvas, "bar", UIPlace::Center({1000, 200}), true, false);
  RectTransform* content = scroll->content.get();
  content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 3000);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  // The slide is 3000 - 1000 = 2000, and half of it moves the content left, hence -1000.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1000);
  // The setter itself doesn't clamp: 2 puts the content a whole slide length past its end, and
  // only the idling below brings it back.
  scroll->SetHorizontalNormalizedPosition(2);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 2) << "past the end until the edge acts";
  Idle(60);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetHorizontalNormalizedPosition(-1);
  // One step must be enough here, where the elastic edge was given Idle(60).
  Step();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f) << "clamped at once";
}

TEST_F(ScrollRectTest, ReleasedDragGlidesOnAndSlowsDown) {
  ScrollRect* scroll = MakeScrollView(canvas, "levels", UIPlace::Center({1000, 1000}), false, true);
  RectTransform* content = scroll->content.get();
  // The slide of 19000 dwarfs the 400 long drag, leaving the glide plenty of room.
  content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 20000);
  DragTo(Vec2{540, 700}, Vec2{540, 1100}, 4);
  const float atRelease = content->anchoredPosition().y;
  EXPECT_GT(atRelease, 250);
  Step();
  // Read one step after the release, this is the glide's own speed and the baseline for the
  // slowdown check.
  const float v1 = scroll->velocity.y;
  EXPECT_GT(v1, 0);
  Idle(30);
  EXPECT_GT(content->anchoredPosition().y, atRelease + 100);
  EXPECT_LT(scroll->velocity.y, v1 * 0.5f);
  Idle(600);
  // The comparison is exact, so a speed that merely fades towards zero would fail.
  EXPECT_EQ(scroll->velocity.y, 0) << "comes to rest";
}

}  // namespace
}  // namespace gg
