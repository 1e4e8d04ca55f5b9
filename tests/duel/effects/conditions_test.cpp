#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "card_rules_fixture.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"

namespace {

// The battle's words as it raises them: side 1's monster in the zone attacks side 0's zone 0;
// a card of CardUid 3 (side 1's) destroyed in battle in side 1's zone 2.
constexpr uint32_t AttackFrom(int zone) { return BattleWords::AttackWord(1, zone, 0, 0); }
uint32_t FallenInBattle()
{
    FieldSlot record{};
    record.card = 1u << 24 | 1u << 12;
    return BattleWords::DestroyedInBattleWord(record, 1, 2, 1, kPileGraveyard);
}

// The activation conditions on the effects' own table, asked the way CanActivate asks them.
class ConditionsTest : public CardRulesTest {
protected:
    ConditionsTest() { Effects::Install(); }
    ~ConditionsTest() override { Effects::Uninstall(); }

public:
    using CardRulesTest::board_;
    using CardRulesTest::cards_;
    void BusyBoard(int variant);

    // A link of side 0's card at the place (a zone, or the hand), answering the event with the
    // argument, of a source kind; the controller flag makes side 1 the activator.
    ChainLink LinkAt(uint16_t id, int place, int source = 0, int event = 0, uint32_t argument = 0,
                     bool otherActivates = false)
    {
        ChainLink link{};
        link.word[0] = Index(id);
        link.word[1] = static_cast<uint16_t>((place & 0x1F) << 1 | (event & 0x3F) << 6 | (source & 3) << 12 |
                                             (otherActivates ? 1u << 14 : 0u));
        link.SetArgument(argument);
        return link;
    }
    // The card's index: named as a spell unless a test named it otherwise.
    uint16_t Index(uint16_t id) { return cards_.IndexOf(id) ? cards_.IndexOf(id) : cards_.Spell(id); }
    int Ask(ChainLink link, int fromHand, ChainLink* below = nullptr)
    {
        const CardEffectRecord* r = CardEffect::RecordOf(link.Card());
        if (!r || !r->condition) {
            ADD_FAILURE() << "card " << CardIdFromIndex(link.Card()) << " has no condition";
            return -100;
        }
        return r->condition(link, below, fromHand);
    }
    void Life(int side, int points) { Duel().Player(side).lifePoints = static_cast<uint16_t>(points); }
    void Turn(int side, int phase) { Duel().turnState = static_cast<uint16_t>((side & 1) | phase << 1); }
    void Piles(int side, int pile, int n, uint16_t index = 0)
    {
        for (int i = 0; i < n; ++i)
            board_.ToPile(side, pile, index ? index : cards_.Plain());
    }
};

// The scenario table of the conditions' edges: card, board, source kind, from-hand, event.
TEST_F(ConditionsTest, Edges)
{
    struct Case {
        const char* what;
        uint16_t card;
        std::function<void(ConditionsTest&)> board;
        int place, source, fromHand, event;
        int expected;
        bool otherActivates = false;
        uint32_t argument = 0;
        // The event's value as its raiser builds it from the board; instead of argument.
        std::function<uint32_t()> raised = {};
    };
    auto life = [](int side, int points) { return [=](ConditionsTest& t) { t.Life(side, points); }; };
    auto deck = [](int side, int n) { return [=](ConditionsTest& t) { t.Piles(side, kPileDeck, n); }; };
    auto turn = [](int side, int phase) { return [=](ConditionsTest& t) { t.Turn(side, phase); }; };
    auto none = [](ConditionsTest&) {};
    auto withExtra = [](int points) {
        return [=](ConditionsTest& t) {
            t.Life(0, points);
            t.Piles(0, kPileExtra, 1);
        };
    };
    auto marked = [](ConditionsTest& t) {
        t.board_.SpellTrap(0, 5, t.Index(428));
        Duel().Slot(0, 5).state |= kSlotCardMark;
    };
    auto faceDownOpposing = [](int points) {
        return [=](ConditionsTest& t) {
            t.Life(0, points);
            t.board_.SpellTrap(1, 6, t.cards_.Plain({.type = 22}), false);
        };
    };
    // A face-up level-1 monster and one monster in the graveyard: card 1532 can reach it.
    auto inReach = [](ConditionsTest& t) {
        t.board_.Monster(1, 0, t.cards_.Plain({.level = 1}));
        t.Piles(0, kPileGraveyard, 1);
    };
    // Side 1's monster in zone 0 (DEF def, face up, attack position unless defence).
    auto opposing = [](int def, bool defence = false) {
        return [=](ConditionsTest& t) { t.board_.Monster(1, 0, t.cards_.Plain({.def = def}), true, defence); };
    };
    // Side 1's monster in zone 0 as its normal summon names it.
    const auto side1Zone0 = [] { return DuelAct::ZoneCardWord(Duel().Slot(1, 0).card, 1, 0, 0, 1); };
    const std::vector<Case> cases = {
        {"680, a summoned monster with 400 DEF", 680, opposing(400), 5, 0, 0, 5, 1, false, 0, side1Zone0},
        {"680, a summoned monster with 600 DEF", 680, opposing(600), 5, 0, 0, 5, 0, false, 0, side1Zone0},
        {"680, an own monster", 680, opposing(400), 5, 0, 0, 5, 0, false, 0,
         [] { return DuelAct::ZoneCardWord(0, 0, 0, 0, 1); }},
        {"680 in no summon window", 680, opposing(400), 5, 0, 0, 8, 0, false, 0, side1Zone0},
        {"685, an attack by the other side", 685, opposing(400), 5, 0, 0, 18, 1, false, AttackFrom(0)},
        {"685, an own attack", 685, opposing(400), 5, 0, 0, 18, 0, false, BattleWords::AttackWord(0, 0, 1, 0)},
        {"685, the attacker's side in defence", 685, opposing(400, true), 5, 0, 0, 18, 0, false, AttackFrom(0)},
        {"1529, an attack naming the other side's active card", 1529, opposing(400), 5, 0, 0, 18, 1, false,
         AttackFrom(0)},
        {"1529, an attack naming an empty zone", 1529, opposing(400), 5, 0, 0, 18, 0, false, AttackFrom(2)},
        {"1424 as itself", 1424, none, 5, 0, 0, 0, 1},
        {"1424 on the field, an attack by the other side", 1424, none, 5, 1, 0, 18, 1, false, AttackFrom(0)},
        {"1424 on the field, no attack", 1424, none, 5, 1, 0, 0, 0},
        {"1136 when a card is attached", 1136, none, 5, 0, 0, 26, 1, false, DuelAct::AttachWord(ZoneKey(1, 0), ZoneKey(1, 6))},
        {"1136 refuses the hand", 1136, none, 5, 0, 1, 26, 0, false, DuelAct::AttachWord(ZoneKey(1, 0), ZoneKey(1, 6))},
        {"1141, the other side drew", 1141, turn(1, 2), 5, 0, 0, 27, 1, false, DuelAct::DrawWord(1)},
        {"1141, in the draw phase", 1141, turn(1, 0), 5, 0, 0, 27, 0, false, DuelAct::DrawWord(1)},
        {"1141, its own side drew", 1141, turn(0, 2), 5, 0, 0, 27, 0, false, DuelAct::DrawWord(0)},
        {"1142, an own discard", 1142, none, 5, 0, 0, 30, 1, false, 0},
        {"1142, the other side's discard", 1142, none, 5, 0, 0, 30, 0, false, 1},
        {"1140, effect damage to its side", 1140, none, 5, 0, 0, 16, 1, false, DuelAct::SideAmountWord(0, 800)},
        {"1140, effect damage to the other side", 1140, none, 5, 0, 0, 16, 0, false, DuelAct::SideAmountWord(1, 800)},
        {"1304, a life-point gain", 1304, none, 5, 0, 0, 17, 0, false, DuelAct::SideAmountWord(0, 800)},
        {"1405 at 1001 after a destruction", 1405, life(0, 1001), 0, 0, 0, 21, 1},
        {"1405 at 1000", 1405, life(0, 1000), 0, 0, 0, 21, 0},
        {"312 from outside at 500", 312, life(0, 500), 14, 2, 0, 0, 0},
        {"312 from outside at 501", 312, life(0, 501), 14, 2, 0, 0, 2},
        {"312 on the field at 500", 312, life(0, 500), 5, 1, 0, 0, 1},
        {"312 as itself at 100", 312, life(0, 100), 5, 0, 0, 0, 1},
        {"320 from outside at 500", 320, life(0, 500), 14, 2, 0, 0, 0},
        {"320 from outside at 501", 320, life(0, 501), 14, 2, 0, 0, 2},
        {"320 on the field at 10", 320, life(0, 10), 5, 1, 0, 0, 1},
        {"419 at 5000", 419, withExtra(5000), 5, 0, 0, 0, 0},
        {"419 at 5001", 419, withExtra(5001), 5, 0, 0, 0, 1},
        {"419 at 5001 without an extra deck", 419, life(0, 5001), 5, 0, 0, 0, 0},
        {"1183 at 1000", 1183, faceDownOpposing(1000), 5, 0, 0, 0, 0},
        {"1183 at 1001", 1183, faceDownOpposing(1001), 5, 0, 0, 0, 1},
        {"1183 at 1001, nothing face down", 1183, life(0, 1001), 5, 0, 0, 0, 0},
        {"1302, the other side at 3000", 1302, life(1, 3000), 5, 0, 0, 0, 1},
        {"1302, the other side at 3001", 1302, life(1, 3001), 5, 0, 0, 0, 0},
        {"1070 at 1000", 1070,
         [](ConditionsTest& t) {
             t.Life(0, 1000);
             t.Piles(1, kPileHand, 1);
         },
         5, 0, 0, 0, 0},
        {"1070 at 1001", 1070,
         [](ConditionsTest& t) {
             t.Life(0, 1001);
             t.Piles(1, kPileHand, 1);
         },
         5, 0, 0, 0, 1},
        {"1435 with 2 deck cards", 1435, deck(0, 2), 5, 0, 0, 0, 0},
        {"1435 with 3", 1435, deck(0, 3), 5, 0, 0, 0, 1},
        {"968 with 2", 968, deck(0, 2), 5, 0, 0, 0, 0},
        {"968 with 3", 968, deck(0, 3), 5, 0, 0, 0, 1},
        {"968 counts the activator's deck", 968, deck(0, 3), 5, 0, 0, 0, 0, true},
        {"968, the activator's 3", 968, deck(1, 3), 5, 0, 0, 0, 1, true},
        {"1010 with 1", 1010, deck(0, 1), 5, 0, 0, 0, 0},
        {"1010 with 2", 1010, deck(0, 2), 5, 0, 0, 0, 1},
        {"1065 with none", 1065, none, 5, 0, 0, 0, 0},
        {"1065 with 1", 1065, deck(0, 1), 5, 0, 0, 0, 1},
        {"1447 with none", 1447, none, 5, 0, 0, 0, 0},
        {"1447 with 1", 1447, deck(0, 1), 5, 0, 0, 0, 1},
        {"57 at damage calculation, not the turn player", 57, turn(1, 3), 5, 0, 0, 13, 1},
        {"57 at damage calculation, the turn player", 57, turn(0, 3), 5, 0, 0, 13, 0},
        {"57 at an attack declaration", 57, turn(1, 3), 5, 0, 0, 18, 0},
        {"57 in no window", 57, turn(1, 3), 5, 0, 0, 0, 0},
        {"424 from the hand", 424, none, 11, 0, 1, 0, 1},
        {"424 not from the hand", 424, none, 5, 0, 0, 0, 0},
        {"71 from the hand", 71, none, 11, 0, 1, 0, 1},
        {"71 not from the hand", 71, none, 5, 0, 0, 0, 0},
        {"428 marked", 428, marked, 5, 0, 0, 0, 1},
        {"428 refuses the hand", 428, marked, 5, 0, 1, 0, 0},
        {"1532 out of reach as itself", 1532, none, 5, 0, 0, 0, 3},
        {"1532 out of reach from outside", 1532, none, 14, 2, 0, 0, 3},
        {"1532 out of reach on the field", 1532, none, 5, 1, 0, 0, 0},
        {"1532 in reach on the field", 1532, inReach, 5, 1, 0, 0, 2},
        {"1532 refuses the hand", 1532, inReach, 5, 0, 1, 0, 0},
        {"1532, card 1511 on the other side", 1532,
         [&](ConditionsTest& t) {
             inReach(t);
             t.board_.Monster(1, 1, t.cards_.Monster(1511));
         },
         5, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        Reset();
        c.board(*this);
        const uint32_t argument = c.raised ? c.raised() : c.argument;
        EXPECT_EQ(Ask(LinkAt(c.card, c.place, c.source, c.event, argument, c.otherActivates), c.fromHand), c.expected)
            << c.what;
    }
}

// Cards 1430, 1433, 1439 and 1444 act from outside the field through the registration they
// left on their side: in their side's turn, not from the hand, with a card to take back, and
// never while a battle is under way (its damage step included).
TEST_F(ConditionsTest, The1430GroupActsFromOutsideTheFieldOnlyOutsideABattle)
{
    struct Row {
        const char* what;
        int turnPlayer;
        int phase;
        bool battle;
        bool candidate;
        int fromHand;
        int expected;
    };
    const Row rows[] = {
        {"own main phase", 0, 2, false, true, 0, 1},    {"own battle phase between battles", 0, 3, false, true, 0, 1},
        {"a battle under way", 0, 3, true, true, 0, 0}, {"the other side's turn", 1, 2, false, true, 0, 0},
        {"from the hand", 0, 2, false, true, 1, 0},     {"nothing to take back", 0, 2, false, false, 0, 0},
    };
    for (uint16_t id : {1430, 1433, 1439, 1444}) {
        const bool spells = id == 1439; // 1439 takes back a marked spell, the others a marked monster
        for (const Row& r : rows) {
            SCOPED_TRACE(::testing::Message() << id << ": " << r.what);
            Reset();
            Turn(r.turnPlayer, r.phase);
            board_.CardValue(0, kSideSlot, Index(id), 3, 3);
            board_.ToPile(0, kPileGraveyard, spells ? cards_.Spell(1700) : cards_.Plain());
            DuelPlayerState& p = Duel().Player(0);
            if (r.candidate)
                p.graveyard[p.graveyardCount - 1] |= 1u << (spells ? 22 : 21);
            if (r.battle)
                Duel().duelFlags |= 1;
            EXPECT_EQ(Ask(LinkAt(id, 14, 2), r.fromHand), r.expected);
        }
    }
}

TEST_F(ConditionsTest, SharedRows)
{
    for (uint16_t id : {1541, 1542, 1543, 1544})
        for (int fromHand : {0, 1})
            for (int source : {0, 1, 2})
                EXPECT_EQ(Ask(LinkAt(id, 5, source), fromHand), 0) << id;
    for (uint16_t id : {461, 1040, 1116})
        for (int fromHand : {0, 1})
            for (int source : {0, 1, 2})
                EXPECT_EQ(Ask(LinkAt(id, 5, source), fromHand), 1) << id;
    EXPECT_EQ(AlwaysOne(*std::make_unique<ChainLink>(), nullptr, 0), 1);
    EXPECT_EQ(ZeroStub(*std::make_unique<ChainLink>(), nullptr, 0), 0);
}

// CanActivate's defaults, on the cards of the real table.
TEST_F(ConditionsTest, CanActivateOnTheRealTable)
{
    struct Case {
        const char* what;
        uint16_t card;
        int source;
        int expected;
    };
    const Case cases[] = {
        {"no record", 16, 0, 0},
        {"a record without handlers", 1251, 0, 1},
        {"condition 0", 1541, 0, 0},
        {"condition 1 without a filter", 461, 0, 1},
        {"condition 1, a filter that accepts nothing", 310, 0, 0},
        {"condition 2 skips the targets", 310, 2, 1},
        {"condition 3 skips the targets", 1532, 0, 1},
        {"condition 0 from the field", 1532, 1, 0},
        {"a filter only, accepting nothing", 56, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardEffect::CanActivate(LinkAt(c.card, 5, c.source), nullptr, 0), c.expected) << c.what;
}

// A link that targets side 1's zone 2, with a filter accepting only side 1's zones 2 and 3.
int OnlyZones2And3(ChainLink&, uint16_t place) { return (place == (2 << 8 | 1) || place == (3 << 8 | 1)) ? 1 : 0; }

TEST_F(ConditionsTest, CanRedirectTarget)
{
    const CardEffectRecord table[] = {{1073, 0, nullptr, OnlyZones2And3, nullptr, nullptr, nullptr}};
    CardEffect::SetTable(table);
    for (int z = 0; z <= 4; ++z)
        board_.Monster(1, z, cards_.Plain());
    Duel().ClearSlot(1, 4);
    board_.Monster(0, 0, cards_.Plain());
    ChainLink link = LinkAt(1073, 5);
    StoreZoneTarget(&link, 1, 2);
    EXPECT_EQ(CanRedirectTarget(nullptr, 1, 3), 0) << "no link";
    EXPECT_EQ(CanRedirectTarget(&link, 1, 4), 0) << "an empty place";
    EXPECT_EQ(CanRedirectTarget(&link, 1, 2), 0) << "the link's own first target";
    EXPECT_EQ(CanRedirectTarget(&link, 0, 0), 0) << "the filter refuses";
    EXPECT_EQ(CanRedirectTarget(&link, 1, 3), 1);
    EXPECT_EQ(CanRedirectTarget(&link, 1, 11), 0) << "no zone";
}

// ---------------------------------------------------------------- purity

// Busy boards: both sides' zones, piles, side-wide modifiers, pending options, a battle, and
// a link below with targets.
void ConditionsTest::BusyBoard(int variant)
{
    TestSupport::Board& b = board_;
    TestSupport::SyntheticCards& c = cards_;
    DuelState& d = Duel();
    d.turnState = static_cast<uint16_t>((variant & 1) | (variant == 0 ? 1 : variant == 1 ? 3 : 2) << 1);
    Life(0, variant == 2 ? 900 : 8000);
    Life(1, variant == 1 ? 3000 : 6500);
    for (int side = 0; side < 2; ++side) {
        for (int z = 0; z < 4 - variant + side; ++z)
            b.Monster(side, z, c.Plain({.level = 1 + (z * 3 + variant) % 9}), (z + side) % 3 != 0, z == 1);
        b.SpellTrap(side, 5, c.Trap(1135), side == variant % 2);
        b.SpellTrap(side, 6, c.Spell(1137, 2));
        if (variant != 1)
            b.SpellTrap(side, 10, c.Spell(333));
        for (int i = 0; i < 3 + variant; ++i) {
            b.ToPile(side, kPileHand, i % 2 ? c.Plain({.level = 7}) : c.Spell(1600 + i));
            b.ToPile(side, kPileDeck, c.Plain({.level = 1 + i}));
            b.ToPile(side, kPileGraveyard, i % 3 ? c.Plain({.level = 2}) : c.Spell(1620 + i));
        }
        b.ToPile(side, kPileExtra, c.Monster(1003, {.type = 5, .level = 7}));
        b.CardValue(side, kSideSlot, c.Spell(1551), 3, 4);
        b.CardValue(side, kSideSlot, c.Spell(variant == 2 ? 1430 : 1340), 3, 3);
    }
    b.CardValue(1, 0, c.Spell(1220), 3, 0);
    b.ToPile(0, kPileHand, c.Monster(363, {.level = 8}));
    d.battleFlags = static_cast<uint16_t>(1 | 0 << 1 | 1 << 8 | 2 << 11 | (variant == 2 ? kBattleFlagDirect : 0));
    d.damageRecords[variant & 1].flags = 1u << 5;
    Response::BeginBatch();
    Response::AddOption(0, 21, FallenInBattle());
    Response::AddOption(1, 28, DuelAct::LeaveFieldWord(d.Slot(1, 2), 1, 2, DuelAct::kMoveOtherSide, kPileGraveyard));
    Response::AddOption(0, 18, BattleWords::AttackWord(1, 1, 0, 2));
    Response::EndBatch();
}

TEST_F(ConditionsTest, ConditionsLogNothingAndChangeNothing)
{
    const auto rows = EffectRows::Conditions();
    ASSERT_EQ(rows.size(), 217u);
    struct Event {
        int kind;
        uint32_t argument;
    };
    int asked = 0;
    for (int variant = 0; variant < 3; ++variant) {
        Reset();
        BusyBoard(variant);
        // The leave-field and summon events as their raisers build them from the board.
        const Event events[] = {
            {0, 0},
            {13, BattleWords::DamageCalcWord(1024, 2304)},
            {18, BattleWords::AttackWord(1, 1, 0, 2)},
            {21, FallenInBattle()},
            {28, DuelAct::LeaveFieldWord(Duel().Slot(1, 6), 1, 6, DuelAct::kMoveOtherSide, kPileGraveyard)},
            {6, DuelAct::ZoneCardWord(Duel().Slot(1, 0).card, 1, 0, 0, 1)}};
        ChainLink below = LinkAt(variant == 0 ? 1545 : variant == 1 ? 585 : 1008, 6, 0, 0, 0, true);
        below.word[1] |= 1; // the other side's card
        StoreZoneTarget(&below, 1, 5);
        StoreZoneTarget(&below, 0, 2);
        for (const auto& row : rows)
            Index(row.card);
        const DuelState before = Duel();
        for (const auto& row : rows)
            for (int place : {0, 5, 11})
                for (int source = 0; source < 3; ++source)
                    for (int fromHand = 0; fromHand < 2; ++fromHand)
                        for (const Event& e : events)
                            for (ChainLink* under : {static_cast<ChainLink*>(nullptr), &below}) {
                                ChainLink link = LinkAt(row.card, place, source, e.kind, e.argument);
                                link.word[2] = static_cast<uint16_t>(CardUidOf(Duel().Slot(0, 0).card) << 5);
                                ChainLink belowCopy = below;
                                row.fn(link, under ? &belowCopy : nullptr, fromHand);
                                ++asked;
                                if (std::memcmp(&before, &Duel(), sizeof(DuelState)) != 0) {
                                    ADD_FAILURE()
                                        << "card " << row.card << " place " << place << " source " << source
                                        << " from hand " << fromHand << " event " << e.kind << " changed the duel";
                                    Duel() = before;
                                }
                            }
    }
    EXPECT_GT(asked, 100000);
}

} // namespace
