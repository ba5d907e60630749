// The tutorial hand's points and cycle (see TutorialHand.h).
#include "aids/TutorialHand.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gg {

namespace {

// Through the element's box when it has one: that brings the canvas above it up to date
// first, so the point lands where it is meant to even before anything was drawn.
void PutHandAt(GameObject* hand, Vec2 screenPx) {
  if (auto* box = hand->GetComponent<RectTransform>()) box->SetScreenPosition(screenPx);
  else hand->transform()->SetPosition({screenPx, 0});
}

// The live object a point's anchor names (logged when there is none).
GameObject* LookUpAnchor(Engine& e, const nodeData& node, GameObject* marker) {
  GameObject* anchor = node.anchor == TutorialHand::kMarkerAnchor ? marker : e.Find(node.anchor);
  if (!anchor) e.log().Error("Tutorial hand: no live object named '" + node.anchor + "'; the point is its offset alone");
  return anchor;
}

}  // namespace

void TutorialHand::Place(Engine& engine, const HandTutData& step, GameObject* hand, GameObject* marker,
                         TweenId* tween) {
  if (step.listPos.empty()) return;
  Tweens& tweens = Tweens::Of(engine);
  tweens.Kill(*tween);
  *tween = {};
  Vec2 first = ScreenPointOf(engine, step.listPos[0], hand, marker);
  PutHandAt(hand, first);
  hand->SetActive(true);
  if (step.listPos.size() < 2) return;
  Vec2 second = ScreenPointOf(engine, step.listPos[1], hand, marker);
  const float glide = std::max(step.delayOnPos, 0.0f), rest = std::max(step.timeDuration, 0.0f);
  if (glide * 2 + rest <= 0) {
    // A cycle of no length would never end: the hand just stands on the second point.
    PutHandAt(hand, second);
    return;
  }
  *tween = tweens.Sequence(hand);
  tweens.AppendInterval(*tween, glide);
  tweens.Append(*tween, tweens.Move(hand->transform(), {second, 0}, glide));
  tweens.Append(*tween, tweens.Move(hand->transform(), {second, 0}, rest));
  // Each restart rewinds the moves, which puts the hand back on the first point.
  tweens.SetLoops(*tween, -1);
}

HandTutData TutorialHand::Resolved(Engine& engine, const HandTutData& step, GameObject* marker) {
  HandTutData out = step;
  for (nodeData& node : out.listPos) {
    if (node.trans || node.anchor.empty()) continue;
    if (GameObject* anchor = LookUpAnchor(engine, node, marker)) node.trans = anchor;
    else node.anchor.clear();
  }
  return out;
}

std::vector<Vec2> TutorialHand::Points(Engine& engine, const HandTutData& resolved, GameObject* hand) {
  std::vector<Vec2> out;
  for (const nodeData& node : resolved.listPos) {
    // A named anchor that was found and has gone since: looking it up again would only log.
    if (!node.anchor.empty() && !node.trans) return {};
    out.push_back(ScreenPointOf(engine, node, hand, nullptr));
  }
  return out;
}

Vec2 TutorialHand::ScreenPointOf(Engine& e, const nodeData& node, GameObject* hand, GameObject* marker) {
  GameObject* anchor = node.trans.get();
  if (!anchor && !node.anchor.empty()) anchor = LookUpAnchor(e, node, marker);
  if (node.isCanvas) {
    float scale = 1;
    if (hand)
      if (Canvas* canvas = hand->GetComponentInParent<Canvas>()) scale = canvas->scaleFactor();
    Vec2 base;
    if (anchor) {
      if (auto* box = anchor->GetComponent<RectTransform>()) base = box->ScreenCenter();
      else base = anchor->transform()->position().xy();
    }
    return base + node.pos * scale;
  }
  Vec2 world = (anchor ? anchor->transform()->position().xy() : Vec2{}) + node.pos;
  Camera* cam = e.mainCamera();
  if (!cam) return world;
  Vec3 p = cam->WorldToScreenPoint({world, 0});
  return p.xy();
}

}  // namespace gg
