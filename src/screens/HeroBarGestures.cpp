// The hero bar's gestures (see HeroBarGestures.h).
#include "screens/HeroBarGestures.h"

#include <cmath>

#include "aids/TutorialManager.h"
#include "frame/Collaborator.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "screens/ButtonHero.h"
#include "screens/HeroBar.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

constexpr float kPx = 100;  // thresholds are distances in hundreds of screen pixels

bool BoardHeroHeld(Engine& e) {
  UnitManager* units = Found(e, UnitManager::Instance());
  return units && units->SelectedHero;
}

}  // namespace

// The lesson hears of the press even when a hero held on the board makes the rest ignore it.
// timeHold is not set here: the pull, the release and Cancel each leave it at zero.
void HeroBarGestures::OnHeroButtonDown(ButtonHero* button) {
  HeroBar* heroBar = Found(*engine(), bar.get());
  if (!heroBar) return;
  if (TutorialManager* tut = Found(*engine(), lessons.get())) tut->Heard(LessonMoment::HeroButtonPressed);
  if (BoardHeroHeld(*engine())) return;
  isHold = true;
  originMouse = engine()->input().pointerPosition();
  // The previous button may still hang above the bar, so it goes back before the bar forgets it
  // for the new one.
  if (ButtonHero* previous = heroBar->eventTriggerSelected()) heroBar->PutBackInBar(previous);
  heroBar->SetEventTriggerSelected(button);
}

void HeroBarGestures::FollowPointer() {
  HeroBar* heroBar = Found(*engine(), bar.get());
  if (!heroBar) return;
  Engine& e = *engine();
  const Input& in = e.input();
  const Vec2 p = in.pointerPosition();
  // A release is handled first: it leaves isHold false, so the frame stops at the next check and a
  // finished hold neither pulls nor scrolls.
  if (in.GetButtonUp()) {
    canDragHorizon = true;
    // A fling: the scroll view carries the speed the finger gave the bar.
    if (ScrollRect* scroll = scrolling_ ? heroBar->heroesBar.get() : nullptr) scroll->velocity = {scrollSpeed_, 0};
    scrolling_ = false;
    scrollSpeed_ = 0;
    OnPointerReleased();
  }
  if (!isHold) return;

  timeHold += e.time().deltaTime;
  if (timeHold > kHoldInfoSeconds && (p - originMouse).Length() / kPx < 1) {
    ShowHeroInfo(true);
    if (TutorialManager* tut = Found(e, lessons.get())) tut->Heard(LessonMoment::HeroInfoShown);
  }

  // Press at y 150, pointer at 350: 200 / 100 = 2, a pull. The frame runs on below, where the lift
  // test wants less than 2, so the button just put back is not taken out again.
  if ((p.y - originMouse.y) / kPx >= 2) {
    timeHold = 0;
    isHold = false;
    ShowHeroInfo(false);
    if (ButtonHero* b = heroBar->eventTriggerSelected()) {
      b->CreateHero();
      heroBar->PutBackInBar(b);
    }
    heroBar->RebuildBarLayout();
    // The created hero is dragged on over the board, which must see the pointer from now
    // on although the press began on the bar.
    if (BoardHeroHeld(*engine()))
      if (UISystem* ui = UISystem::Find(e)) ui->HandPressToWorld();
  }

  if (!in.GetButton()) return;

  const float up = (p.y - originMouse.y) / kPx;
  // 140 px up gives 1.4 and lifts the button. Sinking below 1 again does not return it; that waits
  // for the release, the pull or the next press.
  if (up >= 1 && std::fabs(originMouse.y - p.y) / kPx < 2) {
    ButtonHero* b = heroBar->eventTriggerSelected();
    Image* info = heroInfo.get();
    GameObject* above = info ? info->gameObject()->parent() : nullptr;
    if (b && above) {
      // Out of the bar's layout and clip, drawn above the bar, under the finger.
      b->transform()->SetParent(above->transform(), true);
      if (RectTransform* rt = RectOf(b->gameObject())) rt->SetScreenPosition(p);
    }
    ShowHeroInfo(false);
  }

  if (p.x == originMouse.x) return;
  ShowHeroInfo(false);
  ScrollRect* scroll = heroBar->heroesBar.get();
  if (!scroll) return;
  const float pos = scroll->horizontalNormalizedPosition();
  RectTransform* content = scroll->content.get();
  if (pos >= -1 && pos <= 2 && canDragHorizon) {
    const float width = content ? content->size().x : 0;
    if (width > 0) {
      const float before = content->anchoredPosition().x;
      // originMouse stays at the press, so the whole offset is added again each frame: with
      // content 1000 wide, a finger 50 left of the press adds 0.05 a frame.
      scroll->SetHorizontalNormalizedPosition(pos + (originMouse.x - p.x) / width);
      const float dt = e.time().unscaledDeltaTime;
      if (dt > 0) {
        const float now = (content->anchoredPosition().x - before) / dt;
        // The first sample is taken whole, later ones move the speed halfway: 400 then 600 gives
        // 500.
        scrollSpeed_ = scrolling_ ? scrollSpeed_ + (now - scrollSpeed_) * 0.5f : now;
        scrolling_ = true;
      }
    }
  } else {
    // Past the range the drag stays off until a release, which then hands over no speed.
    canDragHorizon = false;
    scrolling_ = false;
  }
}

// Without a hold, a release only closes the information a tap left open.
void HeroBarGestures::OnPointerReleased() {
  HeroBar* heroBar = bar.get();
  if (!isHold) {
    ShowHeroInfo(false);
    return;
  }
  timeHold = 0;
  isHold = false;
  ButtonHero* b = heroBar ? heroBar->eventTriggerSelected() : nullptr;
  if (!b) {
    ShowHeroInfo(false);
    return;
  }
  // 60 px across and 70 up is about 92, still a tap.
  if ((engine()->input().pointerPosition() - originMouse).Length() / kPx < 1) ShowHeroInfo(true);
  // The container's layout places it again on its next pass.
  heroBar->PutBackInBar(b);
}

// The highlight goes off through the bar's held button, so this must run while the bar still names
// it.
void HeroBarGestures::Cancel() {
  isHold = false;
  scrolling_ = false;
  scrollSpeed_ = 0;
  timeHold = 0;
  ShowHeroInfo(false);
}

void HeroBarGestures::ShowHeroInfo(bool isShow) {
  HeroBar* heroBar = bar.get();
  ButtonHero* b = heroBar ? heroBar->eventTriggerSelected() : nullptr;
  Image* panel = heroInfo.get();
  if (!isShow) {
    if (panel) panel->gameObject()->SetActive(false);
    if (b) b->showSelected(false);
    return;
  }
  if (!b) return;
  if (Text* t = heroInfoText.get()) t->text = b->skillDescription();
  if (Image* skill = heroSkillAvatar.get()) skill->sprite = UISprite(*engine(), b->skillAvatar());
  if (Text* name = heroInfoName.get()) name->text = b->getNameAttachHero();
  b->showSelected(true);
  // A long hold calls this every frame, so a panel already open is not activated again.
  if (panel && !panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
}

void HeroBarGestures::RemapRefs(RefRemapper& m) {
  m(bar);
  m(lessons);
  m(heroInfo);
  m(heroInfoText);
  m(heroSkillAvatar);
  m(heroInfoName);
}

}  // namespace gg
