// The base of every component the DrawSystem draws in the world (sprites, text labels,
// particle bursts, skeletons): its sorting layer and order, and its drawing through the main
// camera. A renderer registers with its engine's DrawSystem when it first becomes live; it is
// drawn while its object is active in the hierarchy and it is enabled (skeletons also while
// disabled: a paused model keeps showing its pose).
#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace gg {

struct DrawList;
struct ScreenMapping;

class WorldRenderer : public ComponentKind<WorldRenderer> {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Subclasses overriding Awake call this first.
  void Awake() override;

  // Appends this renderer's commands; `world` maps world space to the screen.
  virtual void AppendDrawing(const ScreenMapping& world, DrawList& out) const = 0;
  virtual bool DrawsWhenDisabled() const { return false; }

  // Creation order among renderers, the last tie-break of the draw order.
  uint64_t drawSerial() const { return drawSerial_; }

 private:
  friend class DrawSystem;
  uint64_t drawSerial_ = 0;
};

}  // namespace gg
