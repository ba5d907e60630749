// Stored preferences: int and string values by string key, kept in one JSON object file
// that is rewritten atomically on every change, so nothing needs saving at exit and a
// crash never loses more than the change in flight (with background writing, the changes of
// the last few milliseconds).
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gg {

class BackgroundFileWriter;

class Prefs {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;
  // value is an int, a string, or null for a deleted key.
  using WriteSink = std::function<void(const std::string& key, const nlohmann::json& value)>;

  // In memory only: nothing is read or written.
  Prefs();
  // Loads `file`. A missing file is an empty store. An unreadable or unparsable file, or
  // one whose root is not an object, is reported once, moved aside to "<file>.bad" (or
  // "<file>.bad.1", ... when that exists) and the store starts empty. Values that are
  // neither int nor string are reported by key, ignored for reading, and kept in the
  // file. Temporary files left by an interrupted write are removed. A path naming
  // something other than a regular file (a folder, a device, a named pipe) is reported and
  // left untouched, and the store lives in memory only. Without an error sink, messages go
  // to standard error.
  explicit Prefs(std::filesystem::path file, ErrorSink onError = {});
  // Waits for a background write still under way, and reports it if it failed.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int GetInt(const std::string& key, int fallback = 0) const;  // a string reads as fallback
  std::string GetString(const std::string& key,
                        const std::string& fallback = "") const;  // an int reads as fallback
  bool HasKey(const std::string& key) const;

  // Each change writes the whole file. A failed write is reported and the value is still
  // kept in memory.
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Called after every Set/Delete has been written (or has failed to be, or, with
  // background writing, has been handed to the writer); DeleteAll calls it once per key it
  // removed.
  void SetWriteSink(WriteSink sink);

  // From now on the file is written on a thread of its own (a window's frames must not
  // wait for the disk; a scripted run keeps writing in place, so its messages stay in
  // order). A failed background write is reported by the next change, by
  // ReportWriteErrors and at the latest when the store is destroyed.
  void WriteInBackground();
  void ReportWriteErrors();
  // Why writes failed ("No space left on device", "Read-only file system"), each reason
  // once a run: the reasons met since the last call, in the order first met, so that the
  // player can be told once per kind of failure. The values stay in memory either way and the
  // next change writes them all again.
  std::vector<std::string> TakeNewFailureReasons();
  const std::filesystem::path& File() const { return file_; }

  // $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else <current folder>/<app>.
  static std::filesystem::path DefaultFolder(const std::string& app);

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Save();
  void Report(const std::string& message) const;
  // Reports a failed write (`error` as WriteFileAtomically gives it) and keeps its reason.
  void WriteFailed(const std::string& error);
  void Notify(const std::string& key, const Value* value) const;

  std::filesystem::path file_;
  ErrorSink onError_;
  WriteSink onWrite_;
  // Set when the file named is not a regular file: nothing is written there.
  bool detached_ = false;
  std::map<std::string, Value> values_;
  // Entries of other types found in the file, as JSON text: not readable through this
  // interface, but written back so that they are not lost.
  std::map<std::string, std::string> foreign_;
  std::unique_ptr<BackgroundFileWriter> writer_;  // null: each change is written in place
  std::vector<std::string> failureReasons_;  // every reason met, in order
  std::size_t failureReasonsTaken_ = 0;      // how many of them were taken
};

}  // namespace gg
