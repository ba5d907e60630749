// Hero bar buttons: binding to a hero, the count label, creating the hero on the board.
#include "screens/ButtonHero.h"

#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

namespace {
// The getters below return references, so an unbound button needs a string that outlives the call;
// a reference to a temporary would dangle.
const std::string kNone;
}

int ButtonHero::IDHero() const { return _info ? _info->ID : 0; }
const std::string& ButtonHero::skillDescription() const { return _info ? _info->skillOfChar.skillDescription : kNone; }
const std::string& ButtonHero::skillAvatar() const { return _info ? _info->skillOfChar.avaSkill : kNone; }
const std::string& ButtonHero::getNameAttachHero() const { return _info ? _info->nameHero : kNone; }

// The trigger is looked up on the first call and kept; while none is found, each call looks again.
// The result points into the trigger's own list, so use it at once rather than keep it across
// changes to that list.
EventTrigger::Entry* ButtonHero::eventTrigger() {
  if (!_eventTrigger) _eventTrigger = GetComponent<EventTrigger>();
  EventTrigger* trigger = _eventTrigger.get();
  if (!trigger || trigger->triggers.empty()) return nullptr;
  return &trigger->triggers.front();
}

// A null hero leaves the earlier binding as it was. The copy count and the button's own active
// state are not touched here, so the caller sets them separately.
void ButtonHero::Init(const UnitInfoPtr& u) {
  if (!u) return;
  _info = u;
  gameObject()->SetName(u->nameHero);
  Engine& e = *engine();
  if (Image* ava = avaHero.get()) ava->sprite = UISprite(e, u->avatar);
  if (Image* dir = imageDirSkill.get()) {
    dir->sprite = UISprite(e, u->dirImage);
    // A hero that can't turn shows no direction to choose.
    dir->gameObject()->SetActive(!u->dirImage.empty() && u->skillOfChar.canChangeDirection);
  }
}

void ButtonHero::setHeroCount(int number) {
  _numberHeroes = number;
  if (Text* label = numberHeroesText.get()) {
    // The label counts the first copy too: number 2 reads "x3". For 0 the text becomes "x1", but
    // the next line hides it.
    label->text = "x" + std::to_string(number + 1);
    label->gameObject()->SetActive(number != 0);
  }
}

void ButtonHero::CreateHero() {
  GameManager* gm = Found(*engine(), GameManager::Instance());
  if (!gm || gm->GameState != GameState::HeroesTurn) return;
  UnitManager* units = Found(*engine(), UnitManager::Instance());
  if (units) units->CreateHeroes(IDHero());
}

// With a count of 2, two calls bring it to 1 and then 0, and the third switches the button off.
// The count therefore never drops below 0 here.
void ButtonHero::TakeOneCopy() {
  if (_numberHeroes > 0) setHeroCount(_numberHeroes - 1);
  else gameObject()->SetActive(false);  // its last copy has left the bar
}

void ButtonHero::SetAlpha(float alpha) {
  if (Image* ava = avaHero.get()) ava->color.a = alpha;
}

void ButtonHero::showSelected(bool isShow) {
  if (Image* h = selectedHighLight.get()) h->gameObject()->SetActive(isShow);
}

void ButtonHero::RemapRefs(RefRemapper& m) {
  m(numberHeroesText);
  m(avaHero);
  m(imageDirSkill);
  m(selectedHighLight);
  m(_eventTrigger);
}

}  // namespace gg
