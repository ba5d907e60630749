// Skeleton data loading and caching.
#include "platform/SkeletonLibrary.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace gg {

// Loads and parses a skeleton on its first request and answers later ones from a map. A failed
// load is stored as null too, so it is logged once and the file is not tried again until Add
// replaces the entry.
std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  const std::string where = (resources_.Folder("skeletons") / (name + ".json")).string();
  if (name.empty()) {
    // Returns before anything is stored, so an empty name is logged on each call.
    log_.Error("Skeleton data name is empty");
    return nullptr;
  }
  if (auto text = resources_.LoadText("skeletons", name)) {
    std::string error;
    data = SkeletonData::Parse(*text, where, &error);
    if (!data) log_.Error("Skeleton data '" + name + "' could not be read: " + error);
  } else {
    log_.Error("Skeleton data '" + name + "' not found (" + where + ")");
  }
  byName_[name] = data;
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Add(const std::string& name, const std::string& json) {
  std::string error;
  std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(json, name, &error);
  if (!data) log_.Error("Skeleton data '" + name + "' could not be read: " + error);
  // Models holding the earlier data keep it alive through their own shared pointer.
  byName_[name] = data;
  return data;
}

}  // namespace gg
