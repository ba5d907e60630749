// Where the editor writes level files, and which typed names it accepts for them. The name
// comes from the designer's keyboard and becomes part of a path, so it is held to a plain
// file stem: letters, digits, '-' and '_' only, which can never climb out of the levels
// folder, name a hidden file or carry a separator.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace gg {

// Longer names are refused: no level catalogue needs them and file systems cap names.
constexpr size_t kMaxLevelNameLength = 64;

// <data folder>/Resources/Levels: the folder the level catalogue reads written levels from.
std::filesystem::path LevelsFolder(const std::filesystem::path& dataFolder);

// True for a name made only of ASCII letters, digits, '-' and '_', 1 to kMaxLevelNameLength
// long. Otherwise false, with *reason (when given) saying what is wrong in a sentence a
// designer can act on.
bool IsSafeLevelName(std::string_view name, std::string* reason);

}  // namespace gg
