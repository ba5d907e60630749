// Maps picture names to files under a content folder's art/ tree. A name is a file stem
// ("grass_1") found in any subfolder, or a path relative to art/ without extension
// ("tiles/grass_1"). Built once from a directory scan; when two files share a stem the
// first in sorted path order wins and the others are remembered so callers can warn.
#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PictureInfo.h"

namespace gg {

class PictureIndex {
 public:
  explicit PictureIndex(std::filesystem::path contentDir);

  // The .svg or .png file for `name`, or an empty path when there is none.
  std::filesystem::path Find(const std::string& name) const;
  // Files with the same stem that Find passes over; empty when the name is unambiguous.
  std::vector<std::filesystem::path> Shadowed(const std::string& name) const;
  // Read from the file once per name: a scene set-up asks for the same pictures many times.
  PictureInfo Info(const std::string& name) const;

  const std::filesystem::path& ArtDir() const { return artDir_; }
  std::size_t Size() const { return byStem_.size(); }

 private:
  std::filesystem::path artDir_;
  std::unordered_map<std::string, std::vector<std::filesystem::path>> byStem_;
  mutable std::unordered_map<std::string, PictureInfo> info_;  // by name, as asked for
};

}  // namespace gg
