// `gridguard measure`: the level measures (rules/LevelMeasures.h) of shipped levels, as the
// generator holds its levels to them.
#pragma once
#include <string>
#include <vector>

namespace gg {

// `args` are the words after "measure". Exit status: 0 every level measured meets them, 1
// some level fails one, 2 bad arguments or a broken level.
int RunMeasureCommand(const std::vector<std::string>& args);

}  // namespace gg
