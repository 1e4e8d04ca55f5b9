#include "platform/warm_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/page_faults.h"

namespace {

using TestSupport::ThreadMinorFaults;

// Makes every block, writes each of its pages, then frees them all, as a screen's effect makes
// and frees its pictures.
void MakeTouchAndFree(const std::vector<std::size_t>& sizes)
{
    std::vector<void*> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<volatile unsigned char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        for (std::size_t i = 0; i < size; i += 1024)
            block[i] = 1;
        blocks.push_back(const_cast<unsigned char*>(block));
    }
    for (void* block : blocks)
        std::free(block);
}

// Blocks below the map threshold, one the size of a portrait and one of a whole 32-bit frame
// among them, made twice: neither the first making (warmed pages) nor the second (pages kept
// after the free) may touch a page the heap had not touched.
TEST(WarmHeapTest, BlocksMadeAfterWarmingFaultInNoNewPage)
{
    if (!Platform::HeapWarmable())
        GTEST_SKIP() << "this build's allocator is not the C library's";
    const std::vector<std::size_t> sizes = {4096, 85888, 300 * 1024, 482400, 800 * 600 * 4, 3 << 20};
    Platform::WarmHeap(std::size_t{8} << 20);
    const long before = ThreadMinorFaults();
    for (int round = 0; round < 2; ++round)
        MakeTouchAndFree(sizes);
    EXPECT_EQ(ThreadMinorFaults() - before, 0);
}

} // namespace
