#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/executor_support.h"
#include "summon_driver.h"
#include "support/card_effects_stub.h"

namespace {

using namespace TestSupport;

// Cards the procedures name, on top of the playback fixture's.
namespace ExecCards {
inline constexpr uint16_t kCard845 = 230; // level 8, needs 737, 756, 800
inline constexpr uint16_t kCard737 = 231;
inline constexpr uint16_t kCard1514 = 232; // banishes three
inline constexpr uint16_t kCard1551 = 233;
inline constexpr uint16_t kCard1054 = 234; // activated from the deck
// The rules find card 1031 by its id: the plain database gives index 1031 that id.
inline constexpr uint16_t kCard1031 = 1031; // a summon-response trap
inline constexpr uint16_t kCard1250 = 236;  // level 7, may come out without tributes
inline constexpr uint16_t kCard756 = 237;
inline constexpr uint16_t kCard800 = 238;
inline constexpr uint16_t kSpellKind5 = 239; // a spell of magic kind 5, without an id the rules name
inline constexpr uint16_t kCard1520 = 240;   // level 4, its procedure pays nothing
} // namespace ExecCards

CardDbContent ExecutorTestCards()
{
    CardDbContent c = PlaybackTestCards();
    c.SetCard(ExecCards::kCard845, 845, MonsterProp(1, 8, 1, 2800, 2000));
    c.SetCard(ExecCards::kCard737, 737, MonsterProp(1, 4, 1, 1000, 1000));
    c.SetCard(ExecCards::kCard1514, 1514, MonsterProp(3, 8, 2, 2500, 2000));
    c.SetCard(ExecCards::kCard1551, 1551, SpellProp(0));
    c.SetCard(ExecCards::kCard1054, 1054, SpellProp(0));
    c.SetCard(ExecCards::kCard1031, 1031, TrapProp(0));
    c.SetCard(ExecCards::kCard1250, 1250, MonsterProp(1, 7, 1, 2400, 2000));
    c.SetCard(ExecCards::kCard756, 756, MonsterProp(1, 4, 1, 1000, 1000));
    for (uint16_t id = 370; id <= 372; ++id)
        c.SetCard(id, id, MonsterProp(1, 4, 1, 1000, 1000));
    c.SetCard(373, 373, MonsterProp(1, 8, 1, 3000, 2500));
    c.SetCard(ExecCards::kCard800, 800, MonsterProp(1, 4, 1, 1000, 1000));
    c.SetCard(ExecCards::kSpellKind5, 1790, SpellProp(5));
    c.SetCard(ExecCards::kCard1520, 1520, MonsterProp(1, 4, 1, 1200, 1000));
    return c;
}

constexpr uint16_t kLevel4 = Cards::kMonster;      // type 1
constexpr uint16_t kLevel6 = PlayCards::kMonster2; // id 101
constexpr uint16_t kType3 = PlayCards::kMonster3;  // id 102, type 3, level 7

class ActionExecutorTest : public SummonTest {
public:
    ActionExecutorTest() : files2_(WriteCardDbFiles(ExecutorTestCards(), 1))
    {
        EXPECT_EQ(CardDb::Load(1), 0);
        for (auto& p : duel().players)
            p.lifePoints = 8000;
    }

    // A monster that has been on the field since an earlier turn (its position may change).
    void Settled(int side, int zone, uint16_t card, int faceUp, int position)
    {
        Put(side, zone, card, faceUp, position);
        duel().Slot(side, zone).flags &= ~kZonePositionLocked;
    }
    // A face-down spell or trap in a spell/trap zone, armed (set on an earlier turn), whose
    // effect could be activated now.
    void SetArmed(int side, int zone, uint16_t card)
    {
        Put(side, kPileSpell + zone, card, 0);
        duel().Slot(side, kPileSpell + zone).state |= kSlotArmed;
        effects_.emplace();
    }
    void SetTurnStep(int step) { duel().turnState = static_cast<uint16_t>((duel().turnState & ~0xEu) | step << 1); }

    MemoryCardFiles files2_;
    std::optional<CardEffectsStub> effects_; // installed by a case that needs it
};

// --- the action kinds offered, by place and turn step

struct OfferCase {
    const char* what;
    std::function<void(ActionExecutorTest&)> setup;
    int turnStep;
    HoverPlace hover;
    uint16_t offered;
    int topic; // the help topic left for the local side, kNoTopic when none is asserted
};

TEST_F(ActionExecutorTest, OfferedKindsByPlaceAndStep)
{
    using T = ActionExecutorTest;
    const OfferCase cases[] = {
        {"hand monster, main phase 1", [](T& t) { t.Put(0, kPileHand, kLevel4); }, 2, {0, kPileHand, 0}, 0x11, -2},
        {"hand monster, main phase 2", [](T& t) { t.Put(0, kPileHand, kLevel4); }, 4, {0, kPileHand, 0}, 0x11, -2},
        {"hand monster after the normal summon",
         [](T& t) {
             t.Put(0, kPileHand, kLevel4);
             t.duel().SideFlags(0) |= 1u << 17;
         },
         2,
         {0, kPileHand, 0},
         0,
         2},
        {"hand monster needing a tribute, none there",
         [](T& t) { t.Put(0, kPileHand, kLevel6); },
         2,
         {0, kPileHand, 0},
         0,
         -2},
        {"hand monster needing a tribute, one there",
         [](T& t) {
             t.Put(0, kPileHand, kLevel6);
             t.Put(0, 3, kLevel4);
         },
         2,
         {0, kPileHand, 0},
         0x11,
         -2},
        {"hand monster in the battle phase", [](T& t) { t.Put(0, kPileHand, kLevel4); }, 3, {0, kPileHand, 0}, 0, 6},
        {"hand trap, main phase", [](T& t) { t.Put(0, kPileHand, Cards::kTrap); }, 2, {0, kPileHand, 0}, 0x10, -2},
        {"hand trap, no spell/trap room",
         [](T& t) {
             t.Put(0, kPileHand, Cards::kTrap);
             for (int z = kPileSpell; z < kPileField; ++z)
                 t.Put(0, z, Cards::kSpell, 0);
         },
         2,
         {0, kPileHand, 0},
         0,
         12},
        {"hand trap in the battle phase", [](T& t) { t.Put(0, kPileHand, Cards::kTrap); }, 3, {0, kPileHand, 0}, 0, 15},
        {"the other side's hand", [](T& t) { t.Put(1, kPileHand, kLevel4); }, 2, {1, kPileHand, 0}, 0, -2},
        {"face-up attack monster", [](T& t) { t.Settled(0, 1, kLevel4, 1, 0); }, 2, {0, kPileMonster, 1}, 0x20, -2},
        {"face-up defence monster", [](T& t) { t.Settled(0, 1, kLevel4, 1, 1); }, 2, {0, kPileMonster, 1}, 0x40, -2},
        {"face-down defence monster", [](T& t) { t.Settled(0, 1, kLevel4, 0, 1); }, 2, {0, kPileMonster, 1}, 0x2, -2},
        {"face-down attack monster", [](T& t) { t.Settled(0, 1, kLevel4, 0, 0); }, 2, {0, kPileMonster, 1}, 0x22, -2},
        {"monster whose position changed this turn",
         [](T& t) {
             t.Put(0, 1, kLevel4, 1, 0);
             t.duel().Slot(0, 1).flags |= kZonePositionLocked;
         },
         2,
         {0, kPileMonster, 1},
         0,
         DuelHelp::kTopicPositionChanged},
        {"monster in the battle phase", [](T& t) { t.Put(0, 1, kLevel4, 1, 0); }, 3, {0, kPileMonster, 1}, 0x4, -2},
        {"monster that attacked",
         [](T& t) {
             t.Put(0, 1, kLevel4, 1, 0);
             t.duel().Player(0).attackedMask = 1u << 1;
         },
         3,
         {0, kPileMonster, 1},
         0,
         8},
        {"the other side's monster", [](T& t) { t.Put(1, 1, kLevel4, 1, 0); }, 2, {1, kPileMonster, 1}, 0, -2},
        // A set spell of magic kind 5 may be activated outside its owner's main phase too.
        {"armed set spell of kind 5 in the battle phase",
         [](T& t) { t.SetArmed(0, 2, ExecCards::kSpellKind5); },
         3,
         {0, kPileSpell, 2},
         0x8,
         -2},
        {"armed set spell of kind 5 in the other side's turn",
         [](T& t) {
             t.SetArmed(0, 2, ExecCards::kSpellKind5);
             t.duel().turnState |= 1;
         },
         2,
         {0, kPileSpell, 2},
         0x8,
         -2},
        {"armed set spell of kind 0 in the battle phase",
         [](T& t) { t.SetArmed(0, 2, Cards::kSpell); },
         3,
         {0, kPileSpell, 2},
         0,
         5},
        {"armed set spell of kind 0 in the other side's turn",
         [](T& t) {
             t.SetArmed(0, 2, Cards::kSpell);
             t.duel().turnState |= 1;
         },
         2,
         {0, kPileSpell, 2},
         0,
         -2},
        {"armed set spell of kind 0 in the main phase",
         [](T& t) { t.SetArmed(0, 2, Cards::kSpell); },
         2,
         {0, kPileSpell, 2},
         0x8,
         -2},
        {"set trap not yet armed",
         [](T& t) { t.Put(0, kPileSpell + 2, Cards::kTrap, 0); },
         2,
         {0, kPileSpell, 2},
         0,
         DuelHelp::kTopicNotArmed},
        {"own graveyard", [](T&) {}, 2, {0, kPileGraveyard, 0}, 0x1000, -2},
        {"the other side's graveyard", [](T&) {}, 2, {1, kPileGraveyard, 0}, 0x1000, -2},
        {"own banished pile", [](T&) {}, 3, {0, kPileBanished, 0}, 0x1000, -2},
        {"own extra deck", [](T&) {}, 2, {0, kPileExtra, 0}, 0x1000, -2},
        {"the other side's extra deck", [](T&) {}, 2, {1, kPileExtra, 0}, 0, -2},
        {"own deck, no confirm", [](T&) {}, 2, {0, kPileDeck, 0}, 0, -2},
        {"own deck, confirm pressed",
         [](T& t) { t.duel().pointerInputFlags = kInputEnter; },
         2,
         {0, kPileDeck, 0},
         0x100,
         -2},
        {"own deck holding card 1054",
         [](T& t) { t.Put(0, kPileDeck, ExecCards::kCard1054); },
         2,
         {0, kPileDeck, 0},
         0,
         -2},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.what);
        duel().ClearRecords();
        for (auto& p : duel().players)
            p.nextUidSerial = 1;
        for (auto& p : duel().players)
            p.lifePoints = 8000;
        SetTurnStep(c.turnStep);
        duel().pointerInputFlags = 0;
        DuelHelp::SetTopic(DuelHelp::kNoTopic);
        c.setup(*this);
        duel().hover = c.hover;
        duel().hoverFromSprite = 1;
        const uint16_t card =
            static_cast<uint16_t>(duel().PileSlotAddress(c.hover.side, c.hover.pile, c.hover.index) & 0xFFF);
        EXPECT_EQ(ActionChoice::BitsForCard(card), c.offered);
        if (c.topic != -2) {
            EXPECT_EQ(DuelHelp::Topic(), c.topic);
        }
        effects_.reset();
    }
}

TEST_F(ActionExecutorTest, RefreshClosesTheChoiceWhenNothingIsOffered)
{
    Put(0, kPileHand, kLevel4);
    duel().hover = {0, kPileHand, 0};
    duel().hoverFromSprite = 1;
    duel().hoveredCard = kLevel4;
    EXPECT_EQ(ActionChoice::Refresh(), 1);
    EXPECT_EQ(duel().action.offered, 0x11);

    duel().hover = {1, kPileExtra, 0};
    EXPECT_EQ(ActionChoice::Refresh(), 0);
    EXPECT_EQ(duel().action.offered, 0);
    EXPECT_FALSE(duel().action.word & kActionChoiceOpen);
}

TEST_F(ActionExecutorTest, HumanInputPicksTheOfferedKindAndMarksItToRun)
{
    Put(0, kPileHand, kLevel4);
    duel().hover = {0, kPileHand, 0};
    duel().hoverFromSprite = 1;
    duel().hoveredCard = kLevel4;
    duel().pointerInputFlags = 0;
    EXPECT_EQ(DuelAction::HumanInputStep(), 1);
    EXPECT_TRUE(duel().action.word & kActionChoiceOpen);
    EXPECT_FALSE(duel().action.word & kActionToRun);
    duel().pointerInputFlags = kInputEnter;
    EXPECT_EQ(DuelAction::HumanInputStep(), 1);
    EXPECT_TRUE(duel().action.word & kActionToRun);
    EXPECT_EQ(DuelAction::Kind(), kActionSummon);

    // Input off (no card sprite under the pointer): the choice closes.
    duel().hoverFromSprite = 0;
    EXPECT_EQ(DuelAction::HumanInputStep(), 0);
    EXPECT_FALSE(duel().action.word & kActionChoiceOpen);
}

// --- the computer's procedure steps end even when nothing fits

TEST_F(ActionExecutorTest, ComputerCard845WithoutItsCardsGivesUp)
{
    duel().mode = 1u << 1;
    for (int z = 0; z < 3; ++z)
        Put(0, z, kLevel4);
    Put(0, kPileHand, ExecCards::kCard845);
    StartAction(kActionProcedureSummon, 0, kPileHand, 0);
    int calls = 0;
    while ((duel().action.word & kActionPerforming) && calls < 1000) {
        DuelAct::SummonFromHand(1, 1, 0);
        ++calls;
    }
    EXPECT_FALSE(duel().action.word & kActionPerforming);
    EXPECT_LE(calls, kComputerPickTries + 4);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ActionExecutorTest, ComputerCard845PaysWithAHandCopy)
{
    duel().mode = 1u << 1;
    Put(0, kPileHand, ExecCards::kCard737);
    Put(0, kPileHand, ExecCards::kCard845);
    TakeDecksFromBoard();
    StartAction(kActionProcedureSummon, 0, kPileHand, 1);
    for (int i = 0; i < 10 && (duel().action.word & kActionPerforming); ++i) {
        DuelAct::SummonFromHand(1, 1, 0);
        runner_.RunToIdle();
    }
    // The copy went; the summoned card's hand index moved down with it; 756 is nowhere.
    EXPECT_EQ(duel().Player(0).graveyardCount, 1);
    EXPECT_EQ(CardIndexOf(duel().Player(0).graveyard[0]), ExecCards::kCard737);
    EXPECT_EQ(duel().action.index, 0);
    EXPECT_TRUE(Conserved());
}

TEST_F(ActionExecutorTest, ComputerBanishingUnderCard1551)
{
    struct Case {
        const char* what;
        uint16_t own;
        bool summoned;
    };
    const Case cases[] = {
        {"no monster of type 3: the action ends", kLevel4, false},
        {"a monster of type 3 is banished", kType3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel().ClearRecords();
        for (auto& p : duel().players)
            p.nextUidSerial = 1;
        duel().mode = 1u << 1;
        duel().turnState = 2 << 1;
        duel().rng = Lcg{};
        DuelScreen::ClearPending();
        // Card 1514 needs three: under 1551 the own monsters go instead of graveyard cards.
        for (int z = 0; z < 3; ++z)
            Put(0, z, c.own);
        Put(0, kPileHand, ExecCards::kCard1514);
        duel().AddSlotModifier(ZoneKey(0, kSideSlot), ExecCards::kCard1551, 3);
        ASSERT_TRUE(duel().HasSideModifier(0, 1551));
        TakeDecksFromBoard();
        StartAction(kActionProcedureSummon, 0, kPileHand, 0);
        int calls = 0;
        while ((duel().action.word & kActionPerforming) && calls < 1000) {
            DuelAct::SummonFromHand(1, 1, 0);
            runner_.RunToIdle();
            ++calls;
        }
        EXPECT_FALSE(duel().action.word & kActionPerforming);
        EXPECT_LE(calls, kComputerPickTries + 8);
        EXPECT_EQ(duel().pendingMove.state & kMoveActive, c.summoned ? kMoveActive : 0);
        ASSERT_GE(Drive(), 0);
        EXPECT_EQ(duel().Player(0).banishedCount, c.summoned ? 3 : 0);
        EXPECT_EQ(CardIndexOf(duel().Slot(0, 0).card), c.summoned ? ExecCards::kCard1514 : c.own);
        EXPECT_TRUE(Conserved());
    }
}

// The action kinds of the procedure summons, run through the action dispatcher: kind 10
// brings the monster out in attack position, kind 11 in defence position, face up both, as a
// procedure summon and not the turn's normal summon. Each card pays its own way: 1514 banishes
// three monsters of type 3 (the computer picks them), 373 tributes the three cards it names
// (the human points at them), 1520 pays nothing.
TEST_F(ActionExecutorTest, ProcedureSummonAndProcedureSetTakeTheirPositions)
{
    using T = ActionExecutorTest;
    struct Card {
        const char* what;
        uint16_t card;
        bool computer;
        std::function<void(T&)> setup;
    };
    const Card cards[] = {
        {"1514", ExecCards::kCard1514, true,
         [](T& t) {
             for (int z = 0; z < 3; ++z)
                 t.Put(0, z, kType3);
             t.duel().AddSlotModifier(ZoneKey(0, kSideSlot), ExecCards::kCard1551, 3);
         }},
        {"373", 373, false,
         [](T& t) {
             for (int z = 0; z < 3; ++z)
                 t.Put(0, z, static_cast<uint16_t>(370 + z));
         }},
        {"1520", ExecCards::kCard1520, false, nullptr},
    };
    struct Kind {
        int kind;
        bool defence;
    };
    for (const Card& card : cards) {
        for (const Kind k : {Kind{kActionProcedureSummon, false}, Kind{kActionProcedureSet, true}}) {
            SCOPED_TRACE(::testing::Message() << card.what << ", kind " << k.kind);
            duel().ClearRecords();
            for (auto& p : duel().players)
                p.nextUidSerial = 1;
            duel().mode = card.computer ? 1u << 1 : 0;
            duel().turnState = 2 << 1;
            duel().rng = Lcg{};
            DuelScreen::ClearPending();
            if (card.setup)
                card.setup(*this);
            Put(0, kPileHand, card.card);
            TakeDecksFromBoard();
            const size_t from = Logged().size();
            StartAction(k.kind, 0, kPileHand, 0);
            // Card 373 asks for 370, 371 and 372 in turn; they stand in zones 0, 1 and 2.
            const auto pointAtTheNext = [&](int) {
                Input in;
                in.pile = kPileMonster;
                in.index = duel().action.location & 0xFF;
                in.confirm = true;
                return in;
            };
            ASSERT_GE(Drive(pointAtTheNext), 0);
            int zone = -1;
            for (int z = 0; z < 5; ++z)
                if (CardIndexOf(duel().Slot(0, z).card) == card.card)
                    zone = z;
            ASSERT_GE(zone, 0) << "summoned";
            EXPECT_TRUE(duel().Slot(0, zone).state & kSlotFaceUp);
            EXPECT_EQ((duel().Slot(0, zone).state & kSlotDefence) != 0, k.defence);
            EXPECT_FALSE(duel().SideFlags(0) & 1u << kSideFlagNormalSummonUsed);
            const std::vector<DuelLogEntry> logged = Logged(from);
            const auto summoned = std::find_if(logged.begin(), logged.end(), [](const DuelLogEntry& e) {
                return CommandNumber(e.code) == CmdSummoned;
            });
            ASSERT_NE(summoned, logged.end());
            EXPECT_EQ(summoned->b, 5) << "a procedure summon";
            EXPECT_TRUE(Conserved());
        }
    }
}

// A normal summon offers the other side's armed set card 1031; a yes turns it face up and
// queues it, a no leaves it set. Either way the summon completes.
TEST_F(ActionExecutorTest, SummonResponseCardIsOffered)
{
    for (uint16_t answer : {1, 0}) {
        SCOPED_TRACE(answer);
        duel().ClearRecords();
        for (auto& p : duel().players) {
            p.nextUidSerial = 1;
            p.lifePoints = 8000;
        }
        duel().turnState = 2 << 1;
        HookRecord::Clear();
        CardEffectsStub effects;
        const size_t from = Logged().size();
        Put(1, kPileSpell + 1, ExecCards::kCard1031, 0);
        duel().Slot(1, kPileSpell + 1).state |= kSlotArmed;
        Put(0, kPileHand, kLevel4);
        TakeDecksFromBoard();
        StartAction(kActionSummon, 0, kPileHand, 0);
        ASSERT_GE(Drive({}, answer), 0);

        std::vector<int> numbers;
        for (const DuelLogEntry& e : Logged(from))
            numbers.push_back(CommandNumber(e.code) | (e.code & kCommandPlayer1));
        const auto at = [&](int n) { return std::find(numbers.begin(), numbers.end(), n) - numbers.begin(); };
        ASSERT_LT(at(CmdSummoned), static_cast<long>(numbers.size()));
        EXPECT_EQ(duel().choice.words[0], 1031) << "side 1 was asked about card 1031";
        if (answer) {
            ASSERT_LT(at(CmdFlipSummon | kCommandPlayer1), static_cast<long>(numbers.size()));
            EXPECT_LT(at(CmdSummonShow), at(CmdFlipSummon | kCommandPlayer1));
            EXPECT_LT(at(CmdFlipSummon | kCommandPlayer1), at(CmdSummoned));
        } else {
            EXPECT_EQ(at(CmdFlipSummon | kCommandPlayer1), static_cast<long>(numbers.size()));
            EXPECT_FALSE(duel().Slot(1, kPileSpell + 1).state & kSlotFaceUp);
        }
        EXPECT_EQ(CardIndexOf(duel().Slot(0, 0).card), kLevel4);
        EXPECT_TRUE(Invariants());
    }
}

TEST_F(ActionExecutorTest, Card1250ComesOutWithoutTributes)
{
    // The only hand card, one monster to tribute: summoned at once, no question.
    Put(0, 1, kLevel4);
    Put(0, kPileHand, ExecCards::kCard1250);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 0).card), ExecCards::kCard1250);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 1).card), kLevel4);
    EXPECT_EQ(duel().Player(0).graveyardCount, 0);
    EXPECT_TRUE(Conserved());

    // With two monsters the player is asked; no takes the two tributes instead.
    duel().ClearRecords();
    for (auto& p : duel().players) {
        p.nextUidSerial = 1;
        p.lifePoints = 8000;
    }
    duel().turnState = 2 << 1;
    Put(0, 1, kLevel4);
    Put(0, 3, kLevel4);
    Put(0, kPileHand, ExecCards::kCard1250);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    int asked = 0;
    for (int i = 0; i < 200 && (duel().action.word & kActionPerforming); ++i) {
        if (DuelScreen::Pending().requested) {
            ++asked;
            DuelScreen::ClearPending();
            duel().popupAnswer = asked == 1 ? 0 : 1;
        }
        const int step = DuelAction::SubStep();
        duel().hover = {0, kPileMonster, step == 5 ? 3 : 1};
        duel().hoverFromSprite = 1;
        duel().pointerInputFlags = (step == 3 || step == 5) ? kInputEnter : 0;
        DuelAction::Run();
        runner_.RunToIdle();
    }
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(asked, 2) << "the question, then the two-tribute prompt";
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 1).card), ExecCards::kCard1250);
    EXPECT_EQ(duel().Player(0).graveyardCount, 2);
    EXPECT_TRUE(Conserved());
}

// Card 845 by a human: three prompts; a hand copy of the first card is discarded, the others
// are taken from the field (the other side's face up), then the card comes out by procedure.
TEST_F(ActionExecutorTest, HumanCard845PaysItsThreeCards)
{
    Put(0, kPileHand, ExecCards::kCard737);
    Put(0, kPileHand, ExecCards::kCard845);
    Put(0, 0, ExecCards::kCard756);
    Put(1, 2, ExecCards::kCard800, 1, 0);
    // Card 1220's mark lets side 0 take the other side's monster.
    duel().AddSlotModifier(ZoneKey(1, 2), Cards::kMarker, 3);
    TakeDecksFromBoard();
    StartAction(kActionProcedureSummon, 0, kPileHand, 1);
    const HoverPlace places[3] = {{0, kPileHand, 0}, {0, kPileMonster, 0}, {1, kPileMonster, 2}};
    int prompts = 0;
    const auto script = [&](int) {
        Input in;
        if (DuelAction::SubStep() == 40)
            ++prompts;
        const HoverPlace& p = places[std::min(duel().action.location & 0xFF, 2)];
        in.side = p.side;
        in.pile = p.pile;
        in.index = p.index;
        in.confirm = DuelAction::SubStep() == 41;
        return in;
    };
    ASSERT_GE(Drive(script), 0) << "step " << DuelAction::SubStep() << " counter " << (duel().action.location & 0xFF);
    EXPECT_EQ(prompts, 3);
    EXPECT_EQ(duel().Player(0).graveyardCount, 2);
    EXPECT_EQ(duel().Player(1).graveyardCount, 1);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 0).card), ExecCards::kCard845);
    EXPECT_TRUE(duel().IsZoneEmpty(1, 2));
    EXPECT_EQ(duel().Player(0).handCount, 0);
    // A procedure summon is no normal summon.
    EXPECT_FALSE(duel().SideFlags(0) & 1u << 17);
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

// Card 373 takes cards 370, 371 and 372 in this order (the last one from the other side,
// face up and marked for it by card 1220); a wrong card is not taken; the summoned card takes
// the first own tribute's zone and comes out by its procedure.
TEST_F(ActionExecutorTest, Card373TributesItsThreeCardsInOrder)
{
    Put(1, 4, 372, 1, 0);
    duel().AddSlotModifier(ZoneKey(1, 4), Cards::kMarker, 3);
    Put(0, 1, 370);
    Put(0, 3, 371);
    Put(0, kPileHand, 373);
    TakeDecksFromBoard();
    StartAction(kActionProcedureSummon, 0, kPileHand, 0);
    int wrongTries = 0;
    const auto script = [&](int) {
        Input in;
        in.pile = kPileMonster;
        const int counter = duel().action.location & 0xFF;
        // First point once at 371 while 370 is asked for: nothing may happen.
        if (counter == 0 && wrongTries < 1 && DuelAction::SubStep() == 31) {
            ++wrongTries;
            in.index = 3;
        } else {
            in.side = counter == 2 ? 1 : 0;
            in.index = counter == 0 ? 1 : counter == 1 ? 3 : 4;
        }
        in.confirm = DuelAction::SubStep() == 31;
        return in;
    };
    ASSERT_GE(Drive(script), 0);
    EXPECT_EQ(wrongTries, 1);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 1).card), 373);
    EXPECT_EQ(duel().Player(0).graveyardCount, 2);
    EXPECT_EQ(duel().Player(1).graveyardCount, 1);
    EXPECT_EQ(CardIndexOf(duel().Player(0).graveyard[0]), 370) << "in the order taken";
    EXPECT_EQ(CardIndexOf(duel().Player(0).graveyard[1]), 371);
    // The sacrifice effect names each tribute's zone and side (the side in the player bit and
    // in word b, as playback reads it).
    std::vector<DuelLogEntry> sacrificed;
    for (const DuelLogEntry& e : Logged())
        if (CommandNumber(e.code) == CmdSacrificeEffect)
            sacrificed.push_back(e);
    ASSERT_EQ(sacrificed.size(), 3u);
    EXPECT_EQ(sacrificed[0].a, 1);
    EXPECT_EQ(sacrificed[1].a, 3);
    EXPECT_EQ(sacrificed[2].code, CommandCode(CmdSacrificeEffect, 1));
    EXPECT_EQ(sacrificed[2].a, 4);
    EXPECT_EQ(sacrificed[2].b, 1);
    EXPECT_EQ(sacrificed[0].b, 0);
    const DuelLogEntry last = Logged().back();
    EXPECT_EQ(CommandNumber(last.code), CmdSummoned);
    EXPECT_EQ(last.b, 5) << "a procedure summon";
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

TEST_F(ActionExecutorTest, ProcedureBanishCounts)
{
    EXPECT_EQ(DuelAct::ProcedureBanishCount(ExecCards::kCard1514), 3);
    EXPECT_EQ(DuelAct::ProcedureBanishCount(ExecCards::kCard845), 0);
    EXPECT_EQ(DuelAct::ProcedureBanishCount(kLevel4), 0);
}

TEST_F(ActionExecutorTest, PositionChangeAndFlipActions)
{
    Settled(0, 1, kLevel4, 1, 0);
    TakeDecksFromBoard();
    StartAction(kActionToDefence, 0, kPileMonster, 1);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(duel().Slot(0, 1).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp | kSlotDefence);
    EXPECT_FALSE(duel().action.word & kActionPerforming);
    EXPECT_TRUE(Conserved());
}

TEST_F(ActionExecutorTest, ActivatedHandSpellIsPlacedAndQueued)
{
    CardEffectsStub effects;
    const CardEntry spell = Put(0, kPileHand, Cards::kSpell);
    TakeDecksFromBoard();
    StartAction(kActionActivate, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(duel().Slot(0, kPileSpell).card & 0x7F00FFFF, spell & 0x7F00FFFF);
    EXPECT_TRUE(duel().Slot(0, kPileSpell).state & kSlotFaceUp);
    ASSERT_EQ(duel().triggerCount, 1);
    const ChainLink& link = duel().triggerQueue[0];
    EXPECT_EQ(link.Card(), Cards::kSpell);
    EXPECT_EQ(link.Pile(), kPileSpell);
    EXPECT_EQ(link.Side(), 0);
    EXPECT_EQ(link.Uid(), CardUidOf(spell));
    EXPECT_TRUE(Conserved());
}

// A monster left at the set card's hand index must not be summoned by the set's later steps.
TEST_F(ActionExecutorTest, SetSpellIsOnlyPlaced)
{
    Put(0, kPileHand, Cards::kTrap);
    for (int i = 0; i < 6; ++i)
        Put(0, kPileHand, kType3);
    Put(0, 2, kLevel4);
    Put(0, 3, kLevel4);
    TakeDecksFromBoard();
    StartAction(kActionSet, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, kPileSpell).card), Cards::kTrap);
    EXPECT_FALSE(duel().Slot(0, kPileSpell).state & kSlotFaceUp);
    EXPECT_EQ(duel().triggerCount, 0);
    EXPECT_EQ(duel().Player(0).handCount, 6);
    EXPECT_EQ(duel().Player(0).graveyardCount, 0);
    EXPECT_FALSE(DuelScreen::Pending().requested) << "no tribute prompt";
    EXPECT_TRUE(Conserved());
}

} // namespace
