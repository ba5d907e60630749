// Marks on the board that say what colour alone does not. On every lit cell a villager or a
// hero stands on, a mark tells what the strike does: a warning triangle where it harms (a
// villager hit loses the level; a hero struck before its own turn is stunned and does
// nothing), a check where it does not (a hero struck only after it has acted). Which is which
// comes from the battle rules (rules::StrikeMarks) playing the deployment as it stands,
// the hero being carried included at the cell it is over. On each placed hero a badge gives
// its place in the strike order (the pull order), shown through deployment and the battle.
// Read every frame from the unit manager's heroes, so every way a deployment changes shows
// at once; the rules are asked again only when it has changed.
//
// The first check of a run is explained by a lesson pointing at it (LessonMoment::SafeMarkShown),
// once it stands with no hero carried.
// A level the rules cannot read (logged) falls back to a warning on every lit villager and hero.
//
// Traced when they change: {"ev":"marks","warn":[[C,R],...],"order":[[C,R],...]} (cells by
// row then column; order cells in strike order), with "safe":[[C,R],...] beside them when
// some hero is struck harmlessly.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "rules/RulesBoardCache.h"
#include "rules/Deployment.h"

namespace gg {

class GridManager;
class SpriteRenderer;
class TextMesh;
class TutorialManager;
class UnitManager;

class DeploymentMarks : public ComponentT<DeploymentMarks> {
 public:
  Ref<TutorialManager> lessons;  // told when the first check shows; may be none

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // The harmful and harmless cells of the deployment on the board now, into _warnCells and
  // _safeCells; recomputed only when the deployment or the level changed.
  void FindStruckCells(const GridManager& grid, const UnitManager& units);
  // Without the rules: every lit cell a villager or a hero stands on is a warning.
  void WarnEveryLitCell(const GridManager& grid);
  void ShowMarks(std::vector<Ref<SpriteRenderer>>& pool, const std::vector<Vec2>& cells, const char* name,
                 const char* picture);
  SpriteRenderer* Badge(size_t i);
  // The lesson on what a check means, pointing at the first check.
  void ExplainCheck();

  std::vector<Ref<SpriteRenderer>> _warn, _safe, _badges;
  std::vector<Ref<TextMesh>> _numbers;
  // This frame's cells, kept between frames so that a steady frame reuses their storage:
  // warned and safe cells (column, row), placed heroes' cells with where each badge stands,
  // and all of them as whole cells for the comparison with the last trace.
  std::vector<Vec2> _warnCells, _safeCells;
  std::vector<std::pair<Vec2, Vec3>> _orderCells;
  std::vector<std::pair<int, int>> _nowCells;
  // The cells last traced: the warned ones, the safe ones, then the strike order.
  std::vector<std::pair<int, int>> _traced;
  size_t _tracedWarned = 0, _tracedSafe = 0;
  bool _tracedOnce = false;

  // The deployment the marks were last worked out for (the carried hero's place in it, -1
  // when none), and the rules' board of the level text they were worked out on.
  rules::Deployment _deployment, _seen;  // _seen: this frame's, its storage kept
  std::vector<bool> _barUsed;            // this frame's bar entries taken, its storage kept
  int _carried = -1;
  bool _safeStood = false;  // last frame a check stood with no hero carried
  bool _known = false;
  rules::RulesBoardCache _rules;
};

}  // namespace gg
