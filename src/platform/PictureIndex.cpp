// Directory scan behind picture-name look-ups.
#include "platform/PictureIndex.h"

#include <algorithm>
#include <system_error>

namespace gg {

namespace fs = std::filesystem;

namespace {

// Scans the art folder once, groups the picture files by stem and answers name look-ups from that
// map. Find takes the first file of a group and Shadowed the rest, while Info adds a cache of
// sizes on top of Find.
bool IsPictureFile(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".svg" || ext == ".png" || ext == ".SVG" || ext == ".PNG";
}

}  // namespace

PictureIndex::PictureIndex(fs::path contentDir) : artDir_(std::move(contentDir) / "art") {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(artDir_, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    // A separate error code keeps a failed check on one entry from ending the whole scan, which
    // stops when ec is set.
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && IsPictureFile(it->path())) files.push_back(it->path());
  }
  // Sorted so that which of two same-named files wins does not depend on the file system.
  std::sort(files.begin(), files.end());
  // Files are added in sorted order, so the front of each list is the winner Find returns.
  for (const fs::path& f : files) byStem_[f.stem().string()].push_back(f);
}

fs::path PictureIndex::Find(const std::string& name) const {
  if (name.empty()) return {};
  // A name with a slash bypasses the stem map and is checked on disk at each call, .svg before
  // .png.
  if (name.find('/') != std::string::npos) {
    for (const char* ext : {".svg", ".png"}) {
      fs::path p = artDir_ / (name + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
  }
  auto it = byStem_.find(name);
  return it == byStem_.end() ? fs::path() : it->second.front();
}

std::vector<fs::path> PictureIndex::Shadowed(const std::string& name) const {
  auto it = byStem_.find(name);
  if (it == byStem_.end() || it->second.size() < 2) return {};
  return {it->second.begin() + 1, it->second.end()};
}

PictureInfo PictureIndex::Info(const std::string& name) const {
  if (auto it = info_.find(name); it != info_.end()) return it->second;
  fs::path file = Find(name);
  // A name without a file is cached too, as an empty PictureInfo, so later calls do not search
  // again.
  return info_.emplace(name, file.empty() ? PictureInfo{} : ReadPictureInfoFile(file)).first->second;
}

}  // namespace gg
