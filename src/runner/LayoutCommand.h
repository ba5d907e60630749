// The runner's `layout` and `resize` commands: where everything a player must see or press stands on the
// screen, and what covers what.
//   layout   trace {"ev":"layout","screen":[W,H],"controls":[...],"offscreen":[...],"cut":[...],"board":...,
//            "panel":...,"hand":...,"info":...}
// Boxes are [x, y, width, height] in screen pixels, origin bottom-left.
//   resize W H   the screen takes that size, as a resized window would, for one frame on
//                (headless runs; a window keeps following its own size)
//   controls  every live control (LiveControls): {"name","rect","covered","labels"}; covered
//             names the topmost interface element that takes the pointer at its centre or at a
//             point a quarter of the way in from a corner when that is not the control itself,
//             else null; labels names the texts of other elements whose lines overlap it
//   offscreen the controls (but the hero bar's scrolling cards) and the texts' lines that
//             reach past the screen's edges
//   cut       the texts whose lines the edge of their scroll view runs through (partly shown)
//   board     the board's cells with room for the hearts above the top row, or null: {"rect",
//             "under"}, under naming the controls beneath the end panel that overlap it
//   panel     the tutorial panel while it shows, or null: {"rect","text","fontSize","fits",
//             "under"}: fits when its lines fit the text box; under names the board ("board") and
//             the controls it overlaps
//   hand      the tutorial's pointing hand while it shows, or null: {"at"}, its fingertip
//   info      the hero information panel while it shows, or null: {"rect","above"}, above
//             naming the controls drawn over it that overlap it
#pragma once

namespace gg {

class ScriptRunner;

void RegisterLayoutCommand(ScriptRunner& runner);

}  // namespace gg
