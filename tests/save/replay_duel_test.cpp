#include "save_fixture.h"

#include <string>
#include <vector>

#include "duel/rules/duel_commands.h"
#include "duel/rules/duel_links.h"
#include "duel/rules/duel_log.h"
#include "duel/rules/random.h"
#include "support/headless_duel_runner.h"

namespace {

using TestSupport::DeckIds;

// Plain monsters for both decks and a fusion monster for each extra deck.
TestSupport::CardDbContent DuelCards()
{
    TestSupport::CardDbContent c = SaveTestCards();
    for (uint16_t i = 100; i < 180; ++i)
        c.SetCard(i, i, TestSupport::MonsterProp(1 + i % 20, 1 + i % 8, 1 + i % 6, 10 * i, 5 * i));
    for (uint16_t i : {180, 181})
        c.SetCard(i, i, TestSupport::MonsterProp(2, 7, 3, 2500, 2000, 2));
    return c;
}

DeckIds Deck(uint16_t first, uint16_t extra)
{
    DeckIds deck;
    for (uint16_t i = 0; i < 40; ++i)
        deck.main.push_back(static_cast<uint16_t>(first + i));
    deck.extra = {extra};
    return deck;
}

// A duel played headless: commands pushed through the rules' command log into the saves'
// record, the record written as a replay file, read back and played into a fresh duel.
class ReplayDuelTest : public SaveTest {
protected:
    ReplayDuelTest() : SaveTest(DuelCards())
    {
        // The runner brings a stand-in record; the saves' record is the one under test.
        DuelRecordLink::Set(&record_);
    }

    void SetUp() override
    {
        OwnAll(3);
        Put("deck.vdc", TestSupport::DeckFileBytes(own_));
        Put("cpu.vdc", TestSupport::DeckFileBytes(cpu_));
    }

    // What the duel engine's start will do with the prepared set-up: the local side, replay
    // playback for the replay kinds, the seed, both decks into their piles.
    static void StartDuel()
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = static_cast<uint16_t>(DuelSetup().localSide & 1);
        const int kind = SaveLink::Get().DuelSetupKind();
        if (kind >= kSetupReplay && kind <= kSetupTutorial)
            d.mode |= kModeReplay;
        Random::Srand(GetDuelSeed());
        for (int side = 0; side < 2; ++side) {
            d.BuildDeckLists(side);
            d.Player(side).lifePoints = 8000;
        }
    }

    // Pushes commands as the rules would and plays them to the end.
    void Push(const std::vector<DuelLogEntry>& commands)
    {
        runner_.Push(commands);
        ASSERT_GT(runner_.RunToIdle(), 0) << "playback stalled";
    }

    // An opening and a first turn, each choice read off the board as a player would.
    void PlayLiveDuel()
    {
        const int first = DuelSetup().firstPlayer, second = first ^ 1;
        Push({{CommandCode(CmdShuffleDeck, first), 0, 0, 0},
              {CommandCode(CmdShuffleDeck, second), 0, 0, 0},
              {CommandCode(CmdDraw, first), 0, 5, 0},
              {CommandCode(CmdDraw, second), 0, 5, 0},
              {CommandCode(CmdPhaseMain1, first), 0, 0, 0},
              {CommandCode(CmdDraw, first), 0, 1, 0}});
        const CardEntry summoned = Duel().Player(first).hand[2];
        const auto id = static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(summoned)));
        Push({{CommandCode(CmdHandToMonsterZone, first), id, 2 << 8 | 2, 1},
              {CommandCode(CmdChangePosition, first), 2, 0, 0},
              {CommandCode(CmdGainLifePoints, first), 500, 0, 0},
              {CommandCode(CmdMillDeck, second), 2, 0, 0},
              {CommandCode(CmdShuffleDeck, second), 0, 0, 0},
              {CommandCode(CmdPhaseEnd, first), 0, 0, 0},
              {CommandCode(CmdTurnEnd, first), 0, 0, 0},
              {CommandCode(CmdTurnChange, first), 0, 0, 0},
              {CommandCode(CmdDraw, second), 0, 1, 0}});
        // The commands did what they say: the stream is a duel, not refused noise.
        const DuelPlayerState &p = Duel().Player(first), &q = Duel().Player(second);
        EXPECT_EQ(Duel().refusedCommands, 0);
        EXPECT_EQ(p.slots[2].card, summoned);
        EXPECT_EQ(p.handCount, 5);
        EXPECT_EQ(p.lifePoints, 8500);
        EXPECT_EQ(q.graveyardCount, 2);
        EXPECT_EQ(q.deckCount, 40 - 5 - 2 - 1);
        EXPECT_EQ(q.handCount, 6);
        EXPECT_EQ(p.extraCount + q.extraCount, 2);
    }

    // The replay file as laid out byte by byte, from the decks and the recorded commands.
    std::string ExpectedReplay(const std::vector<DuelLogEntry>& commands) const
    {
        TestSupport::ReplaySpec spec;
        spec.localSide = 1;
        spec.firstPlayer = DuelSetup().firstPlayer;
        spec.seed = kClock;
        spec.side0 = cpu_;
        spec.side1 = own_;
        for (const DuelLogEntry& e : commands)
            spec.commandWords.insert(spec.commandWords.end(), {e.code, e.a, e.b, e.c});
        return TestSupport::ReplayFileBytes(spec);
    }

    // The board without the playback mode bits a replay sets.
    static std::string Board()
    {
        DuelState board = Duel();
        board.mode &= static_cast<uint16_t>(~(kModeReplay | kModeRecordEnded));
        return TestSupport::BoardDigest(board);
    }

    const DeckIds own_ = Deck(100, 180);
    const DeckIds cpu_ = Deck(140, 181);
    TestSupport::HeadlessDuelRunner runner_;
};

TEST_F(ReplayDuelTest, AWrittenReplayPlaysBackToTheSameBoard)
{
    for (int firstPlayer : {0, 1}) {
        SCOPED_TRACE(firstPlayer);
        // A single duel against the computer: the local player plays side 1.
        DuelSetup().firstPlayer = firstPlayer;
        ASSERT_EQ(PrepareDuel(kSetupSingle, Path("cpu.vdc").c_str()), 0);
        StartDuel();
        PlayLiveDuel();
        const std::string live = Board();
        const std::vector<DuelLogEntry> recorded = record_.Commands();
        ASSERT_EQ(recorded.size(), 15u);

        ASSERT_EQ(record_.WriteReplay("duel.vdr"), 0);
        EXPECT_EQ(Get("duel.vdr"), ExpectedReplay(recorded));

        // Nothing of the live duel survives but the file.
        DeckSlot(0) = DeckSlot(1) = DeckList{};
        DuelSetup() = {0, 0, 0, 0};
        record_.Clear();
        Duel().ClearRecords();

        ASSERT_EQ(PrepareDuel(kSetupReplay, Path("duel.vdr").c_str()), 0);
        EXPECT_EQ(record_.Commands(), recorded);
        StartDuel();
        DuelReplay::FeedCommands(0);
        ASSERT_GT(runner_.RunToIdle(), 0) << "replay stalled";
        EXPECT_NE(Duel().mode & kModeRecordEnded, 0);
        EXPECT_EQ(record_.Commands(), recorded); // playback recorded nothing more
        EXPECT_EQ(Board(), live);
    }
}

} // namespace
