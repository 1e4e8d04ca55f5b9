#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/card_effects_stub.h"
#include "support/duel_playback_stubs.h"
#include "support/rules_stand_ins.h"

namespace {

using namespace DuelHelp;

constexpr uint16_t kMainPhase1 = 2 << 1; // turn player 0
constexpr uint16_t kBattlePhase = 3 << 1;
constexpr uint16_t kMainPhase2 = 4 << 1;

// Side 0 is the local side and the turn player in main phase 1; the chain, the trigger queue
// and the pending options are empty, and every card's own effect allows its activation.
class LegalityTest : public CardRulesTest {
protected:
    LegalityTest() { Fresh(); }
    ~LegalityTest() override { TestSupport::ClearChainLists(); }

    void Fresh()
    {
        Reset();
        std::destroy_at(&board_); // uid serials from 1 again
        std::construct_at(&board_, duel());
        duel().mode = 0;
        duel().turnState = kMainPhase1;
        TestSupport::ClearChainLists();
        effects_.canActivate = nullptr;
        effects_.lifeCost.clear();
        effects_.counterFilter = nullptr;
        effects_.asked.clear();
        selection_.candidates.clear();
    }

    void FillMonsterZones(int side)
    {
        for (int z = 0; z <= 4; ++z)
            board_.Monster(side, z, cards_.Plain());
    }
    void FillSpellZones(int side)
    {
        for (int z = kPileSpell; z <= 9; ++z)
            board_.SpellTrap(side, z, cards_.Spell(1985 + z));
    }
    // A banished card that blocks a monster zone.
    void BlockZone(int side, int zone)
    {
        DuelPlayerState& p = duel().Player(side);
        p.banished[p.banishedCount] = cards_.Plain();
        p.banishedInfo[p.banishedCount++] = static_cast<uint16_t>(kBanishedBlocksZone | (side & 1) << 8 | zone << 12);
    }
    // Card 1162 face up on side 1, naming the card.
    void Negate(uint16_t index)
    {
        board_.SpellTrap(1, 9, cards_.Trap(1162));
        board_.CardValue(1, 9, index, 9);
    }
    void FaceUpSpell(int id, int side = 1, int zone = 8) { board_.SpellTrap(side, zone, cards_.Spell(id)); }
    CardEntry Hand(int side, uint16_t index) { return board_.ToPile(side, kPileHand, index); }

    TestSupport::CardEffectsStub effects_;
    TestSupport::SelectionRulesStub selection_;
};

// ---------------------------------------------------------------- normal summon and set

TEST_F(LegalityTest, NormalSummonAndSetByLevelAndBoard)
{
    struct Row {
        const char* what;
        int level;
        std::function<void()> setup;
        int expected;
        int topic;
    };
    const Row rows[] = {
        {"level 4 with a free zone", 4, nullptr, 0x11, kNoTopic},
        {"level 4, every zone taken", 4, [this] { FillMonsterZones(0); }, 0, kTopicNoSummonRoom},
        {"level 4, the empty zones are blocked", 4,
         [this] {
             for (int z = 0; z <= 4; ++z)
                 BlockZone(0, z);
         },
         0, kTopicNoSummonRoom},
        {"level 5 with one monster to tribute", 5, [this] { board_.Monster(0, 2, cards_.Plain()); }, 0x11, kNoTopic},
        {"level 5 without monsters", 5, nullptr, 0, kTopicNoTributes},
        {"level 5: the other side's monster is no tribute", 5, [this] { board_.Monster(1, 0, cards_.Plain()); }, 0,
         kTopicNoTributes},
        {"level 6: the only monster sits in a blocked zone and no zone is free", 6,
         [this] {
             board_.Monster(0, 0, cards_.Plain());
             for (int z = 0; z <= 4; ++z)
                 BlockZone(0, z);
         },
         0, kTopicNoSummonRoom},
        {"level 6, every zone taken: the tribute frees one", 6, [this] { FillMonsterZones(0); }, 0x11, kNoTopic},
        {"level 7 with one monster", 7, [this] { board_.Monster(0, 0, cards_.Plain()); }, 0, kTopicNoTributes},
        {"level 7 with two monsters", 7,
         [this] {
             board_.Monster(0, 0, cards_.Plain());
             board_.Monster(0, 3, cards_.Plain(), false, true);
         },
         0x11, kNoTopic},
        {"level 7: token 1921 is no tribute", 7,
         [this] {
             board_.Monster(0, 0, cards_.Plain());
             board_.Monster(0, 1, cards_.Monster(1921));
         },
         0, kTopicNoTributes},
        {"summoning forbidden: the set stays", 4, [this] { duel().SideFlags(0) |= kSideNoNormalSummon; }, 0x10,
         kTopicSummonForbidden},
        {"summoning forbidden while card 1151 is face up: no set either", 4,
         [this] {
             duel().SideFlags(0) |= kSideNoNormalSummon;
             FaceUpSpell(1151);
         },
         0, kTopicSummonForbidden},
        {"card 1151 face up alone forbids nothing", 4, [this] { FaceUpSpell(1151); }, 0x11, kNoTopic},
        {"card 1078 makes the summon cost every life point", 4,
         [this] {
             duel().Player(0).lifePoints = 500;
             FaceUpSpell(1078);
         },
         0, kTopicLifeCost},
        {"card 1078 with life points to spare", 4,
         [this] {
             duel().Player(0).lifePoints = 501;
             FaceUpSpell(1078);
         },
         0x11, kNoTopic},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Fresh();
        const uint16_t card = cards_.Plain({.level = r.level});
        if (r.setup)
            r.setup();
        EXPECT_EQ(CanNormalSummon(0, card), r.expected);
        EXPECT_EQ(Topic(), r.topic);
    }
}

TEST_F(LegalityTest, NormalSummonRefusalsByCard)
{
    const uint16_t plain = cards_.Plain();
    Negate(plain);
    EXPECT_EQ(CanNormalSummon(0, plain), 0);
    EXPECT_EQ(Topic(), kTopicNegated);

    Fresh();
    EXPECT_EQ(CanNormalSummon(0, cards_.Monster(1960, {.level = 7, .frame = 2})), 0) << "a fusion monster";
    EXPECT_EQ(CanNormalSummon(0, cards_.Monster(391, {.frame = 1})), 0) << "listed as not normal summoned";
    EXPECT_EQ(CanNormalSummon(0, cards_.Spell(1977)), 0);
    EXPECT_EQ(CanNormalSummon(0, 0), 0);
    EXPECT_EQ(Topic(), kNoTopic);

    // Refusals of the other side leave the local player's help alone.
    Fresh();
    FillMonsterZones(1);
    EXPECT_EQ(CanNormalSummon(1, cards_.Plain()), 0);
    EXPECT_EQ(Topic(), kNoTopic);
}

// Card 1250 as the last card in the hand needs no tributes; the summon is offered, not the set.
TEST_F(LegalityTest, Card1250AsTheLastHandCard)
{
    const uint16_t c1250 = cards_.Monster(1250, {.level = 7});
    Hand(0, c1250);
    EXPECT_EQ(CanNormalSummon(0, c1250), kOfferNormalSummonBit);
    EXPECT_EQ(Topic(), kTopicNoTributes);

    Hand(0, cards_.Plain());
    EXPECT_EQ(CanNormalSummon(0, c1250), 0);
    duel().BlankHandEntry(0, 1);
    EXPECT_EQ(CanNormalSummon(0, c1250), kOfferNormalSummonBit) << "a blanked entry is no card";

    Fresh();
    Hand(0, c1250);
    FillMonsterZones(0);
    EXPECT_EQ(CanNormalSummon(0, c1250), 0x11) << "two tributes on the board";
    duel().SideFlags(0) |= kSideNoNormalSummon;
    for (int z = 0; z <= 4; ++z)
        duel().ClearSlot(0, z);
    EXPECT_EQ(CanNormalSummon(0, c1250), 0) << "forbidden summons give no extra";
}

// Card 1250's summon without tributes needs a free monster zone and leave to summon; without
// them only what its tributes allow is offered, whether the zones are full or blocked.
TEST_F(LegalityTest, Card1250WithoutTributesNeedsAZoneAndLeaveToSummon)
{
    const auto blockAll = [this] {
        for (int z = 0; z <= 4; ++z)
            BlockZone(0, z);
    };
    const auto forbid = [this] { duel().SideFlags(0) |= kSideNoNormalSummon; };
    struct Row {
        const char* what;
        std::function<void()> setup;
        int expected;
    };
    const Row rows[] = {
        {"a free zone", nullptr, kOfferNormalSummonBit},
        {"every zone blocked", blockAll, 0},
        {"summons forbidden", forbid, 0},
        {"every zone blocked, summons forbidden",
         [&] {
             blockAll();
             forbid();
         },
         0},
        {"every zone full: two tributes and more", [this] { FillMonsterZones(0); }, 0x11},
        {"every zone full, summons forbidden: only the set",
         [&] {
             FillMonsterZones(0);
             forbid();
         },
         kOfferSetBit},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Fresh();
        const uint16_t c1250 = cards_.Monster(1250, {.level = 7});
        Hand(0, c1250);
        if (r.setup)
            r.setup();
        EXPECT_EQ(CanNormalSummon(0, c1250), r.expected);
    }
}

// ---------------------------------------------------------------- summons by their own procedure

TEST_F(LegalityTest, ProcedureSummons)
{
    struct Row {
        const char* what;
        int id;
        TestSupport::MonsterSpec spec;
        std::function<void()> setup;
        int expected;
        int topic;
    };
    auto monster = [this](int id) {
        return [this, id] { board_.Monster(0, 0, cards_.Monster(static_cast<uint16_t>(id))); };
    };
    const Row rows[] = {
        {"a plain monster has no procedure", 1650, {}, nullptr, 0, kNoTopic},
        {"378 with card 1243 face up", 378, {}, [this] { FaceUpSpell(1243); }, 0xC00, kNoTopic},
        {"378 without card 1243", 378, {}, nullptr, 0, kNoTopic},
        {"1520 with a free zone", 1520, {}, nullptr, 0xC00, kNoTopic},
        {"1520 without one", 1520, {}, [this] { FillMonsterZones(0); }, 0, kNoTopic},
        {"1350 behind by two monsters",
         1350,
         {},
         [this] {
             board_.Monster(1, 0, cards_.Plain());
             board_.Monster(1, 1, cards_.Plain());
         },
         0xC00,
         kNoTopic},
        {"1350 behind by one", 1350, {}, [this] { board_.Monster(1, 0, cards_.Plain()); }, 0, kNoTopic},
        {"special summons forbidden",
         1520,
         {},
         [this] { duel().SideFlags(0) |= kSideNoSpecialSummon; },
         0,
         kTopicSummonForbidden},
        {"726 without card 954", 726, {.level = 7}, [this] { FillMonsterZones(0); }, 0, kNoTopic},
        {"726 (level 7) with card 954 and two monsters",
         726,
         {.level = 7},
         [this] {
             FaceUpSpell(954, 0, 5);
             board_.Monster(0, 0, cards_.Plain());
             board_.Monster(0, 1, cards_.Monster(1921)); // unchecked count: a token is a tribute
         },
         0xC00,
         kNoTopic},
        {"726 (level 7) with card 954 and one monster",
         726,
         {.level = 7},
         [this] {
             FaceUpSpell(954, 0, 5);
             board_.Monster(0, 0, cards_.Plain());
         },
         0,
         kTopicNoTributes},
        {"727 (level 5) with card 954: the only monster's zone is blocked",
         727,
         {.level = 5},
         [this] {
             FaceUpSpell(954, 0, 5);
             board_.Monster(0, 0, cards_.Plain());
             for (int z = 0; z <= 4; ++z)
                 BlockZone(0, z);
         },
         0,
         kTopicNoSummonRoom},
        {"728 (level 3) with card 954 and a full row",
         728,
         {.level = 3},
         [this] {
             FaceUpSpell(954, 0, 5);
             FillMonsterZones(0);
         },
         0,
         kTopicNoSummonRoom},
        {"373 with 370, 371 and 372 on its side, zones full",
         373,
         {},
         [this] {
             FillMonsterZones(0);
             for (int i = 0; i < 3; ++i) {
                 duel().ClearSlot(0, i);
                 board_.Monster(0, i, cards_.Monster(370 + i));
             }
         },
         0xC00,
         kNoTopic},
        {"373 with 372 only on the other side, face up",
         373,
         {},
         [this] {
             board_.Monster(0, 0, cards_.Monster(370));
             board_.Monster(0, 1, cards_.Monster(371));
             board_.Monster(1, 0, cards_.Monster(372));
         },
         0,
         kNoTopic}, // the other side's zone is not usable without card 1220's mark
        {"373 with card 1418 face up",
         373,
         {},
         [this] {
             for (int i = 0; i < 3; ++i)
                 board_.Monster(0, i, cards_.Monster(370 + i));
             board_.Monster(1, 4, cards_.Monster(1418));
         },
         0,
         kNoTopic},
        {"845 with 737 and 756 on the field and 800 in the hand",
         845,
         {},
         [this] {
             board_.Monster(0, 0, cards_.Monster(737));
             board_.Monster(0, 1, cards_.Monster(756));
             Hand(0, cards_.Monster(800));
         },
         0xC00,
         kNoTopic},
        {"845 missing 800",
         845,
         {},
         [this] {
             board_.Monster(0, 0, cards_.Monster(737));
             board_.Monster(0, 1, cards_.Monster(756));
         },
         0,
         kNoTopic},
        {"1257 with 1410 and another monster",
         1257,
         {},
         [this] {
             board_.Monster(0, 0, cards_.Monster(1410));
             board_.Monster(0, 1, cards_.Plain());
         },
         0xC00,
         kNoTopic},
        {"1257 with 1410 alone", 1257, {}, monster(1410), 0, kNoTopic},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Fresh();
        const uint16_t card = cards_.Monster(static_cast<uint16_t>(r.id), r.spec);
        if (r.setup)
            r.setup();
        EXPECT_EQ(duel().CanNormalSummon(0, card), r.expected);
        EXPECT_EQ(Topic(), r.topic);
    }
}

TEST_F(LegalityTest, ProcedureSummonRefusalsBeforeTheProcedure)
{
    const uint16_t c1520 = cards_.Monster(1520);
    Negate(c1520);
    EXPECT_EQ(duel().CanNormalSummon(0, c1520), 0);
    EXPECT_EQ(Topic(), kTopicNegated);

    // Card 378 passes the name negation, but the life-point rule still sees it.
    Fresh();
    const uint16_t c378 = cards_.Monster(378);
    FaceUpSpell(1243);
    Negate(c378);
    EXPECT_EQ(duel().CanNormalSummon(0, c378), 0);
    EXPECT_EQ(Topic(), kTopicLifeCost);

    EXPECT_EQ(duel().CanNormalSummon(0, cards_.Spell(1977)), 0);
}

// Cards 1514-1519 banish monsters: n candidates, or with card 1551's modifier n own monsters
// of the right type or attribute.
TEST_F(LegalityTest, SummonsByBanishing)
{
    const uint16_t c1514 = cards_.Monster(1514, {.attribute = 2});
    const uint16_t c1515 = cards_.Monster(1515, {.attribute = 2});
    const uint16_t c1516 = cards_.Monster(1516, {.attribute = 2});
    const CardEntry some = board_.ToPile(0, kPileGraveyard, cards_.Plain());
    selection_.candidates = {{some, 4}};
    EXPECT_EQ(duel().CanNormalSummon(0, c1516), 0xC00);
    EXPECT_EQ(duel().CanNormalSummon(0, c1515), 0);
    selection_.candidates.push_back({some, 4});
    EXPECT_EQ(duel().CanNormalSummon(0, c1515), 0xC00);
    EXPECT_EQ(duel().CanNormalSummon(0, c1514), 0);

    board_.Monster(1, 0, cards_.Monster(1511));
    EXPECT_EQ(duel().CanNormalSummon(0, c1515), 0) << "card 1511 on the other side";
    duel().ClearSlot(1, 0);
    FillMonsterZones(0);
    EXPECT_EQ(duel().CanNormalSummon(0, c1515), 0) << "no free zone";

    Fresh();
    board_.CardValue(0, kSideSlot, cards_.Monster(1551), 3);
    FillMonsterZones(0); // the modifier needs no free zone
    for (int z = 0; z < 3; ++z) {
        duel().ClearSlot(0, z);
        board_.Monster(0, z, cards_.Plain({.type = 3, .attribute = z == 0 ? 2 : 1}));
    }
    EXPECT_EQ(duel().CanNormalSummon(0, c1514), 0xC00) << "three monsters of type 3";
    EXPECT_EQ(duel().CanNormalSummon(0, c1516), 0xC00) << "one of the card's attribute";
    EXPECT_EQ(duel().CanNormalSummon(0, c1515), 0) << "only one of the card's attribute";
}

// Cards 55, 56 and 66 ask the counter filter for a usable place.
TEST_F(LegalityTest, SummonByCounterFilter)
{
    const uint16_t c55 = cards_.Monster(55);
    Hand(0, c55);
    std::vector<uint16_t> accepted;
    effects_.counterFilter = [&](const ChainLink& link, uint16_t place) {
        EXPECT_EQ(link.Card(), c55);
        EXPECT_EQ(link.Pile(), kPileHand);
        return std::find(accepted.begin(), accepted.end(), place) != accepted.end() ? 1 : 0;
    };
    EXPECT_EQ(duel().CanNormalSummon(0, c55), 0);
    accepted = {ZoneKey(1, 3)};
    EXPECT_EQ(duel().CanNormalSummon(0, c55), 0xC00) << "the other side's place, with a free zone";
    FillMonsterZones(0);
    EXPECT_EQ(duel().CanNormalSummon(0, c55), 0) << "the other side's place frees no zone";
    accepted = {ZoneKey(0, 2)};
    EXPECT_EQ(duel().CanNormalSummon(0, c55), 0xC00) << "an own place frees its zone";
    BlockZone(0, 2);
    EXPECT_EQ(duel().CanNormalSummon(0, c55), 0) << "a blocked own place frees nothing";
}

// ---------------------------------------------------------------- speeds and hand costs

TEST_F(LegalityTest, SpellSpeeds)
{
    struct Row {
        uint16_t card;
        int speed;
    };
    const Row rows[] = {
        {cards_.Trap(1961, 1), 3},
        {cards_.Trap(1962, 0), 2},
        {cards_.Trap(1963, 4), 2},
        {cards_.Spell(1964, 5), 2},
        {cards_.Spell(1965, 0), 1},
        {cards_.Spell(1966, 2), 1},
        {cards_.Monster(57), 2},
        {cards_.Monster(370), 2},
        {cards_.Monster(1901), 2},
        {cards_.Monster(1525), 2},
        {cards_.Monster(1428), 2},
        {cards_.Monster(1017), 1},
        {cards_.Card(1967, TestSupport::TypeProp(23)), 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Card::SpellSpeed(r.card), r.speed) << CardIdFromIndex(r.card);
}

TEST_F(LegalityTest, MatchingHandCardsForDiscardCosts)
{
    const uint16_t spell = cards_.Spell(1980);
    const uint16_t trap = cards_.Trap(1981);
    const uint16_t monster = cards_.Plain();
    Hand(0, spell);
    Hand(0, spell);
    Hand(0, trap);
    const CardEntry held = Hand(0, monster);
    struct Row {
        const char* what;
        int n;
        uint16_t excluded;
        int monstersOnly, type22Only;
        int expected;
    };
    const Row rows[] = {
        {"all four", 4, 0, 0, 0, 1},
        {"the excluded card's second copy still counts", 3, spell, 0, 0, 1},
        {"only its first copy is left out", 4, spell, 0, 0, 0},
        {"monsters only", 1, 0, 1, 0, 1},
        {"monsters only, two", 2, 0, 1, 0, 0},
        {"spells only", 2, 0, 0, 1, 1},
        {"spells only, the activating one left out", 2, spell, 0, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(HasEnoughMatchingHandCards(0, r.n, r.excluded, r.monstersOnly, r.type22Only), r.expected) << r.what;

    board_.CardValue(0, kSideSlot, cards_.Monster(762), 13, CardUidOf(held));
    EXPECT_EQ(HasEnoughMatchingHandCards(0, 1, 0, 1, 0), 0) << "card 762 holds the monster";
    FaceUpSpell(1180);
    EXPECT_EQ(HasEnoughMatchingHandCards(0, 1, 0, 0, 0), 1) << "the trap";
    EXPECT_EQ(HasEnoughMatchingHandCards(0, 2, 0, 0, 0), 0) << "no spells while card 1180 is face up";
}

// ---------------------------------------------------------------- activation

class ActivationTest : public LegalityTest {
protected:
    // The last hand card of side 0 tested as the hand wrapper builds it.
    int FromHand(uint16_t index)
    {
        Hand(0, index);
        ChainLink link{};
        return duel().CanActivateHandCard(link, 0, duel().Player(0).handCount - 1);
    }
    int AtZone(int side, int zone, int acting = 0)
    {
        ChainLink link{};
        return duel().CanActivateFieldCard(link, acting, side, zone);
    }
    int SetCard(uint16_t index, bool armed)
    {
        board_.SpellTrap(0, 6, index, false);
        FieldSlot& s = duel().Slot(0, 6);
        s.state = static_cast<uint16_t>(armed ? s.state | kSlotArmed : s.state & ~kSlotArmed);
        return AtZone(0, 6);
    }
    int FaceUpMonster(int side, uint16_t index, int acting = 0)
    {
        board_.Monster(side, 2, index);
        return AtZone(side, 2, acting);
    }
    uint16_t NormalSpell() { return cards_.Spell(1940); }
};

TEST_F(ActivationTest, PlacementTimingAndCostTable)
{
    struct Row {
        const char* what;
        std::function<int()> act;
        int expected;
        int topic;
    };
    const int other = kMainPhase1 | 1;
    const Row rows[] = {
        {"a normal spell from the hand in main phase 1", [this] { return FromHand(NormalSpell()); }, 1,
         kTopicActivation},
        {"... in main phase 2",
         [this] {
             duel().turnState = kMainPhase2;
             return FromHand(NormalSpell());
         },
         1, kTopicActivation},
        {"... in the battle phase",
         [this] {
             duel().turnState = kBattlePhase;
             return FromHand(NormalSpell());
         },
         0, kTopicWrongTiming},
        {"... in the other side's turn",
         [this] {
             duel().turnState = static_cast<uint16_t>(other);
             return FromHand(NormalSpell());
         },
         0, kTopicActivation},
        {"... with every spell zone taken",
         [this] {
             FillSpellZones(0);
             return FromHand(NormalSpell());
         },
         0, kTopicActivation},
        {"a field spell with every spell zone taken",
         [this] {
             FillSpellZones(0);
             return FromHand(cards_.Spell(1941, 2));
         },
         1, kTopicActivation},
        {"... while card 1180 is face up",
         [this] {
             FaceUpSpell(1180);
             return FromHand(NormalSpell());
         },
         0, kTopicActivation},
        {"a quick-play spell from the hand in the battle phase",
         [this] {
             duel().turnState = kBattlePhase;
             return FromHand(cards_.Spell(1942, 5));
         },
         1, kTopicActivation},
        {"a trap from the hand", [this] { return FromHand(cards_.Trap(1943)); }, 0, kTopicActivation},
        {"hand monster 57", [this] { return FromHand(cards_.Monster(57)); }, 1, kTopicActivation},
        {"a hand monster off the hand list", [this] { return FromHand(cards_.Monster(1017)); }, 0, kTopicActivation},
        {"from the hand, card 1078 makes the cost all life points",
         [this] {
             duel().Player(0).lifePoints = 500;
             FaceUpSpell(1078);
             return FromHand(NormalSpell());
         },
         0, kTopicLifeCost},
        {"... with one life point to spare",
         [this] {
             duel().Player(0).lifePoints = 501;
             FaceUpSpell(1078);
             return FromHand(NormalSpell());
         },
         1, kTopicActivation},
        {"a cost equal to the life points",
         [this] {
             effects_.lifeCost[NormalSpell()] = kStartLifePoints;
             return FromHand(NormalSpell());
         },
         0, kTopicLifeCost},
        {"the card's own effect refuses",
         [this] {
             effects_.canActivate = [](const ChainLink&) { return 0; };
             return FromHand(NormalSpell());
         },
         0, kTopicActivation},
        {"card 1162 negates it",
         [this] {
             Negate(NormalSpell());
             return FromHand(NormalSpell());
         },
         0, kTopicNegated},
        {"card 1312's modifier on side 0 only names the restriction",
         [this] {
             board_.CardValue(0, kSideSlot, cards_.Spell(1312), 3);
             return FromHand(NormalSpell());
         },
         1, kTopicRestricted},
        {"a trap set this turn", [this] { return SetCard(cards_.Trap(1943), false); }, 0, kTopicNotArmed},
        {"an armed trap in the other side's turn",
         [this] {
             duel().turnState = static_cast<uint16_t>(other);
             return SetCard(cards_.Trap(1943), true);
         },
         1, kTopicActivation},
        {"a normal spell set this turn is armed at once",
         [this] {
             board_.SpellTrap(0, 6, NormalSpell(), false);
             return AtZone(0, 6);
         },
         1, kTopicActivation},
        {"a quick-play spell set this turn",
         [this] {
             board_.SpellTrap(0, 6, cards_.Spell(1942, 5), false);
             return AtZone(0, 6);
         },
         0, kTopicActivation},
        {"an armed trap while card 751 is face up",
         [this] {
             FaceUpSpell(751);
             return SetCard(cards_.Trap(1943), true);
         },
         0, kTopicRestricted},
        {"an armed trap during a battle",
         [this] {
             duel().duelFlags |= 1;
             return SetCard(cards_.Trap(1943), true);
         },
         0, kTopicNotInBattle},
        {"trap 1028 during a battle",
         [this] {
             duel().duelFlags |= 1;
             return SetCard(cards_.Trap(1028), true);
         },
         1, kTopicActivation},
        {"face-up monster 1017 in main phase 1", [this] { return FaceUpMonster(0, cards_.Monster(1017)); }, 1,
         kTopicActivation},
        {"face-down monster 1017",
         [this] {
             board_.Monster(0, 2, cards_.Monster(1017), false, true);
             return AtZone(0, 2);
         },
         0, kTopicActivation},
        {"a face-up monster off the field list", [this] { return FaceUpMonster(0, cards_.Plain()); }, 0,
         kTopicActivation},
        {"monster 1432 in the other side's turn",
         [this] {
             duel().turnState = static_cast<uint16_t>(other);
             return FaceUpMonster(0, cards_.Monster(1432));
         },
         0, kTopicWrongTiming},
        {"monster 1017 in the other side's turn (its condition names the phase)",
         [this] {
             duel().turnState = static_cast<uint16_t>(other);
             return FaceUpMonster(0, cards_.Monster(1017));
         },
         1, kTopicActivation},
        {"monster 416 in the other side's turn",
         [this] {
             duel().turnState = static_cast<uint16_t>(other);
             return FaceUpMonster(0, cards_.Monster(416));
         },
         1, kTopicActivation},
        {"card 81 of the other side, used by side 0", [this] { return FaceUpMonster(1, cards_.Monster(81), 0); }, 1,
         kNoTopic},
        {"card 15 of the other side, used by side 0", [this] { return FaceUpMonster(1, cards_.Monster(15), 0); }, 0,
         kNoTopic},
        {"equip spell 651 face up",
         [this] {
             board_.SpellTrap(0, 7, cards_.Spell(651));
             return AtZone(0, 7);
         },
         1, kTopicActivation},
        {"an empty zone", [this] { return AtZone(0, 3); }, 0, kNoTopic},
        {"a zone number past the field zone", [this] { return AtZone(0, 11); }, 0, kNoTopic},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Fresh();
        EXPECT_EQ(r.act(), r.expected);
        EXPECT_EQ(Topic(), r.topic);
    }
}

// What the card's own test is asked: the link as built, and whether it comes from the hand.
TEST_F(ActivationTest, TheEffectSeesTheBuiltLink)
{
    const CardEntry held = board_.Monster(1, 2, cards_.Monster(81));
    ASSERT_EQ(AtZone(1, 2, 0), 1);
    ASSERT_EQ(effects_.asked.size(), 1u);
    const ChainLink& link = effects_.asked[0].link;
    EXPECT_EQ(link.Card(), CardIndexOf(held));
    EXPECT_EQ(link.word[1], 1 | 2 << 1 | kLocationFaceUpTest | kLocationByNonController);
    EXPECT_EQ(link.Uid(), CardUidOf(held));
    EXPECT_EQ(LinkActingSide(link), 0);
    EXPECT_EQ(effects_.asked[0].fromHand, 0);
    EXPECT_FALSE(effects_.asked[0].withBelow);

    effects_.asked.clear();
    const CardEntry spell = Hand(0, NormalSpell());
    EXPECT_EQ(duel().CanActivateFromHandAt(0, 0, NormalSpell()), 1);
    ASSERT_EQ(effects_.asked.size(), 1u);
    EXPECT_EQ(effects_.asked[0].link.word[1], kPileHand << 1);
    EXPECT_EQ(effects_.asked[0].link.Uid(), CardUidOf(spell));
    EXPECT_EQ(effects_.asked[0].fromHand, 1);
    EXPECT_EQ(duel().CanActivateFromHandAt(0, 1, NormalSpell()), 0) << "past the hand";
}

// The wrappers that take a card and a place build the link from the place's card uid.
TEST_F(ActivationTest, WrappersByCardAndPlace)
{
    const uint16_t c1017 = cards_.Monster(1017);
    const CardEntry m = board_.Monster(0, 2, c1017);
    EXPECT_EQ(duel().CanActivateAt(0, 2, c1017), 1);
    EXPECT_EQ(effects_.asked.back().link.Uid(), CardUidOf(m));
    EXPECT_EQ(duel().CanActivateAt(0, 2, cards_.Monster(416)), 0) << "the zone holds another card";
    EXPECT_EQ(duel().CanActivateAtHandRule(0, 2, c1017), 0) << "a monster on the field is no set card";

    const uint16_t trap = cards_.Trap(1943);
    board_.SpellTrap(0, 6, trap, false);
    EXPECT_EQ(duel().CanActivateAtHandRule(0, 6, trap), 0);
    duel().Slot(0, 6).state |= kSlotArmed;
    EXPECT_EQ(duel().CanActivateAtHandRule(0, 6, trap), 1);
    EXPECT_EQ(duel().CanActivateAt(0, 6, trap), 0) << "face down";

    const ChainLink context = MakeTestLink(trap, 1, 5, 0);
    Hand(0, cards_.Spell(1942, 5));
    Hand(0, NormalSpell());
    EXPECT_EQ(duel().CanActivateHandCardFor(context, 0, 0), 1);
    EXPECT_EQ(duel().CanActivateHandCardFor(context, 0, 1), 0) << "speed 1";
    EXPECT_EQ(duel().CanActivateHandCardFor(context, 0, 2), 0) << "past the hand";
    EXPECT_EQ(duel().CanActivateFieldCardFor(context, 0, 0, -1), 0);
}

// Pends the options as one action's batch would.
void PendOptions(const uint8_t* kinds, const uint32_t* values, int count)
{
    Response::BeginBatch();
    for (int i = 0; i < count; ++i)
        Response::AddOption(0, kinds[i], values[i]);
    Response::EndBatch();
}

// With options pending, each is tried as the event answered; the first that passes stays in
// the link.
TEST_F(ActivationTest, PendingOptionsAreTriedInOrder)
{
    board_.SpellTrap(0, 6, cards_.Trap(1943), false);
    duel().Slot(0, 6).state |= kSlotArmed;
    const uint8_t kinds[] = {5, 7, 28};
    const uint32_t values[] = {0x105, 0x20007, 0x3000028};
    PendOptions(kinds, values, 3);
    effects_.canActivate = [](const ChainLink& l) { return LinkEventKind(l) == 7 ? 1 : 0; };
    ChainLink link{};
    EXPECT_EQ(duel().CanActivateFieldCard(link, 0, 0, 6), 1);
    EXPECT_EQ(effects_.asked.size(), 2u) << "stops at the first option that passes";
    EXPECT_EQ(LinkEventKind(link), 7);
    EXPECT_EQ(link.Argument(), 0x20007u);

    effects_.canActivate = [](const ChainLink&) { return 0; };
    EXPECT_EQ(duel().CanActivateFieldCard(link, 0, 0, 6), 0);

    // A speed-1 spell answering an event is refused by its timing.
    Fresh();
    PendOptions(kinds, values, 1);
    EXPECT_EQ(FromHand(NormalSpell()), 0);
    EXPECT_EQ(Topic(), kTopicWrongTiming);
    // A speed-1 monster effect on the field may answer one.
    EXPECT_EQ(FaceUpMonster(0, cards_.Monster(1017)), 1);
}

// In a chain: the card must match the speed of the link it answers (2 at least) and must not
// already stand on the chain from its zone.
TEST_F(ActivationTest, ResponsesInAChain)
{
    const uint16_t trap = cards_.Trap(1943);
    const uint16_t counter = cards_.Trap(1944, 1);
    const uint16_t quick = cards_.Spell(1942, 5);
    struct Row {
        const char* what;
        uint16_t answering, answered;
        int expected;
    };
    const Row rows[] = {
        {"a trap answers a trap", trap, trap, 1},
        {"a counter trap answers a trap", counter, trap, 1},
        {"a trap cannot answer a counter trap", trap, counter, 0},
        {"a quick-play answers a trap", quick, trap, 1},
        {"a normal spell answers nothing", NormalSpell(), NormalSpell(), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Fresh();
        board_.SpellTrap(0, 6, r.answering, false);
        duel().Slot(0, 6).state |= kSlotArmed;
        const ChainLink context = MakeTestLink(r.answered, 1, 5, 0);
        EXPECT_EQ(duel().CanActivateFieldCardFor(context, 0, 0, 6), r.expected);
    }

    Fresh();
    board_.SpellTrap(0, 6, trap, false);
    duel().Slot(0, 6).state |= kSlotArmed;
    ChainLink context = MakeTestLink(trap, 1, 5, 0);
    context.word[1] |= 13 << 6;
    context.word[8] = 0x1234;
    effects_.asked.clear();
    EXPECT_EQ(duel().CanActivateFieldCardFor(context, 0, 0, 6), 1);
    ASSERT_FALSE(effects_.asked.empty());
    EXPECT_EQ(LinkEventKind(effects_.asked[0].link), 13) << "the context's event";
    EXPECT_EQ(effects_.asked[0].link.Argument(), 0x1234u);
    EXPECT_TRUE(effects_.asked[0].withBelow);

    // Already on the chain from this zone; a set card's activation marks (bits 12-13) on
    // zones 5-10 do not count.
    ChainLink onChain = MakeTestLink(trap, 0, 6, 0);
    TestSupport::SetChainLists(&onChain, 1, nullptr, 0);
    EXPECT_EQ(duel().CanActivateFieldCardFor(context, 0, 0, 6), 0);
    onChain.word[1] |= kLocationFaceUpTest;
    TestSupport::SetChainLists(&onChain, 1, nullptr, 0);
    EXPECT_EQ(duel().CanActivateFieldCardFor(context, 0, 0, 6), 1);
    TestSupport::SetChainLists(nullptr, 0, &onChain, 1);
    EXPECT_EQ(Chain::HoldsZone(0, 6), 0);
    onChain.word[1] &= static_cast<uint16_t>(~kLocationSourceBits);
    TestSupport::SetChainLists(nullptr, 0, &onChain, 1);
    EXPECT_EQ(Chain::HoldsZone(0, 6), 1) << "a queued trigger";
    EXPECT_EQ(Chain::HoldsZone(1, 6), 0);
}

TEST_F(ActivationTest, CanRespondWith)
{
    const ChainLink context = MakeTestLink(cards_.Trap(1943), 1, 5, 0);
    EXPECT_EQ(duel().CanRespondWith(context, 0), 0) << "nothing to respond with";
    board_.SpellTrap(0, 6, cards_.Trap(1945), false); // set this turn
    Hand(0, cards_.Spell(1942, 5));
    EXPECT_EQ(duel().CanRespondWith(context, 0), 1) << "the quick-play in the turn player's hand";
    duel().turnState = kMainPhase1 | 1;
    EXPECT_EQ(duel().CanRespondWith(context, 0), 0) << "the hand only in its own turn";
    duel().Slot(0, 6).state |= kSlotArmed;
    EXPECT_EQ(duel().CanRespondWith(context, 0), 1) << "the armed trap";
    duel().ClearSlot(0, 6);
    board_.SpellTrap(0, kPileField, cards_.Trap(1946), false);
    duel().Slot(0, kPileField).state |= kSlotArmed;
    EXPECT_EQ(duel().CanRespondWith(context, 0), 0) << "the field zone is not examined";
}

// A queued trigger needs only its cost and condition, unless its zone is suppressed.
TEST_F(ActivationTest, TriggerQueueTest)
{
    const CardEntry e = board_.Monster(0, 3, cards_.Monster(39), false, true);
    const uint16_t index = CardIndexOf(e);
    const uint32_t ref = MakeCardRef(index, 3, kRefOnField, 8, 1) | 1u << 24;
    duel().turnState = kBattlePhase;
    EXPECT_EQ(TriggerQueue::CanQueue(ref, CardUidOf(e), 0xABCDEF), 1) << "no timing layer";
    ASSERT_EQ(effects_.asked.size(), 1u);
    const ChainLink& link = effects_.asked[0].link;
    EXPECT_EQ(link.Card(), index);
    EXPECT_EQ(link.word[1], 1 | 3 << 1 | 8 << 6 | kLocationFaceUpTest | kLocationByNonController);
    EXPECT_EQ(link.Uid(), CardUidOf(e));
    EXPECT_EQ(link.Argument(), 0xABCDEFu);

    // The reference names side 1's zone 3.
    duel().Slot(1, 3).flags |= kZoneSuppressed;
    EXPECT_EQ(TriggerQueue::CanQueue(ref, CardUidOf(e), 0), 0);
    EXPECT_EQ(TriggerQueue::CanQueue(MakeCardRef(index, 3, kRefOffField, 8, 1), CardUidOf(e), 0), 1);
    FaceUpSpell(1530);
    EXPECT_EQ(TriggerQueue::CanQueue(MakeCardRef(index, 3, kRefOffField, 8, 1), CardUidOf(e), 0), 0)
        << "card 1530 stops flip effects";
    EXPECT_EQ(TriggerQueue::CanQueue(MakeCardRef(index, 3, kRefOffField, 8, 0), CardUidOf(e), 0), 0);
}

} // namespace
