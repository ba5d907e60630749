// Text measurement without a font renderer: advance widths of the interface font (DejaVu Sans,
// what the raster draws with) for ASCII, an average for the rest. Good to a few percent on
// ordinary text, which is what wrapping, best fit and preferred sizes need; the raster still
// places the glyphs itself.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

struct TextMetrics {
  // Width of one line (no line breaks) at a font height of `sizePx`.
  static float Width(std::string_view line, float sizePx, bool bold);
  // Distance between consecutive baselines.
  static float LineHeight(float sizePx);
  // Number of code points of UTF-8 text.
  static size_t Length(std::string_view text);
  // Byte length of the first `count` code points.
  static size_t PrefixBytes(std::string_view text, size_t count);
  // UTF-8 helpers: the code points of a text, one appended, the last one removed.
  static std::vector<uint32_t> CodePoints(std::string_view text);
  static void Append(std::string& text, uint32_t codePoint);
  static void RemoveLast(std::string& text);
  // Lines of `text` split at '\n' and, when maxWidth > 0, wrapped at spaces to fit it (a word
  // wider than the line is broken between characters).
  static std::vector<std::string> Wrap(const std::string& text, float sizePx, bool bold, float maxWidth);
};

}  // namespace gg
