// The cells' marks and the units' models as drawn on screen.
#include "runner/CellMarksReport.h"

#include <algorithm>
#include <cmath>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/ScreenMapping.h"
#include "platform/WorldRenderer.h"
#include "platform/ui/TextMetrics.h"
#include "screens/DeploymentMarks.h"
#include "platform/SpriteRenderer.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// The box a renderer's drawing covers, from the commands it draws (y down), in screen
// pixels from the bottom-left; empty when it draws nothing.
Rect DrawnBox(const WorldRenderer& r, const ScreenMapping& world, float screenH) {
  DrawList list;
  r.AppendDrawing(world, list);
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto add = [&](float a0, float b0, float a1, float b1) {
    if (!any) x0 = a0, y0 = b0, x1 = a1, y1 = b1;
    x0 = std::min(x0, a0), y0 = std::min(y0, b0), x1 = std::max(x1, a1), y1 = std::max(y1, b1);
    any = true;
  };
  for (const DrawCommand& c : list.commands) {
    if (const auto* p = std::get_if<DrawPicture>(&c)) {
      if (p->color.a <= 0) continue;
      const float rad = p->rotationDeg * 0.017453292519943295f;
      const float hw = 0.5f * (std::abs(p->w * std::cos(rad)) + std::abs(p->h * std::sin(rad)));
      const float hh = 0.5f * (std::abs(p->w * std::sin(rad)) + std::abs(p->h * std::cos(rad)));
      add(p->cx - hw, p->cy - hh, p->cx + hw, p->cy + hh);
    } else if (const auto* t = std::get_if<DrawText>(&c)) {
      float w = 0;
      int lines = 0;
      for (size_t from = 0; from <= t->text.size(); ++lines) {
        const size_t end = std::min(t->text.find('\n', from), t->text.size());
        w = std::max(w, TextMetrics::Width(std::string_view(t->text).substr(from, end - from), t->sizePx, t->bold));
        from = end + 1;
      }
      const float h = float(lines) * TextMetrics::LineHeight(t->sizePx);
      const float left = t->align == TextAlign::Left ? t->x : t->align == TextAlign::Center ? t->x + t->w * 0.5f - w * 0.5f
                                                                                              : t->x + t->w - w;
      const float mid = t->y + t->h * 0.5f;
      add(left, mid - h * 0.5f, left + w, mid + h * 0.5f);
    }
  }
  if (!any) return {};
  return Rect::MinMax({x0, screenH - y1}, {x1, screenH - y0});
}

Trace::Event Box(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Trace::Event Cell(Vec2 c) { return {int(std::lround(c.x)), int(std::lround(c.y))}; }

bool Inside(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Every visible renderer under `root` but those under `skip` (and `skip`'s own), with a box.
template <class F>
void EachDrawn(const GameObject* root, const GameObject* skip, const ScreenMapping& world, float screenH, F&& f) {
  for (WorldRenderer* r : root->GetComponentsInChildren<WorldRenderer>()) {
    if (!r->enabled() && !r->DrawsWhenDisabled()) continue;
    if (skip && Inside(r->gameObject(), skip)) continue;
    const Rect box = DrawnBox(*r, world, screenH);
    if (!box.empty()) f(*r, box);
  }
}

}  // namespace

CellMarksReport ReportCellMarks(Engine& engine, const GridManager& grid, const Camera& camera,
                                const std::vector<ScreenControl>& controls) {
  CellMarksReport out;
  const ScreenMapping world = ScreenMapping::World(camera);
  const float screenH = float(camera.pixelHeight());
  auto mark = [&](const WorldRenderer& r, Vec2 cell, const Rect& box) {
    out.marks.push_back({{"kind", r.gameObject()->name()}, {"cell", Cell(cell)}, {"rect", Box(box)}});
  };

  // A tile's own ground and its preview overlay fill the cell; what stands on them is a mark.
  for (const auto& [pos, ref] : grid.tiles()) {
    const Tile* tile = ref.get();
    if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
    const Vec2 cell = tile->cell();
    for (WorldRenderer* r : tile->gameObject()->GetComponentsInChildren<WorldRenderer>()) {
      if (r->gameObject() == tile->gameObject() || r == static_cast<const WorldRenderer*>(tile->_highlight.get()) || !r->enabled()) continue;
      // The hint's picture and its frame sit inside the cell by make; only its label is read.
      if (r->gameObject()->name() == "Hint" || r->gameObject()->name() == "HintFrame") continue;
      const Rect box = DrawnBox(*r, world, screenH);
      if (!box.empty()) mark(*r, cell, box);
    }
  }

  if (const UnitManager* units = UnitManager::Instance()) {
    std::vector<const BaseUnit*> all;
    for (const auto& h : units->heroesUnits()) all.push_back(h.get());
    for (const auto& u : units->enemiesUnits) all.push_back(u.get());
    for (const auto& u : units->citizenUnits) all.push_back(u.get());
    for (const BaseUnit* u : all) {
      const Tile* tile = u ? u->standingTile() : nullptr;
      if (!tile || !u->gameObject()->activeInHierarchy()) continue;
      // A unit away from its place (a dash, a skill's move) carries its marks with it for the
      // moment; they belong to no cell then.
      const Vec3 place = tile->transform()->position() - Vec3{0, Tile::kUnitDrop, 0};
      if ((u->transform()->position() - place).xy().Length() > 0.05f) continue;
      const Vec2 cell = tile->cell();
      const GameObject* model = u->stateController ? u->stateController->gameObject() : nullptr;
      EachDrawn(u->gameObject(), model, world, screenH, [&](const WorldRenderer& r, const Rect& box) { mark(r, cell, box); });
      if (!model) continue;
      Rect body;
      EachDrawn(model, nullptr, world, screenH, [&](const WorldRenderer&, const Rect& box) {
        body = body.empty() ? box : Rect::MinMax({std::min(body.xMin(), box.xMin()), std::min(body.yMin(), box.yMin())},
                                                 {std::max(body.xMax(), box.xMax()), std::max(body.yMax(), box.yMax())});
      });
      if (body.empty()) continue;
      Trace::Event under = Trace::Event::array();
      for (const ScreenControl& c : controls)
        if (Overlaps(c.rect, body)) under.push_back(c.object->name());
      out.units.push_back({{"name", u->gameObject()->name()}, {"cell", Cell(cell)}, {"rect", Box(body)}, {"under", under}});
    }
  }

  // Marks laid over the board on their own belong to the cell under their middle.
  for (const DeploymentMarks* m : engine.FindObjectsOfType<DeploymentMarks>()) {
    for (GameObject* child : m->gameObject()->children()) {
      if (!child->activeInHierarchy()) continue;
      const Vec3 at = child->transform()->position();
      const Vec2 cell{std::round(at.x), std::round(-at.y)};
      EachDrawn(child, nullptr, world, screenH, [&](const WorldRenderer& r, const Rect& box) { mark(r, cell, box); });
    }
  }
  return out;
}

}  // namespace gg
