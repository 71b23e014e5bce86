#include "engine/render/FrameHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A frame's worth of driver blocks, each below the size the C library would map on its own, freed
// together: the heap they leave stays for the next frame instead of going back to the system.
TEST(FrameHeapTest, FreedFrameMemoryStaysForTheNextFrame) {
#if defined(__GLIBC__)
  if (!engine::KeepFrameHeap()) GTEST_SKIP() << "this build's allocator takes no heap settings";
  constexpr size_t kBlock = 64 << 10, kBlocks = 64;
  std::vector<void*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(std::malloc(kBlock));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), 1, kBlock);
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  EXPECT_GE(mallinfo2().keepcost, kBlock * kBlocks / 2);
#else
  GTEST_SKIP() << "only the GNU C library trims its heap this way";
#endif
}

}  // namespace
