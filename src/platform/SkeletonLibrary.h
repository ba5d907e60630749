// Parsed skeleton data by name, loaded once per engine from content/skeletons/NAME.json and
// shared by every model that plays it. A missing or broken file is reported once, naming the
// file and the problem, and reads as absent afterwards.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/SkeletonData.h"

namespace gg {

class Log;
class Resources;

class SkeletonLibrary {
 public:
  SkeletonLibrary(const Resources& resources, Log& log) : resources_(resources), log_(log) {}

  // Null when the skeleton can't be loaded.
  std::shared_ptr<const SkeletonData> Get(const std::string& name);
  // Parsed text registered under `name`, replacing what was loaded (tests, generated content).
  std::shared_ptr<const SkeletonData> Add(const std::string& name, const std::string& json);

 private:
  const Resources& resources_;
  Log& log_;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> byName_;
};

}  // namespace gg
