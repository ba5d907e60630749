// One button of the hero bar: stands for one kind of hero with numberHeroes() + 1 copies,
// shows its avatar, its skill direction picture and, for more than one copy, the count
// "x" + copies. An inactive button is free for the bar to bind to another hero.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventTrigger.h"
#include "units/IOnGetInfo.h"

namespace gg {

class Image;
class RefRemapper;
class Text;

class ButtonHero : public ComponentT<ButtonHero> {
 public:
  UnitInfoPtr _info;               // the hero this button stands for
  Ref<Text> numberHeroesText;      // the count label
  Ref<Image> avaHero;              // the hero's avatar
  Ref<Image> imageDirSkill;        // the skill direction picture
  Ref<Image> selectedHighLight;    // shown while the button is the held one

  int numberHeroes() const { return _numberHeroes; }
  // 0 when unbound.
  int IDHero() const;
  const std::string& skillDescription() const;
  const std::string& skillAvatar() const;
  const std::string& getNameAttachHero() const;
  // The first entry of the button's event trigger (its pointer-down entry), or none.
  EventTrigger::Entry* eventTrigger();

  // Binds the button to `u`: the object takes the hero's name, the avatar and direction
  // pictures the hero's.
  void Init(const UnitInfoPtr& u);
  // `number` copies beyond the first; the label shows only for more than one copy.
  void setHeroCount(int number);
  // Asks the unit manager for the hero under the pointer (only during deployment); on
  // success the bar hears of the pulled hero and takes the copy off (TakeOneCopy).
  void CreateHero();
  // One copy has left the bar: the count drops, or the button goes free with its last one.
  void TakeOneCopy();
  // The avatar picture's alpha; the other colour channels stay.
  void SetAlpha(float alpha);
  void showSelected(bool isShow);

  void RemapRefs(RefRemapper& m) override;

 private:
  int _numberHeroes = 0;
  Ref<EventTrigger> _eventTrigger;
};

}  // namespace gg
