// A standard allocator over RecycledBlocks, for containers whose nodes come and go during
// play (a dictionary filled at every skill start): its nodes reuse freed ones instead of
// new heap memory. Stateless; every instance equals every other.
#pragma once
#include <cstddef>
#include <new>

#include "platform/RecycledBlocks.h"

namespace gg {

template <class T>
class RecycledAllocator {
 public:
  using value_type = T;

  RecycledAllocator() noexcept = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "recycled blocks are aligned for ordinary types only");
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(RecycledBlocks::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { RecycledBlocks::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace gg
