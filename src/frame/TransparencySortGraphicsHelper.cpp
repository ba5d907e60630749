// Renderer-wide transparency sorting.
#include "frame/TransparencySortGraphicsHelper.h"

#include "platform/DrawSystem.h"

namespace gg {

// Switches the engine's shared render settings to custom-axis sorting; both fields are set
// together because the mode reads the axis.
void TransparencySortGraphicsHelper::OnLoad(Engine& engine) {
  RenderSettings& s = DrawSystem::Of(engine).settings();
  s.transparencySortMode = RenderSettings::SortMode::CustomAxis;
  s.transparencySortAxis = {-1, 1, 0};
}

}  // namespace gg
