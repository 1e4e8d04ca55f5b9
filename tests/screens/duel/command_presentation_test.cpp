#include "screens/duel/command_presentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/task.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "support/headless_duel_runner.h"
#include "support/synthetic_cards.h"

namespace {

// An effect that stays alive for a number of frames.
class CountdownEffect : public CTask {
public:
    explicit CountdownEffect(int frames) : CTask(1), left_(frames) { enabled = frames > 0; }
    void Tick()
    {
        if (left_ > 0 && --left_ == 0)
            enabled = 0;
    }

private:
    int left_;
};

// The scene's pieces as the handlers reach them, recorded; the phase indicator stays busy
// for a set number of queries, and the banners start effects of set lengths.
class RecordingStage : public IPresentationStage {
public:
    void SetPhase(int side, int phase) override
    {
        calls.push_back("phase " + std::to_string(side) + " " + std::to_string(phase));
    }
    bool PhaseIndicatorIsBusy() override { return indicatorBusy > 0 && indicatorBusy--; }
    void StartAttack(int side) override { calls.push_back("attack " + std::to_string(side)); }
    void StopAttack() override { calls.push_back("stop"); }
    void ShowDuelStart() override
    {
        calls.push_back("start");
        Effect(startFrames);
    }
    void ShowDuelEnd(int result) override
    {
        calls.push_back("end " + std::to_string(result));
        Effect(endFrames);
    }
    void SetLifeCounter(int side, int value) override
    {
        calls.push_back("life " + std::to_string(side) + " " + std::to_string(value));
    }

    void Effect(int frames)
    {
        auto* e = new CountdownEffect(frames);
        effects.push_back(e);
        AddDuelEffect(e);
    }
    void Tick()
    {
        for (CountdownEffect* e : effects)
            e->Tick();
    }

    std::vector<std::string> calls;
    std::vector<CountdownEffect*> effects;
    int indicatorBusy = 0;
    int startFrames = 0;
    int endFrames = 0;
};

class CommandPresentationTest : public ::testing::Test {
protected:
    CommandPresentationTest()
    {
        Duel().ClearRecords();
        Duel().mode = 0;
        DuelEffects::Install(&effects_);
        PresentationStage::Set(&stage_);
    }
    ~CommandPresentationTest() override
    {
        PresentationStage::Set(nullptr);
        DuelEffects::Install(nullptr);
        Duel().ClearRecords();
    }

    // Presents one command as the playback does (busy set, one call per frame) until it
    // finishes; the frames it took, -1 past 1000.
    int Present(DuelLogEntry e)
    {
        DuelState& d = Duel();
        d.currentCommand = e;
        d.presentationProgress = DuelProgress::kBusy;
        const int n = CommandNumber(e.code);
        const int argument = n >= 80 && n <= 85 ? n - 80 : 0;
        for (int frame = 1; frame <= 1000; ++frame) {
            EXPECT_TRUE(CommandPresentation::Present(n, argument));
            // The step counter never carries into the frame counter.
            EXPECT_LT(DuelProgress::Step(d), 8);
            if (!DuelProgress::Busy(d))
                return frame;
            stage_.Tick();
        }
        return -1;
    }

    CTaskHolderList effects_;
    RecordingStage stage_;
};

struct HandlerCase {
    const char* what;
    std::function<void(RecordingStage&)> setup;
    DuelLogEntry command;
    int frames;
    std::vector<std::string> calls;
    std::function<void()> check;
};

TEST_F(CommandPresentationTest, HandlersTakeTheirFramesAndShowTheirPictures)
{
    const HandlerCase cases[] = {
        {"turn change in one frame, no phase lit for the next player",
         [](auto&) {
             Duel().turnCounter = 3;
             Duel().turnState = 0 | 4 << 1;
         },
         {3, 0, 0, 0},
         1,
         {"phase 1 -1"},
         [] {
             EXPECT_EQ(Duel().turnCounter, 4);
             EXPECT_EQ(Duel().turnState & 0xF, 1 | 7 << 1);
         }},
        {"battle phase starts the attack effect, waits for the indicator",
         [](auto& s) {
             Duel().turnState = 1 | 2 << 1;
             s.indicatorBusy = 5;
         },
         {0x8000 | 83, 0, 0, 0},
         7,
         {"attack 1", "phase 1 3"},
         [] { EXPECT_EQ(Duel().turnState >> 1 & 7, 3); }},
        {"battle phase entered again restarts the attack effect",
         [](auto&) { Duel().turnState = 3 << 1; },
         {83, 0, 0, 0},
         2,
         {"attack 0", "phase 0 3"},
         {}},
        {"leaving the battle phase stops the attack effect",
         [](auto&) { Duel().turnState = 3 << 1; },
         {84, 0, 0, 0},
         2,
         {"stop", "phase 0 4"},
         [] { EXPECT_EQ(Duel().turnState >> 1 & 7, 4); }},
        {"another phase outside battle leaves the attack effect alone",
         [](auto&) { Duel().turnState = 1 << 1; },
         {82, 0, 0, 0},
         2,
         {"phase 0 2"},
         {}},
        {"duel start waits on its banner", [](auto& s) { s.startFrames = 40; }, {20, 0, 0, 0}, 41, {"start"}, {}},
        {"duel end seen from the local side", [](auto& s) { s.endFrames = 10; }, {4, 0, 0, 0}, 11, {"end 0"}, {}},
        {"duel end of the other side swaps win and loss", [](auto&) {}, {0x8000 | 4, 0, 0, 0}, 2, {"end 1"}, {}},
        {"a draw stays a draw", [](auto&) {}, {0x8000 | 4, 2, 0, 0}, 2, {"end 2"}, {}},
        {"duel end past a draw shows nothing but waits for running effects",
         [](auto& s) { s.Effect(6); },
         {4, 3, 0, 0},
         7,
         {},
         {}},
        {"duel-wide flag", [](auto&) {}, {12, 5, 1, 0}, 1, {}, [] { EXPECT_EQ(Duel().duelFlags, 1u << 5); }},
        {"side flag", [](auto&) {}, {0x8000 | 13, 2, 1, 0}, 1, {}, [] { EXPECT_EQ(Duel().SideFlags(1), 1u << 2); }},
        {"zone flag", [](auto&) {}, {14, 6, 3, 1}, 1, {}, [] { EXPECT_EQ(Duel().Slot(0, 6).flags, 1u << 3); }},
        {"terrain without a backdrop writes the state and finishes",
         [](auto&) {},
         {17, 4, 0, 0},
         2,
         {},
         [] { EXPECT_EQ(Duel().fieldTerrain & 0xF, 4); }},
        {"no-op", [](auto&) {}, {250, 7, 0, 0}, 1, {}, {}},
        {"life points zero",
         [](auto&) {
             Duel().Player(1).lifePoints = 1200;
             Duel().mode = 0x1;
         },
         {0x8000 | 64, 0, 0, 0},
         1,
         {"life 1 0"},
         [] {
             EXPECT_EQ(Duel().Player(1).lifePoints, 0);
             EXPECT_EQ(Duel().mode & 0x240, 0x240);
         }},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Duel().ClearRecords();
        Duel().mode = 0;
        stage_ = RecordingStage{};
        c.setup(stage_);
        EXPECT_EQ(Present(c.command), c.frames);
        EXPECT_EQ(stage_.calls, c.calls);
        if (c.check)
            c.check();
        effects_.Purge();
    }
}

TEST_F(CommandPresentationTest, StoreKeepsThreeCardIndices)
{
    TestSupport::SyntheticCards cards;
    const uint16_t a = cards.Plain({}), b = cards.Plain({}), c = cards.Plain({});
    EXPECT_EQ(Present({232, CardIdFromIndex(a), CardIdFromIndex(b), CardIdFromIndex(c)}), 1);
    EXPECT_EQ(FusionMaterialIndices(), (FusionMaterialIndexList{a, b, c}));
}

// Without a stage the handlers still change the duel and finish, only without pictures.
TEST_F(CommandPresentationTest, WithoutAStageTheChangeStillApplies)
{
    PresentationStage::Set(nullptr);
    Duel().turnState = 3 << 1;
    EXPECT_EQ(Present({85, 0, 0, 0}), 2);
    EXPECT_EQ(Duel().turnState >> 1 & 7, 5);
    Duel().Player(0).lifePoints = 100;
    EXPECT_EQ(Present({64, 0, 0, 0}), 1);
    EXPECT_EQ(Duel().Player(0).lifePoints, 0);
    EXPECT_EQ(Present({4, 0, 0, 0}), 2);
}

TEST(HandlerHolds, HoldsLeaveAfterTheirFrames)
{
    using HandlerStep::Hold;
    const std::pair<Hold, int> holds[] = {
        {Hold::Frames8, 8}, {Hold::Frames11, 11}, {Hold::Frames15, 15}, {Hold::Frames80, 80}};
    for (auto [hold, frames] : holds) {
        DuelState& d = Duel();
        d.presentationProgress = DuelProgress::kBusy | 5;
        int taken = 1;
        while (!HandlerStep::HoldDone(d, hold))
            ++taken;
        EXPECT_EQ(taken, frames);
        EXPECT_EQ(DuelProgress::Step(d), 5);
        EXPECT_TRUE(DuelProgress::Busy(d));
    }
}

// Commands the duel screen does not animate yet are presented headless, so the duel stays
// right: a command fed to both presenters leaves the same board.
TEST(TwoPresenters, FedCommandsLeaveTheSameBoard)
{
    const std::vector<DuelLogEntry> stream = {
        {20, 0, 0, 0}, {3, 0, 0, 0},   {80, 0, 0, 0},     {82, 0, 0, 0},     {83, 0, 0, 0},    {84, 0, 0, 0},
        {85, 0, 0, 0}, {12, 7, 1, 0},  {0x800D, 9, 1, 0}, {14, 3, 2, 1},     {17, 0x23, 0, 0}, {232, 1, 2, 3},
        {18, 0, 0, 0}, {250, 0, 0, 0}, {31, 0, 0, 0},     {0x8040, 0, 0, 0}, {4, 1, 0, 0},
    };
    std::vector<std::string> headless, animated;
    {
        TestSupport::HeadlessDuelRunner runner;
        Duel().ClearRecords();
        for (const DuelLogEntry& e : stream) {
            ASSERT_GE(runner.Play({e}), 1);
            headless.push_back(TestSupport::BoardDigest(Duel()));
        }
    }
    {
        TestSupport::HeadlessDuelRunner runner;
        CAnimatedDuelScreen screen;
        DuelScreen::Set(&screen);
        Duel().ClearRecords();
        for (const DuelLogEntry& e : stream) {
            ASSERT_GE(runner.Play({e}), 1);
            animated.push_back(TestSupport::BoardDigest(Duel()));
        }
        DuelScreen::Set(nullptr);
    }
    EXPECT_EQ(animated, headless);
}

} // namespace
