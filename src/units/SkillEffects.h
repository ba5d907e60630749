// The effect templates of one skill direction, named by content name. A name is an effect
// picture ("fx_slam"), optionally followed by "@" and a turn in degrees counter-clockwise
// ("fx_arrow@90"): effects are placed with their template's own rotation, so a direction whose
// effects must point somewhere names turned templates. Whoever builds the templates resolves
// the names; every effect template switches itself off once it has played.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

struct SkillEffects {
  std::vector<std::string> startTileEffects;  // once, at the start of the direction's pattern
  std::vector<std::string> tileEffects;       // on the cells of the pattern
  std::vector<std::string> endTileEffects;    // once, where the pattern ends at an obstacle
};

struct EffectName {
  std::string picture;
  float rotationDeg = 0;
};

// Null for an empty name, an empty picture part, white space, or a turn that is not a finite
// number ("fx_arrow@", "fx_arrow@up").
std::optional<EffectName> ParseEffectName(std::string_view name);

}  // namespace gg
