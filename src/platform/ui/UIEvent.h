// A list of callbacks an interface element calls (a button's click, an input field's edit).
//
// Two kinds of listener, as authored scenes have them: persistent listeners are part of the
// element's set-up, travel with copies of it and survive RemoveAllListeners; runtime listeners
// (AddListener) belong to the element they were added to, are not copied (a moved event keeps
// them) and are the ones RemoveAllListeners drops. Invoke calls persistent listeners first, then runtime ones, each
// in the order added, on a snapshot, so a listener may add or remove listeners safely.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace gg {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
  UIEvent& operator=(const UIEvent& other) {
    persistent_ = other.persistent_;
    runtime_.clear();
    return *this;
  }
  // Moving (a container growing) keeps every listener.
  UIEvent(UIEvent&&) noexcept = default;
  UIEvent& operator=(UIEvent&&) noexcept = default;

  void AddListener(Listener fn) {
    if (fn) runtime_.push_back(std::move(fn));
  }
  void AddPersistentListener(Listener fn) {
    if (fn) persistent_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { runtime_.clear(); }
  std::size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

  void Invoke(Args... args) const {
    if (persistent_.empty() && runtime_.empty()) return;
    std::vector<Listener> calls = persistent_;
    calls.insert(calls.end(), runtime_.begin(), runtime_.end());
    for (const Listener& fn : calls) fn(args...);
  }

 private:
  std::vector<Listener> persistent_;
  std::vector<Listener> runtime_;
};

}  // namespace gg
