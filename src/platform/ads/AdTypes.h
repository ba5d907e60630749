// The small value types of the in-process ads network: requests, sizes, errors, rewards,
// and the event lists through which ad objects report to their owner.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gg {

enum class AdFormat { Banner, Interstitial, Rewarded, Native };

// "banner", "interstitial", "rewarded", "native": the trace's and the settings' names.
inline const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Native: return "native";
  }
  return "unknown";
}

// Every request the game builds is empty: no targeting, no keywords.
struct AdRequest {};

// The standard banner: 320 x 50 density-independent points on a phone; the network draws it
// as a band across the bottom of the screen.
struct AdSize {
  int width = 320, height = 50;
  static AdSize Banner() { return {}; }
};

enum class AdPosition { Top, Bottom };

struct LoadAdError {
  // 0 internal error, 1 invalid request, 2 network error, 3 no fill.
  int code = 0;
  std::string message;
  std::string domain = "gridguard.ads";
};

struct AdFailedToLoadEventArgs {
  LoadAdError error;
  // The text form the game logs: "LoadAdError code 3 (gridguard.ads): No fill".
  std::string ToString() const {
    return "LoadAdError code " + std::to_string(error.code) + " (" + error.domain + "): " + error.message;
  }
};

struct AdErrorEventArgs {
  std::string message;
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

struct InitializationStatus {
  bool ready = true;
};

// A multicast event: listeners run in the order added, on a snapshot, so a listener may add
// listeners or drop the object that raised the event.
template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void Add(Listener fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  void Invoke(Args... args) const {
    std::vector<Listener> calls = listeners_;
    for (const Listener& fn : calls) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace gg
