// A subsystem that runs at fixed points of the engine's frame (tweens, animation, interface,
// drawing). Systems are owned elsewhere and registered with the Engine.
#pragma once

namespace gg {

class Engine;
struct DrawList;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before colliders get their notices. Return true when the pointer is over something of
  // this system's that blocks what lies beneath (interface elements).
  virtual bool HandlePointer(Engine&) { return false; }
  // After the per-frame steps of all components, before routines resume.
  virtual void AfterUpdate(Engine&) {}
  // After the late steps.
  virtual void AfterLateUpdate(Engine&) {}
  // Adds this system's drawing to the frame. Systems draw in registration order.
  virtual void Draw(Engine&, DrawList&) {}
};

}  // namespace gg
