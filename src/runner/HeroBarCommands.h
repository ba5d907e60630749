// Runner commands for deployment and battle, acting through the real controls:
//   pull ID    press the bar button of hero ID and move the pointer 250 px up over a few
//              frames: the hero is created and follows the (still held) pointer
//   drop C R   move the held pointer to the centre of board cell column C, row R over a few
//              frames and release there
//   fight      click the Fight button
//   reset      click the Reset button
// and the units and the bar for the board's `dump`.
#pragma once
#include "platform/Trace.h"

namespace gg {

class Engine;
class PlayContext;
class ScriptRunner;

void RegisterHeroBarCommands(ScriptRunner& runner);

// Adds to a `dump` event: "units" (every unit of the level: uid, name, faction, id, cell
// [C,R] or null, hp, state; heroes in acting order, then enemies, then citizens), "bar" (the
// active bar buttons in order: id, name, count, alpha) and "info" (the hero whose
// information shows, or null).
void AddHeroBarDump(PlayContext& play, Trace::Event& dump);

}  // namespace gg
