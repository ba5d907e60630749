// Authored content on disk: text assets, sounds and pictures under content/, addressed by a
// resource path ("Levels", "Sound") and a name (the file name without extension), and the
// application's data folder where the game writes.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gg {

struct TextAsset {
  std::string name;   // file stem
  std::string text;
  std::filesystem::path file;
};

class Resources {
 public:
  Resources(std::filesystem::path contentDir, std::filesystem::path dataFolder)
      : content_(std::move(contentDir)), data_(std::move(dataFolder)) {}

  const std::filesystem::path& contentDir() const { return content_; }
  const std::filesystem::path& dataFolder() const { return data_; }

  // The folder of a resource path: content/<path in lower case>.
  std::filesystem::path Folder(const std::string& resourcePath) const;
  // Every file with one of `extensions` (".json") directly under the resource path, also
  // those the game wrote under <data folder>/Resources/<path>; by name, the written ones
  // replacing shipped ones of the same name. Order: by name, as the file system gives none.
  std::vector<TextAsset> LoadAllText(const std::string& resourcePath,
                                     const std::vector<std::string>& extensions = {".json", ".txt"}) const;
  std::optional<std::string> LoadText(const std::string& resourcePath, const std::string& name) const;
  std::vector<std::filesystem::path> ListFiles(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions) const;

 private:
  std::filesystem::path content_;
  std::filesystem::path data_;
};

}  // namespace gg
