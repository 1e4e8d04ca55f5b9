#include "save_fixture.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/lcg.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/duel_policy.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/random.h"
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

    // Writes the record as "duel.vdr" and checks its bytes; then nothing of the live duel
    // survives but the file, which is prepared as a replay duel. The file's bytes.
    std::string ReplayThroughFile()
    {
        const std::vector<DuelLogEntry> recorded = record_.Commands();
        EXPECT_EQ(record_.WriteReplay("duel.vdr"), 0);
        const std::string file = Get("duel.vdr");
        EXPECT_EQ(file, ExpectedReplay(recorded));
        DeckSlot(0) = DeckSlot(1) = DeckList{};
        DuelSetup() = {0, 0, 0, 0};
        record_.Clear();
        Duel().ClearRecords();
        EXPECT_EQ(PrepareDuel(kSetupReplay, Path("duel.vdr").c_str()), 0);
        EXPECT_EQ(record_.Commands(), recorded);
        return file;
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

        ReplayThroughFile();
        ASSERT_FALSE(HasFailure());
        StartDuel();
        DuelReplay::FeedCommands(0);
        ASSERT_GT(runner_.RunToIdle(), 0) << "replay stalled";
        EXPECT_NE(Duel().mode & kModeRecordEnded, 0);
        EXPECT_EQ(record_.Commands(), recorded); // playback recorded nothing more
        EXPECT_EQ(Board(), live);
    }
}

// A whole duel played by the engine, both sides passing until one decks out, recorded into
// the saves' record, written as the game writes replays, prepared again as a replay duel and
// played back by the engine: the board at every turn change and at the end is the live one.
class EngineReplayTest : public ReplayDuelTest {
protected:
    using Outcome = TestSupport::HeadlessDuelRunner::Outcome;

    // A runner's digest without the words the engine keeps for itself while it runs a live
    // duel: the phase index, the popup answer, the mode's playback bits and the result it
    // decides (in the mode, the turn word and the terrain's duel-over bit), which a replay
    // never decides itself. What is left is what the commands made of the duel.
    static std::string CommandedBoard(const std::string& digest)
    {
        const std::size_t words = digest.find("mode ");
        std::istringstream in(digest.substr(words));
        std::ostringstream out;
        out << digest.substr(0, words) << std::hex;
        const std::pair<const char*, unsigned long> engineBits[] = {
            {"mode", kModeReplay | kModeRecordEnded | 3u << kModeResultShift},
            {"turn", 0xC0},
            {"terrain", kTerrainDuelOver},
        };
        std::string key, value;
        while (in >> key >> value) {
            if (key == "phase" || key == "answer")
                continue;
            unsigned long bits = std::stoul(value, nullptr, 16);
            for (const auto& [name, mask] : engineBits)
                if (key == name)
                    bits &= ~mask;
            out << key << ' ' << bits << ' ';
        }
        return out.str();
    }

    // The engine's start with the values the duel set-up prepared, as the duel screen does.
    Outcome RunPreparedDuel(int maxFrames = 200000)
    {
        TestSupport::PassingPolicy policy(runner_.Screen());
        // Passing players still keep to the hand limit: a discard choice is answered by
        // discarding from the left of the hand, as the player's choice would.
        return runner_.RunDuel(
            {DuelSetup().localSide, DuelSetup().firstPlayer, static_cast<int>(GetDuelSeed())},
            [] { TestSupport::AnswerDiscardFromTheLeft(); }, maxFrames);
    }

    // A single duel against the computer played to its end and written as "duel.vdr"; the
    // bytes of the file.
    std::string RecordDuel(int firstPlayer)
    {
        record_.Clear();
        DuelSetup().firstPlayer = firstPlayer;
        EXPECT_EQ(PrepareDuel(kSetupSingle, Path("cpu.vdc").c_str()), 0);
        const Outcome live = RunPreparedDuel();
        EXPECT_TRUE(live.finished) << live.stallDump;
        EXPECT_EQ(record_.WriteReplay("duel.vdr"), 0);
        return Get("duel.vdr");
    }
};

TEST_F(EngineReplayTest, AnEngineDuelWrittenAsReplayPlaysBackToTheSameBoards)
{
    for (int firstPlayer : {0, 1}) {
        SCOPED_TRACE(firstPlayer);
        record_.Clear();
        SetLastDuelResult(0);
        DuelSetup().firstPlayer = firstPlayer;
        ASSERT_EQ(PrepareDuel(kSetupSingle, Path("cpu.vdc").c_str()), 0);
        const Outcome live = RunPreparedDuel();
        ASSERT_TRUE(live.stallDump.empty()) << live.stallDump;
        ASSERT_TRUE(live.finished);
        const std::vector<DuelLogEntry> recorded = record_.Commands();
        // 40 cards each: five to the opening hand and one a turn; the first player finds its
        // deck empty at its 36th turn. The local player plays side 1.
        EXPECT_EQ(live.turnDigests.size(), 70u);
        EXPECT_EQ(live.result, firstPlayer == 1 ? ResultLoss : ResultWin);
        EXPECT_EQ(GetLastDuelResult(), live.result); // the result reached the match record
        EXPECT_EQ(Duel().refusedCommands, 0);
        EXPECT_EQ(Duel().Player(firstPlayer).resultFlags & 1, 1);
        EXPECT_EQ(Duel().Player(firstPlayer).deckCount, 0);
        EXPECT_GT(Duel().Player(firstPlayer).graveyardCount, 0); // the hand limit was kept
        ASSERT_FALSE(recorded.empty());
        EXPECT_EQ(recorded.back().code, CommandCode(CmdDuelResult, 1));

        const std::string file = ReplayThroughFile();
        ASSERT_FALSE(HasFailure());
        // Read back, the record writes the same bytes again.
        ASSERT_EQ(record_.WriteReplay("again.vdr"), 0);
        EXPECT_EQ(Get("again.vdr"), file);

        const Outcome replayed = RunPreparedDuel();
        ASSERT_TRUE(replayed.stallDump.empty()) << replayed.stallDump;
        ASSERT_TRUE(replayed.finished);
        EXPECT_EQ(record_.Commands(), recorded);     // playback records nothing more
        EXPECT_EQ(GetLastDuelResult(), live.result); // nor counts a result
        ASSERT_EQ(replayed.turnDigests.size(), live.turnDigests.size());
        for (std::size_t i = 0; i < live.turnDigests.size(); ++i)
            ASSERT_EQ(CommandedBoard(replayed.turnDigests[i]), CommandedBoard(live.turnDigests[i]))
                << "turn change " << i;
        EXPECT_EQ(CommandedBoard(replayed.finalDigest), CommandedBoard(live.finalDigest));
    }
}

// No cut of a replay file is a replay: every prefix is refused and leaves the duel prepared
// before it (decks, set-up values, command list) as it was.
TEST_F(EngineReplayTest, EveryCutOfARecordedReplayIsRefused)
{
    const std::string file = RecordDuel(0);
    const DeckList own = DeckSlot(0), other = DeckSlot(1);
    const std::vector<DuelLogEntry> commands = record_.Commands();
    const DuelSetupValues setup = DuelSetup();
    // Every cut through the header, the decks, the count and the first command; then cuts
    // through the later commands at a stride that meets every byte position of an entry.
    const std::size_t commandsAt = file.size() - 8 * commands.size();
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut < commandsAt + 8; ++cut)
        cuts.push_back(cut);
    for (std::size_t cut = commandsAt + 8; cut < file.size(); cut += 61)
        cuts.push_back(cut);
    cuts.push_back(file.size() - 1);
    for (std::size_t cut : cuts) {
        Put("cut.vdr", file.substr(0, cut));
        const int result = PrepareDuel(kSetupReplay, Path("cut.vdr").c_str());
        ASSERT_TRUE(result == kFileMalformed || (cut < 4 && result == kReplayBadMagic)) << cut << ": " << result;
        ASSERT_TRUE(SameDeck(DeckSlot(0), own)) << cut;
        ASSERT_TRUE(SameDeck(DeckSlot(1), other)) << cut;
        ASSERT_EQ(record_.Commands(), commands) << cut;
        ASSERT_EQ(std::memcmp(&DuelSetup(), &setup, sizeof setup), 0) << cut;
    }
}

// Command words damaged inside a well-formed file cannot be told from a duel: the engine
// plays them back to the end of the record without harm (the sanitizers watch) and appends
// nothing to the record. The tutorial's script jumps are the exception: one naming no label
// starts the record over, so a replay holding one is only required to keep playing without
// harm until the frame budget runs out.
TEST_F(EngineReplayTest, DamagedCommandsPlayBackWithoutHarm)
{
    const std::string file = RecordDuel(1);
    const std::size_t commandsAt = file.size() - 8 * record_.Commands().size();
    Lcg noise{77};
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        std::string damaged = file;
        for (int i = 0; i < 100; ++i) {
            const std::size_t at = commandsAt + static_cast<std::size_t>(noise.Next()) % (damaged.size() - commandsAt);
            damaged[at] = static_cast<char>(noise.Next());
        }
        Put("damaged.vdr", damaged);
        ASSERT_EQ(PrepareDuel(kSetupReplay, Path("damaged.vdr").c_str()), 0);
        const std::vector<DuelLogEntry> commands = record_.Commands();
        const bool jumps = std::any_of(commands.begin(), commands.end(), [](const DuelLogEntry& e) {
            return CommandNumber(e.code) == CmdScriptJump || CommandNumber(e.code) == CmdScriptJumpIf;
        });
        const Outcome replayed = RunPreparedDuel(20000);
        EXPECT_TRUE(replayed.finished || (jumps && replayed.stallDump.empty())) << replayed.stallDump;
        EXPECT_EQ(record_.Commands(), commands);
    }
}

} // namespace
