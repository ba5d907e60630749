// Acts on the lesson tables (aids/LessonCues.h): for a play event or a screen moment, runs
// its rows in order on the tutorial: checks a row's condition, moves the marker, and calls or
// closes the row's step.
#pragma once
#include <vector>

#include "aids/LessonCues.h"

namespace gg {

class TutorialManager;
class UnitManager;

class LessonCueRunner {
 public:
  // `units` gives the citizens that the placing rows ask about; without it a board counts
  // as having none. `acted` holds the heroes that have started their skill in this battle.
  static void Run(TutorialManager& lessons, const PlayEventData& event, const UnitManager* units,
                  const std::vector<const Component*>& acted);
  static void Run(TutorialManager& lessons, LessonMoment moment);

 private:
  static void Act(TutorialManager& lessons, LessonCue::Act act, int step);
};

}  // namespace gg
