#include "screens/duel/tutorial_presentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/headless_screen.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_playback_stubs.h"
#include "support/recording_tutorial.h"
#include "support/synthetic_cards.h"

namespace {

constexpr uint16_t kPlayer1 = 0x8000;

class TutorialPresentationTest : public ::testing::Test {
protected:
    TutorialPresentationTest()
    {
        Duel().ClearRecords();
        Duel().mode = 0;
        DuelScreen::Set(&headless_);
        cards_.Dialogs({{40, "Summon it"}, {41, "Now attack"}});
    }
    ~TutorialPresentationTest() override
    {
        DuelScreen::Set(nullptr);
        Duel().ClearRecords();
    }

    // Presents one command through its animated handler as the playback does, until it
    // finishes; the frames it took, -1 past 1000. The frame's input comes first.
    int Present(DuelLogEntry e, const std::function<void(int)>& perFrame = {})
    {
        DuelState& d = Duel();
        d.currentCommand = e;
        d.presentationProgress = DuelProgress::kBusy;
        const int n = CommandNumber(e.code);
        for (int frame = 1; frame <= 1000; ++frame) {
            if (perFrame)
                perFrame(frame);
            EXPECT_TRUE(CommandPresentation::Present(n, 0));
            if (!DuelProgress::Busy(d))
                return frame;
        }
        return -1;
    }

    TestSupport::SyntheticCards cards_;
    TestSupport::RecordingTutorial tutorial_;
    CHeadlessDuelScreen headless_;
};

struct TutorialCase {
    const char* what;
    DuelLogEntry command;
    int frames;
    std::vector<std::string> calls;
    int busyAfterCall = 0;
};

TEST_F(TutorialPresentationTest, ScriptCommandsDriveTheOverlayAndWaitForIt)
{
    const TutorialCase cases[] = {
        {"portrait shown, then idle", {235, 1, 0, 0}, 2, {"bustup 1"}},
        {"a side the portraits lack shows nothing", {235, 7, 0, 0}, 2, {}},
        {"the command waits while the overlay animates", {236, 0, 0, 0}, 5, {"bustup hide"}, 3},
        {"placement 8 opens at (260, 100) with mark 4", {237, 40, 8, 0}, 2, {"popup 260 100 4 click Summon it"}},
        {"placement 0: no mark; c keeps the popup", {237, 41, 0, 1}, 2, {"popup 260 500 -1 keep Now attack"}},
        {"placement 6", {237, 40, 6, 0}, 2, {"popup 16 500 6 click Summon it"}},
        {"a placement outside the table shows nothing", {237, 40, 9, 0}, 2, {}},
        {"a message without text shows nothing", {237, 42, 1, 0}, 2, {}},
        {"popup hidden", {238, 0, 0, 0}, 2, {"popup hide"}},
        {"player 0 points at a point with a size", {239, 300, 200, 5}, 2, {"point 300 200 5"}},
        {"player 1: the rectangle's digits, centre and half sizes by integer division",
         {kPlayer1 | 239, 1234, 5678, 9012},
         2,
         {"rect 456 234 333 -222"}},
        {"player 1: digits past the screen are clamped to it",
         {kPlayer1 | 239, 9999, 9999, 9999},
         2,
         {"rect 800 600 0 0"}},
        {"player 0: a point past the screen is clamped", {239, 4000, 65535, 2}, 2, {"point 800 600 2"}},
        {"guide hidden", {240, 0, 0, 0}, 2, {"guide hide"}},
        {"the expected pick of the command's side", {kPlayer1 | 242, 1, 5, 2}, 1, {"expect 1 139"}},
        {"an expected pick off the board is no place", {242, 1, 40, 2}, 1, {"expect 1 32"}},
        {"background within the list", {256, 3, 0, 0}, 1, {"background 3"}},
        {"a background past the list shows the duel", {256, 4, 0, 0}, 1, {"background 0"}},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.what);
        tutorial_.calls.clear();
        tutorial_.busyAfterCall = c.busyAfterCall;
        tutorial_.busyQueries = 0;
        EXPECT_EQ(Present(c.command), c.frames);
        EXPECT_EQ(tutorial_.calls, c.calls);
    }
}

TEST_F(TutorialPresentationTest, WaitFramesFinishesOnTheCallPastItsCount)
{
    EXPECT_EQ(Present({241, 0, 0, 0}), 1);
    EXPECT_EQ(Present({241, 5, 0, 0}), 6);
    // Past what the step counter alone holds: the frame counter carries the rest.
    EXPECT_EQ(Present({241, 300, 0, 0}), 301);
}

TEST_F(TutorialPresentationTest, WaitAckPostsTheTokenAndWaitsUntilItIsCleared)
{
    tutorial_.ackAfter = 4;
    EXPECT_EQ(Present({247, 0x1234, 0x0002, 0}), 6);
    EXPECT_EQ(tutorial_.calls, std::vector<std::string>{"ack 135732"});
}

TEST_F(TutorialPresentationTest, WaitPickWaitsForItsCardAndItsPress)
{
    const int card = CardLocation::Make(0, 2, 0, false, true);
    // Hover alone: finished once the card is under the pointer, which is highlighted.
    headless_.SetHoveredLocation(-1);
    EXPECT_EQ(Present({243, 0, 2, 0}, [&](int f) { headless_.SetHoveredLocation(f >= 3 ? card : -1); }), 3);
    EXPECT_EQ(headless_.FocusFlags(), 1);
    // Confirm: the card must be hovered while the confirm is down.
    EXPECT_EQ(Present({243, 1, 2, 0},
                      [&](int f) {
                          headless_.SetHoveredLocation(f == 2 ? -1 : card);
                          Duel().pointerInputFlags = f >= 2 ? kInputConfirm : 0;
                      }),
              3);
    // Another card does not count, whatever is pressed.
    headless_.SetHoveredLocation(CardLocation::Make(0, 3, 0, false, true));
    Duel().pointerInputFlags = kInputConfirm | kInputCancelAny;
    EXPECT_EQ(Present({243, 1, 2, 0}, [](int) {}), -1);
    // No card named: the cancel group's press alone, with no card under the pointer.
    headless_.SetHoveredLocation(-1);
    EXPECT_EQ(Present({243, 2, 16, 0},
                      [&](int f) { Duel().pointerInputFlags = f == 4 ? static_cast<uint32_t>(kInputEsc) : 0; }),
              4);
    Duel().pointerInputFlags = 0;
    EXPECT_EQ(Present({243, 0, 16, 0}), 1);
}

TEST_F(TutorialPresentationTest, JumpsFollowTheRecordAndTheAnswer)
{
    TestSupport::DuelRecordStub record;
    record.commands = {{241, 0, 0, 0}, {250, 7, 0, 0}, {241, 0, 0, 0}, {250, 9, 0, 0}, {241, 0, 0, 0}};
    record.cursor = 4;
    EXPECT_EQ(Present({249, 9, 0, 0}), 1);
    EXPECT_EQ(record.cursor, 3u);
    record.cursor = 4;
    EXPECT_EQ(Present({249, 8, 0, 0}), 1);
    EXPECT_EQ(record.cursor, 0u) << "a missing label leaves the cursor at the start";
    record.cursor = 4;
    Duel().popupAnswer = 2;
    EXPECT_EQ(Present({248, 7, 1, 0}), 1);
    EXPECT_EQ(record.cursor, 4u) << "no jump while the answer differs";
    EXPECT_EQ(Present({248, 7, 2, 0}), 1);
    EXPECT_EQ(record.cursor, 1u);
}

// A computer-side pick stands in for the player's: three candidates tagged 3, 1 and 2, and
// the pick is the third.
class ScriptedPicks final : public ISelectionRules {
public:
    explicit ScriptedPicks(std::vector<uint16_t> cards) : cards_(std::move(cards)) { SelectionRules::Set(this); }
    ~ScriptedPicks() override { SelectionRules::Set(nullptr); }
    int CollectEffectCandidates(int, int, int) override { return 0; }
    int PickCandidate(int, uint16_t, int) override
    {
        SelectionList& s = Duel().selection;
        s.count = static_cast<uint16_t>(cards_.size());
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            s.candidates[i] = cards_[i];
            SelectionSetTag(static_cast<int>(i), i == 0 ? 3 : static_cast<int>(i));
        }
        s.cursor = 2;
        return 2;
    }
    int PickCandidates(int, uint16_t, int, int) override { return 0; }

private:
    std::vector<uint16_t> cards_;
};

// One lesson played by the rules' playback through the headless presentation and through the
// duel screen's handlers, with the same input frame by frame: the same commands presented in
// the same order, the same record cursor, answer and selection after each.
class LessonTest : public TutorialPresentationTest {
protected:
    static constexpr int kPlayed = 16;

    struct Trace {
        std::vector<std::string> steps;
        std::vector<std::string> calls;
        int frames = 0;
    };

    // The screen presents; the hover comes from its headless part.
    Trace Play(IDuelScreen& screen, CHeadlessDuelScreen& hover)
    {
        Duel().ClearRecords();
        Duel().mode = 1 << 2; // side 1 is the computer's
        tutorial_.calls.clear();
        tutorial_.busyAfterCall = 2;
        tutorial_.ackAfter = 3;
        TestSupport::DuelRecordStub record;
        record.commands = {
            {256, 1, 0, 0},
            {235, 0, 0, 0},
            {237, 40, 8, 0},
            {kPlayer1 | 251, 12, 0, 0},
            {248, 5, 2, 0},
            {237, 41, 1, 0}, // skipped by the jump
            {250, 5, 0, 0},
            {252, 1, 1, 0},
            {kPlayer1 | 239, 1234, 5678, 9012},
            {242, 1, 2, 0},
            {243, 1, 2, 0},
            {247, 1, 0, 0},
            {241, 3, 0, 0},
            {240, 0, 0, 0},
            {238, 0, 0, 0},
            {236, 0, 0, 0},
            {249, 6, 0, 0}, // a missing label: back to the start
        };
        DuelScreen::Set(&screen);
        ScriptedPicks picks(pickCards_);
        Trace trace;
        int played = 0;
        for (trace.frames = 1; trace.frames < 2000; ++trace.frames) {
            DuelState& d = Duel();
            d.pointerInputFlags = trace.frames % 5 == 0 ? kInputConfirm : 0;
            hover.SetHoveredLocation(trace.frames % 7 < 4 ? CardLocation::Make(0, 2, 0, false, true) : -1);
            if (!DuelProgress::Busy(d) && d.commandQueue.count == 0) {
                if (played == kPlayed || record.AtEnd())
                    break;
                DuelReplay::FeedCommands(0);
            }
            DuelPlayback::Step();
            if (DuelProgress::Busy(d))
                continue;
            ++played;
            trace.steps.push_back(std::to_string(CommandNumber(d.currentCommand.code)) + " cursor " +
                                  std::to_string(record.cursor) + " answer " + std::to_string(d.popupAnswer) +
                                  " selection " + std::to_string(d.selection.cursor));
        }
        trace.calls = tutorial_.calls;
        DuelScreen::Set(&headless_);
        return trace;
    }

    std::vector<uint16_t> pickCards_{cards_.Plain(), cards_.Plain(), cards_.Plain()};
};

TEST_F(LessonTest, ALessonPlaysTheSameThroughBothPresentations)
{
    CHeadlessDuelScreen headless;
    const Trace quick = Play(headless, headless);
    CAnimatedDuelScreen animated;
    const Trace shown = Play(animated, animated.Headless());
    ASSERT_EQ(quick.steps.size(), static_cast<std::size_t>(kPlayed));
    EXPECT_EQ(shown.steps, quick.steps);
    EXPECT_GT(shown.frames, quick.frames) << "the overlay and the player are waited for";
    // The jump skipped the second popup; the answer became the card tagged 1; the lesson's
    // last jump found no label.
    const std::string tagged = std::to_string(CardIdFromIndex(pickCards_[1]));
    EXPECT_EQ(quick.steps[3], "251 cursor 4 answer 2 selection 2");
    EXPECT_EQ(quick.steps[4], "248 cursor 6 answer 2 selection 2");
    EXPECT_EQ(quick.steps[6], "252 cursor 8 answer " + tagged + " selection 2");
    EXPECT_EQ(quick.steps.back(), "249 cursor 0 answer " + tagged + " selection 2");
    EXPECT_TRUE(quick.calls.empty()) << "the headless presentation shows nothing";
    const std::vector<std::string> calls{"background 1",
                                         "bustup 0",
                                         "popup 260 100 4 click Summon it",
                                         "rect 456 234 333 -222",
                                         "expect 1 4",
                                         "ack 1",
                                         "guide hide",
                                         "popup hide",
                                         "bustup hide"};
    EXPECT_EQ(shown.calls, calls);
}

} // namespace
