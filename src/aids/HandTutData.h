// One tutorial step as authored: the level it belongs to, its words, and the points the
// pointing hand moves between, with the hand's timing.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

// A point of the hand. With an anchor the point follows it (read when the step shows):
// the anchor's position plus `pos`; without one it is `pos` alone.
//
// isCanvas: the point is on the interface. An interface anchor's position is already in
// screen pixels, and `pos` is in the interface's reference units (a 1080x1920 portrait
// screen), scaled to pixels with the hand's canvas. Otherwise the point is in the world
// (an anchor on the board, `pos` in cells) and reaches the screen through the main camera.
struct nodeData {
  ObjRef trans;        // the anchor, when known when the steps are set up
  std::string anchor;  // otherwise the name of a live object looked up when the step shows
  Vec2 pos{};
  bool isCanvas = false;
};

struct HandTutData {
  // A step for whichever campaign level first shows what it explains.
  static constexpr int kAnyLevel = -1;
  int levelRequire = 0;        // the level index on which the step may show, or kAnyLevel
  bool ShowsOn(int level) const { return level >= 0 && (levelRequire == kAnyLevel || levelRequire == level); }
  float timeDuration = 1;      // seconds the hand rests on its second point each cycle
  float delayOnPos = 0;        // seconds it waits on its first point, and the glide's length
  std::vector<nodeData> listPos;  // [0] where the hand starts, [1] where it goes; more unused
  std::string description;
  bool isHandClick = false;    // the hand catches the pointer; else the pointer passes through
  // Shown only while the heroes on the board would strike an enemy and harm nobody (the lesson
  // on Fight): it waits until then, and goes back to waiting when a change undoes it.
  bool onlyWhenReady = false;
};

}  // namespace gg
