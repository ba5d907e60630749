// Sorting-layer names for units: lifted over the interface while dragged, on the board else.
#pragma once

namespace gg {

struct CONSTANT {
  static constexpr const char* UILayerRender = "UI";
  static constexpr const char* UnitLayerRender = "Unit";
};

}  // namespace gg
