#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/duel_links.h"
#include "summon_driver.h"
#include "support/installed_pickers.h"

namespace {

using Cmd = DuelLogEntry;

std::string Describe(const std::vector<Cmd>& list)
{
    std::string s;
    for (const Cmd& e : list)
        s += std::to_string(CommandNumber(e.code)) + ((e.code & kCommandPlayer1) ? "'" : "") + "(" +
             std::to_string(e.a) + "," + std::to_string(e.b) + "," + std::to_string(e.c) + ") ";
    return s;
}

bool SameCommands(const std::vector<Cmd>& got, const std::vector<Cmd>& want)
{
    if (got.size() != want.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].code != want[i].code || got[i].a != want[i].a || got[i].b != want[i].b || got[i].c != want[i].c)
            return false;
    return true;
}

#define EXPECT_COMMANDS(got, ...)                                                                                      \
    do {                                                                                                               \
        const std::vector<Cmd> want_{__VA_ARGS__};                                                                     \
        EXPECT_TRUE(SameCommands(got, want_)) << "got:  " << Describe(got) << "\nwant: " << Describe(want_);           \
    } while (0)

constexpr uint16_t kLevel4 = Cards::kMonster;      // id 1
constexpr uint16_t kLevel6 = PlayCards::kMonster2; // id 101
constexpr uint16_t kLevel7 = PlayCards::kMonster3; // id 102
constexpr uint16_t kOther = 107;                   // id 107, level 4

// Side flag commands: 16 (a summon is under way), 17 (the turn's normal summon) and 19 (the
// turn player acted in main phase 1, written by the dispatcher when the action ends).
Cmd SideFlag(int bit) { return {CommandCode(CmdSetSideFlag, 0), static_cast<uint16_t>(bit), 1, 0}; }

class PendingMoveTest : public SummonTest {
public:
    // The human points at the first zone while the first tribute is asked for (steps 3 and
    // 11) and at the second one after (step 5), confirming each.
    static SummonTest::Script PickZones(std::vector<int> zones)
    {
        return [zones](int) {
            Input in;
            in.pile = kPileMonster;
            const int step = DuelAction::SubStep();
            in.index = step == 5 && zones.size() > 1 ? zones[1] : zones[0];
            in.confirm = step == 3 || step == 5 || step == 11;
            return in;
        };
    }
};

TEST_F(PendingMoveTest, NormalSummonWithoutTributes)
{
    FillDeck(0, 2);
    const CardEntry card = Put(0, kPileHand, kOther);
    Put(0, kPileHand, kLevel4);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);

    EXPECT_COMMANDS(Logged(), SideFlag(16), SideFlag(17), SideFlag(19), {Code(CmdEventReaction), 107, 0, 0},
                    {Code(CmdHandToMonsterZone), 107, 0 << 8 | 0, 1}, {Code(CmdSummonShow), 107, 0, 0},
                    {Code(CmdSummoned), 0, 2, 0});
    EXPECT_EQ(duel().Slot(0, 0).card, card);
    EXPECT_EQ(duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp);
    EXPECT_EQ(duel().Player(0).handCount, 1);
    EXPECT_TRUE(duel().SideFlags(0) & 1u << 17);
    const uint32_t v = DuelAct::ZoneCardWord(card, 0, 0, 0, 1);
    EXPECT_EQ(Options(), (std::vector<std::pair<uint32_t, uint32_t>>{{5, v}}));
    EXPECT_FALSE(duel().pendingMove.state & kMoveActive);
    EXPECT_FALSE(duel().action.word & kActionPerforming);
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

TEST_F(PendingMoveTest, SetLogsThePlacementOnlyAndRaisesTheSetOption)
{
    const CardEntry card = Put(0, kPileHand, kOther);
    TakeDecksFromBoard();
    StartAction(kActionSet, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);

    // A set counts as the normal summon but is no summon under way (side flag 16 stays).
    EXPECT_COMMANDS(Logged(), SideFlag(17), SideFlag(19), {Code(CmdHandToMonsterZone), 107, 0, 1 << 8});
    EXPECT_EQ(duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotDefence);
    EXPECT_EQ(Options(), (std::vector<std::pair<uint32_t, uint32_t>>{{8, DuelAct::ZoneCardWord(card, 0, 0, 1, 0)}}));
    EXPECT_TRUE(Conserved());
}

TEST_F(PendingMoveTest, OneTributeByPointerTakesTheTributesZone)
{
    const CardEntry tribute = Put(0, 2, kLevel4);
    Put(0, 0, kOther);
    const CardEntry card = Put(0, kPileHand, kLevel6);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(PickZones({2})), 0);

    const auto log = Logged();
    ASSERT_GE(log.size(), 7u) << Describe(log);
    EXPECT_COMMANDS(std::vector<Cmd>(log.begin(), log.begin() + 4), SideFlag(16), SideFlag(17), SideFlag(19),
                    {Code(CmdEventReaction), 101, 0, 1});
    // The sacrifice effect names the tribute's zone and side; then the tribute leaves.
    EXPECT_COMMANDS(std::vector<Cmd>(log.begin() + 4, log.begin() + 5), {Code(CmdSacrificeEffect), 2, 0, 0});
    EXPECT_COMMANDS(std::vector<Cmd>(log.end() - 3, log.end()), {Code(CmdHandToMonsterZone), 101, 2 << 8 | 0, 1},
                    {Code(CmdSummonShow), 101, 2, 0}, {Code(CmdSummoned), 2, 2, 0});
    EXPECT_EQ(duel().Slot(0, 2).card, card);
    EXPECT_EQ(duel().Player(0).graveyardCount, 1);
    EXPECT_EQ(duel().Player(0).graveyard[0], tribute);
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

TEST_F(PendingMoveTest, TwoTributesLogBothSacrificesBeforeTheMoves)
{
    Put(0, 1, kLevel4);
    Put(0, 3, kOther);
    const CardEntry card = Put(0, kPileHand, kLevel7);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(PickZones({3, 1})), 0);

    std::vector<int> numbers;
    for (const Cmd& e : Logged())
        numbers.push_back(CommandNumber(e.code));
    ASSERT_GE(numbers.size(), 9u);
    EXPECT_EQ(numbers[3], CmdEventReaction);
    EXPECT_EQ(Logged()[3].c, 2) << "the reaction carries the tribute count";
    EXPECT_EQ(numbers[4], CmdSacrificeEffect);
    EXPECT_EQ(numbers[5], CmdSacrificeEffect);
    EXPECT_EQ(Logged()[4].a, 3);
    EXPECT_EQ(Logged()[5].a, 1);
    EXPECT_EQ(numbers[numbers.size() - 3], CmdHandToMonsterZone);
    EXPECT_EQ(numbers[numbers.size() - 2], CmdSummonShow);
    EXPECT_EQ(numbers.back(), CmdSummoned);
    // The first tribute's zone receives the monster.
    EXPECT_EQ(duel().Slot(0, 3).card, card);
    EXPECT_TRUE(duel().IsZoneEmpty(0, 1));
    EXPECT_EQ(duel().Player(0).graveyardCount, 2);
    EXPECT_TRUE(Conserved());
    EXPECT_TRUE(Invariants());
}

TEST_F(PendingMoveTest, RefusedTributePopupEndsWithNothingLogged)
{
    Put(0, 1, kLevel4);
    Put(0, kPileHand, kLevel6);
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(PickZones({1}), 0), 0);
    EXPECT_COMMANDS(Logged(), SideFlag(19));
    EXPECT_EQ(duel().Player(0).handCount, 1);
    EXPECT_FALSE(duel().action.word & kActionPerforming);
}

TEST_F(PendingMoveTest, CancelledTributeReturnsToThePrompt)
{
    Put(0, 1, kLevel4);
    Put(0, kPileHand, kLevel6);
    StartAction(kActionSummon, 0, kPileHand, 0);
    // Frame 0 answers the prompt, then a cancel click: the executor is back at the prompt.
    for (int i = 0; i < 4; ++i) {
        if (DuelScreen::Pending().requested) {
            DuelScreen::ClearPending();
            duel().popupAnswer = 1;
        }
        duel().pointerInputFlags = i == 2 ? kInputClickOnNothing : 0;
        DispatchOnce();
    }
    EXPECT_EQ(DuelAction::SubStep(), 11) << "asked again after the cancel";
    EXPECT_TRUE(DuelScreen::Pending().requested);
    EXPECT_EQ(duel().pendingMove.word & kMoveWordTributePresent, 0u);
}

TEST_F(PendingMoveTest, FlipSummonOfADefenceMonster)
{
    const CardEntry card = Put(0, 2, kOther, 0, 1);
    TakeDecksFromBoard();
    StartAction(kActionFlipSummon, 0, kPileMonster, 2);
    ASSERT_GE(Drive(), 0);

    EXPECT_COMMANDS(Logged(), SideFlag(16), SideFlag(19), {Code(CmdEventReaction), 107, 0, 3},
                    {Code(CmdChangePosition), 2, 1, 1}, {Code(CmdSummonShow), 107, 2, 1}, {Code(CmdSummoned), 2, 2, 0});
    EXPECT_TRUE(duel().Slot(0, 2).flags & kZonePositionLocked);
    EXPECT_EQ(duel().Slot(0, 2).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp);
    EXPECT_EQ(duel().pendingMove.flipMark, 1);
    EXPECT_EQ(Options(), (std::vector<std::pair<uint32_t, uint32_t>>{{6, DuelAct::ZoneCardWord(card, 0, 2, 0, 1)}}));
    EXPECT_TRUE(Conserved());
}

TEST_F(PendingMoveTest, SpecialSummonFromHandAndGraveyard)
{
    struct Case {
        const char* what;
        int pile;
        uint16_t flags;
        int option;
    };
    const Case cases[] = {
        {"from the hand", kPileHand, 4, 7},
        {"from the graveyard", kPileGraveyard, 4 | 0x20, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel().ClearRecords();
        for (auto& p : duel().players)
            p.nextUidSerial = 1;
        HookRecord::Clear();
        const size_t from = Logged().size();
        Put(0, 0, kLevel4);
        const CardEntry card = Put(0, c.pile, kLevel7);
        TakeDecksFromBoard();
        ASSERT_EQ(DuelEvent::BeginSpecialSummon(0, card, 1, 0, 0, c.pile, 0), 1);
        ASSERT_GE(Drive(), 0);
        EXPECT_COMMANDS(Logged(from), SideFlag(16), {Code(CmdEventReaction), 102, 0, 4},
                        {CmdSpecialSummonByUid, ZoneKey(0, 1), CardUidOf(card), 1}, {Code(CmdSummoned), 1, c.flags, 0});
        EXPECT_EQ(duel().Slot(0, 1).card & 0x7F00FFFF, card & 0x7F00FFFF);
        EXPECT_EQ(duel().PileCount(0, c.pile), 0);
        ASSERT_EQ(Options().size(), 1u);
        EXPECT_EQ(Options()[0].first, static_cast<uint32_t>(c.option));
        EXPECT_TRUE(Conserved());
        EXPECT_TRUE(Invariants());
    }
}

TEST_F(PendingMoveTest, SpecialSummonChoosesThePositionByPopup)
{
    const CardEntry card = Put(0, kPileHand, kLevel7);
    TakeDecksFromBoard();
    ASSERT_EQ(DuelEvent::BeginSpecialSummonChoosePosition(0, card, 0, 0, kPileHand, 0), 0);
    ASSERT_GE(Drive({}, 1), 0);
    EXPECT_EQ(duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotDefence) << "defence keeps it face down";
    EXPECT_TRUE(Conserved());
}

// A special summon into a named zone that is not a free monster zone is refused: nothing is
// started, nothing written.
TEST_F(PendingMoveTest, SpecialSummonIntoABadZoneIsRefused)
{
    Put(0, 2, kLevel4);
    const CardEntry card = Put(0, kPileHand, kLevel7);
    for (int zone : {2, 5, 7, 10, 31, -2}) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(DuelEvent::BeginSpecialSummon(0, card, 1, 0, 0, -1, zone), -1);
        EXPECT_FALSE(duel().pendingMove.state & kMoveActive);
    }
    EXPECT_EQ(DuelEvent::BeginSpecialSummon(0, card, 1, 0, 0, -1, 4), 4);
    EXPECT_TRUE(duel().pendingMove.state & kMoveActive);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 4).card), kLevel7);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 2).card), kLevel4);
}

TEST_F(PendingMoveTest, SpecialSummonWithoutAFreeZoneStartsNothing)
{
    for (int z = 0; z < 5; ++z)
        Put(0, z, kLevel4);
    const CardEntry card = Put(0, kPileHand, kLevel7);
    EXPECT_EQ(DuelEvent::BeginSpecialSummon(0, card, 1, 0, 0, kPileHand, 0), -1);
    EXPECT_EQ(DuelEvent::BeginSpecialSummonChoosePosition(0, card, 1, 0, kPileHand, 0), -1);
    EXPECT_EQ(DuelEvent::Run(), 0);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(PendingMoveTest, ComputerTwoTributeSummonNeedsTwoMonsters)
{
    duel().mode = 1u << 1; // side 0 is the computer
    TestSupport::FirstFitPickers pickers;
    Put(0, 1, kLevel4);
    Put(0, kPileHand, kLevel7);
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_COMMANDS(Logged(), SideFlag(19));
    EXPECT_EQ(duel().Player(0).handCount, 1);

    Put(0, 3, kOther);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 1).card), kLevel7) << "the first tribute's zone";
    EXPECT_EQ(duel().Player(0).graveyardCount, 2);
    EXPECT_TRUE(Conserved());
}

TEST_F(PendingMoveTest, MoveRecordGoesToThePeerAndBack)
{
    TestSupport::NetLinkStub net;
    duel().turnState |= kTurnLan;
    duel().mode = 0; // local side 0
    Put(1, kPileHand, kOther);
    const CardEntry card = duel().Player(1).hand[0];
    ASSERT_EQ(DuelEvent::BeginSpecialSummon(1, card, 1, 0, 0, kPileHand, 0), 0);
    EXPECT_TRUE(duel().pendingMove.state & kMoveOnPeer);
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.back().first, kNetMoveHandOver);
    ASSERT_EQ(net.sent.back().second.size(), 20u);
    EXPECT_EQ(DuelEvent::Run(), 1) << "waits for the peer";
    const std::vector<uint8_t> record = net.sent.back().second;

    // The peer's engine restarts the record and carries it out.
    DuelState mine = duel();
    duel().pendingMove = {};
    duel().mode = 1; // the peer's engine, whose local side is 1
    ASSERT_EQ(DuelEvent::ReceiveHandOver(record.data(), 19), 2);
    ASSERT_EQ(DuelEvent::ReceiveHandOver(record.data(), 21), 2);
    // A hostile record naming a place outside the monster zones or an unknown kind is
    // refused and changes nothing.
    const auto damaged = [&record](std::initializer_list<std::pair<int, uint8_t>> bytes) {
        std::vector<uint8_t> r = record;
        for (auto [at, value] : bytes)
            r[at] = value;
        return r;
    };
    const std::vector<uint8_t> hostile[] = {
        damaged({{0, static_cast<uint8_t>((record[0] & 0xC1) | 11 << 1)}}),   // zone 11
        damaged({{14, static_cast<uint8_t>((record[14] & ~0x1C) | 7 << 2)}}), // kind 7
        damaged({{2, static_cast<uint8_t>(record[2] | 7)},
                 {3, static_cast<uint8_t>(record[3] | 2)}}), // a tribute in zone 7
    };
    for (const std::vector<uint8_t>& r : hostile) {
        ASSERT_EQ(DuelEvent::ReceiveHandOver(r.data(), 20), 2);
        EXPECT_EQ(duel().pendingMove.word, 0u);
    }
    duel().mode = 0;
    ASSERT_EQ(DuelEvent::ReceiveHandOver(record.data(), 20), 2) << "a move of the other side is not carried out here";
    duel().mode = 1;
    ASSERT_EQ(DuelEvent::ReceiveHandOver(record.data(), 20), 0);
    ASSERT_EQ(DuelEvent::ReceiveHandOver(record.data(), 20), 2) << "a move under way is not replaced";
    EXPECT_EQ(duel().pendingMove.word, mine.pendingMove.word);
    EXPECT_EQ(duel().pendingMove.entry, mine.pendingMove.entry);
    EXPECT_TRUE(duel().pendingMove.state & kMoveOnPeer);

    // Back on the starting machine: the peer's report ends the wait and raises the option.
    duel() = mine;
    HookRecord::Clear();
    DuelEvent::ReceiveMoveDone();
    EXPECT_EQ(DuelEvent::Run(), 0);
    EXPECT_FALSE(duel().pendingMove.state & kMoveActive);
}

// Cards whose presence changes a summon.
class SummonRulesTest : public PendingMoveTest {
public:
    static constexpr uint16_t k1151 = 240; // summons end face up
    static constexpr uint16_t k686 = 686;  // destroys flip-summoned monsters of level 2 or less
    static constexpr uint16_t k796 = 796;  // goes to defence once summoned
    static constexpr uint16_t kLevel2 = 105;

    SummonRulesTest() : files2_(TestSupport::WriteCardDbFiles(Content(), 1)) { EXPECT_EQ(CardDb::Load(1), 0); }

    static TestSupport::CardDbContent Content()
    {
        TestSupport::CardDbContent c = PlaybackTestCards();
        c.SetCard(k1151, 1151, TestSupport::SpellProp(0));
        c.SetCard(k686, 686, TestSupport::SpellProp(0));
        c.SetCard(k796, 796, TestSupport::MonsterProp(1, 4, 1, 1200, 1800));
        return c;
    }

    TestSupport::MemoryCardFiles files2_;
};

TEST_F(SummonRulesTest, WhileCard1151IsFaceUpASetMonsterIsPlacedFaceUp)
{
    Put(1, kPileSpell, k1151, 1);
    const CardEntry card = Put(0, kPileHand, kOther);
    TakeDecksFromBoard();
    StartAction(kActionSet, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp | kSlotDefence);
    // Still a set: event 5 as a face-up placement, no summon-response offer.
    ASSERT_EQ(Options().size(), 1u);
    EXPECT_EQ(Options()[0].second, DuelAct::ZoneCardWord(card, 0, 0, 1, 1));
    EXPECT_TRUE(Conserved());
}

TEST_F(SummonRulesTest, Card686DestroysALowLevelFlipSummonedMonster)
{
    Put(1, kPileSpell, k686, 1);
    Put(0, 2, kLevel2, 0, 1);
    TakeDecksFromBoard();
    StartAction(kActionFlipSummon, 0, kPileMonster, 2);
    ASSERT_GE(Drive(), 0);
    std::vector<int> numbers;
    for (const Cmd& e : Logged())
        numbers.push_back(CommandNumber(e.code));
    const auto show = std::find(numbers.begin(), numbers.end(), CmdSummonShow);
    ASSERT_NE(show, numbers.end());
    ASSERT_NE(show + 1, numbers.end());
    EXPECT_EQ(*(show + 1), CmdActivateAllCopies);
    EXPECT_EQ(std::find(numbers.begin(), numbers.end(), CmdSummoned), numbers.end());
    EXPECT_TRUE(duel().IsZoneEmpty(0, 2));
    for (const auto& option : Options())
        EXPECT_NE(option.first, 6u) << "the zone was emptied: no flip summon option";
    EXPECT_TRUE(Conserved());
}

TEST_F(SummonRulesTest, Card796GoesToDefenceWhenSummoned)
{
    Put(0, kPileHand, k796);
    TakeDecksFromBoard();
    StartAction(kActionSummon, 0, kPileHand, 0);
    ASSERT_GE(Drive(), 0);
    EXPECT_EQ(duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp | kSlotDefence);
    EXPECT_TRUE(Conserved());
}

TEST_F(PendingMoveTest, TokensAreCreatedNotMoved)
{
    const CardEntry token = duel().CreateCardEntry(0, Cards::kToken);
    ASSERT_NE(token, 0u);
    ASSERT_EQ(DuelEvent::BeginSpecialSummon(0, token, 1, 1, 0, -1, 3), 3);
    ASSERT_GE(Drive(), 0);
    EXPECT_COMMANDS(Logged(), SideFlag(16), {Code(CmdEventReaction), 1920, 0, 4},
                    {Code(CmdSpecialSummonPlace), 3 << 12 | 1 << 9 | 1 << 8,
                     static_cast<uint16_t>((token & 0xF000) | 1920), static_cast<uint16_t>(token >> 16)},
                    {Code(CmdSummoned), 3, 4, 0});
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 3).card), Cards::kToken);
    EXPECT_EQ(duel().Slot(0, 3).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp | kSlotDefence);
    EXPECT_TRUE(Invariants());
}

} // namespace
