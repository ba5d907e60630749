// Sprite measurement from picture files.
#include "platform/Sprite.h"

#include "platform/PictureIndex.h"
#include "platform/PictureInfo.h"
#include "platform/Resources.h"

namespace gg {

// Builds sprites from picture sizes, read from the content folder or taken from a PictureIndex. A
// picture that isn't found still gives a sprite with its name and scale, its size left at the
// defaults.
static Sprite FromInfo(const std::string& name, const PictureInfo& info, float ppu) {
  Sprite s;
  s.name = name;
  s.pixelsPerUnit = ppu;
  if (info.found) {
    s.widthPx = float(info.widthPx);
    s.heightPx = float(info.heightPx);
  }
  return s;
}

Sprite Sprite::Load(const Resources& resources, const std::string& name, float ppu) {
  // An empty name returns before any picture is looked up.
  if (name.empty()) return Sprite{{}, 0, 0, ppu};
  return FromInfo(name, ReadPictureInfo(resources.contentDir(), name), ppu);
}

Sprite Sprite::Load(const PictureIndex& pictures, const std::string& name, float ppu) {
  if (name.empty()) return Sprite{{}, 0, 0, ppu};
  return FromInfo(name, pictures.Info(name), ppu);
}

}  // namespace gg
