// The line-up's drag and its trace line.
#include "prototypes/LineupDrag.h"

#include <cmath>

#include "platform/Engine.h"

namespace gg {

void LineupDrag::OnPointerUp() {
  // Read before the base class handles the release, so the test below sees the state the press
  // left; a release without one emits nothing.
  const bool dragged = isMouseDown();
  DragComponent::OnPointerUp();
  if (!dragged) return;
  const Vec3 at = transform()->position();
  auto hundredths = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
  engine()->trace().Emit("drag", {{"name", gameObject()->name()}, {"at", {hundredths(at.x), hundredths(at.y)}}});
}

}  // namespace gg
