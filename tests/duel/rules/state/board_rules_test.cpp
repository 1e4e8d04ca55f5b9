#include <functional>

#include "card_rules_fixture.h"

namespace {

using TestSupport::Board;
using TestSupport::SyntheticCards;

class BoardRulesTest : public CardRulesTest {};

// Card 1162 on side 1's zone 8; the asked card is a monster on side 0's zone 0.
struct NegationCase {
    const char* name;
    std::function<void(SyntheticCards&, Board&, DuelState&, CardEntry asked)> setup;
    int byUid;  // IsNegatedByCard1162(index, uid of the card)
    int byName; // IsNegatedByCard1162(index, -1)
};

void Name1162(Board& b, SyntheticCards& c, uint16_t named) { b.CardValue(1, 8, named, 9); }

TEST_F(BoardRulesTest, Card1162Negation)
{
    const NegationCase cases[] = {
        {"no card 1162", [](auto&, auto& b, auto& d, CardEntry) { d.ClearSlot(1, 8); }, 0, 0},
        {"1162 naming nothing negates every card", [](auto&, auto&, auto&, CardEntry) {}, 1, 1},
        {"the named card", [](auto& c, auto& b, auto&, CardEntry e) { Name1162(b, c, CardIndexOf(e)); }, 1, 1},
        {"another card", [](auto& c, auto& b, auto&, CardEntry) { Name1162(b, c, c.Plain()); }, 0, 0},
        {"a card of the same name (34 names 1210)",
         [](auto& c, auto& b, auto&, CardEntry) { Name1162(b, c, c.Monster(34)); }, 1, 1},
        {"an exempt instance is negated only by name",
         [](auto& c, auto& b, auto&, CardEntry e) {
             Name1162(b, c, CardIndexOf(e));
             b.CardValue(1, 8, c.IndexOf(1162), 11, CardUidOf(e));
         },
         0, 1},
        {"an exemption of another instance",
         [](auto& c, auto& b, auto&, CardEntry e) {
             Name1162(b, c, CardIndexOf(e));
             b.CardValue(1, 8, c.IndexOf(1162), 11, CardUidOf(e) + 2);
         },
         1, 1},
        {"a second 1162 naming the card",
         [](auto& c, auto& b, auto&, CardEntry e) {
             Name1162(b, c, c.Plain());
             b.SpellTrap(0, 6, c.IndexOf(1162));
             b.CardValue(0, 6, CardIndexOf(e), 9);
         },
         1, 1},
        {"face-down 1162", [](auto&, auto&, auto& d, CardEntry) { d.Slot(1, 8).state &= ~kSlotFaceUp; }, 0, 0},
        {"1162 on the chain", [](auto&, auto&, auto& d, CardEntry) { d.Slot(1, 8).flags |= kZoneOnChain; }, 0, 0},
        {"suppressed 1162", [](auto&, auto&, auto& d, CardEntry) { d.Slot(1, 8).flags |= kZoneSuppressed; }, 0, 0},
    };
    for (const NegationCase& k : cases) {
        Reset();
        Board board(duel());
        const CardEntry asked = board.Monster(0, 0, cards_.Monster(1210));
        board.SpellTrap(1, 8, cards_.Trap(1162));
        k.setup(cards_, board, duel(), asked);
        EXPECT_EQ(duel().IsNegatedByCard1162(CardIndexOf(asked), CardUidOf(asked)), k.byUid) << k.name;
        EXPECT_EQ(duel().IsNegatedByCard1162(CardIndexOf(asked), -1), k.byName) << k.name;
        EXPECT_EQ(duel().IsNegatedByCard1162(CardIndexOf(asked), 0), 0) << k.name << ": uid 0 is no card";
    }
}

TEST_F(BoardRulesTest, RestrictedCards)
{
    uint16_t plain = cards_.Plain();
    EXPECT_EQ(duel().IsCardRestricted(cards_.Monster(1541)), 1);
    EXPECT_EQ(duel().IsCardRestricted(cards_.Monster(1544)), 1);
    EXPECT_EQ(duel().IsCardRestricted(cards_.Monster(1545)), 0);
    board_.CardValue(1, kSideSlot, cards_.Spell(1312), 3);
    EXPECT_EQ(duel().IsCardRestricted(plain), 0) << "side 1's slot does not count";
    board_.CardValue(0, kSideSlot, cards_.IndexOf(1312), 3);
    EXPECT_EQ(duel().IsCardRestricted(plain), 1);
    duel().Slot(0, kSideSlot).modCount = 0;
    board_.SpellTrap(0, 9, cards_.Trap(1162));
    board_.CardValue(0, 9, plain, 9);
    EXPECT_EQ(duel().IsCardRestricted(plain), 1) << "negated by name";
    EXPECT_EQ(duel().IsCardRestricted(cards_.Plain()), 0);
}

TEST_F(BoardRulesTest, SpellImmuneZones)
{
    uint16_t guard = cards_.Monster(1326);
    board_.Monster(0, 1, guard);
    board_.Monster(0, 2, cards_.Monster(1329), false);
    board_.Monster(0, 3, cards_.Plain());
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 1), 0) << "field card 333 not active";
    duel().fieldTerrain = 5;
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 1), 1);
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 2), 0) << "face down";
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 3), 0);
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 6), 0);
    board_.SpellTrap(1, 5, cards_.Trap(1162));
    board_.CardValue(1, 5, guard, 9);
    EXPECT_EQ(duel().IsSpellImmuneZone(0, 1), 0) << "negated";
}

TEST_F(BoardRulesTest, ZoneController)
{
    uint16_t monster = cards_.Plain();
    board_.Monster(0, 0, monster);
    EXPECT_EQ(duel().ZoneController(0, 0), 0);
    duel().Slot(0, 0).flags |= kZoneForeignControl;
    EXPECT_EQ(duel().ZoneController(0, 0), 1) << "owner bit exclusive-or foreign control";
    duel().Slot(0, 0).flags &= ~kZoneForeignControl;

    board_.SpellTrap(1, 5, cards_.Spell(1068));
    board_.Link(0, 0, 1, 5);
    EXPECT_EQ(duel().ZoneController(0, 0), 1) << "the side of the equip card";
    board_.CardValue(0, 0, cards_.Trap(552), 3, 2);
    EXPECT_EQ(duel().ZoneController(0, 0), 0) << "later entries override: value byte & 1";
    board_.SpellTrap(1, 6, cards_.Spell(1258));
    duel().Slot(1, 6).value = 1;
    board_.Link(0, 0, 1, 6);
    EXPECT_EQ(duel().ZoneController(0, 0), 1) << "1258: the source's value word";
    board_.CardValue(0, 0, cards_.Monster(640), 13, 0);
    EXPECT_EQ(duel().ZoneController(0, 0), 0);
    board_.Monster(1, 4, cards_.Monster(1530));
    EXPECT_EQ(duel().ZoneController(0, 0), 1) << "1530 face up: flip-effect 640 is skipped";
    duel().Slot(1, 6).flags |= kZoneSuppressed;
    EXPECT_EQ(duel().ZoneController(0, 0), 0) << "a suppressed equip is skipped";
    duel().duelFlags |= 1u << 4;
    EXPECT_EQ(duel().ZoneController(0, 0), 0);
}

TEST_F(BoardRulesTest, SpellImmuneMonsterKeepsItsControllerAgainstSpells)
{
    board_.Monster(1, 2, cards_.Monster(1329));
    board_.SpellTrap(1, 10, cards_.Spell(333));
    duel().fieldTerrain = 5;
    board_.SpellTrap(0, 5, cards_.Spell(1514));
    board_.Link(1, 2, 0, 5);
    board_.CardValue(1, 2, cards_.Spell(1027), 3, 0);
    EXPECT_EQ(duel().ZoneController(1, 2), 1);
    board_.CardValue(1, 2, cards_.Trap(990), 3, 0);
    EXPECT_EQ(duel().ZoneController(1, 2), 0) << "traps still reach it";
}

// Each case places cards and names the side asked; the result row gives the answers of the
// side-wide permissions for that side.
TEST_F(BoardRulesTest, SideWidePermissions)
{
    struct Case {
        const char* name;
        std::function<void(SyntheticCards&, Board&, DuelState&)> setup;
        int side;
        int summon, summon1151, special, specialBase, revealed, lacks1511;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, 0, 1, 1, 1, 1, 0, 1},
        {"side flag 20", [](auto&, auto&, auto& d) { d.SideFlags(0) |= kSideNoNormalSummon; }, 0, 0, 1, 1, 1, 0, 1},
        {"side flag 20 with 1151",
         [](auto& c, auto& b, auto& d) {
             d.SideFlags(0) |= kSideNoNormalSummon;
             b.SpellTrap(1, 5, c.Trap(1151));
         },
         0, 0, 0, 1, 1, 0, 1},
        {"1426 on the side", [](auto& c, auto& b, auto&) { b.SpellTrap(0, 5, c.Trap(1426)); }, 0, 0, 1, 0, 1, 0, 1},
        {"1426 on the other side", [](auto& c, auto& b, auto&) { b.SpellTrap(1, 5, c.Trap(1426)); }, 0, 1, 1, 1, 1, 0,
         1},
        {"1526 anywhere", [](auto& c, auto& b, auto&) { b.Monster(1, 0, c.Monster(1526)); }, 0, 0, 1, 0, 0, 0, 1},
        {"1510 anywhere", [](auto& c, auto& b, auto&) { b.Monster(1, 0, c.Monster(1510)); }, 0, 1, 1, 0, 0, 0, 1},
        {"side flag 21", [](auto&, auto&, auto& d) { d.SideFlags(1) |= kSideNoSpecialSummon; }, 1, 1, 1, 0, 0, 0, 1},
        {"1093 on the other side", [](auto& c, auto& b, auto&) { b.SpellTrap(1, 6, c.Trap(1093)); }, 0, 1, 1, 1, 1, 1,
         1},
        {"1093 on the own side", [](auto& c, auto& b, auto&) { b.SpellTrap(0, 6, c.Trap(1093)); }, 0, 1, 1, 1, 1, 0, 1},
        {"1121 anywhere", [](auto& c, auto& b, auto&) { b.SpellTrap(0, 6, c.Trap(1121)); }, 0, 1, 1, 1, 1, 1, 1},
        {"1152, not the turn player",
         [](auto& c, auto& b, auto& d) {
             b.SpellTrap(0, 6, c.Trap(1152));
             d.turnState = 1;
         },
         0, 1, 1, 1, 1, 0, 1},
        {"1152, the turn player",
         [](auto& c, auto& b, auto& d) {
             b.SpellTrap(0, 6, c.Trap(1152));
             d.turnState = 1;
         },
         1, 1, 1, 1, 1, 1, 1},
        {"1511 on the other side", [](auto& c, auto& b, auto&) { b.SpellTrap(1, 7, c.Trap(1511)); }, 0, 1, 1, 1, 1, 0,
         0},
        {"1511 suppressed",
         [](auto& c, auto& b, auto& d) {
             b.SpellTrap(1, 7, c.Trap(1511));
             d.Slot(1, 7).flags |= kZoneSuppressed;
         },
         0, 1, 1, 1, 1, 0, 1},
    };
    for (const Case& k : cases) {
        Reset();
        Board board(duel());
        k.setup(cards_, board, duel());
        DuelState& d = duel();
        EXPECT_EQ(d.SummonAllowed(k.side), k.summon) << k.name;
        EXPECT_EQ(d.SummonAllowedWith1151(k.side), k.summon1151) << k.name;
        EXPECT_EQ(d.SpecialSummonAllowed(k.side), k.special) << k.name;
        EXPECT_EQ(d.SpecialSummonAllowedBase(k.side), k.specialBase) << k.name;
        EXPECT_EQ(d.HandMustBeRevealed(k.side), k.revealed) << k.name;
        EXPECT_EQ(d.OpponentLacksCard1511(k.side), k.lacks1511) << k.name;
    }
}

TEST_F(BoardRulesTest, LifePointCostsUnder1078)
{
    uint16_t card = cards_.Spell(1234), tax = cards_.Trap(1078);
    duel().Player(0).lifePoints = 1000;
    EXPECT_EQ(duel().CanPayLifeForCard(0, card), 1);
    board_.SpellTrap(0, 5, tax);
    board_.SpellTrap(1, 5, tax);
    EXPECT_EQ(duel().CanPayLifeForCard(0, card), 0) << "1000 is not below 1000";
    duel().Player(0).lifePoints = 1001;
    EXPECT_EQ(duel().CanPayLifeForCard(0, card), 1);
    board_.SpellTrap(1, 9, cards_.Trap(1162));
    board_.CardValue(1, 9, card, 9);
    EXPECT_EQ(duel().CanPayLifeForCard(0, card), 0) << "negated by name";
}

TEST_F(BoardRulesTest, TypeBarsActiveCardsAndAttributes)
{
    board_.SpellTrap(1, 9, cards_.Trap(1146));
    duel().Slot(1, 9).value = 7;
    EXPECT_EQ(duel().IsTypeBarredByCard1146(7), 1);
    EXPECT_EQ(duel().IsTypeBarredByCard1146(8), 0);
    duel().Slot(1, 9).flags |= kZoneOnChain;
    EXPECT_EQ(duel().IsTypeBarredByCard1146(7), 0);

    board_.Monster(0, 0, cards_.Plain({.type = 1}));
    board_.Monster(0, 1, cards_.Plain({.type = 2}));
    EXPECT_EQ(duel().ZoneHasActiveCard(0, 0), 1);
    board_.Monster(1, 0, cards_.Monster(740));
    EXPECT_EQ(duel().ZoneHasActiveCard(0, 0), 0) << "740 silences type 1";
    EXPECT_EQ(duel().ZoneHasActiveCard(0, 1), 1);
    EXPECT_EQ(duel().ZoneHasActiveCard(0, 2), 0) << "empty";
    duel().Slot(0, 0).state &= ~kSlotFaceUp;
    EXPECT_EQ(duel().ZoneHasActiveCard(0, 0), 1);

    EXPECT_EQ(duel().AllFaceUpAttribute3to5(1), 0);
    board_.Monster(1, 0, cards_.Plain({.attribute = 4}));
    board_.Monster(1, 1, cards_.Plain({.attribute = 1}), false);
    EXPECT_EQ(duel().AllFaceUpAttribute3to5(1), 1) << "face-down monsters do not count";
    board_.Monster(1, 2, cards_.Plain({.attribute = 6}));
    EXPECT_EQ(duel().AllFaceUpAttribute3to5(1), 0);
}

TEST_F(BoardRulesTest, Card954AndItsGroup)
{
    uint16_t member = cards_.Monster(727, {.frame = 1});
    EXPECT_EQ(CanUseFromGraveyardRule(0, cards_.Plain({.frame = 1})), 1);
    EXPECT_EQ(CanUseFromGraveyardRule(0, member), 0);
    board_.SpellTrap(0, 7, cards_.Spell(954), false);
    EXPECT_EQ(duel().IsCard954Active(0), 0);
    duel().Slot(0, 7).state |= kSlotFaceUp;
    EXPECT_EQ(duel().IsCard954Active(0), 1);
    EXPECT_EQ(CanUseFromGraveyardRule(0, member), 1);
    EXPECT_EQ(CanUseFromGraveyardRule(1, member), 0);
    EXPECT_EQ(CanUseFromGraveyardRule(0, cards_.Monster(62, {.frame = 1})), 0) << "not of the group";

    EXPECT_EQ(duel().HasActiveCard954Group(1), 0);
    board_.Monster(1, 3, member, false);
    EXPECT_EQ(duel().HasActiveCard954Group(1), 0);
    board_.Monster(1, 4, member);
    EXPECT_EQ(duel().HasActiveCard954Group(1), 1);
    board_.SpellTrap(0, 9, cards_.Trap(1162));
    board_.CardValue(0, 9, member, 9);
    EXPECT_EQ(duel().HasActiveCard954Group(1), 0);
}

} // namespace
