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

// Reads the whole of a regular file into *contents. Returns false with errno text in *error;
// *missing tells a file that does not exist (not an error) from one that cannot be read (a
// path through a non-folder also holds no file). Anything other than a regular file (after
// links) is refused with *notRegular naming what it is ("a folder", "a named pipe", "a
// device", "a socket"): it is never opened for long enough to block.
bool ReadRegularFile(const std::filesystem::path& file, std::string* contents, bool* missing,
                     const char** notRegular, std::string* error);

// Appends `contents` to `file` (made when missing). Returns false with errno text in *error
// when it cannot, and refuses anything other than a regular file (after links) with
// *notRegular naming what it is: a named pipe is never waited on.
bool AppendToRegularFile(const std::filesystem::path& file, std::string_view contents, const char** notRegular,
                         std::string* error);

// Every byte of `file` (NULs included), or nothing when it cannot be read or is not a
// regular file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace gg
