// Typed handles into the engine's slot tables. A handle is {index, generation}; a slot's
// generation goes up when its occupant is destroyed, so a stale handle reads as empty.
// Index 0 is never used, so a default handle is empty.
#pragma once
#include <cstdint>
#include <functional>

namespace gg {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ComponentId&) const = default;
};

struct RoutineId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const RoutineId&) const = default;
};

struct IdHash {
  size_t operator()(ObjectId id) const { return std::hash<uint64_t>()((uint64_t(id.index) << 32) ^ id.generation); }
  size_t operator()(ComponentId id) const { return std::hash<uint64_t>()((uint64_t(id.index) << 32) ^ id.generation); }
};

}  // namespace gg
