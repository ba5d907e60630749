// An action: a callable that takes nothing and returns nothing, copied and moved as a value,
// like std::function<void()>, but whose captures are kept inside the action when they fit
// (kInline bytes: a few references, a number, a nested pointer) and otherwise in a recycled
// block (RecycledBlocks), so making, copying and dropping actions during play does not ask
// the heap for memory each time. Calling an empty action throws std::bad_function_call.
//
//   Action done = [self] { if (auto* s = self.get()) s->Finish(); };
//   if (done) done();
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/RecycledBlocks.h"

namespace gg {

class Action {
 public:
  static constexpr std::size_t kInline = 48;

  Action() noexcept = default;
  Action(std::nullptr_t) noexcept {}  // NOLINT: implicit, like std::function
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Action> && std::is_invocable_v<D&>>>
  Action(F&& f) {  // NOLINT: implicit, like std::function
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value)
      if (!f) return;  // an empty callable makes an empty action, as std::function does
    Emplace<D>(std::forward<F>(f));
  }
  Action(const Action& other) { CopyFrom(other); }
  Action(Action&& other) noexcept { MoveFrom(other); }
  Action& operator=(const Action& other) {
    if (this != &other) {
      Action copy(other);
      Reset();
      MoveFrom(copy);
    }
    return *this;
  }
  Action& operator=(Action&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Action& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Action> && std::is_invocable_v<D&>>>
  Action& operator=(F&& f) {
    Action made(std::forward<F>(f));
    Reset();
    MoveFrom(made);
    return *this;
  }
  ~Action() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

  void operator()() const {
    if (!ops_) throw std::bad_function_call();
    ops_->call(const_cast<Action*>(this)->Target());
  }

 private:
  template <class T> struct IsStdFunction : std::false_type {};
  template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};

  struct Ops {
    void (*call)(void* target);
    // Inline storage: copy or move the callable into `to`'s buffer; outside: the buffer holds
    // the block's address, and copy makes a new block.
    void (*copy)(const Action& from, Action& to);
    void (*move)(Action& from, Action& to) noexcept;
    void (*destroy)(Action& self) noexcept;
  };

  template <class D>
  static constexpr bool kFitsInline = sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_move_constructible_v<D>;

  void* Target() noexcept { return inline_ ? static_cast<void*>(buffer_) : *reinterpret_cast<void**>(buffer_); }
  const void* Target() const noexcept { return const_cast<Action*>(this)->Target(); }

  template <class D, class F>
  void Emplace(F&& f) {
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      inline_ = true;
    } else {
      void* block = RecycledBlocks::Allocate(sizeof(D));
      try {
        ::new (block) D(std::forward<F>(f));
      } catch (...) {
        RecycledBlocks::Free(block, sizeof(D));
        throw;
      }
      *reinterpret_cast<void**>(buffer_) = block;
      inline_ = false;
    }
    ops_ = &kOps<D>;
  }

  template <class D>
  static void CallOf(void* target) {
    (*static_cast<D*>(target))();
  }
  template <class D>
  static void CopyOf(const Action& from, Action& to) {
    to.Emplace<D>(*static_cast<const D*>(from.Target()));
  }
  template <class D>
  static void MoveOf(Action& from, Action& to) noexcept {
    if constexpr (kFitsInline<D>) {
      D* source = static_cast<D*>(from.Target());
      ::new (static_cast<void*>(to.buffer_)) D(std::move(*source));
      source->~D();
    } else {
      *reinterpret_cast<void**>(to.buffer_) = *reinterpret_cast<void**>(from.buffer_);
    }
    to.inline_ = from.inline_;
    to.ops_ = from.ops_;
    from.ops_ = nullptr;
  }
  template <class D>
  static void DestroyOf(Action& self) noexcept {
    D* target = static_cast<D*>(self.Target());
    target->~D();
    if constexpr (!kFitsInline<D>) RecycledBlocks::Free(target, sizeof(D));
    self.ops_ = nullptr;
  }
  template <class D>
  static constexpr Ops kOps{&CallOf<D>, &CopyOf<D>, &MoveOf<D>, &DestroyOf<D>};

  void CopyFrom(const Action& other) {
    if (other.ops_) other.ops_->copy(other, *this);
  }
  void MoveFrom(Action& other) noexcept {
    if (other.ops_) other.ops_->move(other, *this);
  }
  void Reset() noexcept {
    if (ops_) ops_->destroy(*this);
  }

  alignas(std::max_align_t) unsigned char buffer_[kInline];
  const Ops* ops_ = nullptr;
  bool inline_ = false;
};

}  // namespace gg
