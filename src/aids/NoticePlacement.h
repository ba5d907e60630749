// Places the tutorial panel whenever it shows: sized to its text (wrapped at the panel's
// width, then shrunk, between maxFontSize and minFontSize) and put where it covers neither
// the board nor any live control beneath it (the music and sound buttons, Home, the hero bar,
// Fight, the menu's buttons), nor the bottom banner ad. The highest free place wins among those that read at 32 or
// more, else the highest at any size; with no free place at all it keeps the top middle.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Rect.h"

namespace gg {

class AdManager;
class PlayContext;
class RectTransform;
class Text;

class NoticePlacement : public ComponentT<NoticePlacement> {
 public:
  Ref<Text> text;
  // Boxes kept clear besides the controls and the board, while they show (the hero bar).
  std::vector<Ref<RectTransform>> keepClearOf;
  // The board kept clear (while on view) and the ads whose banner is kept clear, when there
  // are such; handed over as the scene is built.
  Ref<PlayContext> play;
  Ref<AdManager> ads;
  int maxFontSize = 40;
  int minFontSize = 22;
  // Widest and tallest the panel grows, in interface units.
  Vec2 maxSize{900, 340};
  // Around the text inside the panel (left, right, top, bottom).
  float padX = 46, padY = 22;
  // Kept from the screen's edges and from what the panel must not cover.
  float margin = 20, gap = 14;

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

  // The place chosen for a text among boxes to keep clear, all in the canvas's units
  // (origin bottom-left, `canvas` wide and high): the panel's box and the font size.
  struct Place {
    Rect box;
    int fontSize = 0;
    bool found = false;
  };
  Place Choose(const std::string& words, bool bold, Vec2 canvas, const std::vector<Rect>& keepClear) const;

 private:
  std::string signature_;
};

}  // namespace gg
