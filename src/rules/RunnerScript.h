// The runner script that plays a deployment from start-up, in the form of
// content/solutions/N.txt, and the reverse: the deployment such a script makes.
#pragma once
#include <string>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

class RunnerScript {
 public:
  // Opens level index `levelIndex` (for a level given as text, the "dataMap" override puts
  // the board there), pulls the heroes in order, drops and turns each, fights, and waits
  // `battleSeconds` plus a margin for the end panel.
  static std::string Write(const RulesBoard& board, const Deployment& deployment, int levelIndex,
                           double battleSeconds, const std::string& comment);

  // The deployment a script's pull, drop and tap lines make (the last level it opens).
  // False with *error naming the line when a line cannot be followed on this board.
  static bool Read(const std::string& script, const RulesBoard& board, Deployment* out, std::string* error);
};

}  // namespace gg::rules
