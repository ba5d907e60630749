// Prefs: loading, recovery from a damaged file, and the write-through of every change.
#include "platform/Prefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/BackgroundFileWriter.h"
#include "platform/JsonReader.h"
#include "platform/ReaderLog.h"

namespace gg {

namespace {

// First of "<file>.bad", "<file>.bad.1", ... that does not exist yet.
std::filesystem::path BackupName(const std::filesystem::path& file) {
  // symlink_status does not follow links, so even a dangling link counts as a taken name. With
  // "p.bad" and "p.bad.1" present, the loop ends on "p.bad.2".
  std::filesystem::path candidate = file.string() + ".bad";
  std::error_code ec;
  for (int i = 1; std::filesystem::symlink_status(candidate, ec).type() !=
                  std::filesystem::file_type::not_found;
       ++i) {
    candidate = file.string() + ".bad." + std::to_string(i);
  }
  return candidate;
}

}  // namespace

// Without a file name Save returns early, so values live in memory only.
Prefs::Prefs() = default;

// Load runs inside the constructor and may already call onError, so whatever the sink uses must
// exist by then.
Prefs::Prefs(std::filesystem::path file, ErrorSink onError)
    : file_(std::move(file)), onError_(std::move(onError)) {
  Load();
}

void Prefs::Report(const std::string& message) const {
  if (onError_) {
    onError_(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// Ends in one of four ways: no file (empty, silent), not a regular file (detached), damaged (moved
// aside, empty), or an object whose entries are sorted into values_ and foreign_.
void Prefs::Load() {
  // Only one process is meant to own the file, so a temporary beside it at load time is stale.
  const std::string name = file_.filename().string();
  // A bare file name has no parent path; its temporaries lie in the current folder, hence ".". The
  // predicate limits removal to temporaries of this very file.
  RemoveStaleTemporaries(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."),
                         [&](std::string_view target) { return target == name; });
  std::string text, readError;
  bool missing = false;
  const char* notRegular = nullptr;
  std::string problem;
  nlohmann::json root;
  if (!ReadRegularFile(file_, &text, &missing, &notRegular, &readError)) {
    // A missing file is the ordinary first run: nothing is reported, and the first Save writes the
    // file.
    if (missing) return;
    if (notRegular) {
      // Not ours to move or replace: whatever it is stays as it is, and this run keeps its
      // preferences in memory.
      detached_ = true;
      Report("preferences file " + file_.string() + " is " + notRegular +
             ", not a regular file; left as it is; preferences are kept in memory only for this run");
      return;
    }
    problem = "cannot read preferences file " + file_.string() + ": " + readError;
  } else {
    std::string parseError;
    if (!JsonReader::Parse(text, &root, &parseError)) {
      problem = "cannot parse preferences file " + file_.string() + ": " + parseError;
    } else if (!root.is_object()) {
      problem = "preferences file " + file_.string() + " holds " + root.type_name() +
                " instead of an object";
    }
  }

  // Unreadable, unparsable and non-object files all meet here. root is not used after this point,
  // so the run starts with no values.
  if (!problem.empty()) {
    // Keep the damaged bytes for inspection instead of overwriting them with the next write.
    const std::filesystem::path backup = BackupName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, backup, ec);
    if (ec) {
      Report(problem + "; could not move it aside to " + backup.string() + ": " + ec.message() +
             "; starting with empty preferences");
    } else {
      Report(problem + "; moved it to " + backup.string() + "; starting with empty preferences");
    }
    return;
  }

  ReaderLog log("preferences file " + file_.string(), [this](const std::string& m) { Report(m); });
  for (auto it = root.begin(); it != root.end(); ++it) {
    const nlohmann::json& v = it.value();
    // The parser stores non-negative integers as unsigned and negative ones as signed, hence two
    // range checks: -5 takes the signed branch, 5 the unsigned one. 3000000000 is above the int
    // maximum of 2147483647 and goes to foreign_, as do true, 1.5 and null.
    if (v.is_string()) {
      values_[it.key()] = v.get<std::string>();
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int>::max()) {
      values_[it.key()] = int(v.get<int64_t>());
    } else if (v.is_number_unsigned() &&
               v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) {
      values_[it.key()] = int(v.get<uint64_t>());
    } else {
      std::string shown = v.dump();
      // The full text is kept before the cut to 40 bytes, which serves only the message; Save
      // needs all of it to write the entry back unchanged.
      foreign_[it.key()] = shown;
      if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
      log.Report("preferences file " + file_.string() + ": key \"" + it.key() + "\" holds " + shown +
                 ", not an int or a string; ignored");
    }
  }
}

// Rewrites the whole document from foreign_ and values_ on every change. A key is in at most one
// of the two maps, because Load picks one and the setters erase the foreign entry, so neither loop
// overwrites the other's work.
void Prefs::Save() {
  if (file_.empty() || detached_) return;
  nlohmann::json root = nlohmann::json::object();
  // Each entry was printed from a value this reader accepted, so it reads back.
  for (const auto& [key, text] : foreign_) JsonReader::Parse(text, &root[key], nullptr);
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      root[key] = *i;
    } else {
      root[key] = std::get<std::string>(value);
    }
  }
  std::string error;
  // Invalid UTF-8 in a stored string is written replaced rather than failing the write.
  std::string text = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (writer_) {
    // A background write's outcome is not known when Write returns, so failures of earlier writes
    // are collected here, at the next Save, and those of the last ones in the destructor.
    ReportWriteErrors();
    writer_->Write(std::move(text));
    return;
  }
  if (!WriteFileAtomically(file_, text, &error)) WriteFailed(error);
}

Prefs::~Prefs() {
  if (!writer_) return;
  // Finish comes before the errors are taken, so a failure of the final write is still reported.
  // The error sink can therefore be called during destruction and must outlive this object.
  writer_->Finish();
  ReportWriteErrors();
}

void Prefs::WriteInBackground() {
  // Does nothing when a writer exists already or when preferences are memory-only, so repeated
  // calls keep the first writer.
  if (!writer_ && !file_.empty() && !detached_) writer_ = std::make_unique<BackgroundFileWriter>(file_);
}

void Prefs::ReportWriteErrors() {
  if (!writer_) return;
  for (const std::string& error : writer_->TakeErrors()) WriteFailed(error);
}

void Prefs::WriteFailed(const std::string& error) {
  Report("cannot write preferences: " + error);
  // "<path>: <what failed>: <reason>": the path and the step vary, the reason is the kind.
  const std::size_t colon = error.rfind(": ");
  // Cuts after the last ": ", so "a/p: rename: No space left" yields "No space left". Repeats of a
  // reason are reported each time but listed once.
  const std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
  if (std::find(failureReasons_.begin(), failureReasons_.end(), reason) == failureReasons_.end())
    failureReasons_.push_back(reason);
}

std::vector<std::string> Prefs::TakeNewFailureReasons() {
  // failureReasons_ only grows, and failureReasonsTaken_ marks how much was handed out. With two
  // reasons and one taken, this returns the second; the next call returns nothing until a new kind
  // of failure appears.
  std::vector<std::string> out(failureReasons_.begin() + std::ptrdiff_t(failureReasonsTaken_), failureReasons_.end());
  failureReasonsTaken_ = failureReasons_.size();
  return out;
}

// A null value pointer means the key was deleted, and the sink then receives JSON null. The value
// is copied into v first, so the sink never sees a reference into values_.
void Prefs::Notify(const std::string& key, const Value* value) const {
  if (!onWrite_) return;
  nlohmann::json v;  // null for a delete
  if (value) {
    if (const int* i = std::get_if<int>(value)) {
      v = *i;
    } else {
      v = std::get<std::string>(*value);
    }
  }
  onWrite_(key, v);
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion between types: a key holding the string "5" gives the fallback here, just as an
  // int does in GetString.
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

// True for either stored type, but false for a key in foreign_: a file entry holding true counts
// as missing to callers.
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::SetInt(const std::string& key, int value) {
  foreign_.erase(key);
  // The reference stays valid through Save, which does not change values_. The sink is told after
  // the write was attempted or queued, even if it failed or the value is the same as before.
  Value& stored = values_[key] = value;
  Save();
  Notify(key, &stored);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  foreign_.erase(key);
  Value& stored = values_[key] = value;
  Save();
  Notify(key, &stored);
}

// Deleting an absent key still saves and notifies. An entry in foreign_ is dropped too, so it does
// not return with the next write.
void Prefs::DeleteKey(const std::string& key) {
  values_.erase(key);
  foreign_.erase(key);
  Save();
  Notify(key, nullptr);
}

void Prefs::DeleteAll() {
  std::map<std::string, Value> removed;
  // Swapping the values out first lets one Save cover the whole removal, and the loop walks a
  // local map that stays intact even if the sink stores new values. Keys from foreign_ go without
  // a notice.
  removed.swap(values_);
  foreign_.clear();
  Save();
  for (const auto& entry : removed) Notify(entry.first, nullptr);
}

// Only changes made from now on reach the sink; values loaded by the constructor are not replayed.
void Prefs::SetWriteSink(WriteSink sink) { onWrite_ = std::move(sink); }

std::filesystem::path Prefs::DefaultFolder(const std::string& app) {
  // Relative values are invalid for these variables and are skipped.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME: with HOME at "/home/u" the result is
  // "/home/u/.local/share/" plus app.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / app;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / app;
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  // If the current folder cannot be determined, the result is the relative path app.
  return ec ? std::filesystem::path(app) : here / app;
}

}  // namespace gg
