// What the Fight button does: with heroes on the board and none left in the bar it starts
// the battle (UnitManager::ChangeToSkillOf1(0)). With no hero on the board it refuses and
// says so; with heroes still waiting in the bar it says how many and asks once: pressed again
// on the same deployment it fights. Outside calm deployment it passes the press on as it is
// (the battle ignores a second press).
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "rules/Deployment.h"

namespace gg {

class HeroBar;
class PlayEvents;
class UnitManager;

class FightGate : public ComponentT<FightGate> {
 public:
  static constexpr const char* kNoHero = "Place a hero on the board first.";

  Ref<UnitManager> units;
  Ref<HeroBar> bar;         // the heroes still waiting; none: nobody is counted as waiting
  Ref<PlayEvents> events;   // where a refusal is announced

  void Press();

  void RemapRefs(RefRemapper& m) override;

 private:
  void Refuse(std::string reason);
  int WaitingInBar() const;

  // The deployment the last "heroes wait" question was about; asking again needs a change.
  rules::Deployment _askedAbout;
  bool _asked = false;
  std::string _reason;  // the text of the last refusal, kept while it is announced
};

}  // namespace gg
