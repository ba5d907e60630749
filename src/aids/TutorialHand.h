// The tutorial's pointing hand: where a step's points are on the screen now, and the hand's
// cycle between them (see TutorialManager.h for the timing).
#pragma once
#include <vector>

#include "aids/HandTutData.h"
#include "platform/Math.h"
#include "platform/TweenRunner.h"

namespace gg {

class Engine;
class GameObject;

class TutorialHand {
 public:
  // The anchor name that stands for the lessons' marker (heroDeployedTrans) in authored steps.
  static constexpr const char* kMarkerAnchor = "heroDeployedTrans";

  // The screen point (pixels) of `node` as it stands now. `marker` is the object the marker
  // anchor names; `hand` gives the interface's scale through its canvas.
  static Vec2 ScreenPointOf(Engine& engine, const nodeData& node, GameObject* hand, GameObject* marker);
  // Kills the cycle in *tween, puts `hand` on the step's first point and, with a second
  // point, starts the endless cycle in *tween.
  static void Place(Engine& engine, const HandTutData& step, GameObject* hand, GameObject* marker, TweenId* tween);
  // The step with each point's anchor looked up now (the marker anchor is `marker`); an
  // anchor not found is logged and its point is its offset alone from then on.
  static HandTutData Resolved(Engine& engine, const HandTutData& step, GameObject* marker);
  // The screen points of a resolved step as its anchors stand now; none once an anchor it
  // found is gone.
  static std::vector<Vec2> Points(Engine& engine, const HandTutData& resolved, GameObject* hand);
};

}  // namespace gg
