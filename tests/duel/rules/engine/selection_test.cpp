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
