// Recycled heap blocks for small objects made and dropped again and again during play:
// routine (coroutine) frames, the storage of actions whose captures do not fit inline,
// the nodes of the skill-event dictionaries. A freed block is kept on a free list of its
// size class (multiples of 64 bytes, up to 4 KiB) and handed to the next request of that
// class, so a routine, an action or a dictionary entry made at every strike reuses the
// block of one that ended instead of asking the heap each time. The lists only hold blocks
// that were once live together: they grow to the most blocks of a class ever live at once,
// and are kept for the thread's life. Per thread, since play runs on its engine's thread;
// a block freed on another thread simply joins that thread's list. Larger requests go to
// the heap. Under AddressSanitizer every block goes straight to the heap, so a use after
// free is still caught.
#pragma once
#include <cstddef>

namespace gg {

class RecycledBlocks {
 public:
  static void* Allocate(std::size_t size);
  // `size` is the size asked for when the block was allocated.
  static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace gg
