// The open/close animation's timeline, state, deactivation and close-finished event.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"

namespace gg {
namespace {

// Drives one panel's UIOpenClose through real frames and watches its scale, alpha, active state
// and close events. SetUp adds the component and its listener while the panel is active, then
// deactivates it, so each test begins from a closed, hidden panel. Scale and Alpha read the values
// the animation writes, and closed counts finished closings.
struct UIOpenCloseTest : UITestFixture {
  GameObject* panel = nullptr;
  UIOpenClose* anim = nullptr;
  int closed = 0;

  void SetUp() override {
    UITestFixture::SetUp();
    panel = MakeRect(MakeCanvas(engine, "UI"), "panel", UIPlace::Center({400, 200}))->gameObject();
    anim = panel->AddComponent<UIOpenClose>();
    anim->AddCloseListener([this] { ++closed; });
    panel->SetActive(false);
  }
  float Scale() const { return panel->transform()->localScale().x; }
  float Alpha() const { return panel->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(UIOpenCloseTest, OpensOverAQuarterSecondAndClosesIntoInactive) {
  anim->Toggle(true);
  EXPECT_TRUE(panel->activeSelf()) << "opening shows the object";
  EXPECT_TRUE(anim->IsOpened()) << "the state flips at the toggle";
  EXPECT_FLOAT_EQ(Scale(), 0.8f);
  EXPECT_FLOAT_EQ(Alpha(), 0);

  Idle(6);  // 0.1 s
  EXPECT_GT(Scale(), 0.8f);
  EXPECT_LT(Scale(), 1.0f);
  // Alpha rises linearly: 0.1 s of 0.25 s is 0.4.
  EXPECT_NEAR(Alpha(), 0.4f, 1e-3f);
  Idle(9);  // 0.25 s
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FALSE(anim->isAnimating());

  anim->Toggle();
  EXPECT_FALSE(anim->IsOpened());
  // One frame short of the 15 that make 0.25 s: the object must stay active and the event must
  // wait for the last frame.
  Idle(14);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(closed, 0);
  Idle(1);
  EXPECT_FALSE(panel->activeSelf()) << "closed objects are deactivated";
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(Scale(), 0.8f);
}

TEST_F(UIOpenCloseTest, ReversingMidwayAndMarkingOnlyChangeTheState) {
  anim->Toggle(true);
  Idle(6);
  anim->Toggle(false);
  // Six frames undo six frames of opening; a full close would need 15 and leave the panel active
  // here.
  Idle(6);
  EXPECT_FALSE(panel->activeSelf()) << "closes from where the opening had got to";
  EXPECT_EQ(closed, 1);

  panel->SetActive(true);
  // A scale the animation does not use, so any write by MarkOpened or the next frame would show.
  panel->transform()->SetLocalScale({0, 0, 1});
  anim->MarkOpened();
  EXPECT_TRUE(anim->IsOpened());
  Step();
  EXPECT_FLOAT_EQ(Scale(), 0) << "marking leaves the look alone";

  anim->Toggle(false);
  panel->SetActive(false);
  EXPECT_EQ(closed, 2) << "deactivated mid-close: the close finishes at once";
  anim->Toggle(false);
  EXPECT_EQ(closed, 2) << "already closed";
}

}  // namespace
}  // namespace gg
