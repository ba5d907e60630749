// A picture as the world shows it: its content name, its natural size in pixels and how many
// of those pixels make one world unit. A value type; renderers hold a copy.
#pragma once
#include <string>

#include "platform/Math.h"

namespace gg {

class PictureIndex;
class Resources;

struct Sprite {
  std::string name;  // content name under content/art (file stem), "" for none
  float widthPx = 0, heightPx = 0;
  float pixelsPerUnit = 100;

  // Known size: the picture was found and measured.
  bool valid() const { return !name.empty() && widthPx > 0 && heightPx > 0 && pixelsPerUnit > 0; }
  // Size in world units at scale 1; zero for an invalid sprite.
  Vec2 worldSize() const {
    return valid() ? Vec2{widthPx / pixelsPerUnit, heightPx / pixelsPerUnit} : Vec2{};
  }

  // Measures the picture `name` from its file. A missing or unreadable picture gives an invalid
  // sprite that keeps its name, so the drawing still names it when it reports the missing file.
  // The Resources form scans the art folder on every call; keep a PictureIndex (or ask the
  // DrawSystem) for repeated loads.
  static Sprite Load(const Resources& resources, const std::string& name, float ppu = 100);
  static Sprite Load(const PictureIndex& pictures, const std::string& name, float ppu = 100);
};

}  // namespace gg
