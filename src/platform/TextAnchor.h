// Where content sits in a box: rows upper, middle, lower by columns left, center, right.
// Shared by world text labels and interface layouts.
#pragma once

namespace gg {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

}  // namespace gg
