#include "core/byte_order.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace ByteOrder;

TEST(ByteOrder, LoadsReadLowByteFirstAtAnyAlignment)
{
    const uint8_t bytes[] = {0xAA, 0x01, 0x02, 0x03, 0x84};
    EXPECT_EQ(LoadLe16(bytes + 1), 0x0201);
    EXPECT_EQ(LoadLe24(bytes + 1), 0x030201u);
    EXPECT_EQ(LoadLe32(bytes + 1), 0x84030201u); // the top bit survives: no sign extension
}

TEST(ByteOrder, StoresWriteLowByteFirstAndRoundTrip)
{
    uint8_t bytes[7] = {};
    StoreLe32(bytes + 1, 0xFEDCBA98u);
    StoreLe16(bytes + 5, 0x8001);
    const uint8_t expected[7] = {0x00, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x80};
    EXPECT_EQ(0, memcmp(bytes, expected, sizeof bytes));
    EXPECT_EQ(LoadLe32(bytes + 1), 0xFEDCBA98u);
    EXPECT_EQ(LoadLe16(bytes + 5), 0x8001);
}
