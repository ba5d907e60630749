// Solving a level in one go, and whether its heroes' strikes stay inside their turns.
#include "rules/Solver.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "rules/SolveSession.h"

namespace gg::rules {

namespace {

// Frames a wait takes, as the model counts them.
long WaitFrames(float seconds, float dt) {
  long k = 0;
  while (double(k) * double(dt) < double(seconds) - 1e-9) ++k;
  return k;
}

}  // namespace

bool Solver::Sequential() const {
  const float dt = board_.book().dt();
  for (const UnitRules* r : board_.bar()) {
    for (const auto& d : r->directions)
      for (Offset o : d)
        if (o.x == 0 && o.y == 0) return false;
    if (r->script == Script::Voruzo || r->script == Script::Daror || r->script == Script::Dodid) continue;
    // Timed walks: the last strike must come before the turn ends. A hidden hero's turn
    // waits for the walk that shows it again; others end with their animations.
    int strikeAt = -1;
    for (const AnimationMoment& m : r->skill->moments())
      if (!m.complete && m.event == "skill1") {
        strikeAt = m.update;
        break;
      }
    if (strikeAt < 0) continue;  // never strikes
    const long perCell = WaitFrames(r->delaySingleTile, dt);
    long longest = 0;
    std::vector<std::vector<Offset>> walks =
        r->script == Script::Viduzozav || (r->script == Script::Base && !r->canChangeDirection) ? r->directions
                                                                                               : std::vector<std::vector<Offset>>{r->Walk(0)};
    if (r->canChangeDirection && r->script != Script::Viduzozav) walks = r->directions;
    for (const auto& w : walks) longest = std::max(longest, long(w.size() > 0 ? w.size() - 1 : 0) * perCell);
    const bool hidden = r->requireDeactiveModel && (r->script == Script::Vazuv || r->script == Script::Base);
    if (hidden && r->script == Script::Vazuv) continue;  // one walk, which shows him again when done
    if (hidden && !r->canChangeDirection && !r->directions.empty()) {
      const long lastWalk = long(r->directions.back().size()) * perCell + WaitFrames(r->delayActionDone, dt);
      if (longest < lastWalk) continue;
      return false;
    }
    if (hidden && r->canChangeDirection) continue;  // its single walk shows it again when done
    if (strikeAt + longest >= r->skill->completeUpdate()) return false;
  }
  return true;
}

SolveReport Solver::Solve(const Options& options) const {
  const auto t0 = std::chrono::steady_clock::now();
  SolveSession session(board_, options, Sequential());
  session.Step(std::numeric_limits<long long>::max() / 2);
  SolveReport rep = session.Report();
  rep.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return rep;
}

}  // namespace gg::rules
