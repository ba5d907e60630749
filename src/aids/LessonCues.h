// Which play event or screen moment opens or closes which lesson step: the lessons' half of
// the play events. The board, the units and the skills announce what happened, the screens
// tell the lessons what the player sees (LessonMoment); these tables are the one place that
// turns either into step numbers. Rows run in order for each event or moment.
#pragma once
#include "frame/PlayEvents.h"

namespace gg {

struct LessonCue {
  // HeroStunned: the struck unit is a hero that has not started its skill yet (one that has
  // acted takes a strike without harm).
  enum class When { Always, NoCitizens, ThreeCitizens, HeroStunned };
  // Where the marker that points at a deployed hero goes before the step is acted on.
  enum class Mark { Stay, EventPlace, AboveEventPlace, AboveThirdCitizen };
  enum class Act { Nothing, Call, Close, CloseShown };
  PlayEvent event;
  When when;
  Mark mark;
  Act act;
  int step;
};

inline constexpr LessonCue kLessonCues[] = {
    // A new board: the lesson about a struck hero belongs to the last one. The lesson on the
    // order of strikes (stage 7) comes before the first hero is placed, since that one acts first.
    {PlayEvent::LevelLoaded, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 4},
    {PlayEvent::LevelLoaded, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Call, 7},
    // The next hero out of the bar answers the lessons of the one before: order (stage 7),
    // friendly fire (stage 2) and stuns (stage 5); these last two then come with the first hero,
    // pointing at it (the rows below move the marker on for the lessons that follow).
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 7},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 6},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 8},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 9},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::AboveEventPlace, LessonCue::Act::Call, 6},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Call, 8},
    // The first hero out of the bar: point at the third citizen where there is one, else at
    // the cell; then the lessons on turning and on Fight, and the drag lesson is done.
    {PlayEvent::HeroPlaced, LessonCue::When::ThreeCitizens, LessonCue::Mark::AboveThirdCitizen, LessonCue::Act::Call, 5},
    {PlayEvent::HeroPlaced, LessonCue::When::NoCitizens, LessonCue::Mark::AboveEventPlace, LessonCue::Act::Nothing, -1},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Call, 2},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 0},
    {PlayEvent::HeroPlaced, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Call, 1},
    // A placed hero turned: the lesson on turning is done.
    {PlayEvent::HeroTurned, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 2},
    // A press on the board answers the lessons that point at a cell.
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 4},
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 5},
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 6},
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 7},
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 8},
    {PlayEvent::CellPressed, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::Close, 9},
    // The battle begins: the step on screen goes.
    {PlayEvent::Fight, LessonCue::When::Always, LessonCue::Mark::Stay, LessonCue::Act::CloseShown, -1},
    // A hero struck before its turn is stunned: the lesson on stuns points at it.
    {PlayEvent::Strike, LessonCue::When::HeroStunned, LessonCue::Mark::EventPlace, LessonCue::Act::Call, 4},
};

// What the screens show that a lesson answers, told by the screens to TutorialManager::Heard
// at the moment it happens (the step's trace lands exactly there).
enum class LessonMoment {
  HeroBarFilled,      // the hero bar holds the heroes of a new level
  HeroButtonPressed,  // a hero button of the bar was pressed
  HeroInfoShown,      // a held hero button opened the hero's description
  EndPanelShown,      // the end panel of a level is coming
  SafeMarkShown,      // a check marks a hero struck harmlessly; the marker points at it
};

struct LessonMomentCue {
  LessonMoment moment;
  LessonCue::Act act;
  int step;
};

inline constexpr LessonMomentCue kLessonMomentCues[] = {
    // A new bar: the lesson on dragging a hero out, and the one on holding a button.
    {LessonMoment::HeroBarFilled, LessonCue::Act::Call, 0},
    {LessonMoment::HeroBarFilled, LessonCue::Act::Call, 3},
    // Touching a button (or holding it long enough to read) answers the holding lesson.
    {LessonMoment::HeroButtonPressed, LessonCue::Act::Close, 3},
    {LessonMoment::HeroInfoShown, LessonCue::Act::Close, 3},
    // The level is over: the lesson on Fight is done.
    {LessonMoment::EndPanelShown, LessonCue::Act::Close, 1},
    // The first check on the board: what it means, wherever it first shows.
    {LessonMoment::SafeMarkShown, LessonCue::Act::Call, 9},
};

}  // namespace gg
