// A running engine with one loaded scene and a 1080 x 1920 screen, plus pointer frames, for
// the interface tests.
#pragma once
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace gg {

struct UITestFixture : ::testing::Test {
  static EngineConfig Config() {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }
  Engine engine{Config()};

  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    Step();
  }

  void Step(InputFrame in = {}, float dt = 1.0f / 60) { engine.Frame(in, dt); }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  static InputFrame At(Vec2 p) {
    InputFrame in;
    in.hasPointer = true;
    in.pointerX = p.x;
    in.pointerY = p.y;
    return in;
  }
  void Press(Vec2 p) {
    InputFrame in = At(p);
    in.buttonDown = in.pressedThisFrame = true;
    Step(in);
  }
  void Hold(Vec2 p) {
    InputFrame in = At(p);
    in.buttonDown = true;
    Step(in);
  }
  void Release(Vec2 p) {
    InputFrame in = At(p);
    in.releasedThisFrame = true;
    Step(in);
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  // Press at `from`, move to `to` in `steps` held frames, release there.
  void DragTo(Vec2 from, Vec2 to, int steps = 5) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Hold(from + (to - from) * (float(i) / float(steps)));
    Release(to);
  }
};

}  // namespace gg
