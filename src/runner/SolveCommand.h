// `gridguard solve`: proves levels with the rules model and prints a runner script that
// plays one winning deployment.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg {

// `args` are the words after "solve". Exit status: 0 solvable (for --all: every level
// passed), 1 no winning deployment (or a level failed its checks), 2 a broken level or bad
// arguments, 3 the time bound ran out before an answer.
int RunSolveCommand(const std::vector<std::string>& args);

// The shipped level numbers (content/levels/N.json), in order.
std::vector<int> ShippedLevels(const std::string& content);

// A deployment as the solve and generate commands print it: pull order, hero, cell, direction.
nlohmann::json DeploymentJson(const rules::RulesBoard& board, const rules::Deployment& d);

}  // namespace gg
