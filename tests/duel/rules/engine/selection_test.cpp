#include "duel/rules/engine/selection_bridge.h"
#include "playback_fixture.h"

namespace {

class SelectionTest : public PlaybackTest {
public:
    SelectionTest()
    {
        rules.candidates = {{100u, 1}, {101u, 4}, {102u, 2}};
        runner_.Screen().SetAnswerSource(&answers);
    }
    ~SelectionTest() override { runner_.Screen().SetAnswerSource(nullptr); }

    TestSupport::SelectionRulesStub rules;
    TestSupport::ScriptedPopupAnswers answers{{}, {{2, 0}}};
};

TEST_F(SelectionTest, HumanPicksCarryMarksInPickOrder)
{
    EXPECT_EQ(BeginSelection(1, 9, 100, 3), 0);
    EXPECT_EQ(duel().selection.kindAndSide, 9 * 2 + 1);
    EXPECT_EQ(SelectionCount(), 3);
    EXPECT_EQ(SelectionTagAt(2), 1);
    EXPECT_EQ(SelectionTagAt(0), 2);
    EXPECT_EQ(SelectionTagAt(1), 0);
    EXPECT_EQ(duel().popupAnswer, 2);
    EXPECT_EQ(CardIndexOf(*SelectionCurrentEntry()), 102); // the first pick is current
    EXPECT_EQ(SelectionCurrentZone(), 2);
    EXPECT_EQ(CardIndexOf(*SelectionEntryByTag(2)), 100);
    EXPECT_EQ(SelectionEntryByTag(7), nullptr) << "an absent mark names no entry, never one past the list";
    EXPECT_EQ(FindSelectionTag(7), 3);
    EXPECT_EQ(duel().selection.cursor, -1);
    EXPECT_EQ(*SelectionCurrentEntry(), 0u); // a cursor outside reads a detached zero entry
    EXPECT_EQ(SelectionCurrentZone(), 0);
}

// The headless presentation answers as the selection window does on closing, so that a card
// reading the answer after a human's selection sees the same value through either presentation.
TEST_F(SelectionTest, HeadlessAnswersAreTheWindowsAnswers)
{
    const struct {
        int kind;
        std::vector<int> picks;
        int answer;
    } cases[] = {
        {3, {2}, 0},           // a list only viewed
        {6, {2}, 2},           // one pick: the candidate
        {40, {1}, 1},          //
        {41, {}, 0},           // nothing picked
        {9, {2, 0}, 2},        // several: how many
        {23, {1}, 1},          // the first pick ends it
        {43, {0}, -1},         // card naming: the card at that place of the names list
        {44, {kCardCount}, 0}, // no card
        {45, {}, 0},           //
    };
    for (const auto& c : cases) {
        TestSupport::ScriptedPopupAnswers scripted{{}, {c.picks}};
        runner_.Screen().SetAnswerSource(&scripted);
        BeginSelection(0, c.kind, 100, 0);
        const int expected =
            c.answer >= 0 ? c.answer : static_cast<int>(CardNamingList(c.kind, SelectionKind::kNamingEditions).at(0));
        EXPECT_EQ(duel().popupAnswer, expected) << c.kind;
    }
    runner_.Screen().SetAnswerSource(&answers);
}

TEST_F(SelectionTest, ComputerSidePicksWithoutAWindow)
{
    duel().mode = 1 << 2; // side 1 is computer-controlled
    EXPECT_EQ(BeginSelection(1, 6, 101, 5), 0);
    EXPECT_EQ(BeginSelection(1, 25, 101, 5), 1);
    EXPECT_EQ(BeginSelection(1, 23, 101, 5), 0); // neither picker's kind
    ASSERT_EQ(rules.computerCalls.size(), 2u);
    EXPECT_EQ(rules.computerCalls[0], (std::vector<int>{1, 101, 5, 0}));
    EXPECT_EQ(rules.computerCalls[1], (std::vector<int>{1, 101, 5, 2}));
    EXPECT_EQ(runner_.Screen().Selections(), 0);
    BeginSelection(1, 3, 101, 5); // kinds up to 5 open the window even for the computer
    EXPECT_EQ(runner_.Screen().Selections(), 1);
}

TEST_F(SelectionTest, TagsKeepTheirSourceAndStayInTheList)
{
    BeginSelection(0, 9, 100, 0);
    EXPECT_EQ(SelectionSetTag(1, 9), 1);
    EXPECT_EQ(duel().selection.tags[1], 9 << 8 | 4);
    EXPECT_EQ(SelectionSetTag(128, 1), 128);
    EXPECT_EQ(SelectionTagAt(128), 0);
}

TEST_F(SelectionTest, ScriptSelectionsSetTheScriptRegister)
{
    Play(251, 170, 0, 0);
    ASSERT_EQ(answers.selections.size(), 1u);
    EXPECT_EQ(answers.selections[0].first, 11);
    EXPECT_EQ(duel().popupAnswer, 2); // the cursor: the first pick
    Play(252, 1, 2);
    EXPECT_EQ(duel().popupAnswer, Id(100));
    Play(252, 1, 9); // no candidate with that mark: unchanged
    EXPECT_EQ(duel().popupAnswer, Id(100));
}

} // namespace

namespace {

// A list written by hand: each candidate with its source bits, of the kind given.
class SelectionDisplayTest : public PlaybackTest {
public:
    void List(int kind, std::vector<std::pair<CardEntry, uint16_t>> entries)
    {
        SelectionList& s = duel().selection;
        s = SelectionList{};
        s.kindAndSide = static_cast<uint16_t>(kind * 2);
        for (const auto& [entry, source] : entries) {
            s.candidates[s.count] = entry;
            s.tags[s.count++] = source;
        }
    }
};

TEST_F(SelectionDisplayTest, ABanishedListingHidesOnlyTheOtherSidesFaceDownCards)
{
    // Side 1's banished pile: face down, face up, face down; side 0's own face-down card.
    const CardEntry hidden = Put(1, kPileBanished, Cards::kMonster);
    const CardEntry shown = Put(1, kPileBanished, Cards::kSpell);
    const CardEntry hidden2 = Put(1, kPileBanished, Cards::kTrap);
    duel().Player(1).banishedInfo[0] = kBanishedFaceDown;
    duel().Player(1).banishedInfo[2] = kBanishedFaceDown;
    const CardEntry own = NewCard(Cards::kFusion, 0);
    const std::vector<std::pair<CardEntry, uint16_t>> entries = {{hidden, 16}, {shown, 16}, {hidden2, 16}};
    List(4, entries);
    EXPECT_EQ(SelectionCardIndex(0), 0);
    EXPECT_EQ(SelectionCardIndex(1), Cards::kSpell);
    EXPECT_EQ(SelectionCardIndex(2), 0);
    EXPECT_EQ(SelectionCardIndex(3), 0) << "past the count";
    List(3, entries);
    EXPECT_EQ(SelectionCardIndex(0), Cards::kMonster) << "only the banished listing hides cards";
    duel().Player(0).banishedInfo[0] = kBanishedFaceDown;
    List(4, {{own, 16}});
    EXPECT_EQ(SelectionCardIndex(0), Cards::kFusion) << "the local side sees its own cards";
}

// A banished listing longer than any banished pile (a list no pile could give, as a foreign
// record might write it): the other side's entries past the pile's capacity show as hidden,
// judged without reading past the pile.
TEST_F(SelectionDisplayTest, EntriesPastTheBanishedPileShowAsHidden)
{
    std::vector<std::pair<CardEntry, uint16_t>> entries;
    for (int i = 0; i < kSelectionCapacity; ++i)
        entries.push_back({NewCard(Cards::kSpell, 1), 16});
    List(4, entries);
    EXPECT_EQ(SelectionCardIndex(0), Cards::kSpell) << "within the pile: face up";
    for (int i : {kBanishedCapacity, kSelectionCapacity - 1})
        EXPECT_EQ(SelectionCardIndex(i), 0) << i;
}

TEST_F(SelectionDisplayTest, EntryFlagsTable)
{
    namespace F = SelectionEntryFlag;
    const auto position = [](CardEntry e, int p) { return e | static_cast<CardEntry>(p) << 19; };
    const CardEntry monster = NewCard(Cards::kMonster, 0);
    const CardEntry fusion = NewCard(Cards::kFusion, 0);
    const CardEntry spell = NewCard(Cards::kSpell, 0);
    const CardEntry theirs = NewCard(Cards::kMonster, 1);
    const CardEntry blocker = Put(0, kPileBanished, Cards::kMonster);
    const CardEntry faceDown = Put(0, kPileBanished, Cards::kMonster);
    duel().Player(0).banishedInfo[0] = kBanishedBlocksZone;
    duel().Player(0).banishedInfo[1] = kBanishedFaceDown;
    const struct {
        const char* name;
        CardEntry entry;
        uint16_t source;
        int flags;
    } cases[] = {
        {"a hand monster shows its source only", position(monster, 1), 1, 1},
        {"a graveyard monster in position 1", position(monster, 1), 4, 4 | F::kPositionOne},
        {"a graveyard monster in position 2", position(monster, 2), 4, 4 | F::kPositionTwo},
        {"position 3 marks nothing", position(monster, 3), 4, 4},
        {"a fusion monster not summoned properly", fusion, 4, 4 | F::kConditionUnmet},
        {"a fusion monster summoned properly", fusion | 1u << 14, 4, 4},
        {"a fusion monster from the deck", fusion, 2, 2},
        {"a spell from the graveyard", position(spell, 1), 4, 4},
        {"a banished card that blocks a zone", position(blocker, 2), 16, 16 | F::kPositionTwo | F::kBanishedBlocksZone},
        {"a face-down banished card shows nothing else", position(faceDown, 1), 16, 16 | F::kBanishedFaceDown},
        {"a banished monster not in the pile", position(monster, 1), 16, 16 | F::kPositionOne},
        {"the other side's card", theirs, 4, 4 | F::kNotOwned},
        {"the other side's card from every place", NewCard(Cards::kMonster, 1), 0x1F, 0x1F | F::kNotOwned},
    };
    for (const auto& c : cases) {
        List(6, {{c.entry, static_cast<uint16_t>(c.source | 7 << 8)}});
        EXPECT_EQ(SelectionEntryFlags(0), c.flags) << c.name;
    }
    EXPECT_EQ(SelectionEntryFlags(1), 0) << "past the count";
    EXPECT_EQ(SelectionEntryFlags(-1), 0);
}

TEST_F(SelectionDisplayTest, UndoingAPickRenumbersTheLaterOnes)
{
    List(10, {{1, 4}, {2, 4}, {3, 4}, {4, 4}});
    SelectionSetTag(2, 1);
    SelectionSetTag(0, 2);
    SelectionSetTag(3, 3);
    EXPECT_EQ(SelectionUndoPick(0), 2);
    EXPECT_EQ(SelectionTagAt(0), 0);
    EXPECT_EQ(SelectionTagAt(2), 1);
    EXPECT_EQ(SelectionTagAt(3), 2);
    EXPECT_EQ(duel().selection.tags[3], 2 << 8 | 4) << "the source stays";
    EXPECT_EQ(SelectionUndoPick(1), 0) << "nothing to undo";
    EXPECT_EQ(SelectionTagAt(3), 2);
}

TEST_F(SelectionDisplayTest, RequiredPicksFollowTheKindsTable)
{
    const struct {
        int kind, count, required;
    } cases[] = {{7, 5, 1}, {9, 5, 3}, {9, 2, 2}, {22, 40, 16}, {23, 5, 1}, {24, 5, 1}, {26, 5, 3}, {39, 40, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(SelectionKind::RequiredPicks(c.kind, c.count), c.required) << c.kind;
}

TEST_F(SelectionTest, AKindOutsideTheTableOpensNothingAndAnswersZero)
{
    for (int kind : {0, -1, 47, 300}) {
        duel().popupAnswer = 5;
        EXPECT_EQ(BeginSelection(0, kind, 100, 0), 0);
        EXPECT_EQ(duel().popupAnswer, 0) << kind;
    }
    EXPECT_EQ(runner_.Screen().Selections(), 0);
    EXPECT_TRUE(answers.selections.empty());
}

TEST_F(SelectionTest, FindingAMissingTagNeverReadsPastTheCount)
{
    BeginSelection(0, 9, 100, 0);      // picks 2 then 0
    duel().selection.tags[3] = 5 << 8; // past the count of 3
    EXPECT_EQ(FindSelectionTag(5), 3);
    EXPECT_EQ(duel().selection.cursor, -1);
    EXPECT_EQ(SelectionEntryByTag(5), nullptr);
}

} // namespace
