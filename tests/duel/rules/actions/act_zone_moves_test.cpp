#include "act_fixture.h"

namespace {

using namespace DuelAct;
using TestSupport::MonsterSpec;

// The event value of a card leaving the field, written out field by field.
uint32_t LeaveWord(CardEntry e, int side, int zone, int destroyed, int acting, int dest, int defence = 0,
                   int faceUp = 1)
{
    return static_cast<uint32_t>(CardUidOf(e)) | side << 8 | zone << 9 | defence << 13 | destroyed << 14 |
           faceUp << 16 | acting << 17 | dest << 18;
}

using ZoneMoveTest = ActTest;

// Several zones of both sides: the turn player's side first, zones ascending, and the equip
// card of a leaving monster right after it, all in one response batch.
TEST_F(ZoneMoveTest, MaskOnBothSidesKeepsOrderAndBringsTheEquipAlong)
{
    duel().turnState = 1;
    const CardEntry a = board_.Monster(0, 2, cards_.Plain());
    const CardEntry b = board_.Monster(1, 0, cards_.Plain());
    const CardEntry c = board_.Monster(1, 3, cards_.Plain());
    const CardEntry equip = board_.SpellTrap(1, 6, cards_.Spell(1700));
    board_.Link(1, 3, 1, 6, 1);
    Freeze();

    const ZoneMask moved = DestroyZoneMask(0, 0, ZoneBit(0, 2) | ZoneBit(1, 0) | ZoneBit(1, 3));

    EXPECT_EQ(moved, ZoneBit(0, 2) | ZoneBit(1, 0) | ZoneBit(1, 3) | ZoneBit(1, 6));
    EXPECT_EQ(Logged(),
              (CommandList{Cmd(121, 1, 0, 1, 3), Cmd(121, 1, 3, 1, 3), Cmd(121, 1, 6, 1, 2), Cmd(121, 0, 2, 1, 2)}));
    const std::vector<Call> hooks{
        HookCall(Hook::GraveyardWatchers, 1, 1, 1),
        HookCall(Hook::GraveyardWatchers, 2, 1, 1),
        HookCall(Hook::GraveyardWatchers, 3, 1, 1),
        HookCall(Hook::GraveyardWatchers, 4, 0, 1),
    };
    EXPECT_EQ(HookRecord::Calls(), hooks);
    // One batch holds the options of every card that left.
    EXPECT_EQ(Options(),
              (std::vector<Opt>{Opt{28, LeaveWord(b, 1, 0, 1, 0, 14)}, Opt{28, LeaveWord(c, 1, 3, 1, 0, 14)},
                                Opt{28, LeaveWord(equip, 1, 6, 1, 1, 14)}, Opt{28, LeaveWord(a, 0, 2, 1, 0, 14)}}));
    EXPECT_EQ(BatchDepth(), 1);

    // Until playback the cards stay, but they are leaving: not taken again, not counted.
    EXPECT_EQ(duel().leavingZoneMask, moved);
    EXPECT_EQ(duel().CountFaceUpOnSide(0, Id(CardIndexOf(a))), 0);
    EXPECT_EQ(DestroyZoneCard(0, 2, 0, 0), 0);
    EXPECT_EQ(Logged().size(), 4u);

    PlayBack();
    EXPECT_EQ(Count(1, kPileGraveyard), 3);
    EXPECT_EQ(Who(duel().Player(1).graveyard[0]), Who(b));
    ExpectLastInPile(1, kPileGraveyard, equip);
    ExpectLastInPile(0, kPileGraveyard, a);
}

TEST_F(ZoneMoveTest, EmptyMaskLogsNothingAndOpensNoBatch)
{
    board_.Monster(0, 1, cards_.Plain());
    Freeze();
    EXPECT_EQ(DestroyZoneMask(0, 0, ZoneBit(0, 2) | ZoneBit(1, 4)), 0u);
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(HookRecord::Calls().empty());
}

// Zone numbers outside the field name no zone: nothing is read past the records, nothing is
// logged.
TEST_F(ZoneMoveTest, ZonesOutsideTheFieldAreIgnored)
{
    board_.Monster(0, 1, cards_.Plain());
    Freeze();
    for (int zone : {-1, 11, 12, 40}) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(DestroyZoneCard(0, zone, 0, 0), 0);
        EXPECT_EQ(SendZoneCardToOtherDeck(Actor(0, 0), 1, zone), 0);
        EXPECT_EQ(MoveZoneCard(0, zone, kPileGraveyard, 0, 0), 0);
        EXPECT_EQ(DestroyByBattle(0, zone, duel().Slot(0, 1), 0, 0), 0);
        EXPECT_LT(DetachFromZone(0, zone, Key(0, 1), 0), 0);
        EXPECT_EQ(ConvertControlLinks(1, zone), 0);
        EXPECT_EQ(ApplyControlChange(1, zone), 0);
        CheckEquipTargets(1, zone);
        DestroyKind5Sources(1, zone);
        EXPECT_EQ(FlipCard(0, zone, 1, 0), 0);
        EXPECT_EQ(ChangePosition(0, zone, 1, 1, 1), 0);
    }
    MoveZoneCardTo(0xFF00, Key(0, 1));
    EXPECT_TRUE(Logged().empty());
}

// One card from monster zone 1 of side 0 (turn player 0, two cards in the hand, one in the
// deck) to each destination: the one command of the move, and where playback puts the card.
TEST_F(ZoneMoveTest, OneCardToEachDestination)
{
    auto lay = [](uint16_t index) {
        return [index](ActTest& t) {
            t.board_.ToPile(0, kPileHand, t.cards_.Plain());
            t.board_.ToPile(0, kPileHand, t.cards_.Plain());
            t.board_.ToPile(0, kPileDeck, t.cards_.Plain());
            t.m_ = t.board_.Monster(0, 1, index);
        };
    };
    const uint16_t plain = cards_.Plain();
    const uint16_t fusion = cards_.Plain({.frame = 2});
    const uint16_t token = cards_.Monster(1920);
    const uint16_t banisher = cards_.Monster(1107);
    const ChainLink byRule = Actor(0, 0);
    const ActScene scenes[] = {
        {"tribute by rule", lay(plain), [](ActTest&) { SendZoneToGraveyardByRule(0, 1); },
         [](ActTest&) { return CommandList{Cmd(149, 0, 1, 0, 0)}; },
         [](ActTest& t) { t.ExpectLastInPile(0, kPileGraveyard, t.m_); }},
        {"tribute while 1107 banishes",
         [&](ActTest& t) {
             lay(plain)(t);
             t.board_.Monster(1, 0, banisher);
         },
         [](ActTest&) { SendZoneToGraveyardByRule(0, 1); }, [](ActTest&) { return CommandList{Cmd(149, 0, 1, 1, 0)}; },
         [](ActTest& t) { EXPECT_EQ(Who(t.duel().Player(0).banished[0]), Who(t.m_)); }},
        {"return to the end of the hand", lay(plain), [&](ActTest&) { ReturnZoneCardToHand(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 11 << 1 | 2 << 8, 0)}; },
         [](ActTest& t) { t.ExpectLastInPile(0, kPileHand, t.m_); }},
        {"return to the top of the deck", lay(plain), [&](ActTest&) { ReturnZoneCardToDeck(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 13 << 1, 0)}; },
         [](ActTest& t) { EXPECT_EQ(Who(t.duel().Player(0).deck[0]), Who(t.m_)); }},
        {"a fusion monster sent to the hand goes to the extra deck", lay(fusion),
         [&](ActTest&) { ReturnZoneCardToHand(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 12 << 1 | 1 << 8, 0)}; },
         [](ActTest& t) { t.ExpectLastInPile(0, kPileExtra, t.m_); }},
        {"banish", lay(plain), [&](ActTest&) { BanishZoneCard(byRule, 0, 1, 0); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 15 << 1 | 1 << 8, 0)}; },
         [](ActTest& t) { EXPECT_EQ(Who(t.duel().Player(0).banished[0]), Who(t.m_)); }},
        {"to the graveyard, not destroyed", lay(plain), [&](ActTest&) { SendZoneCardToGraveyard(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 14 << 1 | 1 << 8, 0)}; },
         [](ActTest& t) { t.ExpectLastInPile(0, kPileGraveyard, t.m_); }},
        {"fusion material", lay(plain), [](ActTest&) { SendMaterialToGraveyard(0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 14 << 1 | 1 << 8, 32)}; },
         [](ActTest& t) { EXPECT_EQ(CardIndexOf(t.Last(0, kPileGraveyard)), CardIndexOf(t.m_)); }},
        {"own card to the other side's deck", lay(plain), [&](ActTest&) { SendZoneCardToOtherDeck(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 1 << 1, 1 | 13 << 1, 0)}; },
         [](ActTest& t) { EXPECT_EQ(Who(t.duel().Player(1).deck[0]), Who(t.m_)); }},
        {"a token going to a pile breaks", lay(token), [&](ActTest&) { ReturnZoneCardToHand(byRule, 0, 1); },
         [](ActTest&) { return CommandList{Cmd(121, 0, 1, 1, 0)}; },
         [](ActTest& t) {
             EXPECT_TRUE(t.duel().IsZoneEmpty(0, 1));
             EXPECT_EQ(t.Count(0, kPileHand), 2);
             EXPECT_TRUE(t.Calls(Hook::GraveyardWatchers).empty());
             EXPECT_TRUE(t.Options().empty()) << "no option for a token";
         }},
        {"zone flag 2 keeps a card from the hand",
         [&](ActTest& t) {
             lay(plain)(t);
             t.duel().Slot(0, 1).flags |= 0x4;
         },
         [&](ActTest&) { EXPECT_EQ(ReturnZoneCardToHand(byRule, 0, 1), 0); }, [](ActTest&) { return CommandList{}; },
         [](ActTest& t) { t.ExpectZone(0, 1, t.m_); }},
        {"to another zone", lay(plain), [&](ActTest&) { MoveZoneMask(byRule, ZoneBit(0, 1), 3, 0); },
         [](ActTest&) {
             return CommandList{Cmd(141, 0, 1, 1, 0), Cmd(131, 0, 0x0100, 0x0300, 0)};
         },
         [](ActTest& t) {
             t.ExpectZone(0, 3, t.m_);
             EXPECT_TRUE(t.duel().IsZoneEmpty(0, 1));
         }},
    };
    for (const ActScene& s : scenes)
        Run(s);
}

// While 1107 is face up a destroyed card is banished: no graveyard watcher, the event names
// the banished pile. 1107 leaving in the same move no longer applies.
TEST_F(ZoneMoveTest, Card1107BanishesUnlessItLeavesToo)
{
    m_ = board_.Monster(0, 1, cards_.Plain());
    board_.Monster(1, 4, cards_.Monster(1107));
    Freeze();
    DestroyZoneCard(0, 1, 1, 0);
    EXPECT_EQ(Logged(), (CommandList{Cmd(121, 0, 1, 16, 3)}));
    EXPECT_TRUE(Calls(Hook::GraveyardWatchers).empty());
    EXPECT_EQ(Options().at(0).value, LeaveWord(m_, 0, 1, 1, 1, 15));
    PlayBack();
    EXPECT_EQ(Who(duel().Player(0).banished[0]), Who(m_));

    n_ = board_.Monster(0, 2, cards_.Plain());
    Freeze();
    DestroyZoneMask(0, 0, ZoneBit(0, 2) | ZoneBit(1, 4));
    EXPECT_EQ(Logged(), (CommandList{Cmd(121, 0, 2, 1, 2), Cmd(121, 1, 4, 1, 3)}));
    PlayBack();
    ExpectLastInPile(0, kPileGraveyard, n_);
}

// The marking pass counts followers as leaving: 1107 holding a leaving 1095 goes with it, so
// it no longer banishes either card.
TEST_F(ZoneMoveTest, FollowersAreMarkedBeforeThe1107Test)
{
    board_.SpellTrap(0, 6, cards_.Spell(1095));
    board_.Monster(1, 2, cards_.Monster(1107));
    board_.Link(1, 2, 0, 6, 2);
    Expect([] { DestroyZoneCard(0, 6, 0, 0); }, {Cmd(121, 0, 6, 1, 2), Cmd(121, 1, 2, 1, 3)});
    EXPECT_EQ(Count(1, kPileGraveyard), 1);
}

// An actor whose link flags carry 0x10 cannot destroy the traps of the other side, except a
// card 689 with zone flag 2.
TEST_F(ZoneMoveTest, LinkFlag10SparesTheOtherSidesTraps)
{
    board_.SpellTrap(1, 6, cards_.Trap(1745));
    board_.SpellTrap(1, 7, cards_.Trap(689));
    duel().Slot(1, 7).flags |= 0x4;
    board_.SpellTrap(0, 8, cards_.Trap(1746));
    ChainLink actor = Actor(0, 0);
    actor.word[2] = 0x10;
    Expect([&] { MoveZoneMask(actor, ZoneBit(1, 6) | ZoneBit(1, 7) | ZoneBit(0, 8), kPileGraveyard, kMoveDestroyed); },
           {Cmd(121, 0, 8, 1, 2), Cmd(121, 1, 7, 1, 3)});
    EXPECT_FALSE(duel().IsZoneEmpty(1, 6));
}

// Destroying 954 destroys the face-up, non-negated monsters of its group on both sides right
// after it; a face-down member stays.
TEST_F(ZoneMoveTest, Card954TakesItsGroupAlong)
{
    board_.SpellTrap(0, 5, cards_.Spell(954));
    board_.Monster(0, 1, cards_.Monster(726));
    board_.Monster(1, 2, cards_.Monster(727));
    board_.Monster(1, 3, cards_.Monster(728), false, true);
    Expect([] { DestroyZoneCard(0, 5, 1, 0); }, {Cmd(121, 0, 5, 1, 3), Cmd(121, 0, 1, 1, 2), Cmd(121, 1, 2, 1, 3)});
    EXPECT_FALSE(duel().IsZoneEmpty(1, 3));
}

// A face-up field card leaving while the other side has none that stays resets the terrain;
// card 333 also takes every face-up 1423 with it.
TEST_F(ZoneMoveTest, FieldCardLeavingResetsTerrainAnd333Takes1423)
{
    const uint16_t field333 = cards_.Spell(333, 2);
    const uint16_t c1423 = cards_.Spell(1423);
    const ChainLink byRule = Actor(0, 0);
    const ActScene scenes[] = {
        {"other field zone empty",
         [&](ActTest& t) {
             t.board_.SpellTrap(0, 10, field333);
             t.board_.SpellTrap(1, 7, c1423);
         },
         [&](ActTest&) { ReturnZoneCardToHand(byRule, 0, 10); },
         [](ActTest&) {
             return CommandList{Cmd(143, 0, 10 << 1, 11 << 1, 0), Cmd(17, 0), Cmd(121, 1, 7, 1, 3)};
         },
         [](ActTest& t) { EXPECT_EQ(t.Count(1, kPileGraveyard), 1); }},
        {"the other side's field card stays",
         [&](ActTest& t) {
             t.board_.SpellTrap(0, 10, field333);
             t.board_.SpellTrap(1, 10, t.cards_.Spell(1701, 2));
         },
         [&](ActTest&) { ReturnZoneCardToHand(byRule, 0, 10); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 10 << 1, 11 << 1, 0)}; },
         [](ActTest& t) { EXPECT_FALSE(t.duel().IsZoneEmpty(1, 10)); }},
    };
    for (const ActScene& s : scenes)
        Run(s);
}

// Attached cards (kind 4) and bound cards (kind 2 from 1244) follow; a card-valued entry
// (kind 3) binds nothing.
TEST_F(ZoneMoveTest, AttachedAndBoundCardsFollowDepthFirst)
{
    board_.Monster(0, 1, cards_.Plain());
    board_.SpellTrap(0, 6, cards_.Spell(1702));
    board_.SpellTrap(1, 7, cards_.Spell(1244));
    board_.SpellTrap(1, 8, cards_.Spell(1703));
    board_.Link(0, 1, 0, 6, 4);
    board_.Link(0, 1, 1, 7, 2);
    board_.CardValue(0, 1, CardIndexOf(duel().Slot(1, 8).card), 3);
    Expect([] { SendZoneCardToGraveyard(Actor(0, 0), 0, 1); },
           {Cmd(143, 0, 1 << 1, 14 << 1 | 1 << 8, 0), Cmd(121, 0, 6, 1, 2), Cmd(121, 1, 7, 1, 2)});
    EXPECT_FALSE(duel().IsZoneEmpty(1, 8));
}

// Cards that go with others: the monster holding 1095 (always) or 1160 (only when it is
// destroyed), and the face-up cards of the 1528 group while 1528 is face up.
TEST_F(ZoneMoveTest, HoldersAndGroupsFollow)
{
    const uint16_t c1095 = cards_.Spell(1095);
    const uint16_t c1160 = cards_.Spell(1160);
    const uint16_t plain = cards_.Plain();
    auto held = [&](uint16_t card) {
        return [&, card](ActTest& t) {
            t.board_.SpellTrap(0, 6, card);
            t.m_ = t.board_.Monster(1, 2, plain);
            t.board_.Link(1, 2, 0, 6, 2);
        };
    };
    const ActScene scenes[] = {
        {"1095 leaving takes its holder", held(c1095), [](ActTest&) { SendZoneCardToGraveyard(Actor(0, 0), 0, 6); },
         [](ActTest&) {
             return CommandList{Cmd(143, 0, 6 << 1, 14 << 1 | 1 << 8, 0), Cmd(121, 1, 2, 1, 3)};
         },
         [](ActTest& t) { t.ExpectLastInPile(1, kPileGraveyard, t.m_); }},
        {"1160 sent to the graveyard leaves its holder", held(c1160),
         [](ActTest&) { SendZoneCardToGraveyard(Actor(0, 0), 0, 6); },
         [](ActTest&) { return CommandList{Cmd(143, 0, 6 << 1, 14 << 1 | 1 << 8, 0)}; },
         [](ActTest& t) { EXPECT_FALSE(t.duel().IsZoneEmpty(1, 2)); }},
        {"1160 destroyed takes its holder", held(c1160), [](ActTest&) { DestroyZoneCard(0, 6, 0, 0); },
         [](ActTest&) {
             return CommandList{Cmd(121, 0, 6, 1, 2), Cmd(121, 1, 2, 1, 3)};
         },
         [](ActTest& t) { EXPECT_TRUE(t.duel().IsZoneEmpty(1, 2)); }},
        {"the 1528 group goes together",
         [&](ActTest& t) {
             t.board_.SpellTrap(0, 5, t.cards_.Spell(1528));
             t.board_.SpellTrap(0, 6, t.cards_.Spell(1541));
             t.board_.SpellTrap(0, 7, t.cards_.Spell(1542), false);
         },
         [](ActTest&) { DestroyZoneCard(0, 6, 0, 0); },
         [](ActTest&) {
             return CommandList{Cmd(121, 0, 6, 1, 2), Cmd(121, 0, 5, 1, 2)};
         },
         [](ActTest& t) { EXPECT_FALSE(t.duel().IsZoneEmpty(0, 7)) << "face down"; }},
    };
    for (const ActScene& s : scenes)
        Run(s);
}

// Card 1514 destroyed by the other side from its owner's monster zone leaves a kind-3
// side-wide record of its uid.
TEST_F(ZoneMoveTest, Card1514LeavesItsRecord)
{
    const uint16_t index = cards_.Monster(1514);
    m_ = board_.Monster(0, 1, index);
    Expect([] { DestroyZoneCard(0, 1, 1, 0); },
           {Cmd(121, 0, 1, 1, 3), Cmd(114, 0, 1514, Uid(m_) << 8 | 14), Cmd(134, 0, index, 0x0B00, Uid(m_) << 8 | 3)});
    const FieldSlot& sideSlot = duel().Slot(0, kSideSlot);
    ASSERT_EQ(sideSlot.modCount, 1);
    EXPECT_EQ(sideSlot.modSource[0], index);
    EXPECT_EQ(sideSlot.modKind[0], Uid(m_) << 8 | 3);
}

// Leave-field triggers: the graveyard reference, and the ones refused by the quiet flag.
TEST_F(ZoneMoveTest, LeaveFieldTriggersByCardAndFlags)
{
    const uint16_t c47 = cards_.Monster(47);
    m_ = board_.Monster(0, 1, c47);
    Freeze();
    DestroyZoneCardFlags10(Actor(0, 0), 0, 1);
    EXPECT_TRUE(Queued().empty()) << "the quiet flag keeps 47 from triggering";
    EXPECT_EQ(Logged(), (CommandList{Cmd(121, 0, 1, 1, 10)}));
    PlayBack();

    n_ = board_.Monster(0, 2, c47);
    Freeze();
    DestroyZoneCard(0, 2, 0, 0);
    const uint32_t ref = c47 | 14u << 16 | 1u << 22 | 28u << 25;
    EXPECT_EQ(Queued(),
              (std::vector<QueuedTrigger>{{ref, static_cast<uint32_t>(Uid(n_)), LeaveWord(n_, 0, 2, 1, 0, 14)}}));
    PlayBack();
}

// The battle record copies: destroyed in battle, sent to the graveyard, banished.
TEST_F(ZoneMoveTest, BattleRecordCopies)
{
    const uint16_t c47 = cards_.Monster(47);
    const uint16_t plain = cards_.Plain();
    // Attacker side 0 zone 1, defender side 1 zone 2; one of them moved into its battle copy.
    auto lay = [&](int which) {
        Reset();
        duel().battleFlags = 0 | 1 << 1 | 1 << 8 | 2 << 11;
        m_ = board_.Monster(0, 1, plain);
        n_ = board_.Monster(1, 2, c47);
        Freeze();
        const int side = which, zone = which ? 2 : 1;
        duel().battleRecords[which] = duel().Slot(side, zone);
        duel().Slot(side, zone) = FieldSlot{};
    };

    lay(1);
    const uint32_t event = 0x12345;
    EXPECT_EQ(DestroyByBattle(1, 2, duel().battleRecords[1], 1, event), 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(124, 1, 2, 0, 1)}));
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0].ref, c47 | 14u << 16 | 1u << 22 | 21u << 25 | 1u << 31);
    EXPECT_EQ(Options().at(0), (Opt{21, event}));
    PlayBack();
    ExpectLastInPile(1, kPileGraveyard, n_);

    lay(0);
    EXPECT_EQ(SendBattleRecordToGraveyard(Actor(0, 0), 0), 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(121, 0, 1 << 8 | 0xFF, 1, 2)}));
    PlayBack();
    ExpectLastInPile(0, kPileGraveyard, m_);

    lay(1);
    EXPECT_EQ(BanishBattleRecord(Actor(0, 0), 1, 0), 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(143, 0, 0xFF00 | 2 << 1 | 1, 1 | 15 << 1 | 0x100, 1)}));
    PlayBack();
    EXPECT_EQ(Who(duel().Player(1).banished[0]), Who(n_));

    lay(1);
    EXPECT_EQ(SendBattleRecordToGraveyard(Actor(0, 0), 0), 0) << "an empty copy";
    EXPECT_TRUE(Logged().empty());
}

} // namespace

namespace {

using namespace DuelAct;

// What the actions log is the whole change: the same commands fed to the starting board as a
// replay, with a presentation that holds every command for frames, rebuild the same board.
TEST_F(ActTest, LoggedCommandsAloneRebuildTheDuel)
{
    duel().turnState = 1;
    board_.Monster(0, 2, cards_.Plain());
    board_.Monster(1, 3, cards_.Plain());
    board_.SpellTrap(1, 6, cards_.Spell(1740));
    board_.Link(1, 3, 1, 6, 1);
    board_.SpellTrap(0, 7, cards_.Spell(1741));
    board_.Monster(1, 1, cards_.Plain());
    for (int i = 0; i < 4; ++i)
        board_.ToPile(0, kPileDeck, cards_.Plain());
    board_.ToPile(1, kPileHand, cards_.Spell(1742));
    duel().Slot(1, 1).flags = 0;
    Freeze();
    const DuelState start = duel();

    DestroyZoneMask(0, 0, ZoneBit(0, 2) | ZoneBit(1, 3));
    DrawCards(0, 2);
    SetZoneFlag(1, 1, 6, 1);
    AttachToZone(0, Key(0, 7), Key(1, 1));
    ChangePosition(1, 1, 0, 0, 1);
    GainLifePoints(1, 1200);
    MillDeck(0, 1, 1);
    PlaceHandSpell(1, 0, 1);
    PlayBack();
    const std::string live = TestSupport::BoardDigest(duel());

    const std::vector<DuelLogEntry> record = runner_.Record().commands;
    EXPECT_EQ(record.size(), 12u);
    EXPECT_NE(TestSupport::BoardDigest(start), live);
    duel() = start;
    runner_.Screen().SetHoldFrames(3);
    ASSERT_GE(runner_.Play(record), 0);
    EXPECT_EQ(TestSupport::BoardDigest(duel()), live);
}

} // namespace
