// `gridguard solve`: proves levels with the rules model and prints a runner script that
// plays one winning deployment.
#pragma once
#include <string>
#include <vector>

namespace gg {

// `args` are the words after "solve". Exit status: 0 solvable (for --all: every level
// passed), 1 no winning deployment (or a level failed its checks), 2 a broken level or bad
// arguments, 3 the time bound ran out before an answer.
int RunSolveCommand(const std::vector<std::string>& args);

}  // namespace gg
