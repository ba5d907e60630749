// A search for a level's winning deployments that can run in slices: each Step does a
// bounded amount of work, so a caller can spread it over frames and drop it when the level
// changes. The board must outlive the session.
#pragma once
#include <memory>

#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

class SolveSession {
 public:
  // `sequential`: Solver::Sequential() of the board.
  SolveSession(const RulesBoard& board, const SolveOptions& options, bool sequential);
  ~SolveSession();
  SolveSession(const SolveSession&) = delete;
  SolveSession& operator=(const SolveSession&) = delete;

  // About `budget` more search steps; true once the search has finished.
  bool Step(long long budget);
  bool done() const { return done_; }
  // The answer so far: "unknown" with what was found until the search is done.
  SolveReport Report() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool done_ = false;
};

}  // namespace gg::rules
