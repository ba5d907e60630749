// Free lists of routine frames by size class.
#include "platform/RoutineFrames.h"

#include <new>

namespace gg {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif
#else
constexpr bool kRecycleFrames = true;
#endif

// Classes of 64 bytes up to 4 KiB; a larger frame is rare and goes to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

// Kept for the thread's life and never handed back: a routine may end during static
// destruction, after a thread_local with a destructor would be gone, so the lists are
// plain storage that is always there. Each free frame's first bytes hold the next free
// frame of its class.
struct FrameLists {
  void* heads[kClasses];
};

FrameLists& Lists() {
  thread_local constinit FrameLists lists{};
  return lists;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
  const std::size_t c = (size + kGranule - 1) / kGranule - 1;
  if (!kRecycleFrames || size == 0 || c >= kClasses) return ::operator new(size);
  FrameLists& lists = Lists();
  if (void* frame = lists.heads[c]) {
    lists.heads[c] = *static_cast<void**>(frame);
    return frame;
  }
  return ::operator new((c + 1) * kGranule);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = (size + kGranule - 1) / kGranule - 1;
  if (!kRecycleFrames || size == 0 || c >= kClasses) return ::operator delete(frame, size);
  FrameLists& lists = Lists();
  *static_cast<void**>(frame) = lists.heads[c];
  lists.heads[c] = frame;
}

}  // namespace gg
