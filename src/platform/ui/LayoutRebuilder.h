// Runs the layout of an interface subtree now: content size fitters from the innermost out
// (their sizes feed the groups above them), then layout groups from the outermost in (they
// set the boxes the inner ones fill), then the boxes' Transforms. Inactive objects and
// disabled components take no part, nor objects without a box and what is under them. The
// UISystem does this for every live canvas whose tree changed; call it directly to read sizes
// and positions right after changing the tree.
#pragma once
#include <vector>

#include "platform/Handle.h"

namespace gg {

class Engine;
class RectTransform;

struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // The same, listing the live objects that carry a fitter or a layout group ("sizers"),
  // parents before children, into `sizers` (cleared first).
  static void Rebuild(RectTransform* root, std::vector<ObjectId>& sizers);
  // Runs only the sizers' fitters (innermost first) and groups (outermost first) again, for a
  // tree whose boxes and Transforms did not change since it was rebuilt: what those read
  // beyond the boxes (texts, pictures, layout element settings) may have. A size or place
  // they change marks the tree dirty through the box's setters.
  static void Refit(Engine& engine, const std::vector<ObjectId>& sizers);
};

}  // namespace gg
