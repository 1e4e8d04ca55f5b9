#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstring>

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
