// JsonNode over nlohmann::json. Lookups use find()/at-style access only, never the
// inserting operator[], because the shared root is immutable.
#include "platform/JsonNode.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"

namespace gg {

JsonNode::JsonNode() = default;

// The value must lie inside the tree owned by root, because sharing root is what keeps the pointer
// valid.
JsonNode::JsonNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value)
    : root_(std::move(root)), value_(value) {}

JsonNode JsonNode::Parse(std::string_view text, std::string* error) {
  nlohmann::json value;
  // A partly filled value is dropped on failure, so callers get either the whole document or an
  // empty node.
  if (!JsonReader::Parse(text, &value, error)) return JsonNode();
  return FromJson(std::move(value));
}

JsonNode JsonNode::FromJson(nlohmann::json value) {
  auto root = std::make_shared<const nlohmann::json>(std::move(value));
  // The address is taken after the value has reached its final place on the heap and before root
  // is moved away.
  const nlohmann::json* raw = root.get();
  return JsonNode(std::move(root), raw);
}

// Each of these tests is false for an empty node, so code that has passed one may dereference
// value_.
bool JsonNode::IsArray() const { return value_ && value_->is_array(); }
bool JsonNode::IsObject() const { return value_ && value_->is_object(); }
bool JsonNode::IsNumber() const { return value_ && value_->is_number(); }
bool JsonNode::IsInteger() const { return value_ && value_->is_number_integer(); }
bool JsonNode::IsString() const { return value_ && value_->is_string(); }
bool JsonNode::IsBool() const { return value_ && value_->is_boolean(); }

std::string_view JsonNode::TypeName() const {
  if (!value_) return "empty";
  return value_->type_name();
}

size_t JsonNode::Count() const {
  // The library counts a string or number as size 1, so other types are turned away first.
  if (!value_ || !(value_->is_array() || value_->is_object())) return 0;
  return value_->size();
}

JsonNode JsonNode::operator[](size_t index) const {
  if (!IsArray() || index >= value_->size()) return JsonNode();
  // The child shares root_, which keeps the document alive even if the parent node goes away.
  return JsonNode(root_, &(*value_)[index]);
}

JsonNode JsonNode::operator[](std::string_view key) const {
  if (!IsObject()) return JsonNode();
  auto it = value_->find(key);
  if (it == value_->end()) return JsonNode();
  return JsonNode(root_, &*it);
}

bool JsonNode::Has(std::string_view key) const { return IsObject() && value_->contains(key); }

int JsonNode::AsInt(int fallback) const {
  if (!IsNumber()) return fallback;
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // Tested first because the library also calls unsigned numbers integers, and reading a huge one
  // as int64_t could make it negative. 3000000000 gives 2147483647.
  if (value_->is_number_unsigned()) {
    const uint64_t v = value_->get<uint64_t>();
    return v > uint64_t(kMax) ? kMax : int(v);
  }
  if (value_->is_number_integer()) {
    const int64_t v = value_->get<int64_t>();
    return v < kMin ? kMin : v > kMax ? kMax : int(v);
  }
  const double v = std::trunc(value_->get<double>());
  // NaN fails both comparisons below and would reach the cast, so it leaves here.
  if (std::isnan(v)) return fallback;
  // The limits are checked before the cast, since converting an out-of-range double to int is
  // undefined. 1e300 gives kMax and -2.7, already truncated, gives -2.
  return v <= double(kMin) ? kMin : v >= double(kMax) ? kMax : int(v);
}

float JsonNode::AsFloat(float fallback) const {
  if (!IsNumber()) return fallback;
  const double v = value_->get<double>();
  // Narrowing a double beyond the float range is undefined; make it the infinity it means.
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) {
    const float inf = std::numeric_limits<float>::infinity();
    return v > 0 ? inf : -inf;
  }
  return float(v);
}

bool JsonNode::AsBool(bool fallback) const {
  return IsBool() ? value_->get<bool>() : fallback;
}

std::string JsonNode::AsString(std::string fallback) const {
  return IsString() ? value_->get<std::string>() : std::move(fallback);
}

bool JsonNode::operator==(int value) const {
  if (!IsNumber()) return false;
  // A negative value is ruled out before the cast, as uint64_t(-1) would equal the largest
  // unsigned number.
  if (value_->is_number_unsigned()) return value >= 0 && value_->get<uint64_t>() == uint64_t(value);
  if (value_->is_number_integer()) return value_->get<int64_t>() == int64_t(value);
  // A double holds every 32-bit int exactly, so this comparison loses nothing.
  return value_->get<double>() == double(value);
}

std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  keys.reserve(value_->size());
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

// An empty node gives no text, while a JSON null gives "null".
std::string JsonNode::Dump() const { return value_ ? value_->dump() : std::string(); }

}  // namespace gg
