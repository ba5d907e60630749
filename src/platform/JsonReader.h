// The one way the game turns outside text into JSON. Besides the grammar it enforces two
// things the JSON library does not: a document is all of its bytes (a NUL byte does not end
// it early), and nesting is bounded, because the library copies, prints and compares values
// recursively and a deep enough document would overflow the stack long after parsing.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace gg {

class JsonReader {
 public:
  // Deepest nesting of arrays and objects accepted. Level text needs 2 and our own files a
  // handful; anything near this bound is not something we wrote.
  static constexpr int kMaxDepth = 64;

  // Parses `text` into *out. On refusal returns false, leaves *out alone and, when error is
  // given, stores a description naming the byte offset where the text went wrong.
  static bool Parse(std::string_view text, nlohmann::json* out, std::string* error);

  // The checks Parse makes before handing the text to the JSON grammar: no NUL byte
  // anywhere, nesting within kMaxDepth. Linear in the text and never recursive, so it is
  // safe on any input. For callers that treat text failing the grammar as something else
  // (a plain string, say) but must still refuse a hostile shape.
  static bool CheckShape(std::string_view text, std::string* error);
};

}  // namespace gg
