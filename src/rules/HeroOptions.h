// What one hero of the bar can do in the solver's search: each placement it can take (a
// free cell and a direction) with the cells it strikes from there, and the most it can do to
// each board unit.
#pragma once
#include <utility>
#include <vector>

#include "rules/RulesBoard.h"

namespace gg::rules {

struct HeroOptions {
  struct Option {
    Cell cell;
    int cellIndex = 0;
    int direction = 0;
    std::vector<int> strikes;  // board cell indices, in strike order
    std::vector<std::pair<int, int>> enemyHits;  // board unit, strikes on it
    bool hitsCitizen = false;  // then it can be part of a win only if stunned before it acts
  };

  int bar = 0;
  const UnitRules* rules = nullptr;
  bool sameAsPrevious = false;  // the same hero as the one before it in the bar
  std::vector<Option> options;
  std::vector<int> maxOn;  // per board unit: the most strikes one placement gives it
  int maxTotal = 0;        // the most useful strikes on enemies one placement makes
};

}  // namespace gg::rules
