// Read-only view into a parsed JSON document. Copies are cheap: every node shares the
// parsed root and points at one value inside it, so a node stays valid for as long as
// any copy of it lives. Looking up something that is not there yields an empty node
// rather than failing, so chained lookups such as root[2][0].AsInt() need no checks.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gg {

class JsonNode {
 public:
  JsonNode();  // empty node

  // On failure returns an empty node and, when error is given, stores the parser's
  // description (for example "[json.exception.parse_error.101] parse error at line 1...").
  static JsonNode Parse(std::string_view text, std::string* error = nullptr);
  static JsonNode FromJson(nlohmann::json value);

  bool IsEmpty() const { return value_ == nullptr; }
  bool IsArray() const;
  bool IsObject() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsBool() const;
  // "empty", "null", "object", "array", "string", "boolean" or "number": for messages
  // that say what was found where something else was expected.
  std::string_view TypeName() const;

  // Element count of an array or object, 0 for anything else.
  size_t Count() const;
  // Past the end, or not an array: empty node.
  JsonNode operator[](size_t index) const;
  // Missing key, or not an object: empty node.
  JsonNode operator[](std::string_view key) const;
  bool Has(std::string_view key) const;

  // Any number; floats truncate toward zero and saturate at the int limits.
  // Anything else (NaN included) gives the fallback.
  int AsInt(int fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  bool AsBool(bool fallback = false) const;        // booleans only
  std::string AsString(std::string fallback = "") const;  // strings only
  // True when the node is a number equal to value (2.0 == 2 holds; 2.5 == 2 does not).
  bool operator==(int value) const;

  // Object keys in sorted order (the underlying object keeps keys sorted, not in
  // document order); empty for anything else.
  std::vector<std::string> Keys() const;
  // Compact text; "" for an empty node.
  std::string Dump() const;
  const nlohmann::json* Raw() const { return value_; }

 private:
  JsonNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value);

  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* value_ = nullptr;
};

}  // namespace gg
