// Build and run settings: a JSON object from content/settings.json, then a settings file
// named on the command line, then KEY=VALUE overrides, later ones winning. Values that are
// secrets (tokens, keys) live here, never in code, and are never logged.
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace gg {

class Settings {
 public:
  // Merges a file's top-level keys; false with *error naming the file when it is unreadable.
  // A path that is not a regular file (a folder, a named pipe, a device) is never opened:
  // false, with *leftAlone set when given.
  bool MergeFile(const std::filesystem::path& file, std::string* error, bool* leftAlone = nullptr);
  // "key=value": a value that parses as JSON is taken as such, otherwise as a string.
  bool MergeOverride(const std::string& assignment, std::string* error);
  void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  double GetNumber(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  bool Has(const std::string& key) const { return values_.contains(key); }
  const nlohmann::json& values() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace gg
