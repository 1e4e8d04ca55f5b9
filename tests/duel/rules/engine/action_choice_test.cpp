#include "duel/rules/engine/action_choice.h"

#include <algorithm>

#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "pointer_fixture.h"
#include "support/hook_record.h"

namespace {

using namespace PointerCards;

class ActionChoiceTest : public PointerFixture {
protected:
    ActionChoiceTest() { ClearDuel(); }
    ~ActionChoiceTest() override
    {
        HookRecord::Clear();
        DuelScreen::ClearPending();
    }

    ActionBlock& block() { return duel().action; }
    // The choice open with these kinds offered, at its first step.
    void Offer(uint16_t offered)
    {
        block().offered = offered;
        block().word = kActionChoiceOpen;
        block().step = 0;
    }
    // One frame of the choice with this input.
    int Pick(uint32_t input)
    {
        duel().pointerInputFlags = input;
        return DuelAction::PickStep();
    }
    // The action of a kind locked at a place, marked to run.
    void Lock(int kind, int side, int pile, int index)
    {
        block().word = kActionPerforming | kActionToRun;
        DuelAction::SetKind(kind);
        block().location = static_cast<uint16_t>((pile << 1 | side) << 8);
        block().index = static_cast<uint8_t>(index);
        block().step = 0;
    }
    bool Performing() const { return (Duel().action.word & kActionPerforming) != 0; }
    std::vector<uint16_t> Queued() const
    {
        std::vector<uint16_t> codes;
        for (int i = 0; i < Duel().commandQueue.count; ++i)
            codes.push_back(Duel().commandQueue.entries[i].code);
        return codes;
    }
    std::vector<HookRecord::Hook> Hooks() const
    {
        std::vector<HookRecord::Hook> hooks;
        for (const auto& c : HookRecord::Calls())
            hooks.push_back(c.hook);
        return hooks;
    }
    static int Location(int side, int pile, int index) { return side | pile << 1 | index << 6; }
};

TEST(ActionKindOrderTest, OffersEveryKindOnce)
{
    EXPECT_EQ(std::vector<int>(std::begin(kActionKindOrder), std::end(kActionKindOrder)),
              (std::vector<int>{2, 10, 11, 3, 0, 1, 4, 5, 6, 7, 12, 8, 9}));
}

TEST_F(ActionChoiceTest, TheFirstKindShownFollowsTheOrder)
{
    struct Case {
        uint16_t offered;
        int kind;
        int cursor;
    };
    const Case cases[] = {
        {0x0009, 3, 4},                                    // 3 comes before 0
        {0x1004, 2, 3}, {0x0C00, 10, 11}, {0x1100, 12, 0}, // viewing a pile keeps the plain cursor
        {0x0100, 8, 9}, {0x0200, 9, 10},  {0x8000, 2, 3},  // nothing of the order offered: its first entry
    };
    for (const Case& c : cases) {
        Offer(c.offered);
        duel().hover = {0, 0, 1};
        EXPECT_EQ(Pick(0), 0);
        EXPECT_EQ(DuelAction::Kind(), c.kind) << std::hex << c.offered;
        EXPECT_EQ(screen().CursorShape(), c.cursor) << std::hex << c.offered;
        EXPECT_EQ(duel().hoverSnapshot, (HoverPlace{0, 0, 1}));
        EXPECT_EQ(DuelAction::HoverChanged(), 0);
    }
    duel().hover = {0, 0, 2};
    EXPECT_EQ(DuelAction::HoverChanged(), 1);
}

TEST_F(ActionChoiceTest, TheSwitchCyclesTheOfferedKindsInOrderAndWraps)
{
    struct Case {
        uint16_t offered;
        std::vector<int> kinds; // the first shown, then after each switch
    };
    const Case cases[] = {
        {0x0009, {3, 0, 3}},
        {0x1113, {0, 1, 4, 12, 8, 0}},
        {0x0020, {5, 5}}, // one kind: the switch keeps it
        {0x0C04, {2, 10, 11, 2}},
    };
    for (const Case& c : cases) {
        Offer(c.offered);
        Pick(0);
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            if (i > 0)
                EXPECT_EQ(Pick(kInputSwitch), 0);
            EXPECT_EQ(DuelAction::Kind(), c.kinds[i]) << std::hex << c.offered << " switch " << i;
            EXPECT_EQ(screen().CursorShape(), c.kinds[i] == 12 ? 0 : c.kinds[i] + 1);
        }
    }
}

TEST_F(ActionChoiceTest, TheCancelButtonOverACardSwitchesInstead)
{
    Place(0, 1, kMonster, true, false);
    screen().SetHoveredLocation(Location(0, 0, 1));
    DuelEngine::SamplePointer();
    Offer(0x0009);
    Pick(0);
    EXPECT_EQ(Pick(kInputCancel), 0);
    EXPECT_EQ(DuelAction::Kind(), 0);
    // Taken as the switch, it no longer reads as a cancel.
    EXPECT_EQ(duel().pointerInputFlags & kInputClickOnNothing, 0u);
    EXPECT_EQ(duel().pointerInputFlags & kInputSwitch, kInputSwitch);

    // Over no card it stays a cancel.
    screen().SetHoveredLocation(-1);
    DuelEngine::SamplePointer();
    EXPECT_EQ(Pick(kInputCancel), 0);
    EXPECT_EQ(DuelAction::Kind(), 0);
    EXPECT_EQ(duel().pointerInputFlags, kInputCancel);
}

TEST_F(ActionChoiceTest, NothingOfferedClosesTheChoice)
{
    Offer(0x0009);
    Pick(0);
    block().offered = 0;
    EXPECT_EQ(Pick(kInputPress), 0);
    EXPECT_EQ(block().word & kActionChoiceOpen, 0);
    EXPECT_EQ(block().step & 0xFF, 0);
    EXPECT_EQ(screen().CursorShape(), 0);
    EXPECT_FALSE(Performing());

    // A step past the confirmation closes it as well.
    Offer(0x0009);
    block().step = 2;
    EXPECT_EQ(Pick(kInputPress), 0);
    EXPECT_EQ(block().word & kActionChoiceOpen, 0);
    EXPECT_EQ(block().step & 0xFF, 0);
}

TEST_F(ActionChoiceTest, ConfirmLocksKindLocationIndexAndUid)
{
    struct Case {
        int side, pile, index; // the sprite's location
        uint16_t card;
        int zone;
        uint16_t offered;
        int switches;
        int kind;
        uint16_t location;
        uint8_t lockedIndex;
    };
    const Case cases[] = {
        {0, 0, 3, kMonster, 3, 0x0060, 0, 5, 0x0000, 3},
        {0, 0, 3, kMonster, 3, 0x0060, 1, 6, 0x0000, 3},
        {1, 8, 0, kTrap, 8, 0x0008, 0, 3, 0x0B00, 3}, // zone 8 by number: spell/trap zone 3
        {1, 5, 1, kSpell, 6, 0x0008, 0, 3, 0x0B00, 1},
        {0, kPileField, 0, kSpell, kPileField, 0x0008, 0, 3, 0x1400, 0},
    };
    for (const Case& c : cases) {
        duel().ClearRecords();
        Place(c.side, c.zone, c.card, true, false, 9);
        screen().SetHoveredLocation(Location(c.side, c.pile, c.index));
        DuelEngine::SamplePointer();
        Offer(c.offered);
        duel().actionWord = 0x0300; // the playback phase beside the uid stays
        Pick(0);
        for (int i = 0; i < c.switches; ++i)
            Pick(kInputSwitch);
        EXPECT_EQ(Pick(0), 0);
        EXPECT_FALSE(Performing());
        screen().SetCursorShape(7);
        EXPECT_EQ(Pick(kInputPress), 1);
        EXPECT_TRUE(Performing());
        EXPECT_EQ(block().word & kActionToRun, 0) << "the caller marks it to run";
        EXPECT_EQ(DuelAction::Kind(), c.kind);
        EXPECT_EQ(block().location, c.location) << c.pile;
        EXPECT_EQ(block().index, c.lockedIndex);
        EXPECT_EQ(block().card, c.card);
        EXPECT_EQ(DuelAction::Uid(), 9 << 1 | c.side);
        EXPECT_EQ(duel().actionWord >> 8, 3);
        EXPECT_EQ(block().step, 2);
        EXPECT_EQ(screen().CursorShape(), 0);
    }
}

// A pointer that arrives on a card and presses in the same frame: the press picks what the
// choice shows as it opens, except the surrender that the press alone brings up on the deck.
TEST_F(ActionChoiceTest, APressInTheFrameTheChoiceOpensIsRead)
{
    struct Case {
        const char* what;
        uint16_t offered;
        uint32_t input;
        int locked; // PickStep's result
        int kind;
    };
    const Case cases[] = {
        {"the attack is taken", 0x0004, kInputPress, 1, kActionAttack},
        {"the first of several is taken", 0x0061, kInputPress, 1, 0},
        {"a switch steps past the first", 0x0009, kInputSwitch, 0, 0},
        {"the surrender beside another kind: that kind", 0x0108, kInputPress, 1, 3},
        {"the surrender alone is only shown", 0x0100, kInputPress, 0, kActionSurrender},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel().ClearRecords();
        Place(0, 2, kMonster, true, false, 9);
        screen().SetHoveredLocation(Location(0, 0, 2));
        DuelEngine::SamplePointer();
        Offer(c.offered);
        EXPECT_EQ(Pick(c.input), c.locked);
        EXPECT_EQ(Performing(), c.locked == 1);
        EXPECT_EQ(DuelAction::Kind(), c.kind);
        EXPECT_EQ(screen().CursorShape(), c.locked ? 0 : c.kind + 1);
        if (c.locked) {
            EXPECT_EQ(block().index, 2);
            EXPECT_EQ(block().card, kMonster);
        } else if (c.input == kInputPress) {
            EXPECT_EQ(Pick(kInputPress), 1) << "the next press takes it";
        }
    }
}

TEST_F(ActionChoiceTest, AHandCardIsLockedByItsIndex)
{
    Hand(0, {kMonster, kSpell});
    duel().Player(0).hand[1] |= 4u << 24;
    screen().SetHoveredLocation(Location(0, kPileHand, 1));
    DuelEngine::SamplePointer();
    Offer(0x0018);
    Pick(0);
    EXPECT_EQ(Pick(kInputEnter), 1);
    EXPECT_EQ(DuelAction::Kind(), 3);
    EXPECT_EQ(block().location, kPileHand << 9);
    EXPECT_EQ(block().index, 1);
    EXPECT_EQ(block().card, kSpell);
    EXPECT_EQ(DuelAction::Uid(), 8);
}

// ---------------------------------------------------------------- running an action

TEST_F(ActionChoiceTest, RunWaitsForAnActionToRun)
{
    Lock(kActionAttack, 0, 0, 2);
    block().word &= static_cast<uint16_t>(~kActionToRun);
    EXPECT_EQ(DuelAction::Run(), 0);
    EXPECT_TRUE(Performing());
    EXPECT_EQ(duel().battleFlags, 0);
}

TEST_F(ActionChoiceTest, RunIsBusyUntilTheRoutineEndsTheAction)
{
    Lock(kActionSurrender, 1, kPileDeck, 0);
    EXPECT_EQ(DuelAction::Run(), 1); // asks
    EXPECT_TRUE(Performing());
    EXPECT_EQ(block().word & kActionToRun, kActionToRun);
    EXPECT_EQ(DuelAction::Run(), 1); // answered no
    EXPECT_FALSE(Performing());
    EXPECT_EQ(block().word & kActionToRun, 0);
    EXPECT_EQ(DuelAction::Run(), 0);
}

TEST_F(ActionChoiceTest, SurrenderAsksAndGivesUpOnlyOnYes)
{
    for (int answer : {0, 1}) {
        duel().commandQueue.count = 0;
        DuelScreen::ClearPending();
        Lock(kActionSurrender, 1, kPileDeck, 0);
        DuelAction::Dispatch();
        EXPECT_TRUE(Performing());
        EXPECT_EQ(DuelScreen::Pending().requested, 1);
        EXPECT_EQ(DuelScreen::Pending().type, 1);
        EXPECT_EQ(DuelScreen::Pending().text, "Surrender?");
        EXPECT_TRUE(Queued().empty());
        duel().popupAnswer = static_cast<uint16_t>(answer);
        DuelAction::Dispatch();
        EXPECT_FALSE(Performing());
        if (answer == 0) {
            EXPECT_TRUE(Queued().empty());
        } else {
            ASSERT_EQ(Queued(), (std::vector<uint16_t>{CommandCode(CmdLifePointsZero, 1)}));
            EXPECT_EQ(duel().commandQueue.entries[0].a, 1);
        }
    }
}

TEST_F(ActionChoiceTest, AnActionInMainPhase1MarksTheTurnPlayer)
{
    struct Case {
        int turnStep;
        int kind;
        bool marked;
    };
    const Case cases[] = {
        {2, kActionAttack, true}, {2, kActionViewPile, false}, {3, kActionAttack, false}, {4, 9, false}};
    for (const Case& c : cases) {
        duel().ClearRecords();
        duel().turnState = static_cast<uint16_t>(c.turnStep << 1 | 1);
        Lock(c.kind, 1, kPileGraveyard, 0);
        EXPECT_EQ(DuelAction::Run(), 1);
        EXPECT_EQ((duel().SideFlags(1) >> 19 & 1) != 0, c.marked) << c.turnStep << " " << c.kind;
        EXPECT_EQ(duel().SideFlags(0), 0u);
    }
}

TEST_F(ActionChoiceTest, AttackHandsTheZoneToTheBattle)
{
    duel().battleFlags = 0xF801;
    duel().engineState = 0x0100;
    Lock(kActionAttack, 0, 0, 4);
    DuelAction::Dispatch();
    EXPECT_EQ(duel().battleFlags, 0xFC01);
    EXPECT_EQ(duel().engineState, 0x0100) << "the engine state is left alone";
    EXPECT_EQ(duel().battleSubStep, 2);
    EXPECT_FALSE(Performing());
}

// The kinds shown for a card belong to the card as it was: once its action is carried out, the
// pointer resting on the same place (the next hand card slid into it, the monster that has
// just attacked) is offered what that place offers now, not the old card's kinds.
TEST_F(ActionChoiceTest, AfterAnActionThePlaceUnderTheStillPointerIsOfferedAfresh)
{
    Place(0, 2, kMonster, true, false, 9);
    screen().SetHoveredLocation(Location(0, 0, 2));
    DuelEngine::SamplePointer();
    const uint16_t now = ActionChoice::BitsForCard(kMonster);
    ASSERT_EQ(now >> kActionAttack & 1, 0) << "outside the battle the monster offers no attack";
    Offer(1u << kActionAttack); // as the battle step offered it before the attack
    Pick(0);
    ASSERT_EQ(screen().CursorShape(), kActionAttack + 1);
    ASSERT_EQ(Pick(kInputPress), 1);
    block().word |= kActionToRun; // as the input step marks a confirmed pick
    EXPECT_EQ(DuelAction::Run(), 1);
    ASSERT_FALSE(Performing());

    duel().pointerInputFlags = 0;
    EXPECT_EQ(DuelAction::HumanInputStep(), 1);
    EXPECT_EQ(block().offered, now);
    EXPECT_NE(screen().CursorShape(), kActionAttack + 1) << "the attack stays shown over the monster";
    EXPECT_EQ(block().word & kActionToRun, 0);
}

TEST_F(ActionChoiceTest, KindsWithoutARoutineEndAtOnce)
{
    for (int kind : {9, 13, 15}) {
        Lock(kind, 0, 0, 0);
        block().step = 0x0302;
        DuelAction::Dispatch();
        EXPECT_FALSE(Performing()) << kind;
        EXPECT_EQ(block().step, 0);
    }
    // Kinds refused at the wrong place: flip and position changes only on a monster zone,
    // a set only from the hand.
    const std::pair<int, int> refused[] = {
        {kActionFlipSummon, kPileHand}, {kActionToDefence, kPileSpell}, {kActionToAttack, kPileField}, {kActionSet, 0}};
    for (auto [kind, pile] : refused) {
        Lock(kind, 0, pile, 0);
        DuelAction::Dispatch();
        EXPECT_FALSE(Performing()) << kind;
    }
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(HookRecord::Calls().empty());
}

TEST_F(ActionChoiceTest, NextStepAdvancesThePhaseOnce)
{
    duel().phase = 0x0503;
    Lock(kActionNextStep, 0, 0, 0);
    EXPECT_EQ(DuelAction::Run(), 1);
    EXPECT_EQ(duel().phase, 0x0603);
    EXPECT_EQ(DuelAction::Run(), 0);
    EXPECT_EQ(duel().phase, 0x0603);
}

TEST_F(ActionChoiceTest, ActivatingAZoneCardQueuesItsTrigger)
{
    struct Case {
        int side, pile, index, zone;
        bool faceUp;
        uint32_t ref; // beyond the card and the zone
        bool flipped;
    };
    const Case cases[] = {
        {0, 0, 2, 2, true, 1u << 21, false}, {1, 0, 0, 0, true, 1u << 21 | 1u << 24 | 1u << 31, false},
        {0, 5, 3, 8, false, 0, true},        {1, 5, 0, 5, false, 1u << 24 | 1u << 31, true},
        {0, 5, 1, 6, true, 1u << 21, false}, {0, kPileField, 0, kPileField, true, 1u << 21, false},
    };
    for (const Case& c : cases) {
        ClearDuel();
        const uint16_t card = c.zone < 5 ? kMonster : kTrap;
        Place(c.side, c.zone, card, c.faceUp, false, 3);
        Lock(kActionActivate, c.side, c.pile, c.index);
        EXPECT_EQ(DuelAction::Run(), 1);
        EXPECT_FALSE(Performing());
        ASSERT_EQ(duel().triggerCount, 1) << c.zone;
        const ChainLink expected =
            Chain::LinkFromRef(card | static_cast<uint32_t>(c.zone) << 16 | c.ref, 3 << 1 | c.side, 0);
        EXPECT_TRUE(std::equal(std::begin(expected.word), std::end(expected.word), duel().triggerQueue[0].word))
            << c.side << " " << c.zone;
        if (c.flipped) {
            // Turned face up first; then queuing marks the zone as on the chain.
            ASSERT_EQ(Queued(),
                      (std::vector<uint16_t>{CommandCode(CmdFlipSummon, c.side), CommandCode(CmdSetZoneFlag, c.side)}));
            EXPECT_EQ(duel().commandQueue.entries[0].a, c.zone);
        } else {
            EXPECT_TRUE(Queued().empty());
        }
    }
    // An empty zone has nothing to activate.
    ClearDuel();
    Lock(kActionActivate, 0, 0, 1);
    DuelAction::Dispatch();
    EXPECT_FALSE(Performing());
    EXPECT_TRUE(HookRecord::Calls().empty());
    EXPECT_EQ(duel().triggerCount, 0);
}

TEST_F(ActionChoiceTest, Card424PaysWithItselfAndActivatesFromTheGraveyard)
{
    Hand(0, {kMonster, kCard424});
    duel().Player(0).hand[1] |= 6u << 24;
    Lock(kActionActivate, 0, kPileHand, 1);
    DuelAction::Dispatch();
    EXPECT_FALSE(Performing());
    using H = HookRecord::Hook;
    const std::vector<H> hooks = Hooks();
    ASSERT_GE(hooks.size(), 2u);
    EXPECT_NE(duel().responseOptionHeader & kOptionsLocked, 0) << "the option list is locked for the cost";
    EXPECT_EQ(hooks[0], H::PerTurnDamage);
    ASSERT_EQ(duel().triggerCount, 1);
    const ChainLink& queued = duel().triggerQueue[0];
    const ChainLink expected = Chain::LinkFromRef(MakeCardRef(kCard424, kPileGraveyard, kRefOffField, 0, 0), 12, 0);
    EXPECT_TRUE(std::equal(std::begin(expected.word), std::end(expected.word), queued.word));
    EXPECT_GT(duel().commandQueue.count, 0) << "the discard is logged";
}

TEST_F(ActionChoiceTest, HandMonstersActivateOnlyWhenListed)
{
    Hand(1, {kMonster, kCard71});
    Lock(kActionActivate, 1, kPileHand, 1);
    DuelAction::Dispatch();
    EXPECT_NE(duel().SideFlags(1) & 1u << 17, 0u);
    // Its activation starts by placing it from the hand.
    EXPECT_EQ(Queued(), (std::vector<uint16_t>{CommandCode(CmdSetSideFlag, 1), CommandCode(CmdHandToSpellZone, 1)}));

    duel().commandQueue.count = 0;
    HookRecord::Clear();
    Lock(kActionActivate, 1, kPileHand, 0);
    DuelAction::Dispatch();
    EXPECT_FALSE(Performing());
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(HookRecord::Calls().empty());
}

// What the rules ask the card effects' candidate collection for.
class CollectionRecord final : public ISelectionRules {
public:
    CollectionRecord() { SelectionRules::Set(this); }
    ~CollectionRecord() override { SelectionRules::Set(nullptr); }
    CollectionRecord(const CollectionRecord&) = delete;
    CollectionRecord& operator=(const CollectionRecord&) = delete;

    int CollectEffectCandidates(int side, int cardId, int argument) override
    {
        asked.push_back({side, cardId, argument});
        return 0;
    }
    int PickCandidate(int, uint16_t, int) override { return -1; }
    int PickCandidates(int, uint16_t, int, int) override { return -1; }

    std::vector<std::vector<int>> asked; // side, card id, argument
};

TEST_F(ActionChoiceTest, ViewingAPileListsThatPile)
{
    // The listing (card -1) copies the pile its argument names: the pile viewed, not none.
    for (const int pile : {kPileExtra, kPileGraveyard, kPileBanished}) {
        SCOPED_TRACE(pile);
        CollectionRecord collection;
        Lock(kActionViewPile, 1, pile, 0);
        EXPECT_EQ(DuelAction::Run(), 1);
        EXPECT_EQ(collection.asked, (std::vector<std::vector<int>>{{1, -1, pile}}));
    }
}

TEST_F(ActionChoiceTest, ViewingAPileOpensItsSelection)
{
    duel().Player(1).graveyard[0] = Entry(kMonster, 1);
    duel().Player(1).graveyardCount = 1;
    Lock(kActionViewPile, 1, kPileGraveyard, 0);
    EXPECT_EQ(DuelAction::Run(), 1);
    EXPECT_FALSE(Performing());
    EXPECT_EQ(screen().PausedPile(), kPileGraveyard << 1 | 1);
    EXPECT_EQ(screen().Selections(), 1);
    EXPECT_EQ(duel().selection.kindAndSide, (kPileGraveyard - 11) * 2 + 1);
    EXPECT_EQ(DuelAction::Run(), 0);
}

} // namespace
