// The root of an interface tree, drawn over the world in screen space.
//
// A root canvas (one with no UI parent) covers the screen: its box is the screen size in
// reference units and its scale factor maps those units to pixels. The factor scales with
// the screen: the width ratio and the height ratio against referenceResolution, blended in
// log space by matchWidthOrHeight (0 width only, 1 height only, 0.5 their geometric mean).
// With screenMatchMode Expand the factor is the smaller ratio instead, so the canvas is never
// smaller than referenceResolution in either direction: a layout made for the reference size
// stays whole on any screen, portrait or landscape, and the extra room goes to the long side.
// Higher sortingOrder canvases draw later and are hit first; among equals, the one that
// became live later is on top. A canvas nested under another UI element is drawn as part of
// that tree and its own settings are not used.
//
// Live root canvases register with the engine's UISystem, installing it if needed.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class RectTransform;

class Canvas : public ComponentT<Canvas> {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per reference unit for the engine's current screen size.
  float scaleFactor() const;
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  // Sets the root canvas's box, place and scale from the screen.
  void DriveRect(RectTransform& rt) const;
};

}  // namespace gg
