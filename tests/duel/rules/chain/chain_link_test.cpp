#include <gtest/gtest.h>

#include "duel/rules/chain/chain_link.h"

namespace {

// An event argument names a zone in bits 8-12 (side, then zone) beside other fields; zone
// numbers past the field zone name no place, whoever sent the link.
TEST(ChainLinkTest, ArgumentPlace)
{
    struct Case {
        const char* what;
        uint32_t argument;
        uint16_t place;
    };
    const Case cases[] = {
        {"side 1 monster zone 3", 1u << 8 | 3u << 9, 3 << 8 | 1},
        {"side 0 field zone, uid and flags beside", 0xFFFFE0FFu | 10u << 9, 10 << 8},
        {"zone 11", 11u << 9, ChainLink::kNoPlace},
        {"zone 15 of side 1", 0x1Fu << 8, ChainLink::kNoPlace},
    };
    for (const Case& c : cases) {
        ChainLink link{};
        link.SetArgument(c.argument);
        EXPECT_EQ(link.ArgumentPlace(), c.place) << c.what;
    }
}

// The target count sits in word 2 bits 13-15 beside the flags and the argument byte.
TEST(ChainLinkTest, TargetCount)
{
    ChainLink link{};
    link.word[2] = 0x1FFF;
    link.SetTargetCount(5);
    EXPECT_EQ(link.TargetCount(), 5);
    EXPECT_EQ(link.word[2], 0xBFFF);
    link.SetTargetCount(0);
    EXPECT_EQ(link.word[2], 0x1FFF);
}

} // namespace
