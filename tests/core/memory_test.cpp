#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEST_ASAN 1
#endif
#ifdef TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Takes every free pool block, so tests can see exhaustion; gives them back at the end.
struct DrainedPool {
    std::vector<void*> blocks;
    DrainedPool()
    {
        while (MemPool::FreeCount() > 0)
            blocks.push_back(MemAlloc(16));
    }
    ~DrainedPool()
    {
        for (void* b : blocks)
            MemFree(b);
    }
};

} // namespace

TEST(MemAlloc, BlocksAreUsableAndDistinct)
{
    for (std::size_t size : {1u, 16u, 17u, 4096u}) {
        auto* a = static_cast<unsigned char*>(MemAlloc(size));
        auto* b = static_cast<unsigned char*>(MemAlloc(size));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        std::memset(a, 0xAB, size);
        std::memset(b, 0xCD, size);
        EXPECT_EQ(a[size - 1], 0xAB);
        MemFree(a);
        MemFree(b);
    }
}

TEST(MemAllocDeathTest, FreshPoolHandsOutTheLastBlockFirst)
{
    // The "threadsafe" style runs the check in a newly started copy of this program, so the
    // pool is untouched there whatever ran before in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            void* first = MemAlloc(8);
            void* second = MemAlloc(16);
            const bool order = MemPool::BlockIndex(first) == 4095 && MemPool::BlockIndex(second) == 4094;
            std::_Exit(order ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MemAlloc, ReleasedBlockComesBackFirstAndIsAligned)
{
    void* a = MemAlloc(5);
    ASSERT_GE(MemPool::BlockIndex(a), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    MemFree(a);
    void* b = MemAlloc(12);
    EXPECT_EQ(a, b);
    MemFree(b);
}

TEST(MemAlloc, SizeDecidesPoolOrHeap)
{
    struct Case {
        std::size_t size;
        bool pool;
    } cases[] = {{0, true}, {1, true}, {16, true}, {17, false}, {1000, false}};
    for (const Case& c : cases) {
        void* p = MemAlloc(c.size);
        EXPECT_EQ(MemPool::BlockIndex(p) >= 0, c.pool) << "size " << c.size;
        MemFree(p);
    }
}

TEST(MemAlloc, ExhaustedPoolFallsBackToTheHeapAndRecovers)
{
    DrainedPool drained;
    EXPECT_EQ(MemPool::FreeCount(), 0);
    void* heap = MemAlloc(4);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(MemPool::BlockIndex(heap), -1);
    MemFree(heap); // goes back to the heap, not onto the free stack
    EXPECT_EQ(MemPool::FreeCount(), 0);

    void* back = drained.blocks.back();
    drained.blocks.pop_back();
    MemFree(back);
    EXPECT_EQ(MemPool::FreeCount(), 1);
    void* again = MemAlloc(4);
    EXPECT_EQ(again, back);
    drained.blocks.push_back(again);
}

TEST(MemAlloc, NullReleaseDoesNothing)
{
    const int before = MemPool::FreeCount();
    MemFree(nullptr);
    EXPECT_EQ(MemPool::FreeCount(), before);
}

TEST(MemAllocDeathTest, DoubleReleaseIsRefused)
{
    void* a = MemAlloc(8);
    MemFree(a);
    const int before = MemPool::FreeCount();
    // Debug builds stop at the assertion; release builds refuse and go on.
    EXPECT_DEBUG_DEATH(MemFree(a), "not in use");
    EXPECT_EQ(MemPool::FreeCount(), before);
    void* b = MemAlloc(8);
    void* c = MemAlloc(8);
    EXPECT_NE(b, c) << "a double release must not hand one block out twice";
    MemFree(b);
    MemFree(c);
}

TEST(MemAllocDeathTest, PointerIntoTheMiddleOfABlockIsRefused)
{
    auto* a = static_cast<unsigned char*>(MemAlloc(16));
    const int before = MemPool::FreeCount();
    EXPECT_DEBUG_DEATH(MemFree(a + 4), "not in use");
    EXPECT_EQ(MemPool::FreeCount(), before);
    MemFree(a);
}

TEST(MemAlloc, ThreadsSharingThePoolLeaveItFull)
{
    // Keep any blocks other tests left in use out of the count.
    const int before = MemPool::FreeCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            std::vector<unsigned char*> mine;
            for (int round = 0; round < 2000; ++round) {
                auto* p = static_cast<unsigned char*>(MemAlloc(static_cast<std::size_t>((round + t) % 20)));
                if (p && (round + t) % 20)
                    p[0] = static_cast<unsigned char>(t);
                mine.push_back(p);
                if (mine.size() > 300) {
                    for (std::size_t i = 0; i < mine.size(); i += 2)
                        MemFree(mine[i]);
                    std::vector<unsigned char*> kept;
                    for (std::size_t i = 1; i < mine.size(); i += 2)
                        kept.push_back(mine[i]);
                    mine.swap(kept);
                }
            }
            for (unsigned char* p : mine)
                MemFree(p);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(MemPool::FreeCount(), before);
    // Every block is on the stack exactly once: draining hands out each index once.
    DrainedPool drained;
    std::vector<bool> seen(MemPool::kBlockCount, false);
    for (void* p : drained.blocks) {
        const int i = MemPool::BlockIndex(p);
        ASSERT_GE(i, 0);
        EXPECT_FALSE(seen[static_cast<std::size_t>(i)]);
        seen[static_cast<std::size_t>(i)] = true;
    }
}

#ifdef TEST_ASAN
TEST(MemAlloc, FreeBlocksArePoisonedForTheSanitizer)
{
    auto* a = static_cast<unsigned char*>(MemAlloc(10));
    EXPECT_FALSE(__asan_address_is_poisoned(a));
    EXPECT_FALSE(__asan_address_is_poisoned(a + 9));
    EXPECT_TRUE(__asan_address_is_poisoned(a + 10)) << "bytes past the request stay poisoned";
    MemFree(a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
}
#endif
