// One of our own advertisements, as authored in content/ads/<name>.json: its texts and the
// names of its pictures under content/art.
#pragma once
#include <string>
#include <vector>

namespace gg {

struct HouseAd {
  std::string name;          // the file's stem
  std::string title;         // headline
  std::string body;
  std::string callToAction;
  std::string advertiser;
  std::string icon;          // square picture: the banner's and the native ad's icon
  std::vector<std::string> images;  // large pictures; the first one fills full-screen ads
};

}  // namespace gg
