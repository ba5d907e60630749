// Writes one file on a thread of its own, so the frame that changed it never waits for the
// disk (an atomic write flushes twice, which can take tens of milliseconds on a busy disk).
// Only the newest contents matter: a text handed over while an older one still waits
// replaces it, so a burst of changes costs one write. Each write is atomic (see
// AtomicFile.h); the writes land in the order the texts were handed over.
#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gg {

class BackgroundFileWriter {
 public:
  explicit BackgroundFileWriter(std::filesystem::path file);
  // Waits for the text still waiting or being written: nothing handed over is lost at exit.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Queues `contents` as the file's next text.
  void Write(std::string contents);
  // Waits until every text handed over so far is written (or has failed to be).
  void Finish();
  // The messages of writes that failed since the last call, oldest first, for the caller to
  // report on its own thread.
  std::vector<std::string> TakeErrors();

 private:
  void Run();

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> next_;  // guarded by mutex_
  bool writing_ = false;             // guarded by mutex_
  bool stop_ = false;                // guarded by mutex_
  std::vector<std::string> errors_;  // guarded by mutex_
  std::thread thread_;               // last: starts once everything above is set up
};

}  // namespace gg
