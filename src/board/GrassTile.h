// A walkable board cell, with the hint picture that shows which hero belongs here. The hint
// is made from hintPart when it is first shown (joining the drawing when a hint made with the
// tile would have woken) and kept for later boards.
#pragma once
#include "board/Tile.h"
#include "platform/Ref.h"

namespace gg {

class GrassTile : public ComponentT<GrassTile, Tile> {
 public:
  GrassTile() { _isWalkable = true; }

  ObjRef hintPart;           // template of the hint, made under the tile when first shown
  Ref<SpriteRenderer> Hint;  // hidden except while a hint is shown on this cell; may be absent

  bool isShowedHint() const;
  // Sets the hint picture, then shows or hides it.
  void showHint(bool isShow, const Sprite& sprite);

  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
