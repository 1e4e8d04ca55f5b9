#include "act_fixture.h"

namespace {

using namespace DuelAct;
using TestSupport::MonsterSpec;

using LinksControlTest = ActTest;

// Attaching with card 1258: the side it gives control to goes into its value word, its counter
// is cleared, then the link flies to the target and option 26 is raised.
TEST_F(LinksControlTest, AttachStoresControlSideAndClearsCounter)
{
    board_.SpellTrap(0, 7, cards_.Spell(1258));
    duel().Slot(0, 7).state |= 3 << 2;
    board_.Monster(1, 2, cards_.Plain());
    Expect([] { AttachToZone(0, Key(0, 7), Key(1, 2)); },
           {Cmd(136, 0, 7, 0, 0), Cmd(138, 0, 7, 0, 0), Cmd(178, 0, 0x0700, 0x0201, 1)});
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{26, 0x0201u << 16 | 0x0700}}));
    const FieldSlot& target = duel().Slot(1, 2);
    ASSERT_EQ(target.modCount, 1);
    EXPECT_EQ(target.modSource[0], 0x0700);
    EXPECT_EQ(ModifierKind(target.modKind[0]), 1);
    EXPECT_EQ(SlotCounter(duel().Slot(0, 7).state), 0);
    EXPECT_EQ(duel().ZoneController(1, 2), 0);
}

// Re-attaching an attached card: the old link is cut and its kind carried to the new one.
TEST_F(LinksControlTest, MoveAttachedCardCarriesTheKind)
{
    board_.Monster(0, 1, cards_.Plain());
    board_.SpellTrap(0, 6, cards_.Spell(1720));
    board_.Link(0, 1, 0, 6, 4);
    board_.Monster(1, 2, cards_.Plain());
    Expect([] { MoveZoneCardTo(Key(0, 6), Key(1, 2)); },
           {Cmd(135, 0, 0x0600, 0x0100, 257), Cmd(178, 0, 0x0600, 0x0201, 4)});
    EXPECT_EQ(duel().Slot(0, 1).modCount, 0);
    ASSERT_EQ(duel().Slot(1, 2).modCount, 1);
    EXPECT_EQ(duel().Slot(1, 2).modKind[0], 4);
    Freeze();
    EXPECT_LT(DetachFromZone(0, 1, Key(0, 6), 0), 0) << "no link left";
    EXPECT_TRUE(Logged().empty());
}

// A monster taken by card 1068 keeps its controller through a kind-13 record once the link is
// rewritten; only the newest such link is rewritten per call.
TEST_F(LinksControlTest, ControlLinkBecomesAControlRecord)
{
    const uint16_t c1068 = cards_.Spell(1068);
    board_.Monster(1, 2, cards_.Plain(), false, true);
    board_.SpellTrap(0, 6, cards_.Spell(1721));
    board_.SpellTrap(0, 7, c1068);
    board_.Link(1, 2, 0, 6, 4);
    board_.Link(1, 2, 0, 7, 1);
    Expect([] { EXPECT_EQ(ConvertControlLinks(1, 2), 1); }, {Cmd(77, 1, 1 << 8 | 2, c1068, 0 << 8 | 13)});
    const FieldSlot& s = duel().Slot(1, 2);
    EXPECT_EQ(s.modSource[1], c1068);
    EXPECT_EQ(s.modKind[1], 13);
    EXPECT_EQ(duel().ZoneController(1, 2), 0);
}

// A monster whose controller changed moves to the controller's first free monster zone; with
// none free it is destroyed.
TEST_F(LinksControlTest, ControlChangeMovesOrDestroys)
{
    const uint16_t c1068 = cards_.Spell(1068);
    const uint16_t plain = cards_.Plain();
    auto lay = [&](ActTest& t) {
        t.m_ = t.board_.Monster(1, 2, plain);
        t.board_.SpellTrap(0, 7, c1068);
        t.board_.Link(1, 2, 0, 7, 1);
    };
    const ActScene scenes[] = {
        {"moves to side 0's first free zone", lay, [](ActTest&) { EXPECT_EQ(ApplyControlChange(1, 2), 1); },
         [](ActTest&) { return CommandList{Cmd(131, 1, 0x0201, 0x0000)}; },
         [](ActTest& t) {
             t.ExpectZone(0, 0, t.m_);
             EXPECT_TRUE(t.duel().IsZoneEmpty(1, 2));
         }},
        {"destroyed without a free zone, its controlling card after it",
         [&](ActTest& t) {
             lay(t);
             for (int z = 0; z <= 4; ++z)
                 t.board_.Monster(0, z, plain);
         },
         [](ActTest&) { EXPECT_EQ(ApplyControlChange(1, 2), 1); },
         [](ActTest&) {
             return CommandList{Cmd(121, 1, 2, 1, 3), Cmd(121, 0, 7, 1, 2)};
         },
         [](ActTest& t) { t.ExpectLastInPile(1, kPileGraveyard, t.m_); }},
        {"no change of controller", [&](ActTest& t) { t.m_ = t.board_.Monster(1, 2, plain); },
         [](ActTest&) { EXPECT_EQ(ApplyControlChange(1, 2), 0); }, [](ActTest&) { return CommandList{}; },
         [](ActTest&) {}},
        {"a monster moved onto an occupied zone logs nothing",
         [&](ActTest& t) {
             t.board_.Monster(1, 2, plain);
             t.board_.Monster(0, 0, plain);
         },
         [](ActTest&) { EXPECT_EQ(MoveMonsterToEmptyZone(Key(1, 2), Key(0, 0)), 0); },
         [](ActTest&) { return CommandList{}; }, [](ActTest&) {}},
    };
    for (const ActScene& s : scenes)
        Run(s);
}

// A zone swap keeps every card exactly once; card 483 taken over in the turn it was placed
// costs its new controller 2000.
TEST_F(LinksControlTest, SwapWithCard483)
{
    const uint16_t c483 = cards_.Monster(483);
    m_ = board_.Monster(0, 1, c483);
    duel().Slot(0, 1).state |= kSlotCardMark;
    n_ = board_.Monster(1, 3, cards_.Plain());
    Expect([] { EXPECT_EQ(SwapZoneCards(0, Key(0, 1), Key(1, 3)), 1); },
           {Cmd(133, 0, 0x0100, 0x0301), Cmd(114, 1, 483, 3), Cmd(67, 1, 2000, 0, 1), Cmd(148, 1, 3, 0, 0)});
    ExpectZone(1, 3, m_);
    ExpectZone(0, 1, n_);
    EXPECT_FALSE(duel().Slot(1, 3).state & kSlotCardMark);
    ExpectLife(1, 6000);
    Freeze();
    EXPECT_EQ(SwapZoneCards(0, Key(0, 1), Key(1, 4)), 0);
    EXPECT_TRUE(Logged().empty());
}

// A monster changing sides: card 546 placed this turn gives its old controller 3000, card
// 1548's counter on it is cleared; kind-5 sources are destroyed by the holder.
TEST_F(LinksControlTest, AfterControlChangeAndKind5Sources)
{
    const uint16_t c546 = cards_.Monster(546);
    m_ = board_.Monster(0, 1, c546);
    duel().Slot(0, 1).state |= kSlotCardMark;
    board_.SpellTrap(0, 6, cards_.Spell(1548));
    board_.Link(0, 1, 0, 6, 1);
    Expect([] { EXPECT_EQ(MoveMonsterToEmptyZone(Key(0, 1), Key(1, 4)), 1); },
           {Cmd(131, 0, 0x0100, 0x0401), Cmd(138, 0, 6, 0, 0), Cmd(114, 1, 546, 4), Cmd(66, 0, 3000, 0, 1),
            Cmd(148, 1, 4, 0, 0)});
    ExpectZone(1, 4, m_);
    ExpectLife(0, 11000);

    Reset();
    const uint16_t holder = cards_.Monster(730);
    board_.Monster(0, 1, holder);
    n_ = board_.Monster(1, 3, cards_.Plain());
    board_.Link(0, 1, 1, 3, 5);
    Expect([] { DestroyKind5Sources(0, 1); }, {Cmd(121, 1, 3, 1, 3)});
    ExpectLastInPile(1, kPileGraveyard, n_);
}

// Attached cards of a face-down monster are destroyed and the monsters it holds let go; while
// a non-negated 1351 is the monster, everything attached by kinds 1, 4 and 5 is destroyed.
TEST_F(LinksControlTest, EquipTargetChecks)
{
    const uint16_t spell = cards_.Spell(1722);
    board_.Monster(0, 1, cards_.Plain(), false, true);
    board_.SpellTrap(0, 6, spell);
    board_.Link(0, 1, 0, 6, 1);
    board_.CardValue(0, 1, spell, 3);
    board_.Monster(1, 0, cards_.Plain());
    board_.Link(1, 0, 0, 1, 1);
    Expect([] { CheckEquipTargets(0, 1); }, {Cmd(121, 0, 6, 1, 2), Cmd(135, 1, 0x0100, 0x0001, 1)});
    EXPECT_EQ(duel().Slot(1, 0).modCount, 0);

    Reset();
    board_.Monster(0, 1, cards_.Monster(1351));
    board_.SpellTrap(1, 6, spell);
    board_.SpellTrap(0, 7, spell);
    board_.Link(0, 1, 1, 6, 1);
    board_.Link(0, 1, 0, 7, 4);
    Expect([] { CheckEquipTargets(0, 1); }, {Cmd(121, 1, 6, 1, 3), Cmd(121, 0, 7, 1, 2)});
}

// Placing a spell from the hand: the first free spell zone, or the field zone for a field
// spell (whose predecessor is destroyed first); without room nothing is placed or paid.
TEST_F(LinksControlTest, PlaceHandSpell)
{
    const uint16_t plainSpell = cards_.Spell(1723);
    const uint16_t field = cards_.Spell(1724, 2);
    board_.ToPile(0, kPileHand, plainSpell);
    board_.ToPile(0, kPileHand, field);
    board_.SpellTrap(0, 10, cards_.Spell(1725, 2));
    Expect([] { EXPECT_EQ(PlaceHandSpell(0, 0, 0x101), 5); }, {Cmd(207, 0, 1723, 5 << 8 | 0, 1)});
    EXPECT_EQ(Calls(Hook::PerTurnDamage), (std::vector<Call>{HookCall(Hook::PerTurnDamage, 0, 0)}));
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 5).card), plainSpell);

    Expect([] { EXPECT_EQ(PlaceHandSpell(0, 0, 0), 10); },
           {Cmd(121, 0, 10, 1, 2), Cmd(17, 0), Cmd(207, 0, 1724, 10 << 8 | 0, 0)});
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 10).card), field);

    for (int z = 6; z <= 9; ++z)
        board_.SpellTrap(0, z, plainSpell);
    board_.ToPile(0, kPileHand, plainSpell);
    Freeze();
    EXPECT_EQ(PlaceHandSpell(0, 0, 0), -1);
    EXPECT_EQ(PlaceHandSpell(0, 3, 0), -1) << "past the hand";
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(HookRecord::Calls().empty());
}

// The shuffle of set monsters keeps only occupied face-down defence zones; with fewer than two
// it logs nothing but still draws its random value.
TEST_F(LinksControlTest, ShuffleSetMonsters)
{
    const uint16_t plain = cards_.Plain();
    board_.Monster(1, 0, plain, false, true);
    board_.Monster(1, 1, plain, true, true);
    board_.Monster(1, 3, plain, false, true);
    duel().rng.Seed(5);
    Lcg copy = duel().rng;
    const int r = copy.Next();
    Expect([] { ShuffleSetMonsters(1, 0x1F); }, {Cmd(174, 1, r, 0, 0b1001)});
    EXPECT_FALSE(duel().IsZoneEmpty(1, 0));
    EXPECT_FALSE(duel().IsZoneEmpty(1, 3));

    Freeze();
    const uint32_t before = duel().rng.state;
    ShuffleSetMonsters(1, 0b0011);
    EXPECT_TRUE(Logged().empty());
    EXPECT_NE(duel().rng.state, before);
}

// A deck card named like the id goes straight into a zone; the card-valued entries of a slot
// are removed by card.
TEST_F(LinksControlTest, DeckCardToZoneAndModifierRemoval)
{
    board_.ToPile(0, kPileDeck, cards_.Plain());
    m_ = board_.ToPile(0, kPileDeck, cards_.Monster(1726));
    Expect([] { EXPECT_EQ(MoveDeckCardByIdCommand144(0, 1726, 2), 1); },
           {Cmd(144, 0, 0 | 13 << 1 | Uid(m_) << 8, 0 | 2 << 1, 1)});
    ExpectZone(0, 2, m_);
    EXPECT_EQ(MoveDeckCardByIdCommand144(0, 1726, 3), 0);

    const uint16_t marker = cards_.Spell(1727);
    board_.CardValue(0, 2, marker, 3);
    board_.CardValue(0, kSideSlot, marker, 12);
    Expect(
        [] {
            EXPECT_EQ(SlotModifierCommand135(0, 2, 1727, 0), 1);
            EXPECT_EQ(SideModifierCommand135(0, 1727, 1), 1);
            EXPECT_EQ(SlotModifierCommand135(0, 3, 1727, 0), 0);
        },
        {Cmd(135, 0, marker, 0x0200, 259), Cmd(135, 0, marker, 0x0B00, 3)});
    EXPECT_EQ(duel().Slot(0, 2).modCount, 0);
    EXPECT_EQ(duel().Slot(0, kSideSlot).modCount, 0);
}

// The blocked monster zones reach the field board's marks.
TEST_F(LinksControlTest, BlockedZoneMaskReachesTheBoard)
{
    board_.SpellTrap(0, 5, cards_.Spell(1320));
    ASSERT_EQ(duel().AddSlotModifier(ZoneKey(1, kSideSlot), Key(0, 5), TestSupport::ModifierKindWord(2, 2)), 0);
    duel().PushBlockedZoneMask();
    EXPECT_EQ(runner_.Screen().BlockedZoneMarks(), 1u << (1 * 5 + 2));
}

} // namespace
