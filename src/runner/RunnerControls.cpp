// Reaching controls for the runner.
#include "runner/RunnerControls.h"

#include <algorithm>

#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "play/PlayContext.h"

namespace gg {

// Turns a game object or board cell into a screen point that a scripted press can really hit.
// ClickAt relies on UncoveredCenter, which raycasts the object's centre and accepts the hit
// through IsWithin. BoardCellPoint does the reverse for the board: there a raycast hit of the
// interface means the cell is blocked. ScrollIntoView does not check cover, so a control in a
// scroll view must be scrolled first and tested afterwards.
PlayContext* ActivePlay(ScriptRunner& r) { return FindCollaborator<PlayContext>(r.engine()); }

// Walks up the parents, the object itself included, so a hit on a button's label or icon counts as
// a hit on the button. A null object gives false.
bool IsWithin(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool UncoveredCenter(ScriptRunner& r, GameObject* object, const std::string& what, Vec2* at, std::string* error) {
  UISystem* ui = UISystem::Find(r.engine());
  if (!ui) return (*error = "the interface is not running", false);
  *at = ui->ScreenCenterOf(object);
  GameObject* hit = ui->Raycast(*at);
  if (!hit || !IsWithin(hit, object)) {
    *error = what + " is covered by " + (hit ? "'" + hit->name() + "'" : std::string("nothing it can be pressed through"));
    return false;
  }
  return true;
}

bool ClickAt(ScriptRunner& r, GameObject* object, const std::string& what, std::string* error) {
  Vec2 at;
  if (!UncoveredCenter(r, object, what, &at, error)) return false;
  r.Press(at);
  r.Release();
  return true;
}

// Does nothing when the scroll view, its viewport, its content or the box is missing.
void ScrollIntoView(ScriptRunner& r, ScrollRect* scroll, RectTransform* box) {
  RectTransform* view = scroll ? scroll->viewRect() : nullptr;
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!view || !content || !box) return;
  const Rect w = view->GetScreenRect(), b = box->GetScreenRect(), c = content->GetScreenRect();
  bool moved = false;
  if (scroll->vertical && (b.yMin() < w.yMin() || b.yMax() > w.yMax())) {
    float hiddenPx = c.height - w.height;
    if (hiddenPx > 0) {
      scroll->StopMovement();
      // The shift that would centre the box, as a share of the hidden length. With content 1000
      // high in a view of 400, a box centred 150 px below the view's centre lowers the position by
      // 150 / 600 = 0.25. The clamp stops at the content's ends.
      float v = scroll->verticalNormalizedPosition() - (w.center().y - b.center().y) / hiddenPx;
      scroll->SetVerticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
      moved = true;
    }
  }
  if (scroll->horizontal && (b.xMin() < w.xMin() || b.xMax() > w.xMax())) {
    float hiddenPx = c.width - w.width;
    if (hiddenPx > 0) {
      scroll->StopMovement();
      float h = scroll->horizontalNormalizedPosition() + (b.center().x - w.center().x) / hiddenPx;
      scroll->SetHorizontalNormalizedPosition(std::clamp(h, 0.0f, 1.0f));
      moved = true;
    }
  }
  if (moved) r.Step();
}

bool BoardCellPoint(ScriptRunner& r, int c, int row, Vec2* at, std::string* error) {
  const std::string cell = "cell " + std::to_string(c) + " " + std::to_string(row);
  PlayContext* play = ActivePlay(r);
  GridManager* grid = play ? play->board.get() : nullptr;
  if (!grid) return (*error = "there is no board in this scene", false);
  if (c < 0 || row < 0 || c >= grid->width() || row >= grid->height())
    return (*error = cell + " is off the " + std::to_string(grid->width()) + "x" + std::to_string(grid->height()) +
                     " board",
            false);
  Camera* cam = r.engine().mainCamera();
  if (!cam) return (*error = "no camera", false);
  // Rows count downwards while world y goes up, so column 3, row 2 stands at (3, -2).
  Vec3 p = cam->WorldToScreenPoint({float(c), float(-row), 0});
  *at = {p.x, p.y};
  if (UISystem* ui = UISystem::Find(r.engine()))
    if (GameObject* hit = ui->Raycast(*at)) return (*error = cell + " is covered by '" + hit->name() + "'", false);
  return true;
}

}  // namespace gg
