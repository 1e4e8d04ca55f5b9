#include "cpu_fixture.h"
#include "duel/rules/state/random.h"

namespace {

class HandPicksTest : public CpuTest {
protected:
    // What Random::Below gives at the tests' record version (1300) for a generator copy.
    static int Below(Lcg& g, int n)
    {
        const int scaled = static_cast<int>(static_cast<int64_t>(n) * g.Next() / Lcg::kMax);
        return scaled < n ? scaled : n - 1;
    }
};

TEST_F(HandPicksTest, PickDiscardPrefersWeakNormalMonstersThenMonstersThenAnything)
{
    const uint16_t effectWeak = cards_.Plain({.atk = 100, .def = 100, .frame = 1});
    const uint16_t normal = cards_.Plain({.atk = 1500, .def = 1000});
    const uint16_t normalTie = cards_.Plain({.atk = 1000, .def = 1500});
    const uint16_t spell = cards_.Spell(1712);
    const uint16_t held = cards_.Monster(1027, {.atk = 0, .def = 0});
    for (uint16_t c : {held, spell, effectWeak, normal, normalTie})
        ToHand(0, c);
    EXPECT_EQ(Ai::PickDiscard(0), 3) << "the first normal monster of the lowest sum";
    Reset();
    for (uint16_t c : {held, spell, effectWeak})
        ToHand(0, c);
    EXPECT_EQ(Ai::PickDiscard(0), 2) << "no normal monster: any monster";
    Reset();
    for (uint16_t c : {held, spell})
        ToHand(0, c);
    EXPECT_EQ(Ai::PickDiscard(0), 1) << "no monster: any card not held back";
    Reset();
    ToHand(0, held);
    EXPECT_EQ(Ai::PickDiscard(0), -1);
}

TEST_F(HandPicksTest, PreferredHandCardSteps)
{
    const uint16_t big = cards_.Plain({.atk = 2500, .level = 6});
    const uint16_t bigger = cards_.Plain({.atk = 2600, .level = 4});
    const uint16_t c1008 = cards_.Spell(1008);
    const uint16_t c474 = cards_.Spell(474);
    for (uint16_t c : {bigger, c474, big, c1008})
        ToHand(0, c);
    EXPECT_EQ(Ai::PreferredHandCard(0), 2) << "with 1008 in hand: the strongest monster of level 5 and up";
    for (int z = 0; z < 5; ++z)
        Put(0, z, {});
    EXPECT_EQ(Ai::PreferredHandCard(0), 1) << "no free monster zone: card 474";
}

TEST_F(HandPicksTest, PickHandCardTakesThePreferredCardWithoutDrawing)
{
    ToHand(0, cards_.Spell(1712));
    ToHand(0, cards_.Plain({.atk = 100, .def = 100}));
    const uint32_t s = RngState();
    EXPECT_EQ(Ai::PickHandCard(0, 1, 0, 0), 1);
    EXPECT_EQ(DrawsSince(s), 0);
}

TEST_F(HandPicksTest, PickHandCardDrawsUntilACardFits)
{
    // Every card is held back, so there is no preferred card: the pick is random among the
    // fitting ones, drawing exactly as often as it takes.
    const uint16_t heldSpell = cards_.Spell(1027);
    const uint16_t heldMonster = cards_.Monster(1010, {.atk = 0, .def = 0});
    for (uint16_t c : {heldSpell, heldSpell, heldSpell, heldMonster, heldSpell})
        ToHand(0, c);
    for (uint32_t seed : {1u, 7u, 12345u, 99u}) {
        SCOPED_TRACE(seed);
        Duel().rng.Seed(seed);
        Lcg g{seed};
        int expected = Below(g, 5), draws = 1;
        while (expected != 3)
            expected = Below(g, 5), ++draws;
        EXPECT_EQ(Ai::PickHandCard(0, 1, 0, 0), 3);
        EXPECT_EQ(DrawsSince(seed), draws);
    }
}

TEST_F(HandPicksTest, PickHandCardWithNoFittingCardReturnsNoneWithoutDrawing)
{
    struct Row {
        const char* what;
        int noSpell;
        bool holdMonster;
    } rows[] = {
        {"only spells under the no-spell option", 1, false},
        {"the only fitting card is held by 762", 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        ToHand(0, cards_.Spell(1712));
        ToHand(0, cards_.Spell(1713));
        if (r.holdMonster) {
            const CardEntry m = board_.ToPile(0, kPileHand, cards_.Plain({}));
            board_.CardValue(0, kSideSlot, cards_.Monster(762), 13, CardUidOf(m));
        }
        const uint32_t s = RngState();
        EXPECT_EQ(Ai::PickHandCard(0, 0, r.noSpell, 0), -1);
        EXPECT_EQ(DrawsSince(s), 0);
    }
    Reset();
    EXPECT_EQ(Ai::PickHandCard(0, 0, 0, 0), -1) << "an empty hand";
}

TEST_F(HandPicksTest, PickHandCardToTake)
{
    const uint16_t plain = cards_.Plain({});
    struct Row {
        const char* what;
        std::vector<uint16_t> hand;
        int expected;
    } rows[] = {
        {"a card limited to two copies first", {plain, cards_.Monster(500), cards_.Monster(1163)}, 2},
        {"a card limited to one copy", {cards_.Spell(474), plain}, 0},
        {"then by the take list: 500 before 540", {plain, cards_.Monster(540), cards_.Monster(500)}, 2},
        {"nothing worth taking", {plain, plain}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        for (uint16_t c : r.hand)
            ToHand(1, c);
        EXPECT_EQ(Ai::PickHandCardToTake(1), r.expected);
        const uint32_t s = RngState();
        if (r.expected >= 0) {
            EXPECT_EQ(Ai::PickOpponentHandCard(0), r.expected);
            EXPECT_EQ(DrawsSince(s), 0);
        } else {
            Lcg g{s};
            EXPECT_EQ(Ai::PickOpponentHandCard(0), Below(g, 2)) << "a random card of the opponent's hand";
            EXPECT_EQ(DrawsSince(s), 1);
        }
    }
    Reset();
    EXPECT_EQ(Ai::PickOpponentHandCard(0), -1) << "an empty hand";
}

TEST_F(HandPicksTest, HasSpellZoneFor)
{
    const uint16_t spell = cards_.Spell(1712);
    const uint16_t field = cards_.Spell(1713, 2);
    EXPECT_EQ(Ai::HasSpellZoneFor(0, spell), 1);
    board_.SpellTrap(0, 5, spell, false);
    EXPECT_EQ(Ai::HasSpellZoneFor(0, spell), 0) << "no second copy";
    EXPECT_EQ(Ai::HasSpellZoneFor(0, cards_.Spell(1714)), 1);
    board_.SpellTrap(0, 6, cards_.Trap(1715));
    board_.SpellTrap(0, 7, cards_.Trap(1716));
    EXPECT_EQ(Ai::HasSpellZoneFor(0, cards_.Spell(1714)), 1) << "two zones free";
    board_.SpellTrap(0, 9, cards_.Trap(1717));
    EXPECT_EQ(Ai::HasSpellZoneFor(0, cards_.Spell(1714)), 0) << "one zone free";
    EXPECT_EQ(Ai::HasSpellZoneFor(0, field), 1) << "the field zone is its own";
    board_.SpellTrap(0, kPileField, field);
    EXPECT_EQ(Ai::HasSpellZoneFor(0, field), 0);
}

} // namespace
