// A text label laid out in an element's box: horizontally aligned, vertically centred,
// split at '\n' and (horizontalWrap) wrapped at the box's width. fontSize is in reference
// units, like every other interface size. With resizeTextForBestFit the largest size between
// resizeTextMinSize and resizeTextMaxSize whose lines fit the box is used. An Outline or
// Shadow on the same object draws through the raster's outline ring and drop shadow.
#pragma once
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/ui/Graphic.h"

namespace gg {

class Text : public ComponentT<Text, Graphic> {
 public:
  std::string text;
  int fontSize = 14;
  bool bold = false;
  TextAlign alignment = TextAlign::Left;
  bool horizontalWrap = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  // The font size used in a box of that size (fontSize unless best fit shrinks it).
  int FittedFontSize(Vec2 boxSize) const;
  // The lines as drawn in a box of that size.
  std::vector<std::string> Lines(Vec2 boxSize) const;

  void AppendDrawing(const UIDrawContext& ctx, DrawList& out) const override;
  // Width of the longest line unwrapped; height of the lines wrapped at the current width.
  Vec2 PreferredSize() const override;

 private:
  std::vector<std::string> LinesAt(float size, Vec2 boxSize) const;
};

}  // namespace gg
