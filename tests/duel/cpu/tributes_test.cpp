#include "cpu_fixture.h"

namespace {

class TributesTest : public CpuTest {};

TEST_F(TributesTest, HoldCardByModeAndCard)
{
    struct Row {
        const char* what;
        int mode;
        int id;
        int expected;
    } rows[] = {
        {"an instant-win piece, mode 1", 1, 18, 1},
        {"an instant-win piece, any mode", 0, 16, 1},
        {"a listed card, mode 1", 1, 1027, 1},
        {"a listed card, mode 2", 2, 954, 1},
        {"47 in mode 1", 1, 47, 1},
        {"47 in mode 2", 2, 47, 0},
        {"57 in mode 1", 1, 57, 0},
        {"57 in mode 2", 2, 57, 1},
        {"101 without a trap in the graveyard", 2, 101, 1},
        {"223 while the opponent set nothing", 2, 223, 1},
        {"386 while 1323 is not face up", 2, 386, 1},
        {"1246 while the opponent has no face-up monster", 2, 1246, 1},
        {"an unlisted card", 2, 1700, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Ai::HoldCard(0, r.mode, r.id), r.expected);
    }
    // The conditions of mode 2 turned the other way.
    ToGraveyard(0, cards_.Trap(1710));
    EXPECT_EQ(Ai::HoldCard(0, 2, 101), 0);
    ToGraveyard(0, cards_.Spell(1711));
    EXPECT_EQ(Ai::HoldCard(0, 2, 427), 0);
    Put(1, 0, {});
    EXPECT_EQ(Ai::HoldCard(0, 2, 1246), 0);
    // 39 waits while the opponent still holds 328 and has none face up.
    ToHand(1, cards_.Spell(328));
    EXPECT_EQ(Ai::HoldCard(0, 2, 39), 1);
    board_.SpellTrap(1, 5, cards_.Spell(328));
    EXPECT_EQ(Ai::HoldCard(0, 2, 39), 0);
    // 1106 is kept while ahead on the board, in both modes.
    Put(0, 0, {.atk = 3000});
    EXPECT_EQ(Ai::HoldCard(0, 1, 1106), 1);
    EXPECT_EQ(Ai::HoldCard(0, 2, 15), 1);
}

TEST_F(TributesTest, HoldsCardIdCountsDeckHandAndGraveyardOnly)
{
    const uint16_t c = cards_.Monster(1253);
    EXPECT_EQ(Ai::HoldsCardId(0, 1253), 0);
    board_.ToPile(0, kPileBanished, c);
    board_.Monster(0, 1, c);
    ToHand(1, c);
    EXPECT_EQ(Ai::HoldsCardId(0, 1253), 0) << "banished, on the field, or the other side's";
    for (int pile : {kPileDeck, kPileHand, kPileGraveyard}) {
        SCOPED_TRACE(pile);
        Reset();
        board_.ToPile(0, pile, c);
        EXPECT_EQ(Ai::HoldsCardId(0, 1253), 1);
    }
}

TEST_F(TributesTest, IsRiskyToTake)
{
    for (uint16_t id : {47, 303, 1116, 1405})
        EXPECT_EQ(Ai::IsRiskyToTake(cards_.Monster(id)), 1) << id;
    for (uint16_t id : {46, 1121, 1700})
        EXPECT_EQ(Ai::IsRiskyToTake(cards_.Monster(id)), 0) << id;
}

TEST_F(TributesTest, StrictAgainstLenientTributes)
{
    // Only normal monsters of max(ATK, DEF) up to 1300 qualify in the lenient step.
    Put(0, 0, {.atk = 1400, .def = 0});
    Put(0, 1, {.atk = 1300, .def = 1300});
    Put(0, 2, {.atk = 100, .def = 100, .frame = 1}); // an effect monster
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 1), -1);
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 0), Word(0, 1));
    EXPECT_EQ(Ai::PreferredTribute(0, Word(0, 1), 0), -1) << "the excluded place";
}

TEST_F(TributesTest, TheLenientTieGoesToTheLaterZone)
{
    Put(0, 1, {.atk = 800, .def = 500});
    Put(0, 3, {.atk = 500, .def = 800});
    Put(0, 4, {.atk = 900});
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 0), Word(0, 3));
}

TEST_F(TributesTest, PreferredTributeSteps)
{
    // Step 2: a monster carrying a modifier of 1027, strict or not.
    Put(0, 0, {.atk = 3000});
    Put(0, 2, {.atk = 3000});
    board_.CardValue(0, 2, cards_.Spell(1027));
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 1), Word(0, 2));
    // Step 3 needs the side's own copy of 47.
    Reset();
    Put(0, 0, {.atk = 3000});
    const uint16_t c47 = cards_.Monster(47);
    board_.Monster(0, 3, c47);
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 1), Word(0, 3));
    Duel().Slot(0, 3).card ^= 1u << 12; // the opponent owns it
    EXPECT_EQ(Ai::PreferredTribute(0, -1, 1), -1);
    // Strict tributes leave out the tokens 1921 and 1922.
    Reset();
    PutId(0, 1, 1921, {.atk = 0, .def = 0});
    EXPECT_EQ(Ai::CanUseMonster(0, 0, 1, 1), 0);
    EXPECT_EQ(Ai::CanUseMonster(0, 0, 1, 0), 1);
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, -1, 1), -1);
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, -1, 0), Word(0, 1));
}

TEST_F(TributesTest, WeakestMonsterTakesTheFirstLowestScoreAnd730Last)
{
    Put(0, 0, {.atk = 2000, .def = 2000, .frame = 1});
    Put(0, 2, {.atk = 1000, .def = 2000, .frame = 1}); // score 4000
    Put(0, 4, {.atk = 1500, .def = 1000, .frame = 1}); // score 4000, later
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, -1, 1), Word(0, 2)) << "the earlier zone on a tie";
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, Word(0, 2), 1), Word(0, 4));

    Reset();
    PutId(0, 0, 730, {.atk = 0, .def = 0});
    PutId(0, 1, 1334, {.atk = 0, .def = 0});
    Put(0, 3, {.atk = 3000, .def = 3000, .frame = 1});
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, -1, 1), Word(0, 3)) << "730 and 1334 are given up last";
    EXPECT_EQ(Ai::WeakestMonsterSlot(0, Word(0, 3), 1), Word(0, 0));
}

TEST_F(TributesTest, ChooseTributeNeedsAWeakerMonster)
{
    Put(0, 1, {.atk = 1800, .def = 0, .frame = 1});
    const uint16_t strong = cards_.Plain({.atk = 2400, .level = 6});
    const uint16_t weak = cards_.Plain({.atk = 1800, .level = 6});
    EXPECT_EQ(Ai::ChooseTribute(0, -1, strong, 0), Word(0, 1));
    EXPECT_EQ(Ai::ChooseTribute(0, -1, weak, 0), -1) << "equal ATK is not given up";
}

TEST_F(TributesTest, HasTributesForByLevel)
{
    struct Row {
        int level;
        int monsters;
        int expected;
    } rows[] = {{4, 0, 1}, {5, 0, 0}, {6, 1, 1}, {7, 1, 0}, {7, 2, 1}, {8, 2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << ", " << r.monsters << " monsters");
        Reset();
        for (int z = 0; z < r.monsters; ++z)
            Put(0, z, {.atk = 500, .def = 500, .frame = 1});
        EXPECT_EQ(Ai::HasTributesFor(0, cards_.Plain({.atk = 2500, .level = r.level}), 1), r.expected);
    }
}

} // namespace
