// What one reader of outside input (a preference file, a stored key, a folder of level or
// unit files) has to say, on its way to the log. The first kShown messages pass as they
// come; the rest are only counted and told in one closing line, `READER: ... and 2,999,990
// more like it` (`... more`, when they were not all the last one shown again), so no input
// can flood the log or the trace however many faults it holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace gg {

class ReaderLog {
 public:
  using Sink = std::function<void(const std::string&)>;
  static constexpr std::size_t kShown = 10;

  // `reader` names the input in the closing line; without a sink nothing is written.
  ReaderLog(std::string reader, Sink sink);
  // Finish().
  ~ReaderLog();
  ReaderLog(const ReaderLog&) = delete;
  ReaderLog& operator=(const ReaderLog&) = delete;

  void Report(const std::string& message);
  // Writes the closing line when messages were held back, and starts counting afresh.
  void Finish();

  // "2,999,990".
  static std::string Grouped(std::uint64_t n);

 private:
  std::string reader_;
  Sink sink_;
  std::size_t shown_ = 0;
  std::uint64_t held_ = 0;
  std::string last_;  // the last message passed on
  bool allLikeLast_ = true;  // every held message equals last_
};

}  // namespace gg
