// Reading of the house ads.
#include "platform/ads/HouseAdLibrary.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/JsonReader.h"
#include "platform/PictureIndex.h"
#include "platform/ReaderLog.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

// Turns the JSON files of the content's ads folder into the list of house ads to serve. Load
// collects the files in sorted order, has Parse turn each text into a HouseAd, and then checks the
// picture names against the art index. Parse reads its text fields through this helper, which
// tells a missing or empty required field from an optional one that may be absent. A file that
// cannot be read or parsed is reported and skipped, while an unknown picture costs the ad only
// that picture.
bool ReadString(const nlohmann::json& j, const char* key, bool required, std::string* out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) *error = std::string("\"") + key + "\" is missing";
    return !required;
  }
  if (!it->is_string()) {
    *error = std::string("\"") + key + "\" should be a string, found " + it->type_name();
    return false;
  }
  *out = it->get<std::string>();
  if (required && out->empty()) {
    *error = std::string("\"") + key + "\" is empty";
    return false;
  }
  return true;
}

}  // namespace

bool HouseAdLibrary::Parse(const std::string& name, const std::string& text, HouseAd* out, std::string* error) {
  nlohmann::json j;
  if (!JsonReader::CheckShape(text, error)) return false;
  if (!JsonReader::Parse(text, &j, nullptr)) return (*error = "not valid JSON", false);
  if (!j.is_object()) return (*error = std::string("expected an object, found ") + j.type_name(), false);
  // Filled locally and moved to *out only at the end, so a failed parse leaves the caller's ad
  // unchanged.
  HouseAd ad;
  ad.name = name;
  // The chain stops at the first failing field, so the error names that one alone.
  if (!ReadString(j, "title", true, &ad.title, error) || !ReadString(j, "callToAction", true, &ad.callToAction, error) ||
      !ReadString(j, "body", false, &ad.body, error) || !ReadString(j, "advertiser", false, &ad.advertiser, error) ||
      !ReadString(j, "icon", false, &ad.icon, error))
    return false;
  if (auto it = j.find("images"); it != j.end()) {
    if (!it->is_array()) return (*error = std::string("\"images\" should be an array, found ") + it->type_name(), false);
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& e = (*it)[i];
      // A non-string or empty entry rejects the whole ad, unlike a well-formed name with no
      // picture behind it, which Load merely drops.
      if (!e.is_string() || e.get<std::string>().empty())
        return (*error = "\"images\"[" + std::to_string(i) + "] should be a picture name", false);
      ad.images.push_back(e.get<std::string>());
    }
  }
  *out = std::move(ad);
  return true;
}

void HouseAdLibrary::Load(const fs::path& contentDir, const std::function<void(const std::string&)>& sink) {
  // Clearing first makes a repeated Load replace the list instead of adding to it.
  ads_.clear();
  ReaderLog log("ads: " + (contentDir / "ads").string(), sink);
  auto report = [&log](const std::string& m) { log.Report(m); };
  const fs::path folder = contentDir / "ads";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    report("ads: no house ads folder " + folder.string() + "; every ad request will go unfilled");
    return;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration order is unspecified; sorting keeps the turn in which AdNetwork serves the
  // ads the same from run to run.
  std::sort(files.begin(), files.end());

  PictureIndex pictures(contentDir);
  for (const fs::path& file : files) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
      report("ads: cannot read " + file.string());
      continue;
    }
    HouseAd ad;
    std::string error;
    if (!Parse(file.stem().string(), *text, &ad, &error)) {
      report("ads: " + file.string() + ": " + error + "; this ad is left out");
      continue;
    }
    auto known = [&](const std::string& picture, const char* field) {
      // An empty name counts as known, so an ad without an icon draws no report.
      if (picture.empty() || !pictures.Find(picture).empty()) return true;
      report("ads: " + file.string() + ": " + field + " picture '" + picture + "' is not under " +
             (contentDir / "art").string() + "; shown without it");
      return false;
    };
    if (!known(ad.icon, "\"icon\"")) ad.icon.clear();
    // An ad that loses all its images here is still kept and served.
    std::erase_if(ad.images, [&](const std::string& p) { return !known(p, "\"images\""); });
    ads_.push_back(std::move(ad));
  }
  log.Finish();
  if (ads_.empty()) sink("ads: no usable house ads in " + folder.string() + "; every ad request will go unfilled");
}

}  // namespace gg
