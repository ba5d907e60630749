// Level file names typed in the editor.
#include "editor/LevelName.h"

namespace gg {

namespace {

// Checks a typed level name against a short list of allowed characters and words the refusal for
// the designer. IsSafeLevelName runs its tests in order and reports the first that fails, with
// Describe naming the bad character.
bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The offending character as a designer would recognise it: a whole UTF-8 sequence, and
// the invisible ones by name.
std::string Describe(std::string_view name, size_t at) {
  unsigned char c = static_cast<unsigned char>(name[at]);
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  if (c < 0x20 || c == 0x7F) return "a control character";
  size_t length = 1;
  // The first byte of a UTF-8 sequence tells its length: 0xC3 starts two bytes, 0xE2 three.
  if (c >= 0xF0) length = 4;
  else if (c >= 0xE0) length = 3;
  else if (c >= 0xC0) length = 2;
  return "'" + std::string(name.substr(at, length)) + "'";
}

}  // namespace

std::filesystem::path LevelsFolder(const std::filesystem::path& dataFolder) {
  return dataFolder / "Resources" / "Levels";
}

bool IsSafeLevelName(std::string_view name, std::string* reason) {
  auto refuse = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  const std::string quoted = "the level name \"" + std::string(name) + "\"";
  if (name.empty()) return refuse("type a level name first (letters, digits, '-' and '_')");
  // size() counts bytes, so 40 two-byte letters count as 80 and are refused here for length.
  if (name.size() > kMaxLevelNameLength)
    return refuse(quoted + " is longer than " + std::to_string(kMaxLevelNameLength) + " characters");
  // Allowed would refuse dots and separators too; testing them first gives a more exact message.
  if (name.find("..") != std::string_view::npos) return refuse(quoted + " may not contain \"..\"");
  if (name.find_first_of("/\\") != std::string_view::npos)
    return refuse(quoted + " may not contain a path separator ('/' or '\\')");
  for (size_t i = 0; i < name.size(); ++i)
    if (!Allowed(name[i]))
      return refuse(quoted + " holds " + Describe(name, i) + "; use only letters, digits, '-' and '_'");
  return true;
}

}  // namespace gg
