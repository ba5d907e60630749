// The headless host's drawing half (see OffscreenHost.cpp); reached through SdlBackend.
#pragma once
#include <memory>

namespace gg {

class Engine;
class Host;

std::unique_ptr<Host> MakeOffscreenHost(Engine& engine);

}  // namespace gg
