// The hint picture of a walkable cell.
#include "board/GrassTile.h"

#include "platform/Engine.h"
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
  if (!h && isShow)
    if (const GameObject* part = hintPart.get())
      if (GameObject* made = engine()->Instantiate(part, gameObject())) {
        h = made->GetComponent<SpriteRenderer>();
        if (!h) engine()->log().ErrorOnce("SpriteRenderer == null (GrassTile.hintPart)");
        Hint = h;
      }
  if (!h) return;
  h->sprite = sprite;
  h->gameObject()->SetActive(isShow);
}

void GrassTile::RemapRefs(RefRemapper& m) {
  Tile::RemapRefs(m);
  m(hintPart);
  m(Hint);
}

}  // namespace gg
