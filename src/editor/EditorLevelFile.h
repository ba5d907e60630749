// Where and how the editor writes a saved level: <levels folder>/<name>.json, the folder made
// when missing, the file replaced atomically (a failed save leaves the previous file whole).
#pragma once
#include <filesystem>
#include <string>

namespace gg {

class EditorLevelFile {
 public:
  // `name` must already be a safe file stem. On success *written is the file's full path;
  // otherwise *error says what went wrong, naming the folder or file.
  static bool Write(const std::filesystem::path& levelsFolder, const std::string& name, const std::string& text,
                    std::filesystem::path* written, std::string* error);
};

}  // namespace gg
