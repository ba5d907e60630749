// Free lists of recycled blocks by size class.
#include "platform/RecycledBlocks.h"

#include <new>

#include "platform/Sanitizers.h"

namespace gg {

namespace {

constexpr bool kRecycle = !kAddressSanitizer;

// Classes of 64 bytes up to 4 KiB; larger requests are rare and go to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

// Kept for the thread's life and never handed back: a block may be freed during static
// destruction, after a thread_local with a destructor would be gone, so the lists are
// plain storage that is always there. Each free block's first bytes hold the next free
// block of its class.
struct BlockLists {
  void* heads[kClasses];
};

BlockLists& Lists() {
  thread_local constinit BlockLists lists{};
  return lists;
}

}  // namespace

void* RecycledBlocks::Allocate(std::size_t size) {
  const std::size_t c = (size + kGranule - 1) / kGranule - 1;
  if (!kRecycle || size == 0 || c >= kClasses) return ::operator new(size);
  BlockLists& lists = Lists();
  if (void* block = lists.heads[c]) {
    lists.heads[c] = *static_cast<void**>(block);
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void RecycledBlocks::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = (size + kGranule - 1) / kGranule - 1;
  if (!kRecycle || size == 0 || c >= kClasses) return ::operator delete(block);
  BlockLists& lists = Lists();
  *static_cast<void**>(block) = lists.heads[c];
  lists.heads[c] = block;
}

}  // namespace gg
