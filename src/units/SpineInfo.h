// A unit's skeletal-animation data: which skeleton (content/skeletons/<dataAsset>.json) and skin.
#pragma once
#include <optional>
#include <string>

namespace gg {

struct SpineInfo {
  std::string path;                     // carried; nothing reads it
  std::optional<std::string> skinName;  // absent: the skeleton's default skin
  std::string dataAsset;                // skeleton content name
};

}  // namespace gg
