// What the player is doing this frame: the pointer (mouse button 0 or the first touch) in
// screen pixels with the origin at the bottom-left, keys that went down, typed text and
// the screen size. Filled once per frame from the backend's raw input.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/InputFrame.h"
#include "platform/Math.h"

namespace gg {

class Input {
 public:
  void Begin(const InputFrame& frame) {
    hadFrame_ = begun_;
    begun_ = true;
    hadPointer_ = frame_.hasPointer;
    lastPointer_ = pointerPosition();
    frame_ = frame;
  }

  bool hasPointer() const { return frame_.hasPointer; }
  Vec2 pointerPosition() const { return {frame_.pointerX, frame_.pointerY}; }
  bool GetButton() const { return frame_.buttonDown; }
  bool GetButtonDown() const { return frame_.pressedThisFrame; }
  bool GetButtonUp() const { return frame_.releasedThisFrame; }
  bool GetKeyDown(const std::string& key) const {
    return std::find(frame_.keysDown.begin(), frame_.keysDown.end(), key) != frame_.keysDown.end();
  }
  bool GetPadDown(const std::string& button) const {
    return std::find(frame_.padDown.begin(), frame_.padDown.end(), button) != frame_.padDown.end();
  }
  // Modifiers held now (see InputFrame).
  bool GetCtrl() const { return frame_.ctrl; }
  bool GetShift() const { return frame_.shift; }
  const std::string& inputString() const { return frame_.textInput; }
  const InputFrame& raw() const { return frame_; }

  // Whether the pointer did something since the last frame: came, went, moved, or its
  // button is pressed, held or released. The first frame counts as one. What is hit-tested
  // against the pointer (interface, colliders) is tested again only on such frames.
  bool pointerChanged() const {
    return !hadFrame_ || frame_.hasPointer != hadPointer_ || pointerPosition() != lastPointer_ ||
           frame_.pressedThisFrame || frame_.buttonDown || frame_.releasedThisFrame;
  }
  // How far the pointer moved since the last frame (nothing when it has just come).
  Vec2 pointerDelta() const {
    return hadFrame_ && hadPointer_ ? pointerPosition() - lastPointer_ : Vec2{};
  }

 private:
  InputFrame frame_;
  // The pointer of the frame before (none before the first).
  bool begun_ = false, hadFrame_ = false, hadPointer_ = false;
  Vec2 lastPointer_;
};

}  // namespace gg
