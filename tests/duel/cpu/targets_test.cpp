#include <algorithm>
#include <span>

#include "cpu_fixture.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

class TargetsTest : public CpuTest {
protected:
    TargetsTest()
    {
        for (uint16_t id : {348, 656, 939, 1015, 1016, 1043, 1046, 1072, 1082, 1246, 1529, 1700})
            records_.push_back({id, 0, nullptr, AnyOccupied, nullptr, nullptr, nullptr});
        std::sort(records_.begin(), records_.end(), [](auto& a, auto& b) { return a.card < b.card; });
        CardEffect::SetTable(records_);
    }
    ~TargetsTest() override { CardEffect::SetTable({}); }

    ChainLink LinkOf(uint16_t id, int side = 0, uint32_t argument = 0)
    {
        ChainLink link = MakeTestLink(cards_.Spell(id), side, kPileSpell, 0);
        link.SetArgument(argument);
        return link;
    }
    // The places marked, as slot << 8 | side.
    static std::vector<int> Marked(const ChainLink& link)
    {
        std::vector<int> out;
        for (int i = 0; i < link.TargetCount(); ++i)
            out.push_back(DecodeTargetEntry(link, i));
        return out;
    }
    // The byte pairs of a battle: (side, zone) of the attacker, then of the target.
    static uint32_t Pair(int aSide, int aZone, int tSide, int tZone)
    {
        return static_cast<uint32_t>(tZone) << 24 | static_cast<uint32_t>(tSide) << 16 |
               static_cast<uint32_t>(aZone) << 8 | static_cast<uint32_t>(aSide);
    }

    std::vector<CardEffectRecord> records_;
};

// The shuffle the random target makes, for a reference.
std::vector<int> ShuffledOrder(uint32_t seed)
{
    Lcg g{seed};
    std::vector<int> order(11);
    for (int i = 0; i < 11; ++i)
        order[i] = i;
    for (int n = 10; n >= 1; --n) {
        const int j = std::min(static_cast<int>(static_cast<int64_t>(n + 1) * g.Next() / Lcg::kMax), n);
        std::swap(order[n], order[j]);
    }
    return order;
}

TEST_F(TargetsTest, RandomTargetDrawsTenNumbersWhateverItFinds)
{
    for (uint32_t seed : {1u, 2u, 555u, 31337u}) {
        SCOPED_TRACE(seed);
        Reset();
        Put(1, 1, {});
        Put(1, 3, {});
        board_.SpellTrap(1, 7, cards_.Spell(1712));
        Duel().rng.Seed(seed);
        ChainLink link = LinkOf(1700);
        ASSERT_EQ(Ai::RandomTarget(link, 1), 1);
        EXPECT_EQ(DrawsSince(seed), 10);
        int expected = -1;
        for (int z : ShuffledOrder(seed))
            if (expected < 0 && (z == 1 || z == 3 || z == 7))
                expected = z;
        EXPECT_EQ(Marked(link), (std::vector<int>{expected << 8 | 1}));
    }
    // The asked side empty: the other side, still ten draws; nothing anywhere: 0.
    Reset();
    Put(0, 4, {});
    Duel().rng.Seed(9);
    ChainLink link = LinkOf(1700);
    EXPECT_EQ(Ai::RandomTarget(link, 1), 1);
    EXPECT_EQ(Marked(link), (std::vector<int>{4 << 8 | 0}));
    EXPECT_EQ(DrawsSince(9), 10);
    Reset();
    Duel().rng.Seed(9);
    link = LinkOf(1700);
    EXPECT_EQ(Ai::RandomTarget(link, 1), 0);
    EXPECT_EQ(DrawsSince(9), 10);
}

TEST_F(TargetsTest, PickTargetByStatsBySigns)
{
    Put(1, 0, {.atk = 1000, .def = 2200});
    Put(1, 2, {.atk = 2500, .def = 100});
    Put(1, 3, {.atk = 800, .def = 3000});
    ChainLink link = LinkOf(1700);
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, 1, 0, -1), 2) << "highest ATK";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, -1, 0, -1), 3) << "lowest ATK";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, 0, 1, -1), 3) << "highest DEF";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, 1, 1, 3), 2) << "highest max, zone 3 excluded";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, -1, -1, -1), 0) << "lowest max";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, 0, -1, -1), 2) << "lowest DEF";
    // Mixed signs take both a lower and a higher value: the last differing zone.
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, -1, 1, -1), 3) << "mixed signs";
    EXPECT_EQ(Ai::PickTargetByStats(link, 1, 0, 0, -1), 0) << "no stat: the first";
    EXPECT_EQ(Ai::PickTargetByStats(link, 0, 1, 0, -1), -1) << "no monster";
}

TEST_F(TargetsTest, StrongestTargetMonster)
{
    ChainLink link = LinkOf(656);
    Put(0, 0, {.atk = 1500});
    Put(0, 1, {.atk = 1800});
    PutId(0, 2, 492, {.atk = 1400});
    PutId(0, 3, 1351, {.atk = 5000});
    EXPECT_EQ(Ai::StrongestTargetMonster(link, 0, -1, 0), 2) << "492 counts 500 more";
    EXPECT_EQ(Ai::StrongestTargetMonster(link, 0, 2, 0), 1);
    Reset();
    PutId(0, 3, 1351, {.atk = 5000});
    EXPECT_EQ(Ai::StrongestTargetMonster(link, 0, -1, 0), -1) << "1351 never wins";
    EXPECT_EQ(Ai::StrongestTargetMonster(link, 0, -1, 1), 3) << "but is the fallback";
}

TEST_F(TargetsTest, ChooseActivationTargetsByMode)
{
    struct Row {
        const char* what;
        int mode;
        uint16_t card;
        uint32_t argument;
        int marked; // slot << 8 | side
        bool random = false;
        int ownLife = 8000, oppLife = 8000;
    } rows[] = {
        {"94: the opponent's highest ATK", 94, 1700, 0, 2 << 8 | 1},
        {"94, card 348: the opposing monster of the battle", 94, 348, Pair(0, 0, 1, 3), 3 << 8 | 1},
        {"300: the own strongest", 300, 656, 0, 1 << 8 | 0},
        {"300, 656 behind in life points: the opponent's", 300, 656, 0, 2 << 8 | 1, false, 8000, 7000},
        {"300, 1046: always the opponent's", 300, 1046, 0, 2 << 8 | 1},
        {"500: the opponent's highest max", 500, 1700, 0, 3 << 8 | 1},
        {"939: the opponent's highest ATK", 939, 939, 0, 2 << 8 | 1},
        {"1015, card 1015: the own monster of the battle in attack", 1015, 1015, Pair(0, 0, 1, 3), 0 << 8 | 0},
        {"1015, card 1082: the opposing defender of the battle", 1015, 1082, Pair(0, 0, 1, 3), 3 << 8 | 1},
        {"1043: ATK at least and DEF below the own best attacker", 1043, 1043, 0, 2 << 8 | 1},
        {"1246: the highest printed ATK", 1246, 1246, 0, 2 << 8 | 1},
        {"1529: the last change of max(ATK, DEF)", 1529, 1529, 0, 3 << 8 | 1},
        {"another mode: random", 7, 1700, 0, -1, true},
        {"1072: random on the own side", 1072, 1072, 0, -1, true},
        {"1015, card 1016: no own defender, random on the own side", 1015, 1016, Pair(0, 0, 1, 3), -1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Life(0, r.ownLife);
        Life(1, r.oppLife);
        Put(0, 0, {.atk = 1200, .def = 0});
        Put(0, 1, {.atk = 2000, .def = 0});
        Put(1, 0, {.atk = 1000, .def = 1900});
        Put(1, 2, {.atk = 2500, .def = 100});
        Put(1, 3, {.atk = 800, .def = 3000}, true, true);
        ChainLink link = LinkOf(r.card, 0, r.argument);
        link.SetTargetCount(3); // cleared first
        const uint32_t s = RngState();
        EXPECT_EQ(Ai::ChooseActivationTargets(link, nullptr, r.mode), 1);
        EXPECT_EQ(DrawsSince(s), r.random ? 10 : 0);
        ASSERT_EQ(link.TargetCount(), 1);
        if (!r.random)
            EXPECT_EQ(Marked(link)[0], r.marked);
        else if (r.mode != 7)
            EXPECT_EQ(Marked(link)[0] & 1, 0) << "on the own side";
    }
}

TEST_F(TargetsTest, ChooseActivationTargetsSecondChoices)
{
    // 500 and 939 turn to the own side when the opponent has nothing the card accepts.
    Put(0, 1, {.atk = 2000, .def = 0});
    Put(0, 3, {.atk = 900, .def = 0});
    ChainLink link = LinkOf(1700);
    EXPECT_EQ(Ai::ChooseActivationTargets(link, nullptr, 500), 1);
    EXPECT_EQ(Marked(link), (std::vector<int>{3 << 8 | 0})) << "500: the own weakest";
    link = LinkOf(939);
    EXPECT_EQ(Ai::ChooseActivationTargets(link, nullptr, 939), 1);
    EXPECT_EQ(Marked(link), (std::vector<int>{1 << 8 | 0})) << "939: the own strongest";
}

TEST_F(TargetsTest, BackRowInThreePasses)
{
    const uint16_t kind3 = cards_.Spell(1712, 3), faceUp = cards_.Spell(1713), armedTrap = cards_.Trap(1714);
    const uint16_t setSpell = cards_.Spell(1715);
    board_.SpellTrap(1, 5, armedTrap, false);
    Duel().Slot(1, 5).state |= kSlotArmed;
    board_.SpellTrap(1, 6, setSpell, false);
    board_.SpellTrap(1, 7, faceUp);
    board_.SpellTrap(1, 8, kind3);
    Duel().Slot(1, 8).flags |= kZoneOnChain;
    ChainLink link = LinkOf(1700);
    EXPECT_EQ(Ai::ChooseActivationTargets(link, nullptr, 468), 1);
    EXPECT_EQ(Marked(link), (std::vector<int>{8 << 8 | 1})) << "a card on the chain of magic kind 2-4";
    Duel().Slot(1, 8).flags &= ~kZoneOnChain;
    link = LinkOf(1700);
    Ai::ChooseActivationTargets(link, nullptr, 468);
    EXPECT_EQ(Marked(link), (std::vector<int>{7 << 8 | 1})) << "then a face-up card";
    Duel().Slot(1, 7).card = 0;
    Duel().Slot(1, 8).card = 0;
    link = LinkOf(1700);
    Ai::ChooseActivationTargets(link, nullptr, 468);
    EXPECT_EQ(Marked(link), (std::vector<int>{6 << 8 | 1})) << "then a face-down card not armed";
}

TEST_F(TargetsTest, ACardWithoutTargetsNeedsNone)
{
    Put(1, 0, {});
    ChainLink link = MakeTestLink(cards_.Spell(1800), 0, kPileSpell, 0);
    link.SetTargetCount(2);
    const uint32_t s = RngState();
    EXPECT_EQ(Ai::ChooseActivationTargets(link, nullptr, 94), 1);
    EXPECT_EQ(link.TargetCount(), 0);
    EXPECT_EQ(DrawsSince(s), 0);
}

} // namespace
