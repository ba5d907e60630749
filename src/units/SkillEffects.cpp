// Effect template names.
#include "units/SkillEffects.h"

#include "platform/FloatChars.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace gg {

// Splits an effect name at its first '@' into picture and turn, refusing white space anywhere
// before it looks at either part.
std::optional<EffectName> ParseEffectName(std::string_view name) {
  for (char c : name)
    if (std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
  const size_t at = name.find('@');
  EffectName out;
  // Without '@' this takes the whole name; "fx_arrow@90" gives "fx_arrow" here and 90 below.
  out.picture = std::string(name.substr(0, at));
  if (out.picture.empty()) return std::nullopt;
  if (at == std::string_view::npos) return out;
  const std::string_view turn = name.substr(at + 1);
  if (turn.empty()) return std::nullopt;
  if (!ParseFloatText(turn, &out.rotationDeg) || !std::isfinite(out.rotationDeg)) return std::nullopt;
  return out;
}

}  // namespace gg
