// JsonReader: a single pass over the bytes for the shape checks, then the JSON library.
#include "platform/JsonReader.h"

#include <nlohmann/json.hpp>

namespace gg {

bool JsonReader::CheckShape(std::string_view text, std::string* error) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') {
      if (error) *error = "holds a NUL byte at byte " + std::to_string(i);
      return false;
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        if (error) {
          *error = "nests arrays and objects deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                   std::to_string(i);
        }
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // An unbalanced closer is left for the grammar to report.
      --depth;
    }
  }
  return true;
}

bool JsonReader::Parse(std::string_view text, nlohmann::json* out, std::string* error) {
  if (!CheckShape(text, error)) return false;
  try {
    *out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace gg
