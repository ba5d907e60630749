// Runs the layout of an interface subtree now: content size fitters from the innermost out
// (their sizes feed the groups above them), then layout groups from the outermost in (they
// set the boxes the inner ones fill), then the boxes' Transforms. Inactive objects and
// disabled components take no part, nor objects without a box and what is under them. The UISystem does this for every live canvas each
// frame; call it directly to read sizes and positions right after changing the tree.
#pragma once

namespace gg {

class RectTransform;

struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace gg
