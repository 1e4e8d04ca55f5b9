#include "platform/warm_heap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/page_faults.h"

namespace {

using TestSupport::ThreadMinorFaults;

constexpr std::size_t kPage = 4096;

// Writes every page of the block, as a surface clears its pixels.
void WritePages(void* block, std::size_t size)
{
    auto* bytes = static_cast<volatile unsigned char*>(block);
    for (std::size_t i = 0; i < size; i += kPage / 4)
        bytes[i] = 1;
    bytes[size - 1] = 1;
}

// Makes every block, writes each of its pages, then frees them all, as a screen's effect makes
// and frees its pictures.
void MakeTouchAndFree(const std::vector<std::size_t>& sizes)
{
    std::vector<void*> blocks;
    for (std::size_t size : sizes) {
        void* block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        WritePages(block, size);
        blocks.push_back(block);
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

// Ways the pages of a block, written once, come to fault again at the next write.
void WriteProtectByAFork(void*, std::size_t)
{
    // Until the child is gone and the parent writes a page again, the two share it read-only.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// The whole pages inside the block.
struct PageRange {
    unsigned char* start;
    std::size_t bytes;
};

PageRange WholePages(void* block, std::size_t size)
{
    const auto first = (reinterpret_cast<std::uintptr_t>(block) + kPage - 1) / kPage * kPage;
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) / kPage * kPage;
    return {reinterpret_cast<unsigned char*>(first), end - first};
}

// As pages never written since the heap grew over them.
void GiveBackToTheSystem(void* block, std::size_t size)
{
    const PageRange pages = WholePages(block, size);
    ASSERT_EQ(madvise(pages.start, pages.bytes, MADV_DONTNEED), 0);
}

struct SpoiledPages {
    const char* name;
    void (*spoil)(void* block, std::size_t size);
};

// Leaves a free block below the heap's top whose pages fault at the next write, then makes a
// block of its size (which best fit puts there) and counts the faults writing it.
long FaultsOfABlockMadeOnSpoiledFreeSpace(const SpoiledPages& how, bool warm)
{
    constexpr std::size_t kSize = (std::size_t{1} << 20) + 12345;
    void* spoiled = std::malloc(kSize);
    EXPECT_NE(spoiled, nullptr);
    // A block in use above it keeps it from joining the top once freed.
    const auto address = [](void* block) { return reinterpret_cast<std::uintptr_t>(block); };
    std::vector<void*> above;
    do
        above.push_back(std::malloc(kSize));
    while (address(above.back()) < address(spoiled) && above.size() < 8);
    EXPECT_GT(address(above.back()), address(spoiled));
    WritePages(spoiled, kSize);
    how.spoil(spoiled, kSize);
    std::free(spoiled);
    if (warm)
        Platform::WarmHeap(std::size_t{4} << 20);
    const long before = ThreadMinorFaults();
    void* block = std::malloc(kSize);
    WritePages(block, kSize);
    const long faults = ThreadMinorFaults() - before;
    std::free(block);
    for (void* keeper : above)
        std::free(keeper);
    return faults;
}

// The free space below the top is warmed too, whatever made its pages fault again: without the
// warm-up the same block faults (which shows the block lands on the spoiled pages).
TEST(WarmHeapTest, FreeSpaceBelowTheTopFaultsInNoPageAfterWarming)
{
    if (!Platform::HeapWarmable())
        GTEST_SKIP() << "this build's allocator is not the C library's";
    // From here on blocks of this size come from the heap, not from maps of their own.
    Platform::WarmHeap(kPage);
    const SpoiledPages cases[] = {
        {"write-protected by a fork", WriteProtectByAFork},
        {"given back to the system", GiveBackToTheSystem},
    };
    for (const SpoiledPages& how : cases) {
        SCOPED_TRACE(how.name);
        EXPECT_GT(FaultsOfABlockMadeOnSpoiledFreeSpace(how, false), 200);
        EXPECT_EQ(FaultsOfABlockMadeOnSpoiledFreeSpace(how, true), 0);
    }
}

} // namespace
