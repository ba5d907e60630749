// The window host's maker (see WindowHost.cpp); reached through SdlBackend.
#pragma once
#include <memory>
#include <string>

namespace gg {

class Engine;
class Host;

// Null with *error set when no display can be opened.
std::unique_ptr<Host> OpenWindowHost(Engine& engine, int width, int height, std::string* error);

}  // namespace gg
