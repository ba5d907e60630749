// The known settings and the start-time check.
#include "runner/SettingKeys.h"

#include <array>

#include "platform/Settings.h"
#include "screens/GamePlayScene.h"

namespace gg {

namespace {

// By the part that reads them (README, "Settings").
constexpr std::array<const char*, 13> kKeys = {
    "ads.BannerID", "ads.InterID", "ads.VideoID", "ads.NativeAdID",        // services/AdManager
    "ads.fillRate", "ads.loadDelay", "ads.failNext", "ads.initDelay",      // platform/ads/AdNetwork
    "ads.rewardSeconds",                                                   //
    "analytics.dependencyStatus", "analytics.checkDelay",                  // platform/analytics
    "attribution.appToken",                                                // services/FirebaseManager
    kDesignerSetting,                                                      // screens/GamePlayScene
};
// AdNetwork's per-format keys: ads.<format>.<key>.
constexpr std::array<const char*, 4> kAdFormats = {"banner", "interstitial", "rewarded", "native"};
// Combined with the four formats these make twelve accepted names, for example
// "ads.banner.loadDelay".
constexpr std::array<const char*, 3> kAdFormatKeys = {"fillRate", "loadDelay", "failNext"};

}  // namespace

// Matches whole names, case included: "ads.fillRate" is found in the first table and
// "ads.native.failNext" is built from the other two, while "ads.banner.initDelay" is unknown
// because initDelay has no per-format form.
bool SettingKeys::Known(const std::string& key) {
  for (const char* k : kKeys)
    if (key == k) return true;
  for (const char* format : kAdFormats)
    for (const char* k : kAdFormatKeys)
      if (key == std::string("ads.") + format + "." + k) return true;
  return false;
}

void SettingKeys::Check(Settings& settings, const std::function<void(const std::string&)>& report) {
  const nlohmann::json& values = settings.values();
  // Only reports; the unknown entries stay in the settings.
  for (auto it = values.begin(); it != values.end(); ++it)
    if (!Known(it.key())) report("setting " + it.key() + " is not one the game reads; ignored");
  // Has must come first, since the const operator[] of nlohmann::json may not be used with a
  // missing key. The number 1 and the string "true" both count as the wrong kind.
  if (settings.Has(kDesignerSetting) && !values[kDesignerSetting].is_boolean()) {
    // The replace handler keeps dump from throwing when the value holds invalid UTF-8.
    std::string message = "setting ";
    message.append(kDesignerSetting)
        .append(" should be true or false, found ")
        .append(values[kDesignerSetting].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .append("; using false");
    report(message);
    // Overwrites the stored value, after the message has quoted the old one, so later readers get
    // a real boolean.
    settings.Set(kDesignerSetting, false);
  }
}

}  // namespace gg
