// The stored hint stock's key and its value for a player who has none stored yet: shared by
// the hints, which spend and refill it, and by the daily puzzle, which counts the hints
// spent on it.
#pragma once

namespace gg {

inline constexpr const char* kHintStockKey = "Hints";
inline constexpr int kDefaultHintStock = 2;

}  // namespace gg
