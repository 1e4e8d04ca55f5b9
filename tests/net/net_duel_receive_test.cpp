#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/summon/pending_move.h"
#include "net_duel_fixture.h"

namespace {

using TestSupport::Words;

std::vector<uint8_t> Message(uint16_t code, std::vector<uint8_t> payload = {})
{
    std::vector<uint8_t> bytes = Words({code});
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }
std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A chain link of a card the database knows, as it travels.
std::vector<uint8_t> LinkBytes() { return Words({150, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }

class NetDuelReceiveTest : public NetDuelTest {
public:
    // Back to a LAN duel of local side 0 on its own turn, with nothing received or sent.
    void Fresh()
    {
        Duel().ClearRecords();
        NetDuel::Reset();
        Lan(0, 0);
        host_ = 0;
        save_.decks[1] = DeckList{};
        screen_.screen.ClearText(1);
        Sent();
    }
};

// Every message as it arrives, checked for its shape, its code and whether the duel expects
// it: what the receive routine returns, what it answers and what it changes.
TEST_F(NetDuelReceiveTest, EachMessageIsCheckedBeforeItIsApplied)
{
    static constexpr uint16_t draw = CommandCode(CmdDraw, 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> message;
        int result;
        std::vector<uint16_t> answers;
        std::function<bool()> changed; // what the message did (or, refused, did not do)
        std::function<void()> before = [] {};
    };
    const Case cases[] = {
        // Valid.
        {"an acknowledgement", Message(0xF042, Zeros(6)), 1, {}, [] { return (Flags() & kNetAcknowledged) != 0; }},
        {"the read's preset code", Message(0xF000), 1, {}, [] { return Flags() == 0; }},
        {"a command of the peer's",
         Message(0xF041, Words({draw, 0, 5, 0})),
         1,
         {},
         [] { return (Flags() & kNetRemoteWaits) && Duel().net.remote.code == draw && Duel().net.remote.b == 5; }},
        {"a quick text", Message(0xF006, Words({3})), 1, {}, [this] { return screen_.screen.Text(1) == kQuickText3; }},
        {"the peer's move is done", Message(0xF05B, Zeros(6)), 1, {}, [] { return (Flags() & kNetMoveDoneFlag) != 0; }},
        {"the peer passed", Message(0xF055, Zeros(6)), 1, {}, [] { return (Flags() & kNetAnswered) != 0; }},
        // Of the wrong shape.
        {"a single byte", {0x42}, 0, {0xEF00}, [] { return true; }},
        {"a short acknowledgement",
         Message(0xF042, Zeros(4)),
         0,
         {0xEF00},
         [] { return (Flags() & kNetAcknowledged) == 0; }},
        {"a short command",
         Message(0xF041, Words({draw, 0, 5})),
         0,
         {0xEF00},
         [] { return (Flags() & kNetRemoteWaits) == 0; }},
        {"a command number past the catalogue",
         Message(0xF041, Words({CommandCode(257, 1), 0, 5, 0})),
         0,
         {0xEF00},
         [] { return (Flags() & kNetRemoteWaits) == 0; }},
        {"command number 0",
         Message(0xF041, Words({0, 0, 5, 0})),
         0,
         {0xEF00},
         [] { return (Flags() & kNetRemoteWaits) == 0; }},
        {"a command with bits no command has",
         Message(0xF041, Words({static_cast<uint16_t>(draw | 0x1000), 0, 5, 0})),
         0,
         {0xEF00},
         [] { return (Flags() & kNetRemoteWaits) == 0; }},
        {"a short chain link", Message(0xF053, Zeros(19)), 0, {0xEF00}, [] { return Duel().triggerCount == 0; }},
        {"an option list longer than its count",
         Message(0xF059, {1, 5, 0, 0, 0, 0, 9}),
         0,
         {0xEF00},
         [] { return (Duel().responseOptionHeader & kOptionCountMask) == 0; }},
        {"a deck of 81 cards",
         Message(0xF004, Cat(Words({81}), Zeros(162))),
         0,
         {0xEF00},
         [this] { return save_.decks[1].mainCount == 0; }},
        {"a deck longer than its counts announce",
         Message(0xF004, Words({1, 150, 151})),
         0,
         {0xEF00},
         [this] { return save_.decks[1].mainCount == 0; }},
        {"a deck shorter than its counts announce",
         Message(0xF004, Words({2 | 1 << 8, 150, 151})),
         0,
         {0xEF00},
         [this] { return save_.decks[1].mainCount == 0; }},
        {"a deck with a card past the database",
         Message(0xF004, Words({1, kCardCount})),
         0,
         {0xEF00},
         [this] { return save_.decks[1].mainCount == 0; }},
        {"a quick text no key sends",
         Message(0xF006, Words({24})),
         0,
         {0xEF00},
         [this] { return screen_.screen.Text(1).empty(); }},
        // Of a code this side does not know.
        {"an unlisted code", Message(0xF0FF, Zeros(6)), 0, {0xEF00}, [] { return true; }},
        {"the rock-paper-scissors screen's code", Message(0xFC64, Zeros(2)), 0, {0xEF00}, [] { return true; }},
        {"the peer's abort", Message(0xEF00, Zeros(6)), 0, {}, [] { return true; }},
        // Out of step: dropped, the duel goes on.
        {"a second command before the first was played",
         Message(0xF041, Words({draw, 0, 1, 0})),
         1,
         {},
         [] { return Duel().net.remote.b == 5; },
         [] { DuelLog::PushRemote(draw, 0, 5, 0); }},
        {"a choice answer nobody asked for",
         Message(0xF0A2, Zeros(16)),
         1,
         {},
         [] { return (Flags() & Choice::kNetAnswerArrived) == 0; }},
        {"a response window handed over on this side's turn",
         Message(0xF051),
         1,
         {},
         [] { return (Flags() & kNetWindowHandedOver) == 0; }},
        {"a resolve answer while nothing resolves",
         Message(0xF073, LinkBytes()),
         1,
         {},
         [] { return (Flags() & kNetResolutionDone) == 0; }},
        {"a seed sent to the host",
         Message(0xF005, Words({1, 2})),
         1,
         {},
         [] { return GetDuelSeed() == 77 && (Flags() & NetDuelFlags::kSeedArrived) == 0; },
         [this] {
             host_ = 1;
             SetDuelSeed(77);
         }},
        {"a second seed",
         Message(0xF005, Words({1, 2})),
         1,
         {},
         [] { return GetDuelSeed() == 77; },
         [] {
             SetDuelSeed(77);
             Duel().net.flags |= NetDuelFlags::kSeedArrived;
         }},
        {"a second deck",
         Message(0xF004, Words({1, 150})),
         1,
         {},
         [this] { return save_.decks[1].mainCount == 0; },
         [] { Duel().net.flags |= NetDuelFlags::kDecksArrived; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.before();
        lan_.Deliver(c.message);
        EXPECT_EQ(NetDuel::Receive(), c.result);
        EXPECT_EQ(NetDuel::PeerLeft(), c.result == 0 ? 1 : 0);
        EXPECT_EQ(SentCodes(), c.answers);
        EXPECT_TRUE(c.changed());
    }
}

TEST_F(NetDuelReceiveTest, TheDuelOverExchangeStoresTheMirroredResultAndThenClosesTheLink)
{
    const std::pair<uint16_t, int> cases[] = {{1, 2}, {2, 1}, {3, 3}, {0, 3}};
    for (auto [peer, here] : cases) {
        SCOPED_TRACE(peer);
        Fresh();
        save_.results.clear();
        lan_.Deliver(0xF002, Words({peer, 0, 0}));
        EXPECT_EQ(NetDuel::Receive(), 1);
        EXPECT_EQ(DuelEngine::GetResult(), here);
        EXPECT_EQ(save_.results, std::vector<int>{here});
        EXPECT_EQ(SentCodes(), std::vector<uint16_t>{0xF003});
        EXPECT_TRUE(Flags() & kNetPeerGone) << "the rules' end state waits for this bit";
    }
    // Every receive from now on closes the link again and reports nothing wrong.
    lan_.Deliver(0xF0FF);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NetDuel::Receive(), 1);
    EXPECT_FALSE(lan_.link.IsOpen());
    EXPECT_EQ(lan_.wire.closes, 1);
    EXPECT_EQ(NetDuel::PeerLeft(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NetDuelReceiveTest, TheAnswerToTheDuelOverCompletesTheExchange)
{
    lan_.Deliver(0xF003, Zeros(6));
    EXPECT_EQ(NetDuel::Receive(), 1);
    EXPECT_TRUE(Flags() & kNetPeerGone);
    EXPECT_EQ(DuelEngine::GetResult(), 0) << "the result was this side's to send";
    EXPECT_EQ(NetDuel::Receive(), 1);
    EXPECT_EQ(lan_.wire.closes, 1);
}

TEST_F(NetDuelReceiveTest, ThePeersDecksFillItsDeckSlotWithoutASideList)
{
    DeckList& peer = save_.decks[1];
    peer.sideCount = 3;
    peer.side[0] = 120;
    std::vector<uint16_t> words = {40 | 5 << 8};
    for (int i = 0; i < 40; ++i)
        words.push_back(static_cast<uint16_t>(100 + i));
    for (int i = 0; i < 5; ++i)
        words.push_back(static_cast<uint16_t>(160 + i));
    std::vector<uint8_t> payload;
    for (uint16_t w : words)
        payload.insert(payload.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
    ASSERT_EQ(payload.size() + 2, 94u);
    lan_.Deliver(0xF004, payload);
    EXPECT_EQ(NetDuel::Receive(), 1);
    ASSERT_EQ(peer.mainCount, 40);
    ASSERT_EQ(peer.extraCount, 5);
    EXPECT_EQ(peer.sideCount, 0);
    EXPECT_EQ(peer.main[39], 139);
    EXPECT_EQ(peer.extra[4], 164);
    EXPECT_TRUE(Flags() & NetDuelFlags::kDecksArrived);
}

TEST_F(NetDuelReceiveTest, ThePeerIsGoneWhenTheSessionLosesIt)
{
    EXPECT_EQ(NetDuel::Receive(), 1) << "connected, nothing arrived";
    EXPECT_EQ(NetDuel::PeerLeft(), 0);
    lan_.link.OnPlayerDestroyed();
    EXPECT_EQ(NetDuel::Receive(), 0);
    EXPECT_EQ(NetDuel::PeerLeft(), 1);
    EXPECT_TRUE(Sent().empty()) << "nobody is left to tell";
    // Still gone while the session has no second player; what it left queued is not played.
    lan_.Deliver(0xF042, Zeros(6));
    EXPECT_EQ(NetDuel::Receive(), 0);
    EXPECT_EQ(Flags() & kNetAcknowledged, 0u);
}

// However much a departed peer left queued, its leaving ends the duel in the next frame; only
// the duel-over exchange it sent before closing still counts.
TEST_F(NetDuelReceiveTest, ADepartedPeerIsNoticedWithinAFrameWhateverItLeftQueued)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> lastWords; // after the backlog, when not empty
        int result;
        int duelResult; // as the engine holds it afterwards
    };
    const Case cases[] = {
        {"a peer that left mid-duel", {}, 0, 0},
        {"a peer that ended the duel", Message(0xF002, Words({1, 0, 0})), 1, 2}, // the peer won
        {"a peer that answered our end of the duel", Message(0xF003, Zeros(6)), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        for (int i = 0; i < 400; ++i)
            lan_.Deliver(0xF000);
        if (!c.lastWords.empty())
            lan_.Deliver(c.lastWords);
        lan_.link.OnPlayerDestroyed();
        EXPECT_EQ(NetDuel::Receive(), c.result);
        EXPECT_EQ(NetDuel::PeerLeft(), 1 - c.result);
        EXPECT_TRUE(lan_.link.Receive().empty()) << "the queue was looked through at once";
        EXPECT_EQ((Flags() & kNetPeerGone) != 0, c.result == 1) << "the duel-over exchange is done";
        EXPECT_EQ(DuelEngine::GetResult(), c.duelResult);
        lan_.link.OnPlayerCreated(2, "far", false);
    }
}

// What no peer of this game sends ends the duel on both sides: a message longer than any duel
// message, a packet shorter than its length says, and a peer that floods past the link's bound.
TEST_F(NetDuelReceiveTest, AnUnreadablePeerIsToldAndTheDuelEnds)
{
    struct Case {
        const char* what;
        std::function<void()> deliver;
    };
    const Case cases[] = {
        {"a message of 257 bytes", [this] { lan_.Deliver(Cat(Words({0xF041}), Zeros(255))); }},
        {"a packet cut short",
         [this] {
             std::vector<uint8_t> packet = TestSupport::LanPacketOf(Message(0xF042, Zeros(6)));
             packet.resize(packet.size() - 1);
             testing::internal::CaptureStderr();
             lan_.link.OnReceive(packet.data(), packet.size());
             EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the log names it";
         }},
        {"a flood",
         [this] {
             for (size_t i = 0; i <= kLanQueueLimit; ++i)
                 lan_.Deliver(0xF042, Zeros(6));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.deliver();
        EXPECT_EQ(NetDuel::Receive(), 0);
        EXPECT_EQ(NetDuel::PeerLeft(), 1);
        EXPECT_EQ(SentCodes(), std::vector<uint16_t>{0xEF00});
        EXPECT_EQ(Flags() & kNetAcknowledged, 0u);
        lan_.link.Close();
        lan_.link.OnPlayerCreated(1, "near", true);
        lan_.link.OnPlayerCreated(2, "far", false);
        lan_.link.AttachPeer(std::make_unique<TestSupport::RecordingLanPeer>(lan_.wire));
    }
}

TEST_F(NetDuelReceiveTest, AnAbortedDuelStaysAbortedWhileTheSessionLasts)
{
    lan_.Deliver(0xEF00, Zeros(6));
    EXPECT_EQ(NetDuel::Receive(), 0);
    EXPECT_EQ(NetDuel::Receive(), 0) << "both players are still in the session";
    EXPECT_EQ(NetDuel::PeerLeft(), 1);
}

// Every request sent is an answer awaited; this side waits while any is outstanding, or while
// the peer runs its turn, but never while it presents a command itself.
TEST_F(NetDuelReceiveTest, TheAwaitedAnswersTellWhetherThisSideWaits)
{
    EXPECT_FALSE(NetDuel::IsWaiting());
    NetDuel::Send(0xF041, Words({1, 0, 0, 0}).data(), 8);
    EXPECT_EQ(NetDuel::PendingAnswers(), 1);
    EXPECT_TRUE(NetDuel::IsWaiting());
    Duel().presentationProgress |= DuelProgress::kBusy;
    EXPECT_FALSE(NetDuel::IsWaiting()) << "presenting";
    Duel().presentationProgress = 0;
    NetDuel::Send(0xF059, Words({0}).data(), 1);
    EXPECT_EQ(NetDuel::PendingAnswers(), 1) << "the option list is no request";
    lan_.Deliver(0xF042, Zeros(6));
    EXPECT_EQ(NetDuel::Receive(), 1);
    EXPECT_EQ(NetDuel::PendingAnswers(), 0);
    EXPECT_FALSE(NetDuel::IsWaiting());

    Lan(0, 1);
    EXPECT_TRUE(NetDuel::IsWaiting()) << "the peer's turn";
    NetDuel::CountPending(0xF0A1, -1); // a request of the peer's, this side still to answer
    EXPECT_FALSE(NetDuel::IsWaiting());
}

TEST_F(NetDuelReceiveTest, TheAwaitedCountWrapsInFourBits)
{
    for (int i = 0; i < 7; ++i)
        NetDuel::CountPending(0xF091, +1);
    EXPECT_EQ(NetDuel::PendingAnswers(), 7);
    NetDuel::CountPending(0xF091, +1);
    EXPECT_EQ(NetDuel::PendingAnswers(), -8);
    EXPECT_EQ(Flags() & ~NetDuelFlags::kPendingMask, 0u) << "no other flag touched";
}

TEST_F(NetDuelReceiveTest, ResetClearsTheLanStateOfTheDuel)
{
    DuelState& d = Duel();
    d.net.flags = 0xFFFFFFFF;
    d.net.remotePhase = 2;
    d.remoteLinks[1].word[0] = 150;
    d.remoteLinkCount = 2;
    d.remoteResolveStep = 1;
    NetDuel::SetPeerLeft();
    NetDuel::Reset();
    EXPECT_EQ(d.net.flags, 0u);
    EXPECT_EQ(d.net.remotePhase, 0);
    EXPECT_EQ(d.remoteLinks[1].word[0], 0);
    EXPECT_EQ(d.remoteLinkCount, 0);
    EXPECT_EQ(d.remoteResolveStep, 0);
    EXPECT_EQ(NetDuel::PeerLeft(), 0);
    EXPECT_TRUE(IsLanDuel(d)) << "the duel's own words stay";
}

} // namespace
