#include "ui/cursor_layer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../app/input_fixture.h"
#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "core/cos_table.h"
#include "platform/scan_codes.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"
#include "support/recording_canvas.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

// A click mark that counts its frames and disables itself after the third.
struct TestRipple : CTask {
    static inline std::vector<std::pair<int32_t, int32_t>> made;
    static inline int alive = 0;
    int frames = 0;
    TestRipple(int32_t x, int32_t y) : CTask(4)
    {
        made.emplace_back(x, y);
        ++alive;
    }
    ~TestRipple() override { --alive; }
    void Update() override
    {
        if (++frames == 3)
            enabled = 0;
    }
};
CTask* MakeRipple(int32_t x, int32_t y) { return new TestRipple(x, y); }

// The game mouse, the action map and the layer over a window that has the focus, with a
// cursor list of five pictures 10 to 14 pixels wide.
struct CursorLayerTest : InputFixture {
    TempDir dir;
    BaseFolderScope base{dir.Path()};
    HeadlessDisplayScope display;
    char savedLetter = GetLanguageLetter();
    char savedFallback = GetFallbackLetter();
    CGameMouse mouse;
    CInputManager actions;
    uint8_t active = 1;
    CCursorLayer layer{mouse, actions, active};
    CRecordingCanvas frame{800, 600, false};

    CursorLayerTest()
    {
        SetPictureLetters('G', 'e');
        LayoutFileWriter()
            .Entry("unused.bmp", 0)
            .Entry("normal.bmp", 3005)
            .Entry("held.bmp", 12007)
            .Entry("special1.bmp", 0)
            .Entry("special2.bmp", 1002)
            .Write(dir.File("data/cursor/cursor_e.txt"));
        const char* names[] = {"unused", "normal", "held", "special1", "special2"};
        for (int i = 0; i < 5; ++i)
            WriteSolidPicture(dir.File(std::string("data/cursor/") + names[i] + ".bmp"), 10 + i, 4, 0x808080);
        EXPECT_EQ(layer.pictures.Load("data/cursor/cursor_?.txt"), 0);
        layer.SetVisible(true);
        TestRipple::made.clear();
        ClickRipple::SetFactory(&MakeRipple);
        MoveTo(100, 100);
        mouse.Update(); // past the polled mouse's blocked frames
    }
    ~CursorLayerTest() override
    {
        ClickRipple::SetFactory(nullptr);
        SetPictureLetters(savedLetter, savedFallback);
    }
    void MoveTo(int32_t x, int32_t y)
    {
        windows.MovePointer(x, y);
        mouse.Update();
    }
    void Left(bool down)
    {
        windows.Inject(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, WindowParam::PackPoint(100, 100));
        Pump();
        mouse.Update();
    }
    std::pair<int32_t, int32_t> Pointer()
    {
        int32_t x = 0, y = 0;
        windows.GetPointer(x, y);
        return {x, y};
    }
};

TEST_F(CursorLayerTest, TheEntryFollowsTheOverrideAndTheLeftButtonWithItsHotSpot)
{
    struct Case {
        int32_t pictureOverride;
        bool held;
        int32_t width;
        int32_t hotX, hotY;
    };
    const Case cases[] = {
        {0, false, 11, 3, 5}, {0, true, 12, 12, 7}, {1, false, 13, 0, 0}, {2, true, 14, 1, 2}, {1, true, 13, 0, 0},
    };
    for (const Case& c : cases) {
        Left(c.held);
        layer.pictureOverride = c.pictureOverride;
        frame.log.clear();
        layer.Draw(&frame);
        ASSERT_EQ(frame.log.size(), 1u) << c.pictureOverride << c.held;
        EXPECT_EQ(layer.PictureWidth(), c.width) << c.pictureOverride << c.held;
        EXPECT_EQ(frame.log[0].x, 100 - c.hotX) << c.pictureOverride << c.held;
        EXPECT_EQ(frame.log[0].y, 100 - c.hotY) << c.pictureOverride << c.held;
    }
}

TEST_F(CursorLayerTest, TheCursorIsDrawnAtTheGameMousesFramePosition)
{
    windows.MovePointer(300, 200);
    layer.Draw(&frame);
    ASSERT_EQ(frame.log.size(), 1u);
    EXPECT_EQ(frame.log[0].x, 97) << "the frame's sample, not the live pointer";
    mouse.Update();
    layer.Draw(&frame);
    EXPECT_EQ(frame.log.back().x, 297);
    EXPECT_EQ(frame.log.back().y, 195);
}

TEST_F(CursorLayerTest, AboveTheClientAreaTheSystemCursorShowsAndNothingIsDrawn)
{
    MoveTo(100, -3);
    layer.Draw(&frame);
    EXPECT_TRUE(frame.log.empty());
    EXPECT_TRUE(layer.SystemCursorShown());
    MoveTo(100, 0);
    layer.Draw(&frame);
    EXPECT_EQ(frame.log.size(), 1u);
    EXPECT_FALSE(layer.SystemCursorShown());
}

TEST_F(CursorLayerTest, AHiddenLayerStillRunsItsTasks)
{
    Left(true);
    layer.Draw(&frame);
    ASSERT_EQ(layer.tasks.Size(), 1u);
    layer.SetVisible(false);
    frame.log.clear();
    layer.Draw(&frame);
    EXPECT_TRUE(frame.log.empty());
    EXPECT_EQ(static_cast<const TestRipple*>(layer.tasks[0].Get())->frames, 1)
        << "made after the pass, run in the next";
}

TEST_F(CursorLayerTest, OneRipplePerPressKeptUntilItDisablesItself)
{
    EXPECT_EQ(CurrentCursorPictures, nullptr);
    Left(true);
    layer.Draw(&frame);
    EXPECT_EQ(CurrentCursorPictures, &layer.pictures);
    EXPECT_EQ(TestRipple::made, (std::vector<std::pair<int32_t, int32_t>>{{100, 100}}));
    ASSERT_EQ(layer.tasks.Size(), 1u);
    EXPECT_EQ(TestRipple::alive, 1);
    // Held: no new press. The ripple runs in the next two frames' passes...
    for (int i = 0; i < 2; ++i) {
        mouse.Update();
        layer.Draw(&frame);
        CTaskHolderList::PurgeAll();
        EXPECT_EQ(layer.tasks.Size(), 1u);
    }
    // ... and disables itself in the third, after which the purge deletes it.
    mouse.Update();
    layer.Draw(&frame);
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(layer.tasks.Size(), 0u);
    EXPECT_EQ(TestRipple::alive, 0);
    EXPECT_EQ(TestRipple::made.size(), 1u);
}

TEST_F(CursorLayerTest, APressTheSceneConsumedStillRipplesAndRipplesOffMakesNone)
{
    Left(true);
    mouse.Reset();
    ASSERT_FALSE(mouse.IsLeftPressed());
    layer.Draw(&frame);
    EXPECT_EQ(layer.tasks.Size(), 1u);
    Left(false);
    layer.ripplesOn = 0;
    CurrentCursorPictures = nullptr;
    Left(true);
    layer.Draw(&frame);
    EXPECT_EQ(layer.tasks.Size(), 1u);
    EXPECT_EQ(CurrentCursorPictures, &layer.pictures) << "the list is recorded on every press";
}

TEST_F(CursorLayerTest, TheWarpVisitsTheSixTweenValuesAndEndsExactlyOnTheTarget)
{
    const std::pair<int32_t, int32_t> targets[] = {{400, 300}, {7, 13}, {100, 555}};
    for (const auto& [tx, ty] : targets) {
        const auto [sx, sy] = Pointer();
        layer.MoveCursorTo(tx, ty);
        ASSERT_EQ(layer.warpActive, 1);
        std::vector<int32_t> values;
        for (int frame = 0; frame < 6; ++frame) {
            mouse.Update();
            EXPECT_EQ(layer.WarpStep(true), 1);
            values.push_back(layer.warpTween.value);
            const int32_t ease = CosTable[(layer.warpTween.value - 128) & 511];
            EXPECT_EQ(Pointer(), std::make_pair(sx + ((tx - sx) * ease >> 16), sy + ((ty - sy) * ease >> 16)));
        }
        EXPECT_EQ(values, (std::vector<int32_t>{21, 42, 64, 85, 106, 128}));
        EXPECT_EQ(Pointer(), std::make_pair(tx, ty));
        mouse.Update();
        EXPECT_EQ(layer.WarpStep(true), 0);
        EXPECT_EQ(layer.warpActive, 0);
        EXPECT_EQ(Pointer(), std::make_pair(tx, ty));
        mouse.Update();
        EXPECT_EQ(layer.WarpStep(true), 0);
    }
}

TEST_F(CursorLayerTest, WithoutApplyTheWarpAdvancesButLeavesThePointer)
{
    layer.warpCheckUser = 0;
    layer.MoveCursorTo(400, 300);
    for (int frame = 0; frame < 6; ++frame)
        EXPECT_EQ(layer.WarpStep(false), 1);
    EXPECT_EQ(layer.WarpStep(false), 0);
    EXPECT_EQ(Pointer(), std::make_pair(100, 100));
}

TEST_F(CursorLayerTest, AUserMoveCancelsTheWarp)
{
    layer.MoveCursorTo(400, 300);
    mouse.Update();
    layer.WarpStep(true);
    mouse.Update();
    layer.WarpStep(true);
    MoveTo(50, 60);
    EXPECT_EQ(layer.WarpStep(true), 0);
    EXPECT_EQ(layer.warpActive, 0);
    EXPECT_EQ(Pointer(), std::make_pair(50, 60));
}

TEST_F(CursorLayerTest, AnInactiveGameNeverWarps)
{
    active = 0;
    layer.MoveCursorTo(400, 300);
    EXPECT_EQ(layer.warpActive, 0);
    active = 1;
    layer.MoveCursorTo(400, 300);
    mouse.Update();
    ASSERT_EQ(layer.WarpStep(true), 1);
    const auto where = Pointer();
    active = 0;
    mouse.Update();
    EXPECT_EQ(layer.WarpStep(true), 0);
    EXPECT_EQ(Pointer(), where);
}

TEST_F(CursorLayerTest, FocusMoveToWarpsOnlyWhenTheKeysWereUsedAtLeastAsRecently)
{
    // The keys idle for three frames, the mouse just moved.
    for (int i = 0; i < 3; ++i)
        actions.Poll();
    MoveTo(120, 100);
    layer.FocusMoveTo(400, 300);
    EXPECT_EQ(layer.warpActive, 0);
    // A key press after two still mouse frames.
    mouse.Update();
    mouse.Update();
    Press(ScanCode::kDown);
    actions.Poll();
    ASSERT_EQ(actions.IdleFrames(), 0u);
    layer.FocusMoveTo(400, 300);
    EXPECT_EQ(layer.warpActive, 1);
    for (int frame = 0; frame < 6; ++frame) {
        mouse.Update();
        layer.WarpStep(true);
    }
    EXPECT_EQ(Pointer(), std::make_pair(400, 300));
    mouse.Update();
    EXPECT_EQ(layer.WarpStep(true), 0);
    ASSERT_EQ(layer.warpActive, 0);
    // Both used in the same frame: the keys win the tie.
    Press(ScanCode::kUp);
    actions.Poll();
    MoveTo(10, 10);
    layer.FocusMoveTo(20, 20);
    EXPECT_EQ(layer.warpActive, 1);
}

} // namespace
