// Writing a saved level (see EditorLevelFile.h).
#include "editor/EditorLevelFile.h"

#include <system_error>

#include "platform/AtomicFile.h"

namespace gg {

// Makes the folder, then hands the whole text to the atomic writer; *written is set before the
// write, so it counts only when the result is true.
bool EditorLevelFile::Write(const std::filesystem::path& levelsFolder, const std::string& name,
                            const std::string& text, std::filesystem::path* written, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = levelsFolder;
  fs::path absolute = fs::absolute(folder, ec);
  // If no absolute path can be had, the folder is used as given.
  if (!ec) folder = absolute.lexically_normal();
  ec.clear();
  fs::create_directories(folder, ec);
  if (ec) {
    *error = folder.string() + ": cannot create the folder: " + ec.message();
    return false;
  }
  *written = folder / (name + ".json");
  return WriteFileAtomically(*written, text, error);
}

}  // namespace gg
