// The Fight button's command (see FightGate.h).
#include "screens/FightGate.h"

#include <string>
#include <utility>

#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "screens/ButtonHero.h"
#include "screens/HeroBar.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

// Decides whether a press on Fight goes through to UnitManager or is refused with a reason. Press
// reads the deployment, weighs it against WaitingInBar, and either announces a refusal through
// Refuse or forwards the press. The remembered deployment links one press to the next.
int FightGate::WaitingInBar() const {
  const HeroBar* b = bar.get();
  if (!b) return 0;
  const ButtonHero* ghost = b->ghostButton();
  int waiting = 0;
  // A card's number counts the copies beyond the first, hence the + 1: cards with numbers 0 and 2
  // make 1 + 3 = 4 waiting heroes.
  for (const ButtonHero* card : b->heroButtons())
    if (card != ghost && card->gameObject()->activeSelf() && card->IDHero() != 0) waiting += card->numberHeroes() + 1;
  return waiting;
}

void FightGate::Refuse(std::string reason) {
  _reason = std::move(reason);
  PlayEventData refused{PlayEvent::Refused};
  refused.action = "fight";
  refused.reason = _reason;
  if (PlayEvents* hub = events.get()) return hub->Announce(refused);
  engine()->log().ErrorOnce("PlayEvents == null (FightGate.events)");
}

void FightGate::Press() {
  UnitManager* u = units.get();
  if (!u) return engine()->log().ErrorOnce("UnitManager == null (FightGate.units)");
  const GameManager* gm = u->state.get();
  if (gm && gm->GameState == GameState::HeroesTurn && !u->SelectedHero) {
    rules::Deployment now;
    u->Deployed(&now);
    if (now.empty()) return Refuse(kNoHero);
    // A deployment that differs from the one asked about brings the question up again.
    if (const int waiting = WaitingInBar(); waiting > 0 && !(_asked && _askedAbout == now)) {
      _asked = true;
      _askedAbout = now;
      const std::string count = waiting == 1 ? "1 hero waits" : std::to_string(waiting) + " heroes wait";
      return Refuse(count + " in the bar. Press Fight again to fight without " + (waiting == 1 ? "it." : "them."));
    }
  }
  // Forgetting the question here makes a later deployment ask afresh, even an identical one.
  _asked = false;
  u->ChangeToSkillOf1(0);
}

void FightGate::RemapRefs(RefRemapper& m) {
  m(units);
  m(bar);
  m(events);
}

}  // namespace gg
