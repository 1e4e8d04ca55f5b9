// Recording a finished duel in the save: statistics, the run of equal outcomes and the rival
// level, as a table of cases through the block in memory, and once through the file.
#include "screens/duel/duel_outcome.h"

#include <gtest/gtest.h>

#include "result_fixture.h"
#include "save/save_hooks.h"

namespace {

class DuelOutcomeTest : public ::testing::Test {
protected:
    ResultSaveWorld world{40};
};

struct OutcomeCase {
    const char* name;
    // Before.
    uint8_t last, streak, level, option;
    // The duel.
    int result;
    bool lifeZeroed;
    int decided;
    // After.
    uint8_t newLast, newStreak, newLevel;
};

// Levels are stored relative to the deck series: the effective level is stored + 2 x option.
const OutcomeCase kCases[] = {
    {"third win in a row at level 1 goes up", 1, 2, 1, 0, 1, false, 1, 1, 0, 2},
    {"a win after a loss starts a new run", 2, 5, 1, 0, 1, false, 1, 1, 1, 1},
    {"two wins in a row are not enough at level 1", 1, 1, 1, 0, 1, false, 1, 1, 2, 1},
    {"level 4 needs five wins", 1, 3, 4, 0, 1, false, 1, 1, 4, 4},
    {"level 4 goes up on the fifth", 1, 4, 4, 0, 1, false, 1, 1, 0, 5},
    {"the top level without the option is 7", 1, 10, 7, 0, 1, false, 1, 1, 11, 7},
    {"level 6 needs six wins", 1, 5, 6, 0, 1, false, 1, 1, 0, 7},
    {"with the option effective 7 goes up after six", 1, 5, 5, 1, 1, false, 1, 1, 0, 6},
    {"with the option effective 8 needs seven", 1, 5, 6, 1, 1, false, 1, 1, 6, 6},
    {"with the option effective 8 goes up on the seventh", 1, 6, 6, 1, 1, false, 1, 1, 0, 7},
    {"with the option the top is effective 9", 1, 50, 7, 1, 1, false, 1, 1, 51, 7},
    {"third loss in a row at level 2 goes down", 2, 2, 2, 0, 2, false, 2, 2, 0, 1},
    {"level 1 never goes down", 2, 9, 1, 0, 2, false, 2, 2, 10, 1},
    {"a loss after a win starts a new run", 1, 9, 5, 0, 2, false, 2, 2, 1, 5},
    {"a draw counts as a loss for the run", 2, 3, 5, 0, 3, false, 3, 2, 0, 4},
    {"a draw after a win starts a run", 1, 4, 5, 0, 3, false, 3, 2, 1, 5},
    {"level 7 goes down after three", 2, 2, 7, 0, 2, false, 2, 2, 0, 6},
    {"with the option effective 3 never goes down", 2, 9, 1, 1, 2, false, 2, 2, 10, 1},
    {"with the option effective 4 goes down after four", 2, 3, 2, 1, 2, false, 2, 2, 0, 1},
    {"with the option effective 9 goes down after two", 2, 1, 7, 1, 2, false, 2, 2, 0, 6},
    {"with the option effective 8 goes down after two", 2, 1, 6, 1, 3, false, 3, 2, 0, 5},
    {"a game of a match going on moves no level", 1, 2, 1, 0, 1, false, 0, 1, 3, 1},
    {"the run stops at 255", 1, 255, 7, 0, 1, false, 1, 1, 255, 7},
    {"a surrender after a win ends the run and nothing else", 1, 4, 3, 0, 2, true, 2, 1, 0, 3},
    {"a surrender after a loss changes nothing", 2, 4, 3, 0, 2, true, 2, 2, 4, 3},
};

TEST_F(DuelOutcomeTest, TableOfOutcomes)
{
    for (const OutcomeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SaveBlock& b = GlobalSaveBlock();
        b.LastOutcome = c.last;
        b.Streak = c.streak;
        b.RivalLevel = c.level;
        b.EarlierEditionsOption = c.option;
        std::fill(std::begin(b.Statistics), std::end(b.Statistics), 0u);
        ApplyDuelOutcome({c.result, c.lifeZeroed, c.decided, 2});
        EXPECT_EQ(b.LastOutcome, c.newLast);
        EXPECT_EQ(b.Streak, c.newStreak);
        EXPECT_EQ(b.RivalLevel, c.newLevel);
        const uint32_t expected = c.lifeZeroed ? 0u : c.result == 1 ? 1u : c.result == 2 ? 1u << 11 : 1u << 22;
        EXPECT_EQ(b.Statistics[2], expected);
        for (int i : {0, 1, 3})
            EXPECT_EQ(b.Statistics[i], 0u) << "only this edition's word";
    }
}

// Every start and every outcome: the stored level stays in 1..7, the effective level rises to at
// most 7 (9 with the option) and never falls below E + 1.
TEST_F(DuelOutcomeTest, LevelsStayInTheirRanges)
{
    SaveBlock& b = GlobalSaveBlock();
    for (int option = 0; option <= 1; ++option)
        for (int level = 1; level <= 7; ++level)
            for (int last = 1; last <= 2; ++last)
                for (int streak = 0; streak <= 12; ++streak)
                    for (int result = 1; result <= 3; ++result) {
                        b.LastOutcome = static_cast<uint8_t>(last);
                        b.Streak = static_cast<uint8_t>(streak);
                        b.RivalLevel = static_cast<uint8_t>(level);
                        b.EarlierEditionsOption = static_cast<uint8_t>(option);
                        ApplyDuelOutcome({result, false, result, 2});
                        const int e = 2 * option;
                        const int effective = b.RivalLevel + e;
                        EXPECT_GE(b.RivalLevel, 1);
                        EXPECT_LE(b.RivalLevel, 7);
                        EXPECT_LE(effective, option ? 9 : 7);
                        EXPECT_GE(effective, e + 1);
                        EXPECT_LE(std::abs(b.RivalLevel - level), 1);
                    }
}

// A damaged save's bytes move the level into the tables' range instead of reading past them.
TEST_F(DuelOutcomeTest, OutOfRangeStoredLevelsStayInTheTables)
{
    SaveBlock& b = GlobalSaveBlock();
    for (int level : {0, 8, 40, 128, 200, 255})
        for (int result : {1, 2}) {
            b.RivalLevel = static_cast<uint8_t>(level);
            b.EarlierEditionsOption = 0;
            b.LastOutcome = static_cast<uint8_t>(result == 1 ? 1 : 2);
            b.Streak = 100;
            ApplyDuelOutcome({result, false, result, 2});
            const int after = static_cast<int8_t>(b.RivalLevel);
            if (after != static_cast<int8_t>(level)) {
                EXPECT_GE(after, 0) << level;
                EXPECT_LE(after, 7) << level;
            }
        }
}

TEST_F(DuelOutcomeTest, EachStatisticSaturates)
{
    struct Field {
        int result;
        int shift;
        uint32_t max;
    };
    // Every field one below its maximum: a carry out of a full field would show in the next.
    constexpr uint32_t kOneBelow = 2046u | 2046u << 11 | 1022u << 22;
    for (const Field& f : {Field{1, 0, 2047}, Field{2, 11, 2047}, Field{3, 22, 1023}}) {
        SCOPED_TRACE(f.result);
        SaveBlock& b = GlobalSaveBlock();
        const uint32_t others = 0xFFFFFFFFu & ~(f.max << f.shift);
        b.Statistics[2] = kOneBelow;
        ApplyDuelOutcome({f.result, false, 0, 2});
        EXPECT_EQ(b.Statistics[2] >> f.shift & f.max, f.max);
        ApplyDuelOutcome({f.result, false, 0, 2});
        EXPECT_EQ(b.Statistics[2] >> f.shift & f.max, f.max) << "stays at its maximum";
        EXPECT_EQ(b.Statistics[2] & others, kOneBelow & others) << "the other counters are untouched";
    }
}

// Through the file: the duel just played lands in the save on disk; a LAN duel records nothing.
TEST_F(DuelOutcomeTest, RecordsTheDuelJustPlayedInTheSaveFile)
{
    SaveBlock& b = GlobalSaveBlock();
    b.LastOutcome = 1;
    b.Streak = 2;
    world.StoreNow();
    b.Streak = 0; // the record reloads the file first: what is in memory alone does not count
    ResultSaveWorld::EndDuel(1);
    ASSERT_EQ(GetLastDuelResult(), 1);
    EXPECT_EQ(RecordDuelOutcome(), 0);
    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.RivalLevel, 2) << "the third win in a row";
    EXPECT_EQ(stored.Streak, 0);
    EXPECT_EQ(stored.Statistics[SaveHooks::EditionIndex()] & 2047, 1u);

    DuelSetupKind() = kSetupLan;
    ResultSaveWorld::EndDuel(1);
    const SaveBlock before = world.ReadBack();
    EXPECT_EQ(RecordDuelOutcome(), 0);
    EXPECT_EQ(world.ReadBack().Statistics[2], before.Statistics[2]);
}

TEST_F(DuelOutcomeTest, ASurrenderIsReadFromTheDuel)
{
    GlobalSaveBlock().LastOutcome = 1;
    GlobalSaveBlock().Streak = 3;
    world.StoreNow();
    ResultSaveWorld::EndDuel(2, true);
    EXPECT_TRUE(DuelEndedByLifeZero());
    EXPECT_EQ(RecordDuelOutcome(), 0);
    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.Streak, 0);
    EXPECT_EQ(stored.LastOutcome, 1);
    EXPECT_EQ(stored.Statistics[2], 0u);
}

} // namespace
