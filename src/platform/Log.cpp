// Log lines.
#include "platform/Log.h"

#include <cstdio>

#include "platform/Trace.h"

namespace gg {

// Sends each line to two independent outputs, standard error while echo is on and the trace when
// there is one.
void Log::Info(const std::string& text) {
  if (echo_) std::fprintf(stderr, "[info] %s\n", text.c_str());
  if (trace_) trace_->Emit("log", {{"level", "info"}, {"text", text}});
}

void Log::Error(const std::string& text) {
  ++errors_;
  if (echo_) std::fprintf(stderr, "[error] %s\n", text.c_str());
  if (trace_) trace_->Emit("log", {{"level", "error"}, {"text", text}});
}

void Log::ErrorOnce(const std::string& text) {
  // insert reports true only for a text not yet in the set, so repeats are neither printed nor
  // counted.
  if (reported_.insert(text).second) Error(text);
}

}  // namespace gg
