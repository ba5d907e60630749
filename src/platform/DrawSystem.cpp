// World drawing: collection, ordering and conversion to screen commands.
#include "platform/DrawSystem.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PictureIndex.h"
#include "platform/Resources.h"
#include "platform/SortingLayers.h"
#include "platform/WorldRenderer.h"

namespace gg {

// Collects the registered world renderers for each drawing, sorts them back to front and lets each
// append its commands to the draw list. Renderers are held by id and looked up again when needed,
// so one destroyed since it registered is simply not found and its id is dropped. It also loads
// sprites and gives out effect seeds.
DrawSystem::DrawSystem(Engine& engine) : engine_(engine), skeletons_(engine.resources(), engine.log()) {}
DrawSystem::~DrawSystem() = default;

DrawSystem& DrawSystem::Install(Engine& engine) {
  if (DrawSystem* found = engine.FindService<DrawSystem>()) return *found;
  DrawSystem& made = engine.Service<DrawSystem>();
  // Move to the front of the systems, keeping the others in their order.
  std::vector<EngineSystem*> others = engine.systems();
  // Walks a copy, because removing and adding change the engine's own list. A repeated Install
  // returns earlier and leaves the order alone.
  for (EngineSystem* s : others) engine.RemoveSystem(s);
  engine.AddSystem(&made);
  for (EngineSystem* s : others)
    if (s != &made) engine.AddSystem(s);
  return made;
}

Sprite DrawSystem::LoadSprite(const std::string& name, float pixelsPerUnit) {
  if (!pictures_) pictures_ = std::make_unique<PictureIndex>(engine_.resources().contentDir());
  return Sprite::Load(*pictures_, name, pixelsPerUnit);
}

uint64_t DrawSystem::NextEffectSeed() {
  // The count rises with each call, so the same configured seed and the same order of calls repeat
  // the same seeds. The unsigned arithmetic may wrap.
  return engine_.config().seed * 0x9E3779B97F4A7C15ull + (++effectCount_) * 0xD1B54A32D192ED03ull;
}

void DrawSystem::Register(WorldRenderer* renderer) {
  renderer->drawSerial_ = nextSerial_++;
  // Sweeps here as well, so the list stays bounded by the survivors even when nothing is drawn.
  // With 300 left, the next sweep waits for 600 entries, or kMinPruneAt if that is higher.
  if (renderers_.size() >= pruneAt_) {
    DropDestroyed();
    pruneAt_ = std::max(kMinPruneAt, 2 * renderers_.size());
  }
  renderers_.push_back(renderer->id());
}

void DrawSystem::DropDestroyed() {
  std::erase_if(renderers_, [&](ComponentId id) { return engine_.FindComponent(id) == nullptr; });
}

bool DrawSystem::WorldMapping(ScreenMapping& out) const {
  Camera* cam = engine_.mainCamera();
  if (!cam || cam->WorldPerPixel() <= 0) return false;
  out = ScreenMapping::World(*cam);
  return true;
}

void DrawSystem::Draw(Engine& engine, DrawList& list) {
  ScreenMapping world;
  const bool haveCamera = WorldMapping(world);
  const Vec3 axis = settings_.SortAxis();
  items_.clear();
  // Destroyed renderers read as absent here and leave the list.
  size_t kept = 0;
  // Compacts the list in place while collecting. Inactive renderers keep their ids, and without a
  // camera the pruning still runs though nothing is collected.
  for (ComponentId id : renderers_) {
    Component* c = engine.FindComponent(id);
    if (!c) continue;
    renderers_[kept++] = id;
    if (!haveCamera) continue;
    // The cast holds because Register, which fills the list, takes only WorldRenderers.
    const auto* r = static_cast<const WorldRenderer*>(c);
    if (!r->gameObject()->activeInHierarchy() || (!r->enabled() && !r->DrawsWhenDisabled())) continue;
    const Vec3 p = r->transform()->position();
    items_.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder,
                      p.x * axis.x + p.y * axis.y + p.z * axis.z, r->drawSerial_, r});
  }
  renderers_.resize(kept);
  // Within a layer and order, the larger depth along the sort axis is drawn first and ends up
  // behind. Equal depths fall back to the registration serial, since std::sort does not keep ties
  // in order and they could otherwise flicker.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  for (const Item& item : items_) item.renderer->AppendDrawing(world, list);
}

}  // namespace gg
