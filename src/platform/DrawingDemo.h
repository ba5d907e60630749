// A scene for looking at world drawing: a camera, a tiled background, a small board, sprites
// overlapping on one layer (the custom-axis sort puts higher-left ones behind) and across
// orders, a rotated sprite, two skeleton models (one mirrored by scale, one by flipX) in mid
// animation, a text label and a looping particle burst.
#pragma once

namespace gg {

class Engine;

void BuildDrawingDemo(Engine& engine);

}  // namespace gg
