// Whole-file replacement that a crash cannot tear: readers see either the previous
// contents or the new ones, never a mix and never an empty file.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace gg {

// Writes contents to a fresh uniquely named file beside `file`, flushes it to disk,
// renames it over `file` and flushes the folder. Missing parent folders are created.
// On failure returns false, leaves `file` untouched, removes the temporary file and,
// when error is given, stores "<path>: <what failed>: <errno text>".
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error);

}  // namespace gg
