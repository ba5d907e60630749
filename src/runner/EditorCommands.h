// Runner commands for the level editor scene. Every command acts through the real input
// path: it finds the control on screen and sends pointer and key input there.
//   type FIELD TEXT   FIELD is width, height or name: clicks the field, removes its text
//                     with Backspace (one key a frame) and types TEXT (the rest of the line;
//                     may be empty), then presses Return to end the edit
//   palette CODE      clicks the palette picture that paints CODE (scrolled into view)
//   paint C R         one step of a paint stroke over cell column C, row R: with the button
//                     up it presses on the cell (starting the stroke); with it held it moves
//                     straight to the cell in one frame (cells between are not swept, so name
//                     every cell of a stroke)
//   paint-end         releases the button, ending the stroke (the built-in `release` does
//                     the same)
// The buttons "generate", "save" and "back" are clicked with the game's `click NAME`.
#pragma once

namespace gg {

class ScriptRunner;

void RegisterEditorCommands(ScriptRunner& runner);

}  // namespace gg
