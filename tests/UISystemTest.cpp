// The interface event system driven by real pointer frames (clicks, shielding the board,
// topmost hits, drags in scroll views, event triggers) and the interface drawing.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace gg {
namespace {

// Feeds pointer frames into a running engine and checks who receives them: a button, a scroll
// view, an event trigger or the board behind the interface. UISystemTest prepares a canvas,
// CountingButton adds buttons that raise the shared clicks counter, and BoardBoxUnderCenter puts a
// collider behind the screen centre whose PressCounter counts the presses that get through.
// Comparing these counters after each tap shows which element took the pointer. The counters are
// never reset within a test, so expected values add up from tap to tap. The drawing test inspects
// the engine's draw list instead.
struct PressCounter : ComponentT<PressCounter> {
  int downs = 0;
  void OnPointerDown() override { ++downs; }
};

// Half of the 1080 x 1920 screen, where elements placed with UIPlace::Center lie.
const Vec2 kCenter{540, 960};

struct UISystemTest : UITestFixture {
  GameObject* canvas = nullptr;
  int clicks = 0;

  void SetUp() override {
    UITestFixture::SetUp();
    canvas = MakeCanvas(engine, "UI");
  }
  Button* CountingButton(GameObject* parent, const std::string& name, const UIPlace& place) {
    Button* b = MakeButton(parent, name, Sprite{"button_green", 200, 100, 100}, "Go", 40, place);
    b->onClick.AddListener([this] { ++clicks; });
    return b;
  }
  // A box collider on the board right under the screen centre.
  PressCounter* BoardBoxUnderCenter() {
    // The camera stands at x = 0, y = 0 and the box keeps its default position, which lines the
    // box up with the screen centre.
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* box = engine.CreateObject("box");
    box->AddComponent<BoxCollider2D>();
    return box->AddComponent<PressCounter>();
  }
};

TEST_F(UISystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  CountingButton(canvas, "btn", UIPlace::Center({200, 100}));
  Tap(kCenter);
  EXPECT_EQ(clicks, 1);

  Press(kCenter);
  // The 200 x 100 button spans 440..640 by 910..1010, so {100, 100} is well outside it, while the
  // 5 pixel offset used further down is still inside.
  Release({100, 100});
  EXPECT_EQ(clicks, 1) << "released elsewhere";
  Press({100, 100});
  Release(kCenter);
  EXPECT_EQ(clicks, 1) << "pressed elsewhere";

  Press(kCenter);
  Hold({100, 100});
  Hold(kCenter + Vec2{5, 0});
  Release(kCenter + Vec2{5, 0});
  EXPECT_EQ(clicks, 2) << "leaving and coming back before the release still clicks";
}

TEST_F(UISystemTest, NonInteractableButtonStillShieldsTheBoard) {
  PressCounter* board = BoardBoxUnderCenter();
  // Proves the box can be hit before anything covers it. Without this, a count that stays at 1
  // later could just mean the box was never reachable.
  Tap(kCenter);
  ASSERT_EQ(board->downs, 1) << "the board box is under the centre";

  Button* b = CountingButton(canvas, "btn", UIPlace::Center({200, 100}));
  b->interactable = false;
  Tap(kCenter);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(board->downs, 1);
  EXPECT_EQ(b->graphic()->tint(), b->disabledColor);

  // The group sits on the canvas above the button, and the button's own flag is switched back on,
  // so only the inherited setting can stop this click. Clearing it lets the next tap through
  // without touching the button.
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  b->interactable = true;
  Tap(kCenter);
  EXPECT_EQ(clicks, 0) << "a non-interactable group disables the buttons below it";
  group->interactable = true;
  Tap(kCenter);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(board->downs, 1);
}

TEST_F(UISystemTest, OnlyRaycastTargetsShieldTheBoard) {
  PressCounter* board = BoardBoxUnderCenter();
  // The label's 600 x 200 area covers the centre, so the press passes because of what a label is
  // and not because it misses it.
  MakeText(canvas, "label", "Hello", 40, UIPlace::Center({600, 200}));
  Tap(kCenter);
  EXPECT_EQ(board->downs, 1) << "a label lets the pointer through";

  Image* image = MakeImage(canvas, "image", Sprite{}, UIPlace::Center({600, 200}), Color{1, 1, 1, 0});
  Tap(kCenter);
  EXPECT_EQ(board->downs, 1) << "an image blocks, even a fully transparent one";
  EXPECT_TRUE(UISystem::Find(engine)->IsPointerOverUI());

  CanvasGroup* group = image->gameObject()->AddComponent<CanvasGroup>();
  // Turns off hit testing for the image while it stays active and in place, so the board count
  // rises to 2. It is restored so that the mask alone decides the next case.
  group->blocksRaycasts = false;
  Tap(kCenter);
  EXPECT_EQ(board->downs, 2);
  group->blocksRaycasts = true;

  // Clipped away by a mask: the image hangs outside its masked parent.
  RectTransform* window = MakeRect(canvas, "window", UIPlace::At({0, 0}, {100, 100}));
  window->gameObject()->AddComponent<Mask>();
  // The window covers only the 100 x 100 pixels in the bottom-left corner. What the mask clips
  // away must not catch the pointer either, so the tap at the centre reaches the board.
  image->transform()->SetParent(window->transform(), true);
  Tap(kCenter);
  EXPECT_EQ(board->downs, 3);
}

TEST_F(UISystemTest, TopmostElementTakesThePointer) {
  int back = 0, front = 0, popup = 0;
  MakeButton(canvas, "back", Sprite{}, "", 10, UIPlace::Center({300, 300}))->onClick.AddListener([&] { ++back; });
  MakeButton(canvas, "front", Sprite{}, "", 10, UIPlace::Center({300, 300}))->onClick.AddListener([&] { ++front; });
  Tap(kCenter);
  EXPECT_EQ(front, 1) << "later siblings are on top";

  // Order 5 outranks the canvases of order 0, whatever the order of creation. The popup button is
  // smaller than the two below it but covers the tapped point.
  GameObject* top = MakeCanvas(engine, "Popup", 5);
  MakeCanvas(engine, "Later", 0);  // later but lower
  MakeButton(top, "popup", Sprite{}, "", 10, UIPlace::Center({100, 100}))->onClick.AddListener([&] { ++popup; });
  Tap(kCenter);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  // The canvas list runs from back to front, so the topmost one is last.
  EXPECT_EQ(UISystem::Find(engine)->canvases().back(), top->GetComponent<Canvas>());

  top->SetActive(false);
  Tap(kCenter);
  EXPECT_EQ(front, 2) << "an inactive canvas neither draws nor catches";
}

TEST_F(UISystemTest, DragOnScrollViewScrollsAndCancelsTheButtonClick) {
  ScrollRect* scroll = MakeScrollView(canvas, "scroll", UIPlace::Center({600, 600}), false, true);
  RectTransform* content = scroll->content.get();
  // Far taller than the 600 unit view, which leaves room to scroll.
  content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 2000);
  CountingButton(content->gameObject(), "item", UIPlace::At({0.5f, 1}, {300, 200}, {0, -200}));
  Step();
  const Vec2 onButton = RectOf(engine.Find("item"))->ScreenCenter();
  const float before = content->anchoredPosition().y;

  // Moves up in five held frames of 30 pixels each. The press begins on the button, so it first
  // belongs to the button and must be taken over once it becomes a drag. The check asks for more
  // than 100 of the 150 pixels, not for an exact match.
  DragTo(onButton, onButton + Vec2{0, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(content->anchoredPosition().y, before + 100) << "the content follows the drag";

  // Measured again because the button has scrolled along with the content; the old point might
  // miss it.
  const Vec2 moved = RectOf(engine.Find("item"))->ScreenCenter();
  DragTo(moved, moved + Vec2{0, 6}, 2);
  EXPECT_EQ(clicks, 1) << "a movement under the threshold is still a click";
}

TEST_F(UISystemTest, EventTriggerTakesPressesAndKeepsDragsToItself) {
  ScrollRect* scroll = MakeScrollView(canvas, "bar", UIPlace::Center({600, 200}), true, false);
  RectTransform* content = scroll->content.get();
  // Gives the bar room to scroll, so a content position that stays put below comes from the
  // trigger and not from a lack of distance.
  content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 2000);
  Image* slot = MakeImage(content->gameObject(), "slot", Sprite{}, UIPlace::At({0, 0.5f}, {150, 150}, {50, 0}));
  auto* trigger = slot->gameObject()->AddComponent<EventTrigger>();
  std::vector<Vec2> presses;
  trigger->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](const PointerEventData& e) {
    presses.push_back(e.position);
  });
  Step();
  const Vec2 p = RectOf(slot->gameObject())->ScreenCenter();
  const float before = content->anchoredPosition().x;
  // A 300 pixel pull to the left would scroll the content if the scroll view received it.
  DragTo(p, p - Vec2{300, 0});
  // ASSERT stops the test here when the list is empty, before its first element is read.
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], p);
  EXPECT_EQ(content->anchoredPosition().x, before) << "the trigger, not the scroll view, got the drag";
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(UISystemTest, CopiesOfATemplateButtonKeepTheirSetUpAndPointIntoTheCopy) {
  GameObject* templates = engine.CreateTemplate("Templates");
  templates->AddComponent<RectTransform>();
  Button* proto = MakeButton(templates, "levelButton", Sprite{}, "1", 40, UIPlace::Center({200, 100}));
  int persistent = 0, runtime = 0;
  // The two kinds of listener differ in what a copy inherits: persistent ones are part of the
  // button's set-up and are copied, while run-time ones belong to this instance.
  proto->onClick.AddPersistentListener([&] { ++persistent; });
  proto->onClick.AddListener([&] { ++runtime; });

  GameObject* copy = engine.Instantiate(proto->gameObject(), canvas);
  Button* b = copy->GetComponent<Button>();
  EXPECT_EQ(b->graphic(), copy->GetComponent<Image>()) << "the tint target is the copy's own image";
  Tap(kCenter);
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0) << "listeners added at run time stay with the template";
  // Clears only run-time listeners. The next tap therefore calls the copied persistent one a
  // second time and the newly added one once.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { ++runtime; });
  Tap(kCenter);
  EXPECT_EQ(persistent, 2) << "set-up listeners survive RemoveAllListeners";
  EXPECT_EQ(runtime, 1);
}

TEST_F(UISystemTest, DrawsCanvasesInOrderWithClipGroupAlphaAndEffects) {
  // Half the size of the fixture's screen in both directions, so canvas units become half as many
  // pixels: the 400 unit label is 200 wide and its size 50 text is drawn at 25.
  engine.SetScreenSize(540, 960);
  GameObject* over = MakeCanvas(engine, "Over", 1);
  MakeImage(over, "top", Sprite{"star", 64, 64, 100}, UIPlace::Center({100, 100}));

  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Text* label = MakeText(canvas, "label", "Win!", 50, UIPlace::At({0, 1}, {400, 100}), TextAlign::Left);
  // The outline and the shadow below become fields of the label's single text command and add no
  // commands of their own.
  label->gameObject()->AddComponent<Outline>()->effectColor = Color{1, 0, 0, 1};
  auto* shadow = label->gameObject()->AddComponent<Shadow>();
  shadow->effectDistance = {4, -6};
  ScrollRect* scroll = MakeScrollView(canvas, "scroll", UIPlace::At({0, 0}, {200, 200}), false, true);
  MakeImage(scroll->content->gameObject(), "row", Sprite{"panel", 10, 10, 100}, UIPlace::At({0, 1}, {400, 100}));
  Image* hidden = MakeImage(canvas, "hidden", Sprite{"panel", 10, 10, 100}, UIPlace::Center({10, 10}));
  hidden->gameObject()->SetActive(false);

  DrawList list;
  engine.BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 3u) << "label, row, then the higher canvas's image";

  // std::get throws if the command holds another type, so a wrong draw order fails here even when
  // the count is right.
  const auto& text = std::get<DrawText>(list.commands[0]);
  EXPECT_EQ(text.text, "Win!");
  EXPECT_FLOAT_EQ(text.x, 0);
  EXPECT_FLOAT_EQ(text.y, 0) << "top-left of the screen in DrawList space";
  EXPECT_FLOAT_EQ(text.w, 200);
  EXPECT_FLOAT_EQ(text.sizePx, 25);
  // The label sets no alpha itself; 0.5 comes from the group on its canvas.
  EXPECT_FLOAT_EQ(text.color.a, 0.5f);
  EXPECT_TRUE(text.outline);
  EXPECT_EQ(text.outlineColor, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(text.shadow);
  EXPECT_FLOAT_EQ(text.shadowDx, 2);
  // The canvas has y pointing up and the draw list has it pointing down, so -6 units become +3
  // pixels.
  EXPECT_FLOAT_EQ(text.shadowDy, 3) << "down on screen";

  const auto& row = std::get<DrawPicture>(list.commands[1]);
  EXPECT_EQ(row.picture, "panel");
  // The row keeps its full 200 pixels although the clip is 100 wide: clipping is passed along with
  // the command and does not shrink the picture.
  EXPECT_FLOAT_EQ(row.w, 200);
  // The view's top edge is at 960 - 100 = 860, and the 50 pixel high row hangs from it, so its
  // centre is 25 lower at 885.
  EXPECT_FLOAT_EQ(row.cy, 960 - 100 + 25);
  EXPECT_FLOAT_EQ(row.clipX, 0);
  EXPECT_FLOAT_EQ(row.clipY, 860);
  EXPECT_FLOAT_EQ(row.clipW, 100);
  EXPECT_FLOAT_EQ(row.clipH, 100);

  const auto& top = std::get<DrawPicture>(list.commands[2]);
  EXPECT_EQ(top.picture, "star");
  EXPECT_FLOAT_EQ(top.cx, 270);
  EXPECT_FLOAT_EQ(top.cy, 480);
  EXPECT_FLOAT_EQ(top.clipW, 0) << "not clipped";
}

TEST_F(UISystemTest, RunnerFindsButtonsByNameAndTheirScreenCentres) {
  Button* b = CountingButton(canvas, "btnPlay", UIPlace::At({1, 1}, {200, 100}));
  // A disabled button must still be found by name; only deactivating its object, at the end, hides
  // it from the search.
  b->interactable = false;
  UISystem& ui = UISystem::Install(engine);
  EXPECT_EQ(ui.FindButton("btnPlay"), b->gameObject());
  EXPECT_EQ(ui.FindButton("btnNope"), nullptr);
  // The button fills the top-right corner, so its centre is half its size inwards: 1080 - 100 =
  // 980 and 1920 - 50 = 1870, with y counted upwards.
  EXPECT_EQ(ui.ScreenCenterOf(b->gameObject()), (Vec2{980, 1870}));
  b->gameObject()->SetActive(false);
  EXPECT_EQ(ui.FindButton("btnPlay"), nullptr);
}

}  // namespace
}  // namespace gg
