// Runs the lesson tables on the tutorial (see LessonCueRunner.h).
#include "aids/LessonCueRunner.h"

#include <algorithm>

#include "aids/TutorialManager.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

void LessonCueRunner::Act(TutorialManager& lessons, LessonCue::Act act, int step) {
  switch (act) {
    case LessonCue::Act::Nothing: break;
    // A call can show the step at once, queue it, or do nothing when the step is already done or
    // not for this level.
    case LessonCue::Act::Call: lessons.callTutStep(step); break;
    // Does nothing for a step that is not on screen, so rows may close steps freely.
    case LessonCue::Act::Close: lessons.offTutStep(step); break;
    case LessonCue::Act::CloseShown: lessons.forceCloseStep(); break;
  }
}

void LessonCueRunner::Run(TutorialManager& lessons, const PlayEventData& e, const UnitManager* units,
                          const std::vector<const Component*>& acted) {
  const size_t citizens = units ? units->citizenUnits.size() : 0;
  // Stays null below three citizens, which is what the ThreeCitizens rows test.
  BaseUnit* third = citizens >= 3 ? units->citizenUnits[2].get() : nullptr;
  for (const LessonCue& cue : kLessonCues) {
    if (cue.event != e.kind) continue;
    switch (cue.when) {
      case LessonCue::When::Always: break;
      // Here continue skips the whole row, while break only leaves the switch. With one or two
      // citizens both citizen conditions fail, so the marker stays above the placed hero.
      case LessonCue::When::NoCitizens: if (citizens > 0) continue; break;
      case LessonCue::When::ThreeCitizens: if (!third) continue; break;
      case LessonCue::When::HeroStunned:
        if (!dynamic_cast<BaseHero*>(e.unit) || std::find(acted.begin(), acted.end(), e.unit) != acted.end()) continue;
        break;
    }
    // The marker moves before the step is acted on, since a shown step may read its place
    // immediately.
    switch (cue.mark) {
      case LessonCue::Mark::Stay: break;
      case LessonCue::Mark::EventPlace: lessons.SetHeroDeployedPosition(e.at); break;
      case LessonCue::Mark::AboveEventPlace: lessons.SetHeroDeployedPosition(e.at + Vec3{0, 0.2f, 0}); break;
      case LessonCue::Mark::AboveThirdCitizen:
        // Not checked for null: a row with this mark must also carry the ThreeCitizens condition.
        lessons.SetHeroDeployedPosition(third->transform()->position() + Vec3{0, 0.2f, 0});
        break;
    }
    Act(lessons, cue.act, cue.step);
  }
}

// Moments never move the marker; whoever reports one sets it beforehand.
void LessonCueRunner::Run(TutorialManager& lessons, LessonMoment moment) {
  for (const LessonMomentCue& cue : kLessonMomentCues)
    if (cue.moment == moment) Act(lessons, cue.act, cue.step);
}

}  // namespace gg
