// `gridguard generate`: prints generated levels that have exactly one winning deployment
// and meet the level measures (see rules/LevelGenerator.h).
#pragma once
#include <string>
#include <vector>

namespace gg {

// `args` are the words after "generate". Exit status: 0 every level asked for was printed,
// 2 bad arguments, 3 the time limit (or the candidate bound) ran out first.
int RunGenerateCommand(const std::vector<std::string>& args);

}  // namespace gg
