// Recycled blocks: every size class hands out whole, separate, aligned blocks, and a freed
// block goes to the next request of its class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/RecycledBlocks.h"
#include "platform/Sanitizers.h"

namespace gg {
namespace {

TEST(RecycledBlocks, BlocksOfEverySizeAreSeparateAlignedAndReused) {
  // Both sides of each class boundary, the largest recycled size and one past it.
  const std::size_t sizes[] = {1, 16, 17, 200, 208, 511, 512, 513, 576, 577, 2000, 4095, 4096, 4097, 9000};
  std::vector<std::pair<unsigned char*, std::size_t>> live;
  for (int round = 0; round < 40; ++round)
    for (std::size_t size : sizes) {
      auto* block = static_cast<unsigned char*>(RecycledBlocks::Allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
      std::memset(block, int(live.size() % 251), size);
      live.push_back({block, size});
    }
  for (size_t i = 0; i < live.size(); ++i) {
    const auto [block, size] = live[i];
    for (std::size_t k = 0; k < size; ++k)
      ASSERT_EQ(block[k], (unsigned char)(i % 251)) << "block " << i << " of " << size << " bytes overwritten at " << k;
  }
  for (const auto& [block, size] : live) {
    RecycledBlocks::Free(block, size);
    if (kAddressSanitizer || size > 4096) continue;  // these go to the heap and back
    void* again = RecycledBlocks::Allocate(size);
    EXPECT_EQ(again, block) << size;
    RecycledBlocks::Free(again, size);
  }
}

}  // namespace
}  // namespace gg
