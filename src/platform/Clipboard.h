// The system clipboard as the game sees it: text copied for the player to paste elsewhere.
// What shows the game (a window, the browser page) provides the copy; a headless run has no
// clipboard, so a copy there fails with a reason and the caller's trace says what it was.
#pragma once
#include <functional>
#include <string>

namespace gg {

class Clipboard {
 public:
  using Sink = std::function<bool(const std::string& text, std::string* error)>;
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // False with *error when there is no clipboard or it refused the text.
  bool Copy(const std::string& text, std::string* error) const {
    if (sink_) return sink_(text, error);
    if (error) *error = "no clipboard in a run without a window";
    return false;
  }

 private:
  Sink sink_;
};

}  // namespace gg
