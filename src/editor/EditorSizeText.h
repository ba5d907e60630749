// The whole number typed in one of the editor's size fields.
#pragma once
#include <string>

namespace gg {

class EditorSizeText {
 public:
  // Optional spaces, an optional sign, digits; anything else (and numbers beyond int) reads as 0.
  static int Read(const std::string& text);
};

}  // namespace gg
