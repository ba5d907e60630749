// The battle of the unit manager's heroes and its verdict: after Fight the heroes act one
// after another in the order they were taken out of the bar, each once, the next as soon as
// the previous one's skill has ended (passed over at once when it cannot act); after the last
// one the phase is GameOver and the level ended is announced. The verdict looks at the
// units' present states; clearing the level destroys every unit.
//
// The turn moves on from inside each hero's end-of-skill continuation, which holds the unit
// manager by Ref: a continuation arriving after GameOver, or after the manager went, does
// nothing.
#pragma once
#include <string>

namespace gg {

class UnitManager;

class BattleTurn {
 public:
  explicit BattleTurn(UnitManager& units) : units_(units) {}

  // Gives the turn to hero i; the Fight command passes 0 (ignored while a hero is held, during
  // the battle and after it).
  void GiveTurnTo(int i);
  // True when the level is won: no citizen dead, then no enemy alive; `reason` is the end
  // panel's line.
  bool checkVictory(std::string& reason) const;
  // Destroys every unit of the level and empties the three lists.
  void DeleteUnits();

 private:
  UnitManager& units_;
};

}  // namespace gg
