// The gestures on the hero bar's buttons and the hero information panel.
//
// Gesture state: (isHold, timeHold, originMouse, the bar's held button). A press on a bar
// button starts a hold unless a board hero is being dragged. While held, distances from the
// press point decide, each frame: a hold over kHoldInfoSeconds within 100 px shows the
// information; 100 to 200 px up drags the button above the bar; 200 px up creates the hero
// (the hold ends and the unit manager drags the hero on); any sideways movement scrolls the
// bar at a speed proportional to the distance. A release within 100 px of the press shows the
// information (a tap); the next release closes it. A release while the bar scrolls hands the
// bar's speed to its scroll view, which carries it on and slows it down (a fling).
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class ButtonHero;
class HeroBar;
class Image;
class RefRemapper;
class Text;
class TutorialManager;

class HeroBarGestures : public ComponentT<HeroBarGestures> {
 public:
  static constexpr float kHoldInfoSeconds = 0.5f;
  Ref<HeroBar> bar;
  Ref<TutorialManager> lessons;  // the lesson on pulling closes with a press; may be none
  Ref<Image> heroInfo;           // the information panel, shown by activating its object
  Ref<Text> heroInfoText;        // the skill description
  Ref<Image> heroSkillAvatar;    // the skill picture
  Ref<Text> heroInfoName;        // the hero's name
  bool isHold = false;           // a bar button is held
  float timeHold = 0;            // seconds it has been held
  Vec2 originMouse;              // the pointer at the press, screen pixels
  bool canDragHorizon = true;    // sideways pointer motion may scroll the bar (until a release)

  void OnHeroButtonDown(ButtonHero* button);
  // One frame of the pointer (the menu manager's per-frame step runs it).
  void FollowPointer();
  // The bar is emptied: no hold, no information.
  void Cancel();
  void ShowHeroInfo(bool isShow);

  void RemapRefs(RefRemapper& m) override;

 private:
  void OnPointerReleased();
  // The bar's scrolling under this hold: its content's speed (units a second, smoothed over
  // the last frames) and whether the last frame moved it.
  float scrollSpeed_ = 0;
  bool scrolling_ = false;
};

}  // namespace gg
