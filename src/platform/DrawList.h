// The frame's drawing, flattened: the engine turns sprites, skeletons, text and interface
// elements into this ordered list of screen-space commands, and a raster backend draws it.
// Coordinates are pixels with the origin at the top-left of the target, y down.
// Commands are drawn in list order (the engine has already sorted them).
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace gg {

// A picture drawn into a rotated rectangle. `picture` is a content name (file name under
// content/art without extension). When `tiled`, the picture repeats at `tileW` x `tileH`
// pixels from the rectangle's top-left corner instead of stretching.
struct DrawPicture {
  std::string picture;
  float cx = 0, cy = 0;    // centre of the rectangle
  float w = 0, h = 0;      // size in pixels (before rotation)
  float rotationDeg = 0;   // clockwise on screen
  bool flipX = false, flipY = false;
  Color color;             // multiplies the picture, alpha included
  bool tiled = false;
  float tileW = 0, tileH = 0;
  // Optional clip rectangle in pixels (w <= 0 means none); used by scroll views.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// A solid rectangle, optionally rotated.
struct DrawRect {
  float cx = 0, cy = 0, w = 0, h = 0;
  float rotationDeg = 0;
  Color color;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

enum class TextAlign { Left, Center, Right };

// A line (or several lines, split on '\n') of text laid out inside a box.
struct DrawText {
  std::string text;        // UTF-8
  float x = 0, y = 0, w = 0, h = 0;  // box; text is vertically centred in it
  float sizePx = 32;       // font height in pixels
  bool bold = false;
  TextAlign align = TextAlign::Center;
  Color color;
  bool outline = false;    // a 2 px outline in outlineColor
  Color outlineColor = Color::Black();
  bool shadow = false;     // a copy offset by (shadowDx, shadowDy) in shadowColor
  float shadowDx = 3, shadowDy = 3;
  Color shadowColor{0, 0, 0, 0.5f};
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

using DrawCommand = std::variant<DrawPicture, DrawRect, DrawText>;

// What drawing one list cost the raster: calls into the renderer, and pixels written
// (the quads' areas in output pixels, overlaps counted each time).
struct DrawCounters {
  int drawCalls = 0;
  double pixels = 0;
  // Textures made while drawing (pictures rasterised or loaded, text lines rendered), each
  // a stall a frame should not have once its scene is prepared.
  int texturesMade = 0;
};

struct DrawList {
  int width = 0, height = 0;   // target size in pixels
  Color clear{0.36f, 0.72f, 0.95f, 1};
  std::vector<DrawCommand> commands;
};

}  // namespace gg
