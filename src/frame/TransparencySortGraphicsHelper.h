// Sets the renderer-wide draw order of transparent sprites once when the runtime starts:
// along the custom axis (-1, 1, 0), so units lower and further right on the board overlap
// those above and to the left of them.
#pragma once

namespace gg {

class Engine;

class TransparencySortGraphicsHelper {
 public:
  static void OnLoad(Engine& engine);
};

}  // namespace gg
