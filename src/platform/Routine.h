// Routines: functions that wait and resume on later frames, written as C++ coroutines.
//
//   Routine Blink(Component* self) {
//     co_await WaitSeconds{0.5f};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await NextFrame{};
//   }
//   component->StartRoutine(Blink(component));
//
// A routine runs synchronously up to its first wait when started. The engine resumes it
// after the frame's per-frame steps once its wait is over. Waits are in game seconds.
#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/RecycledBlocks.h"

namespace gg {

enum class WaitKind { None, Seconds, Until, Frame, Fixed, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;              // Seconds: the game time to resume at
  long frame = 0;                // Frame: resume in a frame after this one
  std::function<bool()> condition;
  RoutineId other{};             // Routine: resume once it has finished
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames are recycled blocks, not new heap memory each time.
    static void* operator new(std::size_t size) { return RecycledBlocks::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RecycledBlocks::Free(frame, size); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // The scheduler takes ownership of the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return bool(handle_); }

 private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_{};
};

// Awaitables. Each records what the routine waits for in its promise; the engine decides.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::Seconds, double(seconds), 0, {}, {}};
  }
  void await_resume() const noexcept {}
};

// g++ 12 destroys temporaries made inside a co_await expression twice. A condition passed
// as a temporary must therefore own nothing (capture `this`, pointers, numbers); one that
// owns state (a shared_ptr, a string) is named first and passed as an lvalue:
//   auto done = [op] { return op->isDone; };
//   co_await WaitUntil{done};
// The awaitable itself is built through a constructor, which that compiler handles.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a temporary wait condition must not own state: name it first, then co_await WaitUntil{name}");
  }
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {WaitKind::Until, 0, 0, std::move(condition), {}};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Frame, 0, 0, {}, {}}; }
  void await_resume() const noexcept {}
};

struct WaitFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Fixed, 0, 0, {}, {}}; }
  void await_resume() const noexcept {}
};

// Waits until another routine (started with StartRoutine) has finished or was stopped.
struct WaitRoutine {
  RoutineId other;
  bool await_ready() const noexcept { return !other; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Routine, 0, 0, {}, other}; }
  void await_resume() const noexcept {}
};

}  // namespace gg
