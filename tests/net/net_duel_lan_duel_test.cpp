// The joining side of a LAN duel run by its engine, against a scripted host: the start
// exchange, the host's commands played here and acknowledged one by one, and the host's end of
// the duel. (Both engines in one process would share the rules' pending popup and the one
// published LAN link, so the host is played as the messages it sends.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "net_duel_fixture.h"

namespace {

using TestSupport::Words;

class LanDuelTest : public NetDuelTest {
public:
    static void FillDeck(DeckList& deck, uint16_t first, int n)
    {
        deck = DeckList{};
        for (int i = 0; i < n; ++i)
            deck.main[deck.mainCount++] = static_cast<uint16_t>(first + i);
    }

    // Engine frames until one sends something; what it sent. The duel must not end meanwhile.
    std::vector<uint16_t> FramesUntilSent()
    {
        for (int frame = 0; frame < 200; ++frame) {
            EXPECT_EQ(DuelEngine::Update(), 0);
            std::vector<uint16_t> codes = SentCodes();
            if (!codes.empty())
                return codes;
        }
        ADD_FAILURE() << "nothing was sent in 200 frames";
        return {};
    }

    static bool HandFrom(int side, uint16_t first, int n)
    {
        const DuelPlayerState& p = Duel().Player(side);
        return std::all_of(p.hand, p.hand + p.handCount, [&](CardEntry e) {
            const uint16_t index = e & 0xFFF;
            return index >= first && index < first + n && (e >> 12 & 1) == static_cast<CardEntry>(side);
        });
    }
};

TEST_F(LanDuelTest, TheJoiningSidePlaysTheHostsCommandsUntilTheHostEndsTheDuel)
{
    FillDeck(save_.decks[0], 100, 10);
    lan_.Deliver(0xF004, Words({10, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159}));
    lan_.Deliver(0xF005, Words({0x4321, 0}));
    int frames = 0;
    while (NetDuel::PumpStart() == 0)
        ASSERT_LT(++frames, 20) << "the start exchange did not finish";
    EXPECT_EQ(SentCodes(), std::vector<uint16_t>{0xF004});
    ASSERT_EQ(GetDuelSeed(), 0x4321u);

    // The host plays first; this machine plays side 0.
    DuelEngine::Init(0, 1, static_cast<int>(GetDuelSeed()));
    ASSERT_TRUE(IsLanDuel(Duel()));
    const DuelLogEntry commands[] = {
        {CommandCode(CmdDuelStart, 0), 0, 0, 0},
        {CommandCode(CmdDuelOpened, 0), 0, 0, 0},
        {CommandCode(CmdDraw, 1), 0, 5, 0},
        {CommandCode(CmdDraw, 0), 0, 5, 0},
    };
    for (const DuelLogEntry& c : commands) {
        SCOPED_TRACE(CommandNumber(c.code));
        lan_.Deliver(0xF041, Words({c.code, c.a, c.b, c.c}));
        EXPECT_EQ(FramesUntilSent(), std::vector<uint16_t>{0xF042}) << "one acknowledgement per command";
        EXPECT_EQ(NetDuel::PendingAnswers(), 0);
    }
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(DuelEngine::Update(), 0);
    EXPECT_TRUE(SentCodes().empty()) << "the host's turn: this side only follows";
    EXPECT_TRUE(NetDuel::IsWaiting());
    ASSERT_EQ(record_.commands.size(), std::size(commands));
    EXPECT_EQ(record_.commands[2].code, commands[2].code);
    ASSERT_EQ(Duel().Player(0).handCount, 5);
    ASSERT_EQ(Duel().Player(1).handCount, 5);
    EXPECT_TRUE(HandFrom(0, 100, 10)) << "this side's own deck";
    EXPECT_TRUE(HandFrom(1, 150, 10)) << "the deck the host sent";

    // The host won.
    lan_.Deliver(0xF002, Words({1, 0, 0}));
    frames = 0;
    while (DuelEngine::Update() == 0)
        ASSERT_LT(++frames, 50) << "the duel did not end";
    EXPECT_EQ(DuelEngine::GetResult(), ResultLoss);
    EXPECT_EQ(save_.results, std::vector<int>{ResultLoss});
    EXPECT_EQ(SentCodes(), std::vector<uint16_t>{0xF003});
    EXPECT_EQ(lan_.wire.closes, 1);
    EXPECT_EQ(NetDuel::PeerLeft(), 0) << "the peer did not leave: the duel is over";
}

TEST_F(LanDuelTest, ThePeerLeavingEndsTheDuelAtOnce)
{
    FillDeck(save_.decks[0], 100, 10);
    FillDeck(save_.decks[1], 150, 10);
    DuelEngine::Init(0, 1, 5);
    EXPECT_EQ(DuelEngine::Update(), 0);
    lan_.link.OnPlayerDestroyed();
    EXPECT_EQ(DuelEngine::Update(), 1);
    EXPECT_EQ(NetDuel::PeerLeft(), 1);
    EXPECT_EQ(DuelEngine::GetResult(), 0) << "nobody won";
}

TEST_F(LanDuelTest, APeerGoneBeforeTheDuelStartsEndsItAsItStarts)
{
    // The peer can go (or send what this side cannot read) after the start exchange while this
    // side still makes its duel screen: the duel that then starts must not wait for it.
    FillDeck(save_.decks[0], 100, 10);
    FillDeck(save_.decks[1], 150, 10);
    NetDuel::SetPeerLeft();
    DuelEngine::Init(0, 1, 5);
    int frames = 0;
    while (DuelEngine::Update() == 0)
        ASSERT_LT(++frames, 50) << "the duel waited for a peer that had gone";
    EXPECT_EQ(NetDuel::PeerLeft(), 1);
    EXPECT_EQ(DuelEngine::GetResult(), 0) << "nobody won";
}

} // namespace
