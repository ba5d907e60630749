// Information and error lines: to standard error and to the trace.
#pragma once
#include <set>
#include <string>

namespace gg {

class Trace;

class Log {
 public:
  explicit Log(Trace* trace) : trace_(trace) {}
  void Info(const std::string& text);
  void Error(const std::string& text);
  // Error(text) the first time this text is given in the run; later calls change nothing.
  // For faults that would otherwise repeat every frame (a collaborator that is missing).
  void ErrorOnce(const std::string& text);
  // Quiet runs (benchmarks) keep stderr clean; the trace still gets every line.
  void SetEcho(bool echo) { echo_ = echo; }
  int errorCount() const { return errors_; }

 private:
  Trace* trace_;
  bool echo_ = true;
  int errors_ = 0;
  std::set<std::string> reported_;  // the ErrorOnce texts already written
};

}  // namespace gg
