// Content lookup on disk.
#include "platform/Resources.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace gg {

namespace fs = std::filesystem;

// Collects the files of a resource path from two folders, the authored content and what the game
// wrote to its data folder, and reads them as text. ListFiles does the searching and merging, and
// both loaders go through it, so they share its precedence and order. Nothing is cached: each call
// scans the disk again.
static std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}

static bool HasExtension(const fs::path& p, const std::vector<std::string>& extensions) {
  std::string ext = Lower(p.extension().string());
  // Only the file's side is lower-cased, so wanted extensions must be lower case with their dot:
  // "A.JSON" matches ".json".
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

fs::path Resources::Folder(const std::string& resourcePath) const { return content_ / Lower(resourcePath); }

std::vector<fs::path> Resources::ListFiles(const std::string& resourcePath,
                                           const std::vector<std::string>& extensions) const {
  std::map<std::string, fs::path> byName;
  // The data folder comes second so that its entries overwrite shipped ones; its path keeps the
  // case of resourcePath.
  for (const fs::path& dir : {Folder(resourcePath), data_ / "Resources" / resourcePath}) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec) || !HasExtension(entry.path(), extensions)) continue;
      // The key is the stem alone: a written intro.txt replaces a shipped intro.json.
      byName[entry.path().stem().string()] = entry.path();
    }
  }
  std::vector<fs::path> out;
  for (auto& [name, path] : byName) out.push_back(path);
  return out;
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& resourcePath,
                                              const std::vector<std::string>& extensions) const {
  std::vector<TextAsset> out;
  for (const fs::path& file : ListFiles(resourcePath, extensions)) {
    if (auto text = ReadWholeFile(file)) out.push_back({file.stem().string(), std::move(*text), file});
  }
  return out;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath, const std::string& name) const {
  for (const fs::path& file : ListFiles(resourcePath, {".json", ".txt"}))
    if (file.stem().string() == name) return ReadWholeFile(file);
  return std::nullopt;
}

}  // namespace gg
