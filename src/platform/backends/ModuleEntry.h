// Opens a module that ships beside the executable (the drawing and the sound backends) and
// finds its entry point.
#pragma once
#include <string>

namespace gg {

// The address of the function `entry` in the module `file` beside this executable, or null
// with *error naming what failed: "<what> <path> could not be loaded: <why>" or "<what>
// <path> has no entry point <entry>". The module stays loaded for the life of the process.
// Desktop only: the browser build links its backends in.
void* ModuleEntry(const char* file, const char* entry, const std::string& what, std::string* error);

}  // namespace gg
