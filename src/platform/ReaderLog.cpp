// A reader's messages, the repeats summarised.
#include "platform/ReaderLog.h"

#include <utility>

namespace gg {

ReaderLog::ReaderLog(std::string reader, Sink sink) : reader_(std::move(reader)), sink_(std::move(sink)) {}

ReaderLog::~ReaderLog() { Finish(); }

void ReaderLog::Report(const std::string& message) {
  if (!sink_) return;
  if (shown_ < kShown) {
    ++shown_;
    last_ = message;
    sink_(message);
    return;
  }
  ++held_;
  // last_ stays at the tenth message from here on, so one differing message keeps this false until
  // Finish.
  allLikeLast_ = allLikeLast_ && message == last_;
}

void ReaderLog::Finish() {
  if (held_ > 0 && sink_) sink_(reader_ + ": ... and " + Grouped(held_) + (allLikeLast_ ? " more like it" : " more"));
  shown_ = 0;
  // With the count back at zero, the destructor's Finish doesn't repeat a closing line already
  // written.
  held_ = 0;
  last_.clear();
  allLikeLast_ = true;
}

std::string ReaderLog::Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Seven digits get commas at i = 1 and 4, where 6 and 3 remain; i > 0 keeps 999 from becoming
    // ,999.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace gg
