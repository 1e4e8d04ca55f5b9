#include <vector>

#include "lcg_reference.h"
#include "playback_fixture.h"

namespace {

using LogTest = PlaybackTest;

struct PushCase {
    const char* what;
    DuelLogEntry pushed;
    DuelLogEntry queued;
};

TEST_F(LogTest, PushConvertsCardWordsAndSeedsShuffles)
{
    // Index 10 has id 1180 (0x49C): conversions are visible.
    const uint16_t seed = static_cast<uint16_t>(LcgReference::Out(LcgReference::Step(1234)));
    const PushCase cases[] = {
        {"101 keeps the high nibble", {101, 0x100A, 7, 9}, {101, 0x149C, 7, 9}},
        {"100 converts word a", {100, 0x000A, 0x000A, 0}, {100, 0x049C, 0x000A, 0}},
        {"113 of player 1 converts word b only", {0x8071, 0x000A, 0x000A, 0}, {0x8071, 0x000A, 0x049C, 0}},
        {"165 converts word b", {165, 0x0030, 0x300A, 5}, {165, 0x0030, 0x349C, 5}},
        {"142 passes unchanged", {142, 0x000A, 0x000A, 0x000A}, {142, 0x000A, 0x000A, 0x000A}},
        {"96 takes the next rand value as its seed", {96, 0xFFFF, 0xFFFF, 3}, {96, seed, 0, 3}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        duel().commandQueue.count = 0;
        duel().rng.state = 1234;
        runner_.Record().commands.clear();
        EXPECT_EQ(DuelLog::Push(c.pushed.code, c.pushed.a, c.pushed.b, c.pushed.c), 0);
        ASSERT_EQ(duel().commandQueue.count, 1);
        const DuelLogEntry& q = duel().commandQueue.entries[0];
        EXPECT_EQ(q.code, c.queued.code);
        EXPECT_EQ(q.a, c.queued.a);
        EXPECT_EQ(q.b, c.queued.b);
        EXPECT_EQ(q.c, c.queued.c);
        ASSERT_EQ(runner_.Record().commands.size(), 1u);
        EXPECT_EQ(runner_.Record().commands[0].a, c.queued.a);
    }
}

TEST_F(LogTest, PushRawQueuesUnchangedAndRecordsNothing)
{
    EXPECT_EQ(DuelLog::PushRaw(101, 0x100A, 0, 0), 0);
    EXPECT_EQ(duel().commandQueue.entries[0].a, 0x100A);
    EXPECT_TRUE(runner_.Record().commands.empty());
}

// A full queue refuses the command for the record as well: the record must rebuild the duel
// that was played, so it never holds a command the live duel did not queue.
TEST_F(LogTest, FullQueueRefusesAndKeepsRecordInStep)
{
    for (int i = 0; i < kCommandQueueCapacity; ++i)
        ASSERT_EQ(DuelLog::Push(12, 1, 1, 0), 0);
    EXPECT_EQ(DuelLog::Push(12, 2, 1, 0), 2);
    EXPECT_EQ(duel().commandQueue.count, kCommandQueueCapacity);
    EXPECT_EQ(runner_.Record().commands.size(), static_cast<size_t>(kCommandQueueCapacity));
    EXPECT_EQ(duel().refusedCommands, 1);
    EXPECT_EQ(DuelLog::PushRaw(12, 2, 1, 0), 2);
}

TEST_F(LogTest, PushDuringReplayDoesNothing)
{
    duel().mode = kModeReplay;
    EXPECT_EQ(DuelLog::Push(12, 1, 1, 0), 1);
    EXPECT_EQ(duel().commandQueue.count, 0);
    EXPECT_TRUE(runner_.Record().commands.empty());
    duel().mode = kModeReplay | kModeReplayPaused; // paused playback is not replay playback
    EXPECT_EQ(DuelLog::Push(12, 1, 1, 0), 0);
}

TEST_F(LogTest, ReplayFeedsOneCommandAtATimeThenMarksTheEnd)
{
    runner_.Record().commands = {{12, 3, 1, 0}};
    duel().mode = kModeReplay;
    EXPECT_EQ(DuelPlayback::Step(), 0); // idle with an empty queue; the engine feeds the start
    DuelReplay::FeedCommands(0);
    EXPECT_EQ(duel().commandQueue.count, 1);
    EXPECT_EQ(duel().mode & kModeRecordEnded, 0);
    EXPECT_EQ(DuelPlayback::Step(), 1); // played; the empty queue asks the record for more
    EXPECT_TRUE(duel().duelFlags & 8);
    EXPECT_NE(duel().mode & kModeRecordEnded, 0);
    EXPECT_EQ(DuelPlayback::Step(), 0);
}

TEST_F(LogTest, FeedAllEmptiesTheRecord)
{
    runner_.Record().commands = {{12, 3, 1, 0}, {12, 4, 1, 0}, {12, 5, 1, 0}};
    DuelReplay::FeedCommands(1);
    EXPECT_EQ(duel().commandQueue.count, 3);
    EXPECT_NE(duel().mode & kModeRecordEnded, 0);
}

// The handler contract's timing: a handler called k times keeps playback busy for k - 1
// frames and releases it in the k-th; a command without a handler releases in its first.
TEST_F(LogTest, PlaybackTimingFollowsTheHandlerSteps)
{
    struct Timing {
        const char* what;
        DuelLogEntry command;
        int holdFrames;
        int frames;
    };
    FillDeck(0, 10);
    const Timing cases[] = {
        {"no handler", {9, 0, 0, 0}, 0, 1},
        {"one-shot rules handler", {134, 5, 0x0000, 3}, 0, 1},
        {"draw of one card: three calls", {97, 0, 1, 0}, 0, 3},
        {"draw of three cards: step 0 and two calls per card", {97, 0, 3, 0}, 0, 7},
        {"graveyard to deck moves one card per call", {214, 1, 0, 0}, 0, 3},
        {"presented command, no hold", {12, 6, 1, 0}, 0, 1},
        {"presented command held four frames", {12, 6, 1, 0}, 4, 5},
    };
    for (const Timing& t : cases) {
        SCOPED_TRACE(t.what);
        if (t.command.code == 214) {
            Put(0, kPileGraveyard, 100);
            Put(0, kPileGraveyard, 101);
        }
        runner_.Screen().SetHoldFrames(t.holdFrames);
        runner_.Feed({t.command});
        for (int frame = 1; frame < t.frames; ++frame)
            EXPECT_EQ(DuelPlayback::Step(), 1) << "frame " << frame;
        EXPECT_EQ(DuelPlayback::Step(), 0);
        EXPECT_EQ(PlaybackPhase(duel()), 0);
        EXPECT_FALSE(DuelProgress::Busy(duel()));
    }
}

TEST_F(LogTest, ProgressWordArithmeticStaysInItsBits)
{
    duel().presentationProgress = 0xFFFF0000u | DuelProgress::kBusy | 0x7F;
    DuelProgress::Advance(duel());
    EXPECT_EQ(duel().presentationProgress, 0xFFFF0000u | DuelProgress::kBusy);
    duel().presentationProgress = DuelProgress::kBusy | 0x3F80 | 5;
    DuelProgress::TickFrame(duel());
    EXPECT_EQ(duel().presentationProgress, DuelProgress::kBusy | 5u);
    DuelProgress::TickFrame(duel());
    EXPECT_EQ(DuelProgress::Frames(duel()), 1);
    EXPECT_EQ(DuelProgress::Step(duel()), 5);
}

TEST_F(LogTest, LanPlaybackSendsEachCommandAndWaitsForTheAcknowledgement)
{
    TestSupport::NetLinkStub net;
    duel().turnState = kTurnLan;
    runner_.Feed({{0x800C, 6, 1, 0}});
    EXPECT_EQ(DuelPlayback::Step(), 1);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, kNetCommand);
    EXPECT_EQ(net.sent[0].second, (std::vector<uint8_t>{0x0C, 0x80, 6, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(duel().duelFlags & 64);
    EXPECT_EQ(DuelPlayback::Step(), 1); // still waiting for the peer
    duel().net.flags |= kNetAcknowledged;
    EXPECT_EQ(DuelPlayback::Step(), 0);
}

TEST_F(LogTest, RemoteCommandGoesFirstAndIsAcknowledged)
{
    TestSupport::NetLinkStub net;
    duel().turnState = kTurnLan;
    runner_.Feed({{12, 2, 1, 0}});
    DuelLog::PushRemote(12, 3, 1, 0);
    ASSERT_EQ(runner_.Record().commands.size(), 1u);
    EXPECT_EQ(runner_.Record().commands[0].a, 3);
    EXPECT_EQ(DuelPlayback::Step(), 1);
    EXPECT_TRUE(duel().duelFlags & 8);
    EXPECT_FALSE(duel().duelFlags & 4);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, kNetCommandDone);
    EXPECT_EQ(net.sent[0].second, std::vector<uint8_t>(6, 0));
    EXPECT_EQ(duel().net.flags & kNetRemoteWaits, 0u);
    DuelPlayback::Step();
    EXPECT_TRUE(duel().duelFlags & 4);
}

} // namespace
