#include "cpu_fixture.h"

namespace {

class StatsTest : public CpuTest {};

TEST_F(StatsTest, AFaceDownMonsterIsGuessedByItsPrintedLevel)
{
    struct Row {
        int level;
        bool faceUp;
        int atk, def;
    } rows[] = {
        {4, false, 1000, 1000}, {5, false, 1900, 1900}, {1, false, 1000, 1000},
        {8, false, 1900, 1900}, {5, true, 2600, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Reset();
        Put(1, 2, {.atk = 2600, .def = 300, .level = r.level}, r.faceUp);
        CardStats st;
        Ai::ZoneStatsGuess(1, 2, st);
        EXPECT_EQ(st.attack, r.atk);
        EXPECT_EQ(st.defense, r.def);
        if (!r.faceUp)
            EXPECT_EQ(st.cardIndex, 0);
    }
}

TEST_F(StatsTest, FaceUpStatsOfAFaceDownMonsterLeaveItFaceDown)
{
    Put(0, 1, {.atk = 1700, .def = 900}, false, true);
    const uint16_t before = Duel().Slot(0, 1).state;
    CardStats st;
    Ai::ZoneStatsFaceUp(0, 1, st);
    EXPECT_EQ(st.attack, 1700);
    EXPECT_EQ(st.defense, 900);
    EXPECT_EQ(Duel().Slot(0, 1).state, before);
}

TEST_F(StatsTest, SumAtkCountsOccupiedZonesInEitherView)
{
    EXPECT_EQ(Ai::SumAtk(0, 1), 0) << "an empty board";
    Put(1, 0, {.atk = 1500});
    Put(1, 3, {.atk = 2400, .level = 6}, false);
    EXPECT_EQ(Ai::SumAtk(1, 1), 1500 + 2400) << "its own view sees the face-down monster";
    EXPECT_EQ(Ai::SumAtk(0, 1), 1500 + 1900) << "the other side guesses it";
}

TEST_F(StatsTest, MaxStatAndBestSlotTakeTheFirstZoneOfTheMaximum)
{
    Put(1, 0, {.atk = 1200, .def = 2000});
    Put(1, 2, {.atk = 1800, .def = 100});
    Put(1, 4, {.atk = 1800, .def = 100});
    EXPECT_EQ(Ai::MaxStat(0, 1, -1, 1, 0), 1800);
    EXPECT_EQ(Ai::BestSlotByStat(0, 1, -1, 1, 0), 2);
    EXPECT_EQ(Ai::BestSlotByStat(0, 1, 2, 1, 0), 4) << "the excluded zone is left out";
    EXPECT_EQ(Ai::BestSlotByStat(0, 1, -1, 1, 1), 0) << "DEF 2000 raises zone 0";
    EXPECT_EQ(Ai::MaxStat(0, 1, -1, 0, 1), 2000);
    EXPECT_EQ(Ai::MaxStat(0, 0, -1, 1, 0), -1) << "no zone counts";
    EXPECT_EQ(Ai::BestSlotByStat(0, 0, -1, 1, 0), -1);
}

TEST_F(StatsTest, FieldBalanceAtItsThresholds)
{
    struct Row {
        const char* what;
        int ownAtk, ownDef, oppAtk, oppDef;
        bool oppFaceUp;
        int expected;
    } rows[] = {
        {"own ATK above both opposing maxima", 2000, 0, 1999, 1999, true, 2},
        {"own ATK equal to the opposing DEF", 2000, 0, 1000, 2000, true, 0},
        {"opposing ATK above both own maxima", 1000, 1499, 1500, 0, true, -2},
        {"opposing ATK equal to the own DEF", 1000, 1500, 1500, 0, true, 0},
        {"a face-down opponent does not count", 1000, 0, 3000, 3000, false, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Put(0, 0, {.atk = r.ownAtk, .def = r.ownDef});
        Put(1, 0, {.atk = r.oppAtk, .def = r.oppDef}, r.oppFaceUp);
        EXPECT_EQ(Ai::FieldBalance(0), r.expected);
    }
}

TEST_F(StatsTest, LosingOnBoardAndTheToll)
{
    Put(1, 0, {.atk = 3000});
    Put(0, 0, {.atk = 1000});
    Life(0, 2001);
    EXPECT_EQ(Ai::LosingOnBoard(0), 0);
    Life(0, 2000);
    EXPECT_EQ(Ai::LosingOnBoard(0), 1);

    board_.SpellTrap(1, 5, cards_.Spell(1078));
    board_.SpellTrap(0, 6, cards_.Spell(1078));
    Life(0, 1001);
    EXPECT_EQ(Ai::CanAffordToll(0), 1);
    Life(0, 1000);
    EXPECT_EQ(Ai::CanAffordToll(0), 0);
}

TEST_F(StatsTest, Card1434State)
{
    const uint16_t c1434 = cards_.Monster(1434);
    EXPECT_EQ(Ai::Card1434State(0), 1);
    ToGraveyard(0, c1434);
    EXPECT_EQ(Ai::Card1434State(0), 0);
    board_.Monster(0, 2, c1434);
    EXPECT_EQ(Ai::Card1434State(0), 2);
    EXPECT_EQ(Ai::Card1434State(1), 1);
}

// ---------------------------------------------------------------- positions

TEST_F(StatsTest, PositionByStatsByRule)
{
    struct Row {
        const char* what;
        int oppAtk; // 0: no opposing monster
        int atk, def;
        int ownLife = 8000;
        int oppLife = 8000;
        int expected;
        bool own1424 = false;
    } rows[] = {
        {"an empty opposing board and lethal ATK: attack", 0, 100, 3000, 8000, 100, 0},
        {"an empty opposing board and lethal ATK, ATK 0: defence", 0, 0, 3000, 8000, 0, 1},
        {"ATK 0: defence", 1000, 0, 500, 8000, 8000, 1},
        {"1424 face up: attack", 3000, 100, 0, 8000, 8000, 0, true},
        {"1000 below the strongest attacker: defence", 2500, 1500, 500, 8000, 8000, 1},
        {"low ATK high DEF, but ATK 1700 matches: attack", 1700, 1700, 2500, 8000, 8000, 0},
        {"low ATK high DEF above 1500: defence", 1800, 1200, 1600, 8000, 8000, 1},
        {"higher ATK than the attacker: attack", 1500, 1500, 1000, 8000, 8000, 0},
        {"within 300 while above 300 life points: attack", 1800, 1500, 1000, 8000, 8000, 0},
        {"within 300 at 300 life points: no opinion", 1800, 1500, 1000, 300, 8000, -1},
        {"more than 300 below: defence", 1810, 1500, 1000, 8000, 8000, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Life(0, r.ownLife);
        Life(1, r.oppLife);
        if (r.oppAtk)
            Put(1, 0, {.atk = r.oppAtk, .def = 0});
        Put(0, 4, {.atk = r.atk, .def = r.def});
        if (r.own1424)
            PutId(0, 3, 1424, {.atk = 0, .def = 0});
        EXPECT_EQ(Ai::PositionByStats(0, r.atk, r.def), r.expected);
    }
}

TEST_F(StatsTest, ChooseSummonPositionByCard)
{
    struct Row {
        const char* what;
        uint16_t id;
        int atk, def;
        int faceUpOnly;
        bool field333 = false;
        bool card1151 = false;
        int fallback = 7;
        int expected = 0;
    } rows[] = {
        {"a listed card attacks", 15, 0, 3000, 0, false, false, 7, 0},
        {"a listed card under face-up-only follows its stats", 15, 0, 3000, 1, false, false, 7, 1},
        {"a listed card with 1151 face up follows its stats", 15, 0, 3000, 0, false, true, 7, 1},
        {"a flip-effect card is set", 39, 3000, 0, 0, false, false, 7, 1},
        {"735 is set", 735, 3000, 0, 0, false, false, 7, 1},
        {"1326 attacks under field card 333", 1326, 0, 3000, 0, true, false, 7, 0},
        {"1326 without field card 333 follows its stats", 1326, 0, 3000, 0, false, false, 7, 1},
        {"no opinion gives the default", 1700, 1000, 1200, 0, false, false, 7, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Put(1, 0, {.atk = 1100, .def = 0});
        if (r.field333)
            Duel().fieldTerrain = 5;
        if (r.card1151)
            board_.SpellTrap(1, 5, cards_.Spell(1151));
        const uint16_t card = cards_.Monster(r.id, {.atk = r.atk, .def = r.def});
        EXPECT_EQ(Ai::ChooseSummonPosition(0, card, r.faceUpOnly, r.fallback), r.expected);
    }
}

TEST_F(StatsTest, ChooseKeepPositionByCard)
{
    // A face-down 1243 stays down; a face-up 1438 with the opponent empty and a second own
    // monster defends; a face-down flip monster stays down; others follow their stats.
    PutId(0, 0, 1243, {.atk = 3000}, false);
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 0), 1);
    PutId(0, 1, 1438, {.atk = 3000});
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 1), 1);
    PutId(0, 2, 39, {.atk = 3000}, false);
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 2), 1);
    Put(0, 3, {.atk = 0, .def = 2000});
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 3), 1);

    Reset();
    PutId(0, 0, 1510, {.atk = 100, .def = 0}, false);
    Put(1, 1, {.atk = 3000});
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 0), 1) << "no opposing zone carries flag bit 3";
    Duel().Slot(1, 1).flags |= 1u << 3;
    EXPECT_EQ(Ai::ChooseKeepPosition(0, 0), 0);
}

} // namespace
