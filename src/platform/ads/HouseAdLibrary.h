// The house ads the network serves, read once from content/ads/*.json in name order.
//
//   {"title": "...", "body": "...", "callToAction": "...", "advertiser": "...",
//    "icon": "hero_dodid_icon", "images": ["logo"]}
//
// "title" and "callToAction" are required; a file without them, or that is not a JSON
// object, is left out with a message naming the file. A picture name that is not under
// content/art is reported and dropped, so the ad is still served without that picture.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/HouseAd.h"

namespace gg {

class HouseAdLibrary {
 public:
  // `report` receives one line per problem.
  void Load(const std::filesystem::path& contentDir, const std::function<void(const std::string&)>& report);
  // Parses one file's text; false with *error naming what is wrong.
  static bool Parse(const std::string& name, const std::string& text, HouseAd* out, std::string* error);

  const std::vector<HouseAd>& ads() const { return ads_; }
  bool empty() const { return ads_.empty(); }
  void Add(HouseAd ad) { ads_.push_back(std::move(ad)); }
  void Clear() { ads_.clear(); }

 private:
  std::vector<HouseAd> ads_;
};

}  // namespace gg
