// Lays out the children of an object side by side, centred on it, with `spaceX` between
// neighbours, and sizes the object's own (invisible) tiled picture to the row: the row of
// hearts over an enemy. A row wider than `maxWidth` is scaled down whole, so it stays inside
// its cell and its pictures never overlap.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper;
class SpriteRenderer;

class SpriteContentSizeFitter : public ComponentT<SpriteContentSizeFitter> {
 public:
  std::vector<Ref<SpriteRenderer>> listChild;  // as laid out by the last ResetSize
  Ref<SpriteRenderer> localScaler;             // the row's own picture: its frame
  float spaceX = 0;                            // board units between neighbours
  bool onlyEnable = false;                     // lay out only children whose own flag is on
  bool ignoreParent = true;                    // never drawn mirrored with a mirrored parent
  float maxWidth = 0;                          // board units; a wider row is shown smaller (0: any)

  void ResetSize();
  // Activates the first laid-out child; false when there is none.
  bool DeactiveChild();

  void Awake() override;
  void OnEnable() override { ResetSize(); }
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
