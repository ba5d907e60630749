// What a battle comes to: the verdict with the end panel's reason, every strike in the
// order the game makes them, who was stunned and every unit's final hit points.
#pragma once
#include <string>
#include <vector>

#include "rules/RulesBoard.h"

namespace gg::rules {

// Units are numbered: the board's enemies and citizens first (RulesBoard::units() order),
// then the deployed heroes in pull order.
struct Strike {
  int striker = 0;     // the hero's place in the pull order
  Cell cell;
  int target = 0;      // unit number
  int hpAfter = 0;     // a hero keeps its hit points
  long frame = 0;      // frames after Fight
  bool afterVerdict = false;  // made after the end panel judged the level
};

struct BattleOutcome {
  bool valid = false;          // false: the deployment itself is impossible (see error)
  std::string error;
  bool won = false;
  std::string reason;          // "All enemies have been defeated!", "Don't kill villager!", "Not all enemy defeated!"
  std::vector<Strike> strikes;
  std::vector<int> stunned;    // heroes' pull-order places, in the order they were first stunned
  std::vector<int> finalHp;    // by unit number
  std::vector<int> acted;      // heroes whose strike event ran, pull-order places
  std::vector<int> cut;        // heroes stunned while their own skill played
  long verdictFrame = 0;
  std::vector<std::string> notes;
};

}  // namespace gg::rules
