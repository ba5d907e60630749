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
  void Begin(const InputFrame& frame) { frame_ = frame; }

  bool hasPointer() const { return frame_.hasPointer; }
  Vec2 pointerPosition() const { return {frame_.pointerX, frame_.pointerY}; }
  bool GetButton() const { return frame_.buttonDown; }
  bool GetButtonDown() const { return frame_.pressedThisFrame; }
  bool GetButtonUp() const { return frame_.releasedThisFrame; }
  bool GetKeyDown(const std::string& key) const {
    return std::find(frame_.keysDown.begin(), frame_.keysDown.end(), key) != frame_.keysDown.end();
  }
  // Modifiers held now (see InputFrame).
  bool GetCtrl() const { return frame_.ctrl; }
  bool GetShift() const { return frame_.shift; }
  const std::string& inputString() const { return frame_.textInput; }
  const InputFrame& raw() const { return frame_; }

 private:
  InputFrame frame_;
};

}  // namespace gg
