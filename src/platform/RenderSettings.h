// Renderer-wide drawing settings of one engine, held by its DrawSystem.
//
// Transparency sort: world drawings that share a sorting layer and order are drawn back to
// front by their position projected on an axis, the larger projection first (further back).
// Default projects on +z (further from the camera first); CustomAxis on transparencySortAxis,
// e.g. (-1, 1, 0) puts what stands higher and further left behind.
#pragma once
#include "platform/Math.h"

namespace gg {

struct RenderSettings {
  enum class SortMode { Default, CustomAxis };
  SortMode transparencySortMode = SortMode::Default;
  Vec3 transparencySortAxis{0, 1, 0};

  // The axis the sort actually uses under the current mode.
  Vec3 SortAxis() const {
    return transparencySortMode == SortMode::CustomAxis ? transparencySortAxis : Vec3{0, 0, 1};
  }
};

}  // namespace gg
