// Trace writer.
#include "platform/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace gg {

// Stamps events with time and frame and writes each as one line of JSON, keeps it in memory, or
// both. Open chooses the output and SetClock supplies the stamps, which read 0 until it is called.
// The destructor flushes whatever output is set but closes only a file that Open opened itself.
Trace::~Trace() {
  if (out_) std::fflush(out_);
  if (ownsOut_ && out_) std::fclose(out_);
}

bool Trace::Open(const std::string& path, std::string* error) {
  if (path.empty()) return true;
  if (path == "-") {
    out_ = stdout;
    ownsOut_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) {
    if (error) *error = "cannot open trace file " + path + ": " + std::strerror(errno);
    return false;
  }
  ownsOut_ = true;
  return true;
}

void Trace::SetClock(std::function<double()> time, std::function<long()> frame) {
  time_ = std::move(time);
  frame_ = std::move(frame);
}

void Trace::Emit(const std::string& ev, const Event& fields) {
  if (!out_ && !keep_) return;
  Event e = Event::object();
  e["ev"] = ev;
  // Rounded to the microsecond so the text does not depend on accumulated float noise.
  double t = time_ ? time_() : 0.0;
  e["t"] = std::round(t * 1e6) / 1e6;
  e["frame"] = frame_ ? frame_() : 0L;
  // A field named "ev", "t" or "frame" replaces the stamped value but keeps its place in the
  // order.
  for (auto it = fields.begin(); it != fields.end(); ++it) e[it.key()] = it.value();
  if (keep_) kept_.push_back(e);
  if (out_) {
    // Invalid UTF-8 in a string is written as a replacement character; the default handler would
    // throw.
    std::string line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), out_);
  }
}

}  // namespace gg
