// Opens a module beside the executable and finds its entry point.
#include "platform/backends/ModuleEntry.h"

// The browser build links its backends in and has nothing to open.
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace gg {

void* ModuleEntry(const char* file, const char* entry, const std::string& what, std::string* error) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path module = (ec ? std::filesystem::path(".") : exe.parent_path()) / file;
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    *error = what + " " + module.string() + " could not be loaded: " + (why ? why : "unknown error");
    return nullptr;
  }
  if (void* found = dlsym(handle, entry)) return found;
  *error = what + " " + module.string() + " has no entry point " + entry;
  return nullptr;
}

}  // namespace gg
#endif
