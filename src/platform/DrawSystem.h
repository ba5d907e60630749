// Draws the world: every live sprite, text label, particle burst and skeleton of the loaded
// scenes, through the main camera, into the frame's DrawList. One per engine, owned by it.
//
// Draw order: sorting layer (SortingLayers), then sortingOrder, then the transparency sort
// (RenderSettings: the object's position projected on the sort axis, larger first), then
// creation order. The world is the backdrop of everything else, so this system draws before
// every other system whenever it was installed.
//
// Also holds what world drawing shares per engine: the render settings, the skeleton data
// cache, a picture index for sprite sizes and the seed source of particle bursts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/RenderSettings.h"
#include "platform/ScreenMapping.h"
#include "platform/SkeletonLibrary.h"
#include "platform/Sprite.h"

namespace gg {

class Engine;
class PictureIndex;
class WorldRenderer;

class DrawSystem : public EngineSystem {
 public:
  explicit DrawSystem(Engine& engine);
  ~DrawSystem() override;

  // The engine's draw system, created and registered on first use.
  static DrawSystem& Install(Engine& engine);
  static DrawSystem& Of(Engine& engine) { return Install(engine); }

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  SkeletonLibrary& skeletons() { return skeletons_; }

  // A sprite measured through this engine's picture index (built on first use).
  Sprite LoadSprite(const std::string& name, float pixelsPerUnit = 100);
  // A fresh seed for one particle burst: deterministic per engine seed and burst count.
  uint64_t NextEffectSeed();

  // Called by renderers when they first become live. Registrations of destroyed renderers
  // are dropped when drawing and, for runs that never draw (headless), whenever the list
  // has doubled since the last pass, so it stays within twice the live renderers.
  void Register(WorldRenderer* renderer);
  size_t registeredCount() const { return renderers_.size(); }

  // World space to screen pixels through the main camera; false without a camera.
  bool WorldMapping(ScreenMapping& out) const;

  void Draw(Engine& engine, DrawList& list) override;

 private:
  void DropDestroyed();

  struct Item {
    int layer;
    int order;
    float depth;
    uint64_t serial;
    const WorldRenderer* renderer;
  };

  Engine& engine_;
  RenderSettings settings_;
  SkeletonLibrary skeletons_;
  std::unique_ptr<PictureIndex> pictures_;
  std::vector<ComponentId> renderers_;
  std::vector<Item> items_;  // reused every frame
  size_t pruneAt_ = kMinPruneAt;
  static constexpr size_t kMinPruneAt = 256;
  uint64_t nextSerial_ = 1;
  uint64_t effectCount_ = 0;
};

}  // namespace gg
