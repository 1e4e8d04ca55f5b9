#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/byte_order.h"
#include "net/lan_link.h"
#include "net_duel_fixture.h"

namespace {

using TestSupport::Words;

class NetDuelStartTest : public NetDuelTest {
public:
    NetDuelStartTest()
    {
        DeckList& own = save_.decks[0];
        for (int i = 0; i < 3; ++i)
            own.main[own.mainCount++] = static_cast<uint16_t>(100 + i);
        SetDuelSeed(0x00010002);
    }

    // The other machine's deck message: two cards.
    void DeliverPeerDecks() { lan_.Deliver(0xF004, Words({2, 150, 151})); }
    // Pumps once; the codes it sent.
    std::vector<uint16_t> Pump(int expected)
    {
        EXPECT_EQ(NetDuel::PumpStart(), expected);
        return SentCodes();
    }
};

const std::vector<uint16_t> kNothing;

TEST_F(NetDuelStartTest, TheJoiningSideWaitsForTheHostsSeed)
{
    EXPECT_EQ(Pump(0), std::vector<uint16_t>{0xF004}) << "its own deck first";
    EXPECT_EQ(Pump(0), kNothing);
    EXPECT_EQ(NetDuelFlags::StartStep(Flags()), 1) << "no deck from the host yet";
    DeliverPeerDecks();
    EXPECT_EQ(Pump(0), kNothing);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Pump(0), kNothing) << "no seed yet";
    EXPECT_EQ(NetDuelFlags::StartStep(Flags()), 2);
    lan_.Deliver(0xF005, Words({0x5678, 0x1234}));
    EXPECT_EQ(Pump(0), kNothing);
    EXPECT_EQ(Pump(1), kNothing);
    EXPECT_EQ(Pump(1), kNothing) << "finished stays finished";
    EXPECT_EQ(GetDuelSeed(), 0x12345678u) << "the host's seed replaces its own";
    EXPECT_EQ(save_.decks[1].mainCount, 2);
    EXPECT_EQ(save_.decks[1].main[1], 151);
}

TEST_F(NetDuelStartTest, TheHostSendsItsSeedOnceTheDecksAreExchanged)
{
    host_ = 1;
    DeliverPeerDecks();
    EXPECT_EQ(Pump(0), std::vector<uint16_t>{0xF004});
    EXPECT_EQ(Pump(0), kNothing);
    EXPECT_EQ(NetDuel::PumpStart(), 0);
    const std::vector<NetDuelMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 0xF005);
    EXPECT_EQ(sent[0].Word(1), 0x0002);
    EXPECT_EQ(sent[0].Word(2), 0x0001);
    EXPECT_EQ(Pump(1), kNothing);
    EXPECT_EQ(GetDuelSeed(), 0x00010002u);
}

// The host reaches rock-paper-scissors soon after sending its seed, and that screen's first
// frame sends its ready message: it may be queued behind the seed before the joiner's last
// call of the exchange, and it is that screen's to read.
TEST_F(NetDuelStartTest, WhatFollowsTheSeedWaitsForRockPaperScissors)
{
    DeliverPeerDecks();
    lan_.Deliver(0xF005, Words({0x5678, 0x1234}));
    lan_.Deliver(0xFC64, {});
    EXPECT_EQ(Pump(0), std::vector<uint16_t>{0xF004});
    EXPECT_EQ(Pump(0), kNothing);
    EXPECT_EQ(Pump(0), kNothing);
    EXPECT_EQ(NetDuelFlags::StartStep(Flags()), 3);
    EXPECT_EQ(Pump(1), kNothing) << "no abort";
    EXPECT_EQ(NetDuel::PeerLeft(), 0);
    uint8_t ready[32];
    ASSERT_EQ(LanReceive(ready, sizeof ready), 2);
    EXPECT_EQ(ByteOrder::LoadLe16(ready), 0xFC64);
}

TEST_F(NetDuelStartTest, TheExchangeEndsWhenThePeerLeaves)
{
    EXPECT_EQ(Pump(0), std::vector<uint16_t>{0xF004});
    lan_.link.OnPlayerDestroyed();
    EXPECT_EQ(Pump(1), kNothing);
    EXPECT_EQ(NetDuel::PeerLeft(), 1);
    EXPECT_EQ(NetDuelFlags::StartStep(Flags()), 1) << "the exchange never finished";
}

} // namespace
