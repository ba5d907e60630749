// Live controls on screen.
#include "frame/ScreenControls.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace gg {

namespace {

// A pointer trigger counts only inside a scroll view (the hero bar's cards): one out of it
// is a card the finger is dragging, which goes wherever the finger goes.
bool IsControl(const GameObject* o, bool clipped) {
  // A button the pointer passes through (the tutorial's hand) is a picture, not a control.
  const Graphic* g = o->GetComponent<Graphic>();
  if (!g || !g->raycastTarget) return false;
  if (const Button* b = o->GetComponent<Button>(); b && b->enabled()) return true;
  const EventTrigger* t = o->GetComponent<EventTrigger>();
  return clipped && t && t->enabled();
}

void Collect(GameObject* o, int order, Rect clip, bool clipped, std::vector<ScreenControl>& out) {
  if (!o->activeInHierarchy()) return;
  auto* rt = o->GetComponent<RectTransform>();
  if (rt && IsControl(o, clipped)) {
    Rect r = rt->GetFullScreenRect();
    // A control in a scroll view stands where it shows: the part its viewport clips away is
    // off the screen only until the view scrolls.
    Rect seen = clipped ? Rect::Intersect(r, clip) : r;
    if (!r.empty() && !seen.empty()) out.push_back({o, seen, order});
  }
  if (rt && o->GetComponent<Mask>()) {
    Rect box = rt->GetScreenRect();
    clip = clipped ? Rect::Intersect(clip, box) : box;
    clipped = true;
  }
  Engine& engine = *o->engine();
  for (ObjectId id : o->childIds())
    if (GameObject* child = engine.FindObject(id)) Collect(child, order, clip, clipped, out);
}

}  // namespace

std::vector<ScreenControl> LiveControls(Engine& engine, int belowCanvasOrder) {
  std::vector<ScreenControl> out;
  LiveControls(engine, belowCanvasOrder, out);
  return out;
}

void LiveControls(Engine& engine, int belowCanvasOrder, std::vector<ScreenControl>& out) {
  out.clear();
  UISystem* ui = UISystem::Find(engine);
  if (!ui) return;
  for (Canvas* c : ui->canvases())
    if (c->sortingOrder < belowCanvasOrder) Collect(c->gameObject(), c->sortingOrder, {}, false, out);
}

bool Overlaps(const Rect& a, const Rect& b) {
  const Rect i = Rect::Intersect(a, b);
  return i.width > 0.5f && i.height > 0.5f;
}

}  // namespace gg
