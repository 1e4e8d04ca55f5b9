#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "duel/rules/links/duel_links.h"
#include "net_duel_fixture.h"

namespace {

using TestSupport::Words;

TEST(NetDuelMessageFormat, EncodesTheCodeThenThePayloadIntoAZeroedMessage)
{
    NetMessageBytes bytes;
    bytes.fill(0xAA);
    const std::vector<uint8_t> payload = {1, 0, 2, 0, 0x78, 0x56, 0x34, 0x12};
    ASSERT_EQ(EncodeNetDuelMessage(0xF057, payload.data(), 8, bytes), 10u);
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(head, (std::vector<uint8_t>{0x57, 0xF0, 1, 0, 2, 0, 0x78, 0x56, 0x34, 0x12}));
    for (size_t i = 10; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(NetDuelMessageFormat, SendsPayloadsOfZeroTo254BytesOnly)
{
    const std::vector<uint8_t> payload(300, 7);
    NetMessageBytes bytes;
    const std::pair<int, size_t> cases[] = {{0, 2}, {254, 256}, {255, 0}, {-1, 0}};
    for (auto [length, size] : cases)
        EXPECT_EQ(EncodeNetDuelMessage(0xF041, payload.data(), length, bytes), size) << length;
}

TEST(NetDuelMessageFormat, DecodesWhatArrivedAndNothingBeyondIt)
{
    struct Case {
        std::vector<uint8_t> bytes;
        bool ok;
        uint16_t code;
        int length;
    };
    std::vector<uint8_t> longest(256, 0);
    longest[0] = 0x59;
    longest[1] = 0xF0;
    const Case cases[] = {
        {{}, false, 0, 0},
        {{0x42}, false, 0, 0},
        {{0x42, 0xF0}, true, 0xF042, 0},
        {{0x02, 0xF0, 1, 0, 0, 0, 0, 0}, true, 0xF002, 6},
        {longest, true, 0xF059, 254},
        {std::vector<uint8_t>(257, 0), false, 0, 0},
    };
    for (const Case& c : cases) {
        NetDuelMessage m;
        ASSERT_EQ(DecodeNetDuelMessage(c.bytes.data(), c.bytes.size(), m), c.ok) << c.bytes.size() << " bytes";
        if (!c.ok)
            continue;
        EXPECT_EQ(m.code, c.code);
        EXPECT_EQ(m.length, c.length);
    }
}

TEST(NetDuelMessageFormat, WordsPastThePayloadReadAsZero)
{
    NetDuelMessage m;
    const std::vector<uint8_t> bytes = {0x02, 0xF0, 0x34, 0x12, 0x78};
    ASSERT_TRUE(DecodeNetDuelMessage(bytes.data(), bytes.size(), m));
    EXPECT_EQ(m.Word(1), 0x1234);
    EXPECT_EQ(m.Word(2), 0) << "only one byte of w2 arrived";
    EXPECT_EQ(m.Word(0), 0);
}

TEST(NetDuelMessageFormat, ThePeersResultIsMirrored)
{
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 3}, {4, 3}, {0xFFFF, 3}};
    for (auto [peer, here] : cases)
        EXPECT_EQ(MirroredResult(peer), here) << peer;
}

TEST(NetDuelMessageFormat, RequestsAndTheirAnswersAreCounted)
{
    const std::set<uint16_t> counted = {0xF002, 0xF003, 0xF041, 0xF042, 0xF051, 0xF052, 0xF053, 0xF054, 0xF055, 0xF056,
                                        0xF05A, 0xF05B, 0xF071, 0xF073, 0xF081, 0xF082, 0xF091, 0xF092, 0xF0A1, 0xF0A2};
    for (uint32_t code = 0xEF00; code <= 0xF0FF; ++code)
        EXPECT_EQ(IsCountedCode(static_cast<uint16_t>(code)), counted.count(static_cast<uint16_t>(code)) == 1)
            << std::hex << code;
}

// The rules send through the installed link: one LAN packet per message, from the local
// player, carrying the code and the payload.
TEST_F(NetDuelTest, TheRulesMessagesLeaveAsOnePacketEach)
{
    NetDuel::SendWords(0xF002, 1, 0, 0);
    NetDuel::Send(0xF051, nullptr, 0);
    ASSERT_EQ(lan_.wire.packets.size(), 2u);
    EXPECT_EQ(lan_.wire.packets[0], (std::vector<uint8_t>{2, 1, 0, 0, 0, 8, 0, 0x02, 0xF0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lan_.wire.packets[1], (std::vector<uint8_t>{2, 1, 0, 0, 0, 2, 0, 0x51, 0xF0}));
}

TEST_F(NetDuelTest, TheDeckMessageCarriesTheMainThenTheExtraList)
{
    DeckList& deck = save_.decks[0];
    for (int i = 0; i < 40; ++i)
        deck.main[deck.mainCount++] = static_cast<uint16_t>(100 + i);
    for (int i = 0; i < 5; ++i)
        deck.extra[deck.extraCount++] = static_cast<uint16_t>(0x300 + i);
    deck.side[deck.sideCount++] = 7; // the side list stays at home
    NetDuel::SendDecks();
    ASSERT_EQ(lan_.wire.packets.size(), 1u);
    const std::vector<uint8_t>& packet = lan_.wire.packets[0];
    ASSERT_EQ(packet.size(), 7u + 94u);
    EXPECT_EQ(ByteOrder::LoadLe16(packet.data() + 5), 94);
    std::vector<uint16_t> words;
    for (size_t at = 7; at < packet.size(); at += 2)
        words.push_back(ByteOrder::LoadLe16(packet.data() + at));
    std::vector<uint16_t> expected = {0xF004, 40 | 5 << 8};
    for (int i = 0; i < 40; ++i)
        expected.push_back(static_cast<uint16_t>(100 + i));
    for (int i = 0; i < 5; ++i)
        expected.push_back(static_cast<uint16_t>(0x300 + i));
    EXPECT_EQ(words, expected);
}

TEST_F(NetDuelTest, TheSeedTravelsLowWordFirst)
{
    const uint32_t kept = GetDuelSeed();
    SetDuelSeed(0x12345678);
    NetDuel::SendSeed();
    SetDuelSeed(kept);
    ASSERT_EQ(lan_.wire.packets.size(), 1u);
    EXPECT_EQ(lan_.wire.packets[0], (std::vector<uint8_t>{2, 1, 0, 0, 0, 6, 0, 0x05, 0xF0, 0x78, 0x56, 0x34, 0x12}));
}

} // namespace
