// The ordered sorting layers of world drawing, back to front. Renderers name their layer;
// a name not in the list sorts as "Default".
#pragma once
#include <array>
#include <string_view>

namespace gg {

struct SortingLayers {
  static constexpr std::array<std::string_view, 6> kNames{"Background", "Default", "Ground",
                                                          "Unit",       "Effect",  "UI"};
  static constexpr int kDefault = 1;

  static constexpr int Count() { return int(kNames.size()); }
  // Draw rank of a layer: lower draws first (further back).
  static constexpr int IndexOf(std::string_view name) {
    for (int i = 0; i < Count(); ++i)
      if (kNames[size_t(i)] == name) return i;
    return kDefault;
  }
  static constexpr bool Exists(std::string_view name) {
    for (auto n : kNames)
      if (n == name) return true;
    return false;
  }
};

}  // namespace gg
