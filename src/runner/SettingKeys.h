// The settings the game reads, so that a key nothing reads (a typing slip such as
// "ads.fillrate", or "nosuch.key") is named at start instead of being taken without a word,
// and the runner's own switch, "designer.editor", is checked for its kind. The other values
// are checked by the parts that read them, with their ranges (ads, analytics, attribution).
#pragma once
#include <functional>
#include <string>

namespace gg {

class Settings;

class SettingKeys {
 public:
  static bool Known(const std::string& key);
  // Reports each key nothing reads (left in place: nothing reads it) and a "designer.editor"
  // that is not true or false (then read as false).
  static void Check(Settings& settings, const std::function<void(const std::string&)>& report);
};

}  // namespace gg
