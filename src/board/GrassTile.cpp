// The hint picture of a walkable cell.
#include "board/GrassTile.h"

#include "platform/GameObject.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"

namespace gg {

bool GrassTile::isShowedHint() const {
  SpriteRenderer* h = Hint.get();
  return h && h->gameObject()->activeSelf();
}

void GrassTile::showHint(bool isShow, const Sprite& sprite) {
  SpriteRenderer* h = Hint.get();
  // Only showing makes the part; hiding a hint that was never made returns below. The chained
  // assignment keeps the new part in Hint for later calls.
  if (!h && isShow) Hint = h = MakePart(hintPart.get(), "GrassTile.hintPart");
  if (!h) return;
  h->sprite = sprite;
  h->gameObject()->SetActive(isShow);
}

void GrassTile::RemapRefs(RefRemapper& m) {
  // The base maps the references it holds itself.
  Tile::RemapRefs(m);
  m(hintPart);
  m(Hint);
}

}  // namespace gg
