// Sizes its own element to what it asks of the layout (its layout group's or its graphics'
// min or preferred size), per axis, keeping the anchors: a scroll view's content that grows
// with its buttons, a label that hugs its text.
#pragma once
#include "platform/Component.h"

namespace gg {

class ContentSizeFitter : public ComponentT<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Apply();
};

}  // namespace gg
