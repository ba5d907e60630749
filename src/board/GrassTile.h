// A walkable board cell, with the hint picture that shows which hero belongs here.
#pragma once
#include "board/Tile.h"
#include "platform/Ref.h"

namespace gg {

class GrassTile : public ComponentT<GrassTile, Tile> {
 public:
  GrassTile() { _isWalkable = true; }

  Ref<SpriteRenderer> Hint;  // hidden except while a hint is shown on this cell

  bool isShowedHint() const;
  // Sets the hint picture, then shows or hides it.
  void showHint(bool isShow, const Sprite& sprite);

  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
