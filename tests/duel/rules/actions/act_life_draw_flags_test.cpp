#include "act_fixture.h"
#include "duel/rules/chain/chain.h"
#include "support/card_effects_stub.h"

namespace {

using namespace DuelAct;
using TestSupport::MonsterSpec;

using LifeDrawFlagsTest = ActTest;

uint32_t FieldRef(uint16_t index, int zone, int kind, int side)
{
    return index | static_cast<uint32_t>(zone) << 16 | 1u << 21 | static_cast<uint32_t>(kind) << 25 |
           static_cast<uint32_t>(side) << 31;
}

// Life points: the commands, the options, and the life points after the counter has run.
TEST_F(LifeDrawFlagsTest, LifePointChangesLogOptionsAndClamp)
{
    struct Row {
        const char* what;
        std::function<void()> act;
        CommandList golden;
        std::vector<Opt> options;
        int life0, life1; // after playback, from 8000 each
    };
    const Row rows[] = {
        {"plain loss", [] { LoseLifePoints(1, 500); }, {Cmd(67, 1, 500, 0, 0)}, {}, 8000, 7500},
        {"quiet loss", [] { LoseLifePointsQuiet(0, 500); }, {Cmd(67, 0, 500, 0, 1)}, {}, 7500, 8000},
        {"effect damage past 16 bits is logged as 65535, and floors at 0",
         [] { DealEffectDamage(0, 70000); },
         {Cmd(67, 0, 65535, 0, 1)},
         {Opt{16, 65535}},
         0,
         8000},
        {"gain", [] { GainLifePoints(1, 300); }, {Cmd(66, 1, 300, 0, 1)}, {Opt{17, 1u << 16 | 300}}, 8000, 8300},
        {"gain past 65535 caps",
         [] { GainLifePoints(0, 90000); },
         {Cmd(66, 0, 65535, 0, 1)},
         {Opt{17, 65535}},
         65535,
         8000},
        {"nothing for 0",
         [] {
             LoseLifePoints(0, 0);
             DealEffectDamage(1, 0);
             GainLifePoints(0, 0);
         },
         {},
         {},
         8000,
         8000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        Expect(r.act, r.golden);
        EXPECT_EQ(Options(), r.options);
        EXPECT_EQ(duel().Player(0).lifePoints, r.life0);
        EXPECT_EQ(duel().Player(1).lifePoints, r.life1);
    }
    Reset();
    Freeze();
    GainLifePoints(1, 10);
    EXPECT_EQ(Calls(Hook::LifeGainWatch1434), (std::vector<Call>{HookCall(Hook::LifeGainWatch1434, 1, 1)}));
}

// Battle damage: the damage trigger of the dealing monster and the event value naming both
// monsters.
TEST_F(LifeDrawFlagsTest, BattleDamageEventAndDealerTrigger)
{
    const uint16_t dealer = cards_.Monster(113);
    const uint16_t target = cards_.Plain();
    const BattleRecord attackerRec{static_cast<uint16_t>(0 | 1 << 1 | 9 << 8), dealer, 1500, 0, 0};
    const BattleRecord defenderRec{static_cast<uint16_t>(1 | 2 << 1 | 4 << 8), target, 1000, 0, 0};
    Freeze();
    DealBattleDamage(1, 500, attackerRec, defenderRec);
    EXPECT_EQ(Logged(), (CommandList{Cmd(67, 1, 500, 0, 1)}));
    const uint32_t event = 500 | 0u << 16 | 1u << 20 | 1u << 24 | 2u << 28;
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{14, event}}));
    EXPECT_EQ(AskedFirst(), 0);
    EXPECT_EQ(Queued(), (std::vector<QueuedTrigger>{{FieldRef(dealer, 1, 14, 0), 9, event}}));
    PlayBack();
    ExpectLife(1, 7500);

    // Damage turned to the other side names no monster of the damaged side (zone 5).
    Freeze();
    const BattleRecord turned{static_cast<uint16_t>(0 | 3 << 1 | 0x40), target, 0, 0, 0};
    DealBattleDamage(1, 100, attackerRec, turned);
    EXPECT_EQ(Options().at(0).value, 100 | 0u << 16 | 1u << 20 | 1u << 24 | 5u << 28);
    PlayBack();
}

// Card 730 holding a copied monster (kind 5) turns the damage it takes back on the other side;
// a face-up 1045 of the dealer's side triggers on the damage.
TEST_F(LifeDrawFlagsTest, BattleDamageCards730And1045)
{
    const uint16_t c730 = cards_.Monster(730);
    const uint16_t dealerCard = cards_.Plain();
    const uint16_t c1045 = cards_.Trap(1045);
    board_.Monster(0, 1, dealerCard);
    board_.Monster(1, 2, c730);
    board_.Link(1, 2, 0, 1, 5);
    const CardEntry watcher = board_.SpellTrap(0, 8, c1045);
    const BattleRecord dealer{static_cast<uint16_t>(0 | 1 << 1 | 3 << 8), dealerCard, 0, 0, 0};
    const BattleRecord own{static_cast<uint16_t>(1 | 2 << 1 | 4 << 8), c730, 0, 0, 0};
    Expect([&] { DealBattleDamage(1, 800, dealer, own); },
           {Cmd(67, 1, 800, 0, 1), Cmd(114, 1, 730, 2), Cmd(67, 0, 800, 0, 1)});
    const uint32_t event = 800 | 0u << 16 | 1u << 20 | 1u << 24 | 2u << 28;
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{16, 800}, Opt{14, event}}));
    EXPECT_EQ(Queued(),
              (std::vector<QueuedTrigger>{{FieldRef(c1045, 8, 14, 0), static_cast<uint32_t>(Uid(watcher)), event}}));
    ExpectLife(0, 7200);
    ExpectLife(1, 7200);
}

// A draw of three: one command per card, then the option inside one response batch.
TEST_F(LifeDrawFlagsTest, DrawThree)
{
    for (int i = 0; i < 4; ++i)
        board_.ToPile(1, kPileDeck, cards_.Plain());
    const CardEntry top = duel().Player(1).deck[0];
    Expect([] { DrawCards(1, 3); }, {Cmd(97, 1, 1, 1), Cmd(97, 1, 1, 1), Cmd(97, 1, 1, 1)});
    const uint32_t d = 0u << 16 | 1;
    EXPECT_EQ(HookRecord::Calls(), (std::vector<Call>{HookCall(Hook::DrawWatch1305, 3, 1)}));
    EXPECT_EQ(Options(), (std::vector<Opt>{Opt{27, d}}));
    EXPECT_EQ(BatchDepth(), 1) << "the draw's batch is closed";
    EXPECT_EQ(Count(1, kPileHand), 3);
    EXPECT_EQ(Count(1, kPileDeck), 1);
    EXPECT_EQ(Who(duel().Player(1).hand[0]), Who(top));
}

// A draw larger than the deck draws what there is; the draw that finds the deck empty is
// logged once and loses the duel; nothing past the deck is shown or discarded.
TEST_F(LifeDrawFlagsTest, DrawFromShortDeckEndsCleanly)
{
    const uint16_t spell = cards_.Spell(1705);
    board_.ToPile(0, kPileDeck, cards_.Plain());
    board_.ToPile(0, kPileDeck, cards_.Plain());
    // A stale spell past the count must not be read as a drawn card.
    duel().Player(0).deck[2] = spell;
    Expect([] { DrawCardsEx(0, 40, 0); }, {Cmd(97, 0, 1, 1), Cmd(97, 0, 1, 1), Cmd(97, 0, 1, 1)});
    EXPECT_EQ(Count(0, kPileHand), 2);
    EXPECT_EQ(duel().Player(0).resultFlags & 1, 1);

    Reset();
    board_.ToPile(0, kPileDeck, cards_.Plain());
    duel().Player(0).deck[1] = spell;
    Freeze();
    DrawCardsEx(0, 3, 1);
    const CommandList log = Logged();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3], Cmd(97, 0, 1, 1)) << "the card past the deck is neither revealed nor discarded";
    EXPECT_FALSE(Options().empty()) << "nothing was discarded";
    PlayBack();
}

// With the reveal flag every drawn card is shown; a spell is discarded at once and the draw
// raises no draw option.
TEST_F(LifeDrawFlagsTest, RevealedDrawDiscardsSpells)
{
    const CardEntry spell = board_.ToPile(0, kPileDeck, cards_.Spell(1706));
    const CardEntry monster = board_.ToPile(0, kPileDeck, cards_.Plain());
    board_.ToPile(0, kPileHand, cards_.Plain());
    const uint16_t spellId = 1706, monsterId = Id(CardIndexOf(monster));
    Expect([] { DrawCardsEx(0, 2, 1); }, {Cmd(97, 0, 1, 1), Cmd(117, 0, spellId, 1), Cmd(31, 0, spellId, 1),
                                          Cmd(142, 0, 11 << 1 | Uid(spell) << 8, 14 << 1 | 1 << 8, 1), Cmd(97, 0, 1, 1),
                                          Cmd(117, 0, monsterId, 1), Cmd(31, 0, monsterId, 1)});
    for (const Opt& c : Options())
        EXPECT_NE(c.kind, 27u) << "no draw option after a discard";
    ExpectLastInPile(0, kPileGraveyard, spell);
    ExpectLastInPile(0, kPileHand, monster);
}

// While card 660's modifier is on the drawing side every card is shown, and a monster of
// base ATK 1500 or more is destroyed from the hand.
TEST_F(LifeDrawFlagsTest, Card660ShowsDrawsAndBreaksStrongMonsters)
{
    const uint16_t c660 = cards_.Monster(660);
    board_.CardValue(0, kSideSlot, c660, 3);
    const CardEntry strong = board_.ToPile(0, kPileDeck, cards_.Plain({.atk = 1500}));
    const CardEntry weak = board_.ToPile(0, kPileDeck, cards_.Plain({.atk = 1400}));
    const uint16_t strongId = Id(CardIndexOf(strong)), weakId = Id(CardIndexOf(weak));
    Expect([] { DrawCards(0, 2); },
           {Cmd(115, 1, 660, 1), Cmd(97, 0, 1, 1), Cmd(117, 0, strongId, 1), Cmd(31, 0, strongId, 0),
            Cmd(121, 0, 11 << 8 | 0, 1, 3), Cmd(97, 0, 1, 1), Cmd(117, 0, weakId, 1), Cmd(31, 0, weakId, 0)});
    ExpectLastInPile(0, kPileGraveyard, strong);
    EXPECT_EQ(Who(duel().Player(0).hand[0]), Who(weak));
}

// Card 762 held by a side-wide kind-13 entry queues its trigger when drawn; refused, the
// holding entry is cut.
TEST_F(LifeDrawFlagsTest, HeldCard762TriggersOrLosesItsHold)
{
    const uint16_t c762 = cards_.Monster(762);
    const CardEntry held = board_.ToPile(0, kPileDeck, c762);
    board_.CardValue(0, kSideSlot, cards_.Plain(), 3);
    board_.CardValue(0, kSideSlot, c762, 13, Uid(held));
    Freeze();
    TestSupport::CardEffectsStub effects;
    effects.canActivate = [](const ChainLink&) { return 0; };
    DrawCards(0, 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(97, 0, 1, 1), Cmd(77, 0, 1 << 8 | 11)}));
    ASSERT_FALSE(effects.asked.empty());
    const ChainLink expected = Chain::LinkFromRef(c762 | 31u << 16 | 1u << 22 | 27u << 25, 0, 0);
    EXPECT_EQ(effects.asked.at(0).link.word[0], expected.word[0]);
    EXPECT_EQ(effects.asked.at(0).link.word[1] & 0x7FFF, expected.word[1]) << "the 762 trigger was the one asked";
    EXPECT_TRUE(Queued().empty()) << "a refused trigger is not queued";
    PlayBack();
    EXPECT_EQ(duel().Slot(0, kSideSlot).modKind[1], 0);
}

// The flag setters change their word at once and log only a change.
TEST_F(LifeDrawFlagsTest, FlagsChangeAtOnceAndOnlyOnce)
{
    m_ = board_.Monster(1, 3, cards_.Plain());
    duel().Slot(1, 3).flags = 0; // placed in an earlier turn
    Freeze();
    SetGlobalFlag(9, 1);
    SetSideFlag(1, 18, 1);
    SetZoneFlag(1, 3, 17, 1);
    EXPECT_EQ(duel().duelFlags, 1u << 9);
    EXPECT_EQ(duel().SideFlags(1), 1u << 18);
    EXPECT_EQ(duel().Slot(1, 3).flags, 1u << 17);
    SetGlobalFlag(9, 1);
    SetSideFlag(1, 18, 1);
    SetZoneFlag(1, 3, 17, 1);
    SetGlobalFlag(40, 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(12, 0, 9, 1), Cmd(13, 1, 18, 1), Cmd(14, 1, 3, 17, 1)}));
    PlayBack();
    EXPECT_EQ(duel().duelFlags, 1u << 9);
    EXPECT_EQ(duel().Slot(1, 3).flags, 1u << 17);
}

// A slot holds 32 modifiers: a full list logs no 33rd, and one that arrives anyway (two
// logged in one step) is refused at playback, never written past the list.
TEST_F(LifeDrawFlagsTest, ThirtyThirdModifierIsRefused)
{
    board_.Monster(0, 2, cards_.Plain());
    for (int i = 0; i < 31; ++i)
        board_.CardValue(0, 2, static_cast<uint16_t>(0x2000 + i), 3);
    Freeze();
    EXPECT_EQ(AddZoneModifier(0, 0x2100, Key(0, 2), 3), 1);
    EXPECT_EQ(AddZoneModifier(0, 0x2101, Key(0, 2), 3), 1);
    ASSERT_GE(runner_.RunToIdle(), 0);
    EXPECT_EQ(duel().Slot(0, 2).modCount, kModifierCapacity);
    EXPECT_EQ(duel().Slot(0, 2).modSource[31], 0x2100);
    EXPECT_EQ(duel().refusedCommands, 1);
    EXPECT_TRUE(TestSupport::DuelInvariantsHold(duel(), save_.version));

    Freeze();
    EXPECT_EQ(AddZoneModifier(0, 0x2102, Key(0, 2), 3), 0);
    EXPECT_EQ(AddSideModifier(1, 0x123, 0x0503), 1);
    EXPECT_EQ(Logged(), (CommandList{Cmd(134, 1, 0x123, 0x0B01, 0x0503)}));
}

// A spell's modifier never reaches a spell-immune monster (1326 under field 333); a trap's
// does.
TEST_F(LifeDrawFlagsTest, SpellModifiersSpareSpellImmuneZones)
{
    const uint16_t spell = cards_.Spell(1750);
    const uint16_t trap = cards_.Trap(1751);
    board_.Monster(0, 1, cards_.Monster(1326));
    duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(333));
    Freeze();
    EXPECT_EQ(LogCommand134(1, spell, Key(0, 1), 2), 0);
    EXPECT_EQ(LogCommand134(1, 0x4123, Key(0, 1), 2), 0) << "an encoded spell source";
    EXPECT_EQ(LogCommand134(1, trap, Key(0, 1), 2), 1);
    EXPECT_EQ(LogCommand134(1, spell, Key(0, 2), 2), 1) << "another zone";
    EXPECT_EQ(Logged(), (CommandList{Cmd(134, 1, trap, 0x0100, 2), Cmd(134, 1, spell, 0x0200, 2)}));
}

// Showing cards logs card ids (not indices) and the location words.
TEST_F(LifeDrawFlagsTest, ShowAnnounceReveal)
{
    const uint16_t c = cards_.Monster(1234);
    Freeze();
    ShowCard(1, c, 3);
    LogCardCommand114(0, kPileGraveyard, c, 0x45);
    AnnounceCard(0, c);
    RevealCard(1, c);
    EXPECT_EQ(Logged(), (CommandList{Cmd(114, 1, 1234, 3), Cmd(114, 0, 1234, 0x45 << 8 | 14), Cmd(115, 0, 1234, 1),
                                     Cmd(117, 1, 1234, 1)}));
    PlayBack();
}

// Faces and positions: the command, the option or trigger, and the slot after playback.
TEST_F(LifeDrawFlagsTest, FacesAndPositions)
{
    const uint16_t plain = cards_.Plain();
    const uint16_t flipper = cards_.Monster(39);
    const uint16_t c1530 = cards_.Monster(1530);
    TestSupport::CardEffectsStub effects; // the flip effect may be queued
    auto word = [](CardEntry e, int zone, int defence, int faceUp) {
        return static_cast<uint32_t>(CardUidOf(e) | zone << 9 | defence << 13 | faceUp << 14);
    };
    const auto None = [](CardEntry) { return std::vector<QueuedTrigger>{}; };
    const auto NoOptions = [](CardEntry) { return std::vector<Opt>{}; };
    struct Row {
        const char* what;
        uint16_t card;
        bool faceUp, defence;
        std::function<void()> act;
        std::function<CommandList()> golden;
        std::function<std::vector<Opt>(CardEntry)> options;
        std::function<std::vector<QueuedTrigger>(CardEntry)> triggers;
        uint16_t stateAfter; // SlotState bits 0-1
    };
    const Row rows[] = {
        {"turning a face-up monster over raises option 8", plain, true, false, [] { FlipCard(0, 1, 0, 0); },
         [] { return CommandList{Cmd(128, 0, 1, 0, 0)}; },
         [&](CardEntry e) {
             return std::vector<Opt>{Opt{8, word(e, 1, 0, 0)}};
         },
         None, 0},
        {"a face-down flip monster with the trigger flag queues its flip trigger", flipper, false, true,
         [] { FlipCard(0, 1, 1, 0); }, [] { return CommandList{Cmd(128, 0, 1, 1, 1)}; }, NoOptions,
         [&](CardEntry e) {
             return std::vector<QueuedTrigger>{{FieldRef(flipper, 1, 11, 0), CardUidOf(e), word(e, 1, 1, 1)}};
         },
         kSlotDefence | kSlotFaceUp},
        {"position change with the mark flag", flipper, false, true, [] { ChangePosition(0, 1, 1, 1, 1); },
         [] {
             return CommandList{Cmd(127, 0, 1, 1, 1), Cmd(14, 0, 1, 17, 1)};
         },
         NoOptions,
         [&](CardEntry e) {
             return std::vector<QueuedTrigger>{{FieldRef(flipper, 1, 11, 0), CardUidOf(e), word(e, 1, 0, 1)}};
         },
         kSlotFaceUp},
        {"face-up attack to face-down defence", plain, true, false, [] { ChangePosition(0, 1, 1, 0, 0); },
         [] { return CommandList{Cmd(127, 0, 1, 1, 0)}; },
         [&](CardEntry e) {
             return std::vector<Opt>{Opt{8, word(e, 1, 1, 0)}};
         },
         None, kSlotDefence},
        {"turn face down in defence: face-up attack toggles face", plain, true, false,
         [] { TurnFaceDownDefence(0, 1, 0); }, [] { return CommandList{Cmd(127, 0, 1, 1, 0)}; },
         [&](CardEntry e) {
             return std::vector<Opt>{Opt{8, word(e, 1, 1, 0)}};
         },
         None, kSlotDefence},
        {"turn face down in defence: a face-down defence monster stays", plain, false, true,
         [] { TurnFaceDownDefence(0, 1, 0); }, [] { return CommandList{}; }, NoOptions, None, kSlotDefence},
        {"turn face down in defence: face-up defence turns over", plain, true, true,
         [] { TurnFaceDownDefence(0, 1, 0); }, [] { return CommandList{Cmd(128, 0, 1, 0, 0)}; },
         [&](CardEntry e) {
             return std::vector<Opt>{Opt{8, word(e, 1, 1, 0)}};
         },
         None, kSlotDefence},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        const CardEntry e = board_.Monster(0, 1, r.card, r.faceUp, r.defence);
        duel().Slot(0, 1).flags = 0; // placed in an earlier turn
        Expect(r.act, r.golden());
        EXPECT_EQ(Options(), r.options(e));
        EXPECT_EQ(Queued(), r.triggers(e));
        EXPECT_EQ(duel().Slot(0, 1).state & 3, r.stateAfter);
    }

    // Card 1530 face up keeps the flip trigger of a position change from being queued.
    Reset();
    board_.Monster(0, 1, flipper, false, true);
    board_.Monster(1, 0, c1530);
    Freeze();
    ChangePosition(0, 1, 1, 1, 0);
    EXPECT_TRUE(Queued().empty());
    PlayBack();
}

} // namespace
