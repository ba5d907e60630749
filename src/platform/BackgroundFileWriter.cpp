// The writer thread behind BackgroundFileWriter.
#include "platform/BackgroundFileWriter.h"

#include <utility>

#include "platform/AtomicFile.h"

namespace gg {

// Passes texts to a writer thread through a single slot, next_. Write fills the slot and wakes
// Run, which takes the text out and writes it with the lock released, so callers are not held up
// by the disk.
BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundFileWriter::Write(std::string contents) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // If A is being written and B waits, handing over C replaces B: the file gets A, then C.
    next_ = std::move(contents);
  }
  wake_.notify_one();
}

void BackgroundFileWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !next_ && !writing_; });
}

std::vector<std::string> BackgroundFileWriter::TakeErrors() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(errors_, {});
}

void BackgroundFileWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Stopping still writes what waits: the last change before exit is kept.
    wake_.wait(lock, [this] { return next_ || stop_; });
    // Waking with an empty slot means stop_ is set, so the thread ends with nothing left to write.
    if (!next_) return;
    std::string text = std::move(*next_);
    next_.reset();
    // Set under the same lock that empties the slot; otherwise Finish could return while this text
    // is still unwritten.
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool ok = WriteFileAtomically(file_, text, &error);
    lock.lock();
    writing_ = false;
    if (!ok) errors_.push_back(std::move(error));
    if (!next_) idle_.notify_all();
  }
}

}  // namespace gg
