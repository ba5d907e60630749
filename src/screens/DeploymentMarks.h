// Marks on the board that say what colour alone does not: a warning shape on every lit cell
// where a villager or a hero stands (a skill would strike it: a lost level, or a stunned
// hero), and on each placed hero a badge with its place in the strike order (the pull
// order), shown through deployment and the battle. Read from the tiles' preview counts and
// the unit manager's heroes every frame, so every way a deployment changes shows at once.
// Traced when they change: {"ev":"marks","warn":[[C,R],...],"order":[[C,R],...]} (cells by
// row then column; order cells in strike order).
#pragma once
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class SpriteRenderer;
class TextMesh;

class DeploymentMarks : public ComponentT<DeploymentMarks> {
 public:
  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  SpriteRenderer* Warn(size_t i);
  SpriteRenderer* Badge(size_t i);

  std::vector<Ref<SpriteRenderer>> _warn, _badges;
  std::vector<Ref<TextMesh>> _numbers;
  // This frame's cells, kept between frames so that a steady frame reuses their storage:
  // warned cells (column, row), placed heroes' cells with where each badge stands, and both
  // as whole cells for the comparison with the last trace.
  std::vector<Vec2> _warnCells;
  std::vector<std::pair<Vec2, Vec3>> _orderCells;
  std::vector<std::pair<int, int>> _nowCells;
  // The cells last traced: the warned ones first, then the strike order.
  std::vector<std::pair<int, int>> _traced;
  size_t _tracedWarned = 0;
  bool _tracedOnce = false;
};

}  // namespace gg
