#include <random>
#include <vector>

#include "playback_fixture.h"

namespace {

using StreamTest = PlaybackTest;

// A turn's worth of commands as the rules push them (conversions and seeds included).
std::vector<DuelLogEntry> SampleStream()
{
    return {
        {97, 0, 5, 0},
        {0x8061, 0, 5, 0},
        {96, 0, 0, 0},
        {82, 0, 0, 0},
        {206, 100, 0x0200, 1},
        {146, 2, 1, 0},
        {134, 7, ZoneKey(0, 2), 0x23},
        {0x80C6, 11, 22, 0},
        {207, 3, 0x0601, 0},
        {139, 2, 3, 0},
        {127, 2, 0, 1},
        {83, 0, 0, 0},
        {50, 1, 0, 0},
        {52, 2, 1, 0},
        {0x8043, 1200, 0, 1},
        {53, 2, 1, 0},
        {98, 2, 0, 0},
        {214, 1, 0, 0},
        {85, 0, 0, 0},
        {2, 0, 0, 0},
        {3, 0, 0, 0},
        {0x8061, 0, 1, 0},
        {0x8081, 1, 0, 0},
        {66, 500, 0, 0},
    };
}

// How long the presentation takes never changes the duel: the same commands with a headless
// presentation that finishes at once and one that holds every command for several frames
// leave the same records and the same duel record.
TEST_F(StreamTest, FrameIndependence)
{
    FillDeck(0, 20);
    FillDeck(1, 20);
    duel().Player(0).lifePoints = duel().Player(1).lifePoints = 8000;
    Put(0, kPileHand, Cards::kSpell);
    Put(1, 1, 150);
    const DuelState start = duel();

    std::vector<std::string> digests;
    std::vector<std::vector<DuelLogEntry>> records;
    std::vector<uint64_t> hashes;
    for (int hold : {0, 5}) {
        duel() = start;
        runner_.Record().commands.clear();
        runner_.Screen().SetHoldFrames(hold);
        runner_.Push(SampleStream());
        ASSERT_GT(runner_.RunToIdle(), 0);
        EXPECT_TRUE(Invariants());
        digests.push_back(TestSupport::BoardDigest(duel()));
        // The last handler's step count tells how long it took, nothing about the duel.
        duel().presentationProgress = 0;
        hashes.push_back(duel().Hash());
        records.push_back(runner_.Record().commands);
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(hashes[0], hashes[1]);
    ASSERT_EQ(records[0].size(), records[1].size());
    for (size_t i = 0; i < records[0].size(); ++i) {
        EXPECT_EQ(records[0][i].code, records[1][i].code);
        EXPECT_EQ(records[0][i].a, records[1][i].a);
        EXPECT_EQ(records[0][i].b, records[1][i].b);
    }
    EXPECT_EQ(duel().Player(1).lifePoints, 8000 - 1200 + 0);
    EXPECT_EQ(duel().Player(0).lifePoints, 8500);
}

// A duel played from its record (a replay: recorded entries fed one at a time) ends on the
// board the live duel ended on.
TEST_F(StreamTest, ReplayOfTheRecordRebuildsTheBoard)
{
    FillDeck(0, 20);
    FillDeck(1, 20);
    const DuelState start = duel();
    runner_.Push(SampleStream());
    ASSERT_GT(runner_.RunToIdle(), 0);
    const std::string live = TestSupport::BoardDigest(duel());

    duel() = start;
    duel().mode = kModeReplay;
    runner_.Record().cursor = 0;
    DuelReplay::FeedCommands(0);
    ASSERT_GT(runner_.RunToIdle(), 0);
    EXPECT_NE(duel().mode & kModeRecordEnded, 0);
    duel().mode = 0;
    EXPECT_EQ(TestSupport::BoardDigest(duel()), live);
}

// Random codes and words, as a damaged replay or a hostile peer might send: playback never
// stalls, never writes outside the records (the sanitizers watch), and every count stays
// within its list.
TEST_F(StreamTest, RandomCommandStreams)
{
    std::mt19937 gen(20261212);
    auto word = [&gen]() -> uint16_t {
        switch (gen() % 4) {
        case 0: return static_cast<uint16_t>(gen() % 16);
        case 1: return static_cast<uint16_t>(gen() % 0x1000);
        case 2: return static_cast<uint16_t>(gen() % 0x10 << 8 | gen() % 2);
        default: return static_cast<uint16_t>(gen());
        }
    };
    for (int round = 0; round < 60; ++round) {
        NewCase();
        FillDeck(0, 30);
        FillDeck(1, 30);
        for (int z = 0; z < 3; ++z)
            Put(round & 1, z, static_cast<uint16_t>(150 + z));
        Put(0, kPileGraveyard, 160);
        Put(1, kPileHand, 161);
        save_.version = round % 3 == 0 ? 1000 : 1300;
        for (int i = 0; i < 300; ++i) {
            uint16_t code = static_cast<uint16_t>(1 + gen() % 256);
            if (gen() % 2)
                code |= 0x8000;
            if (gen() % 16 == 0)
                code = static_cast<uint16_t>(gen());
            DuelLogEntry e{code, word(), word(), word()};
            ASSERT_GE(runner_.Play({e}, 20000), 1) << "stalled on " << e.code << " " << e.a << " " << e.b << " " << e.c;
            for (const DuelPlayerState& p : duel().players) {
                ASSERT_LE(p.handCount, kHandCapacity);
                ASSERT_LE(p.deckCount, kDeckCapacity);
                ASSERT_LE(p.extraCount, kExtraCapacity);
                ASSERT_LE(p.graveyardCount, kGraveyardCapacity);
                ASSERT_LE(p.banishedCount, kBanishedCapacity);
                for (const FieldSlot& s : p.slots)
                    ASSERT_LE(s.modCount, kModifierCapacity);
            }
        }
    }
}

} // namespace
