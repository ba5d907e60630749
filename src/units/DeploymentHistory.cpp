// The undo and redo stacks of deployment.
#include "units/DeploymentHistory.h"

#include <utility>

namespace gg {

void DeploymentHistory::Clear() {
  _current = {};
  _undo.clear();
  _redo.clear();
}

void DeploymentHistory::Track(const rules::Deployment& now) {
  // An unchanged board returns here, so tracking the deployment that Undo or Redo just handed back
  // keeps the redo stack.
  if (now == _current) return;
  _undo.push_back(std::move(_current));
  _redo.clear();
  _current = now;
}

bool DeploymentHistory::Undo(rules::Deployment* to) {
  if (_undo.empty()) return false;
  // With A on top of _undo and B current, B moves to _redo and A becomes current.
  _redo.push_back(std::move(_current));
  _current = std::move(_undo.back());
  _undo.pop_back();
  *to = _current;
  return true;
}

bool DeploymentHistory::Redo(rules::Deployment* to) {
  if (_redo.empty()) return false;
  // Pushed directly rather than through Track, which would clear the remaining redo steps.
  _undo.push_back(std::move(_current));
  _current = std::move(_redo.back());
  _redo.pop_back();
  *to = _current;
  return true;
}

}  // namespace gg
