// Undo and redo of deployment: the deployments the board has shown, in the rules' form. The unit
// manager pushes the board once a step is taken and its gesture is over, so each finished
// action (a hero placed, moved, turned, sent back, or Reset) becomes one step, whatever made it.
#pragma once
#include <vector>

#include "rules/Deployment.h"

namespace gg {

class DeploymentHistory {
 public:
  // A new level: nothing to undo or redo, an empty board.
  void Clear();
  // The board now; a change from the last one is a step that can be undone (and ends redo).
  void Track(const rules::Deployment& now);
  // The deployment to put back for an undo (or a redo); false when there is none. The
  // returned one counts as the board now, so putting it back is not a new step.
  bool Undo(rules::Deployment* to);
  bool Redo(rules::Deployment* to);
  bool CanUndo() const { return !_undo.empty(); }
  bool CanRedo() const { return !_redo.empty(); }

 private:
  rules::Deployment _current;
  std::vector<rules::Deployment> _undo, _redo;
};

}  // namespace gg
