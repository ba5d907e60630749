// Canvas scaling, anchored and stretched boxes on screen, and the sync between a box's fields
// and its object's Transform.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace gg {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

using RectTransformTest = UITestFixture;

TEST_F(RectTransformTest, CanvasScaleBlendsWidthAndHeightRatiosOrExpands) {
  using Mode = Canvas::ScreenMatchMode;
  struct Case { int w, h; Mode mode; float match, scale; };
  const Case cases[] = {
      {1080, 1920, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
      {540, 960, Mode::MatchWidthOrHeight, 0.5f, 0.5f},
      {1080, 1080, Mode::MatchWidthOrHeight, 0.5f, 0.75f},    // geometric mean of 1 and 0.5625
      {1080, 1080, Mode::MatchWidthOrHeight, 0.0f, 1.0f},     // width only
      {1080, 1080, Mode::MatchWidthOrHeight, 1.0f, 0.5625f},  // height only
      // Expand: the smaller ratio, so the reference box always fits inside the canvas.
      {540, 960, Mode::Expand, 0.5f, 0.5f},
      {1280, 720, Mode::Expand, 0.5f, 0.375f},
      {1080, 2340, Mode::Expand, 0.5f, 1.0f},
      {2160, 1920, Mode::Expand, 0.5f, 1.0f},
  };
  Canvas* canvas = MakeCanvas(engine, "UI")->GetComponent<Canvas>();
  for (const Case& c : cases) {
    engine.SetScreenSize(c.w, c.h);
    canvas->screenMatchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    RectTransform* rt = canvas->rectTransform();
    ExpectRect(rt->GetScreenRect(), 0, 0, float(c.w), float(c.h));
    EXPECT_NEAR(rt->size().x * c.scale, float(c.w), 1e-2f);
    if (c.mode == Mode::Expand) {
      EXPECT_TRUE(rt->size().x >= 1080 - 1e-2f && rt->size().y >= 1920 - 1e-2f);
    }
  }
}

TEST_F(RectTransformTest, AnchorsPivotsAndStretchPlaceBoxesOnScreen) {
  engine.SetScreenSize(540, 960);  // half the reference resolution: 0.5 px per unit
  GameObject* canvas = MakeCanvas(engine, "UI");

  // Bottom-right corner, pivot at its own bottom-right, 20 units in and 40 up.
  RectTransform* corner = MakeRect(canvas, "corner", UIPlace::At({1, 0}, {200, 100}, {-20, 40}));
  ExpectRect(corner->GetScreenRect(), 540 - 10 - 100, 20, 100, 50);

  // Stretched with insets left 10, right 30, top 40, bottom 20.
  RectTransform* fill = MakeRect(canvas, "fill", UIPlace::Fill({10, 30, 40, 20}));
  ExpectRect(fill->GetScreenRect(), 5, 10, 540 - 5 - 15, 960 - 10 - 20);
  EXPECT_NEAR(fill->size().x, 1080 - 40, 1e-3f);

  // A centred child of the stretched box follows it; the parent's scale grows both about
  // the parent's pivot.
  RectTransform* inner = MakeRect(fill->gameObject(), "inner", UIPlace::Center({100, 60}, {50, 0}));
  Vec2 mid = fill->GetScreenRect().center();
  ExpectRect(inner->GetScreenRect(), mid.x + 25 - 25, mid.y - 15, 50, 30);
  fill->transform()->SetLocalScale({2, 2, 1});
  ExpectRect(inner->GetScreenRect(), mid.x + 50 - 50, mid.y - 30, 100, 60);

  // Resizing along an axis keeps the anchors: a stretched box absorbs it in sizeDelta.
  fill->SetSizeWithCurrentAnchors(RectAxis::Vertical, 500);
  EXPECT_EQ(fill->anchorMin(), (Vec2{0, 0}));
  EXPECT_NEAR(fill->size().y, 500, 1e-3f);
}

TEST_F(RectTransformTest, TransformMovesAreReadBackIntoTheBox) {
  GameObject* canvas = MakeCanvas(engine, "UI");
  RectTransform* panel = MakeRect(canvas, "panel", UIPlace::At({0, 1}, {400, 400}));
  RectTransform* item = MakeRect(panel->gameObject(), "item", UIPlace::At({0, 0}, {100, 100}));
  Step();
  // A UI object's world position is its pivot in screen pixels.
  EXPECT_EQ(canvas->transform()->position().xy(), (Vec2{540, 960}));
  EXPECT_EQ(item->transform()->position().xy(), (Vec2{0, 1520}));

  item->transform()->SetPosition({300, 1700, 0});
  EXPECT_EQ(item->ScreenPivot(), (Vec2{300, 1700}));
  EXPECT_EQ(item->anchoredPosition(), (Vec2{300, 180}));

  // Re-parenting with the world place kept, then moving by the fields again.
  item->transform()->SetParent(canvas->transform(), true);
  EXPECT_EQ(item->ScreenPivot(), (Vec2{300, 1700}));
  item->SetAnchoredPosition({0, 0});
  EXPECT_EQ(item->ScreenPivot(), (Vec2{0, 0})) << "anchored at the canvas's bottom-left now";
  item->SetScreenPosition({100, 200});
  EXPECT_EQ(item->GetScreenRect(), (Rect{100, 200, 100, 100}));
  EXPECT_TRUE(item->ContainsScreenPoint({199, 299}));
  EXPECT_FALSE(item->ContainsScreenPoint({201, 250}));
}

}  // namespace
}  // namespace gg
