// Whole-file replacement that a crash cannot tear: readers see either the previous
// contents or the new ones, never a mix and never an empty file. And the whole-file read.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gg {

// Writes contents to a fresh uniquely named file beside `file`, flushes it to disk,
// renames it over `file` and flushes the folder. Missing parent folders are created.
// On failure returns false, leaves `file` untouched, removes the temporary file and,
// when error is given, stores "<path>: <what failed>: <errno text>".
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error);

// Removes the temporary files ("<target>.tmp.XXXXXX", regular files only) that writers
// killed before their rename left in `folder`, for the targets `isOurs` accepts (it gets the
// target's file name). Only for a folder one process owns: there, any such file is stale.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view target)>& isOurs);

// Every byte of `file` (NULs included), or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace gg
