// Raw input gathered by a window backend for one frame, in plain types so game code and
// tests can build frames without any platform library.
#pragma once
#include <string>
#include <vector>

namespace gg {

// A game controller's buttons as the game knows them, laid out like a common console pad:
// the four face buttons, Start, Back, the d-pad and the two shoulder buttons.
inline constexpr const char* kPadButtons[] = {"a",  "b",    "x",     "y",   "start", "back",
                                              "up", "down", "left", "right", "lb",   "rb"};

struct InputFrame {
  bool quit = false;
  // Pointer in drawable pixels, origin at the bottom-left, y up.
  bool hasPointer = false;
  float pointerX = 0, pointerY = 0;
  bool buttonDown = false;  // primary held now (left mouse button or the first finger)
  bool pressedThisFrame = false, releasedThisFrame = false;
  // Key names that went down this frame, lower-case: "space", "escape", "return",
  // "backspace", "a".."z", "0".."9", "left", "right", "up", "down".
  std::vector<std::string> keysDown;
  // Game-controller buttons that went down this frame, by the names of kPadButtons (any
  // controller: the game takes them all as one).
  std::vector<std::string> padDown;
  // Modifier keys held down now (either side; Command counts as Ctrl), so a key that went
  // down this frame can be read as Ctrl+Z or Ctrl+Shift+Z, and a held Shift can be read on
  // frames where no key went down.
  bool ctrl = false, shift = false;
  std::string textInput;  // UTF-8 typed this frame
  int screenW = 0, screenH = 0;  // drawable size in pixels
};

}  // namespace gg
