// Settings merging.
#include "platform/Settings.h"

#include "platform/AtomicFile.h"
#include "platform/JsonReader.h"

namespace gg {

// Keeps settings in one JSON object and merges into it from files and from KEY=VALUE text, a later
// merge replacing the value of an equal key. Both merges finish their checks before they store
// anything, so a failed one leaves values_ unchanged. The getters return a stored value only when
// it has the asked type and the fallback otherwise; they do not convert between text, numbers and
// booleans.
bool Settings::MergeFile(const std::filesystem::path& file, std::string* error, bool* leftAlone) {
  if (leftAlone) *leftAlone = false;
  std::string text, readError;
  bool missing = false;
  const char* notRegular = nullptr;
  if (!ReadRegularFile(file, &text, &missing, &notRegular, &readError)) {
    if (notRegular) {
      if (leftAlone) *leftAlone = true;
      if (error) *error = "settings file " + file.string() + " is " + notRegular + ", not a regular file; left as it is";
    } else if (error) {
      *error = "cannot read settings file " + file.string() + ": " + readError;
    }
    return false;
  }
  nlohmann::json j;
  std::string why;
  if (!JsonReader::Parse(text, &j, &why)) {
    if (error) *error = "settings file " + file.string() + " is not a JSON object: " + why;
    return false;
  }
  if (!j.is_object()) {
    if (error) *error = "settings file " + file.string() + " is not a JSON object";
    return false;
  }
  // The merge is shallow: a stored {"a":{"x":1,"y":2}} merged with {"a":{"x":5}} ends as
  // {"a":{"x":5}}, without y.
  for (auto it = j.begin(); it != j.end(); ++it) values_[it.key()] = it.value();
  return true;
}

bool Settings::MergeOverride(const std::string& assignment, std::string* error) {
  // Splits at the first equals sign, so a=b=c gives the key a and the value b=c.
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    if (error) *error = "setting '" + assignment + "' is not KEY=VALUE";
    return false;
  }
  // Keys and text values must be UTF-8 like every string the JSON library holds: printing
  // one that is not (as messages about a setting do) throws.
  try {
    (void)nlohmann::json(assignment).dump();
  } catch (const nlohmann::json::type_error&) {
    if (error)
      *error = "setting " + nlohmann::json(assignment).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               " is not UTF-8 text";
    return false;
  }
  std::string key = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  std::string why;
  // A value refused here is an error; only text that passes this check and then fails to parse is
  // kept as a string.
  if (!JsonReader::CheckShape(text, &why)) {
    if (error) *error = "setting '" + key + "': the value " + why;
    return false;
  }
  nlohmann::json j;
  if (!JsonReader::Parse(text, &j, nullptr)) j = text;
  values_[key] = std::move(j);
  return true;
}

// An override id=5 is stored as a number, so this returns the fallback for it, while id="5" gives
// the string.
std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace gg
