// The run's trace: JSON Lines, one event an object, each stamped with the game time "t"
// and the frame number. Scripted runs, tests and level designers read it; the same script
// and seed give the same bytes.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gg {

class Trace {
 public:
  using Event = nlohmann::ordered_json;

  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "-" writes to standard output; an empty path keeps the trace off.
  bool Open(const std::string& path, std::string* error);
  void SetClock(std::function<double()> time, std::function<long()> frame);
  bool enabled() const { return out_ != nullptr || keep_; }
  // Tests keep the events in memory instead of (or as well as) writing them.
  void KeepInMemory(bool keep) { keep_ = keep; }
  const std::vector<Event>& kept() const { return kept_; }
  void ClearKept() { kept_.clear(); }

  // `fields` must be an object; "ev" comes first, then "t" and "frame", then the fields.
  void Emit(const std::string& ev, const Event& fields = Event::object());

 private:
  FILE* out_ = nullptr;
  bool ownsOut_ = false;
  bool keep_ = false;
  std::vector<Event> kept_;
  std::function<double()> time_;
  std::function<long()> frame_;
};

}  // namespace gg
