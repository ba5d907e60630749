// Free lists of recycled blocks by size class, new blocks carved from large chunks.
#include "platform/RecycledBlocks.h"

#include <new>

#include "platform/Sanitizers.h"

namespace gg {

namespace {

constexpr bool kRecycle = !kAddressSanitizer;

// Classes of 16-byte steps up to 512 bytes (scene objects and components come in many
// sizes there, and a coarser step would waste a good part of each), then 64-byte steps up
// to 4 KiB (routine frames); larger requests are rare and go to the heap.
constexpr std::size_t kFineStep = 16, kFineLimit = 512, kCoarseStep = 64, kLimit = 4096;
constexpr std::size_t kFineClasses = kFineLimit / kFineStep;
constexpr std::size_t kClasses = kFineClasses + (kLimit - kFineLimit) / kCoarseStep;

constexpr std::size_t ClassOf(std::size_t size) {
  return size <= kFineLimit ? (size + kFineStep - 1) / kFineStep - 1
                            : kFineClasses + (size - kFineLimit + kCoarseStep - 1) / kCoarseStep - 1;
}
constexpr std::size_t ClassSize(std::size_t c) {
  return c < kFineClasses ? (c + 1) * kFineStep : kFineLimit + (c - kFineClasses + 1) * kCoarseStep;
}
static_assert(ClassOf(kLimit) == kClasses - 1 && ClassSize(kClasses - 1) == kLimit);
static_assert(ClassSize(ClassOf(kFineLimit + 1)) == kFineLimit + kCoarseStep);

// New blocks are cut one after another from chunks of this size, so what is made together
// (a tile's objects and components) lies together in memory, and a board of ten thousand
// tiles asks the heap for a few hundred chunks instead of a hundred thousand blocks. Each
// chunk's first bytes hold the previous chunk, so every chunk stays reachable.
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kChunkHeader = 16;  // keeps the blocks after it 16-byte aligned

// Kept for the thread's life and never handed back: a block may be freed during static
// destruction, after a thread_local with a destructor would be gone, so the lists are
// plain storage that is always there. Each free block's first bytes hold the next free
// block of its class.
struct BlockLists {
  void* heads[kClasses];
  char* cut;      // the current chunk's unused part, [cut, cutEnd)
  char* cutEnd;
  void* chunks;   // the newest chunk, which links to the one before
};

BlockLists& Lists() {
  thread_local constinit BlockLists lists{};
  return lists;
}

void* CutBlock(BlockLists& lists, std::size_t size) {
  if (std::size_t(lists.cutEnd - lists.cut) < size) {
    // What is left of the old chunk (less than one block of the largest class) stays unused.
    char* chunk = static_cast<char*>(::operator new(kChunk));
    *reinterpret_cast<void**>(chunk) = lists.chunks;
    lists.chunks = chunk;
    lists.cut = chunk + kChunkHeader;
    lists.cutEnd = chunk + kChunk;
  }
  void* block = lists.cut;
  lists.cut += size;
  return block;
}

}  // namespace

void* RecycledBlocks::Allocate(std::size_t size) {
  if (!kRecycle || size == 0 || size > kLimit) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  BlockLists& lists = Lists();
  if (void* block = lists.heads[c]) {
    lists.heads[c] = *static_cast<void**>(block);
    return block;
  }
  return CutBlock(lists, ClassSize(c));
}

void RecycledBlocks::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kRecycle || size == 0 || size > kLimit) return ::operator delete(block);
  BlockLists& lists = Lists();
  const std::size_t c = ClassOf(size);
  *static_cast<void**>(block) = lists.heads[c];
  lists.heads[c] = block;
}

}  // namespace gg
