// Row layout: children side by side, centred, the row's frame sized to them.
#include "units/SpriteContentSizeFitter.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"

namespace gg {

// Lines up child pictures in a centred row and fits the object's own transparent picture around
// them. ResetSize collects the children, measures the row while copying the frame's sorting to
// each picture, scales the row, and places the pictures in a second pass, because the start
// position needs the full width. DeactiveChild works on the list left by the last ResetSize.
void SpriteContentSizeFitter::Awake() {
  if (!localScaler) localScaler = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = localScaler.get()) r->color = Color{1, 1, 1, 0};  // only a frame
}

void SpriteContentSizeFitter::ResetSize() {
  if (!gameObject()) return;
  if (!localScaler) localScaler = GetComponent<SpriteRenderer>();
  Transform* t = transform();
  float mirror = 1;
  if (ignoreParent) {
    Transform* p = t->parent();
    mirror = !p || p->localScale().x == 1 ? 1.f : -1.f;
  }

  listChild.clear();
  for (GameObject* child : gameObject()->children()) {
    if (onlyEnable && !child->activeSelf()) continue;
    listChild.push_back(child->GetComponent<SpriteRenderer>());
  }

  SpriteRenderer* frame = localScaler.get();
  float width = 0, height = 0;
  size_t n = 0;
  for (const Ref<SpriteRenderer>& entry : listChild) {
    SpriteRenderer* r = entry.get();
    // A child without a renderer or a valid sprite stays in listChild but is neither measured nor
    // placed; both loops must skip the same ones.
    if (!r || !r->sprite.valid()) continue;
    ++n;
    Vec2 size = r->sprite.worldSize();
    height = std::max(height, size.y);
    width += size.x;
    if (n != listChild.size()) width += spaceX;
    if (frame) {
      r->sortingLayerName = frame->sortingLayerName;
      r->sortingOrder = frame->sortingOrder;
    }
  }
  if (frame) {
    frame->drawMode = SpriteRenderer::DrawMode::Tiled;
    frame->size = {width, height};
  }

  // With maxWidth 2 and a width of 2.5 the row is scaled by 0.8.
  const float shrink = maxWidth > 0 && width > maxWidth ? maxWidth / width : 1;
  if (ignoreParent || shrink != 1) {
    const Vec3 was = t->localScale();
    t->SetLocalScale({(ignoreParent ? mirror : (was.x < 0 ? -1.f : 1.f)) * shrink, shrink, 1});
  }

  // Two pictures 1 wide with spaceX 0.5 give width 2.5: x starts at -1.25 and the centres land at
  // -0.75 and 0.75.
  float x = -width / 2;
  for (const Ref<SpriteRenderer>& entry : listChild) {
    SpriteRenderer* r = entry.get();
    if (!r || !r->sprite.valid()) continue;
    float w = r->sprite.worldSize().x;
    r->transform()->SetLocalPosition({x + w / 2, 0, 0});
    x += w + spaceX;
  }
}

bool SpriteContentSizeFitter::DeactiveChild() {
  if (listChild.empty()) return false;
  if (SpriteRenderer* r = listChild.front().get()) r->gameObject()->SetActive(true);
  return true;
}

void SpriteContentSizeFitter::RemapRefs(RefRemapper& m) {
  for (auto& r : listChild) m(r);
  m(localScaler);
}

}  // namespace gg
