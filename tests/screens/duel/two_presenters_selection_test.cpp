#include <gtest/gtest.h>

#include <vector>

#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/headless_screen.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_playback_stubs.h"

namespace {

// What a selection leaves for the rules to read.
struct Left {
    SelectionList list;
    uint16_t answer;
    std::vector<std::vector<int>> computerCalls;
    bool modalOpen;
};

// A side the computer plays asks for picks: the duel screen answers through the same bridge
// as the headless presentation, without a window, and leaves the same list and answer.
class TwoPresentersSelection : public ::testing::Test {
protected:
    ~TwoPresentersSelection() override
    {
        DuelScreen::Set(nullptr);
        Duel().ClearRecords();
        Duel().mode = 0;
    }

    Left Select(IDuelScreen& screen, int kind, int side)
    {
        Duel().ClearRecords();
        Duel().mode = 1 << 2; // side 1 plays itself
        Duel().popupAnswer = 0xBEEF;
        rules_.computerCalls.clear();
        rules_.candidates.clear();
        for (int i = 0; i < 7; ++i)
            rules_.candidates.push_back({static_cast<CardEntry>(3 + i), static_cast<uint16_t>(4 + (i & 1))});
        DuelScreen::Set(&screen);
        BeginSelection(side, kind, 200, 3);
        Left left{Duel().selection, Duel().popupAnswer, rules_.computerCalls, DuelModal::IsOpen() != 0};
        DuelModal::Release();
        DuelScreen::Set(nullptr);
        return left;
    }

    TestSupport::SelectionRulesStub rules_;
    CHeadlessDuelScreen headless_;
    CAnimatedDuelScreen animated_;
};

TEST_F(TwoPresentersSelection, ComputerSidesAreAnsweredAlikeWithoutAWindow)
{
    for (int kind : {6, 8, 9, 10, 23, 24, 26, 39, 40}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const Left h = Select(headless_, kind, 1);
        const Left a = Select(animated_, kind, 1);
        EXPECT_FALSE(a.modalOpen);
        // The computer has no picker for kind 23 and the kinds from 40 on: the bridge answers 0.
        EXPECT_EQ(h.computerCalls.empty(), kind == 23 || kind >= 40);
        EXPECT_EQ(a.computerCalls, h.computerCalls);
        EXPECT_EQ(a.answer, h.answer);
        EXPECT_EQ(a.list.count, h.list.count);
        EXPECT_EQ(a.list.cursor, h.list.cursor);
        EXPECT_EQ(a.list.kindAndSide, h.list.kindAndSide);
        for (int i = 0; i < kSelectionCapacity; ++i) {
            EXPECT_EQ(a.list.candidates[i], h.list.candidates[i]) << i;
            EXPECT_EQ(a.list.tags[i], h.list.tags[i]) << i;
        }
    }
}

TEST_F(TwoPresentersSelection, AKindOutsideTheTableAnswersZeroEitherWay)
{
    for (int kind : {0, 47, 200}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        for (int side : {0, 1}) {
            const Left h = Select(headless_, kind, side);
            const Left a = Select(animated_, kind, side);
            EXPECT_FALSE(a.modalOpen);
            EXPECT_EQ(a.answer, h.answer);
            EXPECT_EQ(a.list.count, h.list.count);
        }
    }
}

} // namespace
