// The hero bar at the bottom of the board screen: one button per kind of hero the level
// provides, with its count; the held button; the see-through ghost of a hero dragged over
// it. It follows the play events: a loaded level builds it, a pulled hero takes a copy off
// its button, a hero sent back returns to it. The press, hold, pull and scroll gestures on
// its buttons are HeroBarGestures'.
//
// Invariant: every bar button is a child of heroButtonManager, except the held one while it
// is dragged above the bar; active buttons stand first, by ascending hero ID.
#pragma once
#include <vector>

#include "platform/Ref.h"
#include "units/HeroBarGhost.h"
#include "units/IOnGetInfo.h"

namespace gg {

class BaseHero;
class ButtonHero;
class HeroBarGestures;
class PlayEvents;
class RefRemapper;
class ScrollRect;
class TutorialManager;

class HeroBar : public ComponentT<HeroBar, HeroBarGhost> {
 public:
  Ref<ButtonHero> heroButton;  // template of the bar buttons
  ObjRef heroButtonManager;    // the bar's content container; every bar button is its child
  Ref<ScrollRect> heroesBar;   // the horizontal scroll view around the container
  Ref<HeroBarGestures> gestures;  // told of a press on a button
  Ref<TutorialManager> lessons;   // the bar's lessons (called when a bar is built); may be none

  // The button last pressed; setting it hides the previous one's highlight.
  ButtonHero* eventTriggerSelected() const;
  void SetEventTriggerSelected(ButtonHero* button);
  // Every bar button, inactive ones included, in child order.
  std::vector<ButtonHero*> heroButtons() const;

  // Builds the bar for a new level from one entry per hero spawn cell (ordered by ID):
  // equal heroes share a button whose count grows.
  void CreateHeroesButton(const std::vector<UnitInfoPtr>& unitInfos);
  // Adds one hero to the bar and answers its ButtonHero: with isCollab an active button of
  // the same hero takes one more copy; otherwise (and always for a see-through ghost,
  // isCollab false) a free button is bound to the hero, or a new one made.
  ButtonHero* CreateSingleHeroButton(const UnitInfoPtr& u, bool isCollab);
  // The see-through button of a hero dragged over the bar (the unit manager's one question).
  void ShowGhost(const UnitInfoPtr& hero) override;
  void HideGhost() override;
  ButtonHero* ghostButton() const;
  // Follows the play: a loaded level builds the bar, a pulled hero takes a copy off its
  // button, a hero sent back returns to it.
  void Listen(PlayEvents& events);
  // Empties the bar (a gesture under way ends).
  void Clear();
  // Takes hero ID's button out of the bar as a pull does; the created hero (selected, under
  // the pointer) or none.
  BaseHero* PullFromBar(int id);
  // Back under the container (from being dragged above the bar), in ID order.
  void PutBackInBar(ButtonHero* button);
  // Lays the bar out again at once, its row kept at least as wide as the view (a short row
  // stays centred; called again when the screen changes size). Cards shrink, down to
  // kLeastCardScale, so that a row that would overflow the view fits it; a row that still
  // does not fit scrolls.
  void RebuildBarLayout();
  static constexpr float kLeastCardScale = 0.75f;

  void RemapRefs(RefRemapper& m) override;

 private:
  // Active buttons by ascending ID, then the free ones, keeping order among equals.
  void SortBar();
  // A hero pulled out of the bar: the held button of its kind, else the first of its kind.
  void OnHeroPulled(int id);
  Ref<ButtonHero> _eventTriggerSelected;
  Ref<ButtonHero> _ghost;  // the see-through button while a dragged hero is over the bar
  // Sizes every card for a row of `count` in a view `viewWidth` wide.
  void FitCards(int count, float viewWidth);
  // A card's size and the row's spacing as built, before any fitting.
  Vec2 _cardSize;
  float _cardSpacing = -1;
};

}  // namespace gg
