// A picture by content name stretched over an element's box, tinted by its colour (the
// native ad's icon and images). Nothing is drawn without a texture name.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace gg {

class RawImage : public ComponentT<RawImage, Graphic> {
 public:
  std::string texture;

  void AppendDrawing(const UIDrawContext& ctx, DrawList& out) const override;
};

}  // namespace gg
