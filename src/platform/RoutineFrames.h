// Storage for routine (coroutine) frames: a frame freed when a routine finishes is kept on
// a free list of its size class and handed to the next routine of that class, so a routine
// started at every strike or sound reuses the frame of one that ended instead of asking the
// heap each time. The lists only hold frames that were once live together: they grow to the
// most routines of a class ever alive at once, and are kept for the thread's life. Per thread, since routines live on their
// engine's thread; a frame freed on another thread simply joins that thread's list. Under
// AddressSanitizer frames go straight to the heap, so a use after free is still caught.
#pragma once
#include <cstddef>

namespace gg {

class RoutineFrames {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace gg
