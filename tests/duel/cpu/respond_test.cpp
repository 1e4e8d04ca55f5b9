#include <algorithm>
#include <vector>

#include "cpu_fixture.h"
#include "duel/cpu/respond.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/rules_stand_ins.h"

namespace {

using TestSupport::AlwaysActivatable;

constexpr int kSilenceTrapsBit = 3;

// The walkers over the real tables, for side 0; every card they name here has an effect that
// may always be activated, so the legality test only asks place, timing and cost.
class RespondTest : public CpuTest {
protected:
    RespondTest()
    {
        for (uint16_t id : {370, 680, 1002, 1019, 1022, 1033, 1532})
            records_.push_back({id, 0, nullptr, nullptr, AlwaysActivatable, nullptr, nullptr});
        CardEffect::SetTable(records_);
        Duel().turnCounter = 1;
    }
    ~RespondTest() override
    {
        CardEffect::SetTable({});
        TestSupport::ClearChainLists();
    }

    // A set card, armed (set before this turn), in a zone of the side.
    CardEntry SetArmed(int side, int zone, uint16_t index)
    {
        const CardEntry e = board_.SpellTrap(side, zone, index, false);
        Duel().Slot(side, zone).state |= kSlotArmed;
        return e;
    }
    static ChainLink LinkOf(uint16_t index, int side, int pile = 5) { return MakeTestLink(index, side, pile, 0); }
    // Where the posted activation points: PileCode and index.
    static int PostedPile() { return DuelAction::PileCode(); }
    static int PostedIndex() { return Duel().action.index; }
    static uint16_t PostedCard() { return Duel().action.card; }
    void Blank() { Duel().action = ActionBlock{}; }

    std::vector<CardEffectRecord> records_;
};

TEST_F(RespondTest, PostsTheActivationIntoTheActionBlockKeepingTheOtherHalves)
{
    const uint16_t c680 = cards_.Trap(680);
    for (int side : {0, 1}) {
        for (bool run : {false, true}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " run " << run);
            Reset();
            const CardEntry e = SetArmed(side, 7, c680);
            ActionBlock& b = Duel().action;
            b = ActionBlock{};
            b.card = 77;
            b.word = static_cast<uint16_t>(0xA500u | kActionChoiceOpen | 1u << 7 | (run ? kActionToRun : 0) |
                                           kActionSet << kActionKindShift);
            b.step = 0x3C42;
            b.location = 0x1E5A;
            b.index = 9;
            Duel().actionWord = 0xAB00;
            ASSERT_EQ(Ai::AnswerOpenWindow(side), 1);
            EXPECT_EQ(b.card, c680);
            EXPECT_EQ(DuelAction::Kind(), kActionActivate);
            EXPECT_TRUE(b.word & kActionPerforming);
            EXPECT_EQ((b.word & kActionToRun) != 0, run) << "the run bit keeps its value";
            EXPECT_EQ(b.word & (0xFF00u | kActionChoiceOpen | 1u << 7), 0xA500u | kActionChoiceOpen | 1u << 7);
            EXPECT_EQ(b.step, 0x0042) << "the executor's step 0, the choice's step kept";
            EXPECT_EQ(b.location, ((5 << 1 | side) << 8) | 0x5A);
            EXPECT_EQ(b.index, 2);
            EXPECT_EQ(DuelAction::Uid(), CardUidOf(e));
            EXPECT_EQ(Duel().actionWord >> 8, 0xAB) << "the playback byte kept";
        }
    }
}

TEST_F(RespondTest, MonsterCopiesOnlyFaceUpInTheMonsterZones)
{
    const uint16_t c370 = cards_.Monster(370);
    Place(0, 1, c370, false, true);
    ToHand(0, c370);
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 0) << "set, or in the hand";
    Place(0, 3, c370, true, false);
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedCard(), c370);
    EXPECT_EQ(PostedPile(), kPileMonster);
    EXPECT_EQ(PostedIndex(), 3);
}

TEST_F(RespondTest, FieldCopiesBeforeTheHandCopy)
{
    Duel().turnState = 0; // S's turn: a spell may come from the hand
    const uint16_t c1002 = cards_.Spell(1002, 5);
    ToHand(0, cards_.Plain());
    ToHand(0, c1002);
    board_.SpellTrap(0, 6, c1002, false); // set this turn: not armed
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedPile(), kPileHand) << "the set copy was refused";
    EXPECT_EQ(PostedIndex(), 1);
    Blank();
    Duel().Slot(0, 6).state |= kSlotArmed;
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedPile(), kPileSpell);
    EXPECT_EQ(PostedIndex(), 1);
}

TEST_F(RespondTest, ZonesInOrderWhateverTheirFace)
{
    // 1532 asks for a monster in S's graveyard and a low-level face-up monster of O.
    const uint16_t c1532 = cards_.Trap(1532);
    ToGraveyard(0, cards_.Plain());
    Put(1, 0, {.level = 1});
    board_.SpellTrap(0, 8, c1532, true);
    SetArmed(0, 6, c1532);
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedIndex(), 1) << "the set copy in zone 6 before the face-up one in zone 8";
    Blank();
    board_.SpellTrap(0, 5, c1532, true);
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedIndex(), 0);
    Blank();
    Duel().Slot(1, 0).card = 0;
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 0) << "the row's rule rejects every copy";
}

TEST_F(RespondTest, NoSecondLinkOfTheSameCardOfThisSide)
{
    const uint16_t c680 = cards_.Trap(680);
    SetArmed(0, 5, c680);
    SetArmed(0, 8, c680);
    const ChainLink own = LinkOf(c680, 0, 6);
    TestSupport::SetChainLists(&own, 1, nullptr, 0);
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 0);
    const ChainLink theirs = LinkOf(c680, 1, 6);
    TestSupport::SetChainLists(&theirs, 1, nullptr, 0);
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 1) << "the other side's link of the same card";
}

TEST_F(RespondTest, ASilencedCardIsNeverTried)
{
    SetArmed(0, 5, cards_.Trap(680));
    Duel().duelFlags |= 1u << kSilenceTrapsBit;
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 0);
    Duel().duelFlags &= ~(1u << kSilenceTrapsBit);
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 1);
}

TEST_F(RespondTest, NeverAnswersItsOwnSpellsAndTrapsExcept1424)
{
    SetArmed(0, 5, cards_.Trap(1019));
    struct Row {
        const char* what;
        uint16_t card;
        int side;
        bool byOther;
        int expected;
    };
    const Row rows[] = {
        {"own spell", cards_.Spell(1707), 0, false, 0},
        {"own trap", cards_.Trap(1708), 0, false, 0},
        {"own monster effect", cards_.Plain(), 0, false, 1},
        {"own 1424", cards_.Trap(1424), 0, false, 1},
        {"the opponent's spell", cards_.Spell(1707), 1, false, 1},
        {"own card activated by the opponent", cards_.Spell(1707), 0, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Blank();
        ChainLink link = LinkOf(r.card, r.side, 9);
        if (r.byOther)
            link.word[1] |= kLocationByNonController;
        EXPECT_EQ(Ai::AnswerChainLink(0, link), r.expected);
    }
}

TEST_F(RespondTest, ChainTableBeforeResponseTable)
{
    const uint16_t c680 = cards_.Trap(680), c1022 = cards_.Trap(1022);
    SetArmed(0, 5, c680);
    SetArmed(0, 9, c1022);
    const ChainLink link = LinkOf(cards_.Spell(1707), 1, 5);
    ASSERT_EQ(Ai::AnswerChainLink(0, link), 1);
    EXPECT_EQ(PostedCard(), c1022);
    Blank();
    ASSERT_EQ(Ai::AnswerOpenWindow(0), 1);
    EXPECT_EQ(PostedCard(), c680) << "a window walks the response table only";
}

TEST_F(RespondTest, ACardListedTwiceIsTriedWithEachRowsRule)
{
    // 1033's first chain row counters traps only; its second row any card of the opponent.
    const uint16_t c1033 = cards_.Trap(1033);
    SetArmed(0, 5, c1033);
    ASSERT_EQ(Ai::AnswerChainLink(0, LinkOf(cards_.Spell(1707), 1)), 1);
    EXPECT_EQ(PostedCard(), c1033);
    Blank();
    EXPECT_EQ(Ai::AnswerChainLink(0, LinkOf(cards_.Spell(337), 1)), 0) << "both rows reject 337";
}

TEST_F(RespondTest, WithoutTheCardNothingIsPosted)
{
    Duel().action.word = kActionToRun;
    EXPECT_EQ(Ai::AnswerOpenWindow(0), 0);
    EXPECT_EQ(Ai::AnswerChainLink(0, LinkOf(cards_.Spell(1707), 1)), 0);
    EXPECT_EQ(Duel().action.word, kActionToRun);
}

} // namespace
