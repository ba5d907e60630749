// The camera framing of a board: the orthographic size and the camera's place that show a
// board of so many cells in the upper part of the screen, with room below for the hero bar.
#pragma once

namespace gg {

class Camera;
class Engine;
class GameObject;

class BoardCamera {
 public:
  // What the framing gives: the orthographic size and the camera's x, y.
  struct Framing {
    float size = 0;
    float x = 0;
    float y = 0;
  };

  // The framing of a board `width` x `height` cells on a screen of that aspect (width over
  // height).
  static Framing FrameFor(int width, int height, float aspect);
  // Frames the camera of `camObject` (the main camera when it has none) on such a board for
  // the screen as it is now.
  static void Frame(Engine& engine, GameObject* camObject, int width, int height);
};

}  // namespace gg
