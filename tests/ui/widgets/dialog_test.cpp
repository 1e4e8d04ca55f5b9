#include "ui/widgets/dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/cos_table.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/recording_canvas.h"
#include "support/voice_folder.h"
#include "ui/widgets/message_dialogs.h"
#include "widget_fixture.h"

namespace {

using TestSupport::DialogFolder;

// The question dialog centred on the screen: frame at (300, 250), buttons at (320, 310) and
// (420, 310); points on their opaque parts and on the frame away from them.
constexpr int32_t kDialogLeft = 300, kDialogTop = 250;
constexpr int32_t kYesX = 350, kNoX = 450, kButtonY = 325;
constexpr int32_t kBodyX = 310, kBodyY = 280;

struct DialogTest : WidgetFixture {
    DialogTest() { TestSupport::WriteDialogFolder(dir.Path()); }
    ~DialogTest() override { SoundBank::Shutdown(); }

    void OpenSoundBank()
    {
        TestSupport::WriteVoiceFolder(dir.File("voice"), {});
        ASSERT_TRUE(TestSupport::OpenSoundBank(dir.File("voice") + "/"));
    }
    // Plays the device on until every cue has ended, over the frames that let a cue start again.
    static void Silence()
    {
        Platform::CHeadlessSoundDevice::Live()->Render(44100);
        for (int i = 0; i < 5; ++i)
            SoundBank::Update();
    }

    static void Updates(CDialog& dialog, int n)
    {
        for (int i = 0; i < n; ++i)
            dialog.Update();
    }
    // Frames with the pointer at rest.
    void Idle(CDialog& dialog, int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
            dialog.Update();
        }
    }
    std::unique_ptr<CQuestionDialog> OpenQuestion()
    {
        auto dialog = std::make_unique<CQuestionDialog>(1, ctx, 400, 300);
        Idle(*dialog, 12);
        EXPECT_EQ(dialog->state, CDialog::kOpen);
        return dialog;
    }
};

// The frame of the test folder in a base dialog.
struct FrameDialog : CDialog {
    explicit FrameDialog(const WidgetInput& input) : CDialog(input)
    {
        CResourceList::LoadFromData(frames, "deck_c/overwrite.txt");
    }
    std::vector<CSurface*> prepared;
    void PrepareFrame(CSurface* frame) override { prepared.push_back(frame); }
};

TEST_F(DialogTest, TheBaseStartsMadeAtTheHomeOfThePointer)
{
    MoveTo(123, 45);
    CDialog dialog(ctx);
    EXPECT_EQ(dialog.mask, 1u);
    EXPECT_EQ(dialog.page, 0);
    EXPECT_EQ(dialog.counter, 128);
    EXPECT_EQ(dialog.state, CDialog::kMade);
    EXPECT_EQ(dialog.firstFrame, 1);
    EXPECT_EQ(dialog.pressCounter, 1000);
    EXPECT_EQ(dialog.homeX, 123);
    EXPECT_EQ(dialog.homeY, 45);
    EXPECT_EQ(dialog.GetInput(), &mouse);
}

TEST_F(DialogTest, AnimationFramesFollowTheCosineTable)
{
    FrameDialog dialog(ctx);
    const int64_t w = DialogFolder::kFrameWidth, h = DialogFolder::kFrameHeight;
    for (int32_t state : {1, 3, 5})
        for (int32_t counter = 0; counter <= 132; counter += 12) {
            dialog.state = state;
            dialog.counter = counter;
            Point offset{};
            Rect source{};
            Size size{};
            int32_t opacity = -1;
            ASSERT_TRUE(dialog.GetAnimFrame(offset, source, size, opacity));
            const int64_t c = counter < 128 ? counter : 128;
            const int64_t angle = state == 1 ? c - 128 : state == 5 ? -c : c;
            const int64_t f = CosTable[((angle % 512) + 512) % 512];
            const int64_t ew = (0x10000 - f) * w * 2 / 10, eh = (0x10000 - f) * h * 2 / 10;
            const int64_t sign = state == 3 ? -1 : 1;
            SCOPED_TRACE("state " + std::to_string(state) + " counter " + std::to_string(counter));
            EXPECT_EQ(source, (Rect{0, 0, int32_t(w), int32_t(h)}));
            EXPECT_EQ(size, (Size{int32_t(w + sign * (ew / 65536)), int32_t(h + sign * (eh / 65536))}));
            EXPECT_EQ(offset, (Point{int32_t(-sign * (ew / 131072)), int32_t(-sign * (eh / 131072))}));
            EXPECT_EQ(opacity, f >= 0xFF00 ? 255 : int32_t(f / 256));
        }
    // The ends: an opening settles at full size and opacity, a cancel ends at 120 %, a choice
    // at 80 %, both faded out; an opening starts at 120 % and invisible.
    struct End {
        int32_t state, counter;
        Size size;
        Point offset;
        int32_t opacity;
    };
    const End ends[] = {{1, 128, {200, 100}, {0, 0}, 255}, {1, 0, {240, 120}, {-20, -10}, 0},
                        {5, 0, {200, 100}, {0, 0}, 255},   {5, 128, {240, 120}, {-20, -10}, 0},
                        {3, 0, {200, 100}, {0, 0}, 255},   {3, 128, {160, 80}, {20, 10}, 0},
                        {3, 140, {160, 80}, {20, 10}, 0}};
    for (const End& e : ends) {
        dialog.state = e.state;
        dialog.counter = e.counter;
        Point offset{};
        Rect source{};
        Size size{};
        int32_t opacity = -1;
        dialog.GetAnimFrame(offset, source, size, opacity);
        EXPECT_EQ(size, e.size) << e.state << " " << e.counter;
        EXPECT_EQ(offset, e.offset) << e.state << " " << e.counter;
        EXPECT_EQ(opacity, e.opacity) << e.state << " " << e.counter;
    }
    dialog.state = CDialog::kMade;
    Point offset{};
    Rect source{};
    Size size{};
    int32_t opacity = -1;
    EXPECT_FALSE(dialog.GetAnimFrame(offset, source, size, opacity));
}

TEST_F(DialogTest, DrawFrameZoomsWhileAnimatingAndCopiesWhenOpen)
{
    FrameDialog dialog(ctx);
    dialog.x = 50;
    dialog.y = 60;
    CSurface* frame = dialog.frames.GetPicture(0);
    ASSERT_NE(frame, nullptr);
    frame->SetColorKeyRgb(1, 2, 3);
    TestSupport::CRecordingCanvas target(800, 600, false);
    dialog.state = CDialog::kOpening;
    dialog.counter = 0;
    dialog.DrawFrame(&target, frame);
    EXPECT_EQ(frame->GetColorKey(), 0x00ff00u) << "the key is the top-left pixel's colour";
    dialog.state = CDialog::kOpen;
    dialog.DrawFrame(&target, frame);
    dialog.state = CDialog::kClosed;
    dialog.DrawFrame(&target, frame);
    ASSERT_EQ(target.log.size(), 2u);
    EXPECT_EQ(target.log[0].op, "DrawMixKeyed");
    EXPECT_EQ(target.log[0].x, 30);
    EXPECT_EQ(target.log[0].y, 50);
    EXPECT_EQ(target.log[0].size, (Size{240, 120}));
    EXPECT_EQ(target.log[0].src, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(target.log[1].op, "BltKeyed");
    EXPECT_EQ(target.log[1].x, 50);
    EXPECT_EQ(target.log[1].y, 60);
    EXPECT_EQ(dialog.prepared.size(), 3u);
}

TEST_F(DialogTest, TheQuestionDialogOpensCentredAndSettlesInTheTwelfthUpdate)
{
    CQuestionDialog dialog(1, ctx, 400, 300);
    EXPECT_EQ(dialog.x, kDialogLeft);
    EXPECT_EQ(dialog.y, kDialogTop);
    EXPECT_EQ(dialog.priority, 3003);
    EXPECT_EQ(dialog.answer, -1);
    EXPECT_EQ(dialog.counter, 0);
    EXPECT_EQ(dialog.state, CDialog::kOpening);
    ASSERT_EQ(dialog.buttons.size(), 2u);
    const int32_t xs[] = {kDialogLeft + DialogFolder::kFirstX, kDialogLeft + DialogFolder::kSecondX};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog.buttons[i].Get(), dialog.Button(i));
        EXPECT_EQ(dialog.buttons[i]->x, xs[i]);
        EXPECT_EQ(dialog.buttons[i]->y, kDialogTop + DialogFolder::kFirstY);
        EXPECT_EQ(dialog.buttons[i]->priority, 3004);
        EXPECT_EQ(dialog.buttons[i]->enabled, 0) << "the dialog runs its buttons";
    }
    EXPECT_EQ(GlideTarget(), std::make_pair(kYesX, kButtonY)) << "to the first button";
    Idle(dialog, 11);
    EXPECT_EQ(dialog.state, CDialog::kOpening);
    EXPECT_EQ(dialog.counter, 132);
    Idle(dialog, 1);
    EXPECT_EQ(dialog.state, CDialog::kOpen);
}

TEST_F(DialogTest, ACancelWhileOpeningOnlySoundsThenClosesOnceOpen)
{
    OpenSoundBank();
    const SoundHandle cancel = 0x10000002;
    CQuestionDialog dialog(0, ctx, 400, 300);
    Key(ScanCode::kEscape);
    dialog.Update();
    EXPECT_EQ(dialog.state, CDialog::kOpening) << "the first update";
    EXPECT_FALSE(SoundBank::IsFinished(cancel));
    Silence();
    ASSERT_TRUE(SoundBank::IsFinished(cancel));
    Idle(dialog, 4);
    RightDown();
    dialog.Update();
    RightUp();
    EXPECT_EQ(dialog.state, CDialog::kOpening) << "while animating";
    EXPECT_FALSE(SoundBank::IsFinished(cancel));
    Silence();
    Idle(dialog, 6);
    ASSERT_EQ(dialog.state, CDialog::kOpen);
    Silence();
    cursor.warpActive = 0;
    Key(ScanCode::kEscape);
    dialog.Update();
    EXPECT_EQ(dialog.state, CDialog::kClosingCancelled);
    EXPECT_EQ(dialog.counter, 12);
    EXPECT_FALSE(SoundBank::IsFinished(cancel));
    EXPECT_EQ(GlideTarget(), std::make_pair(dialog.homeX, dialog.homeY));
    EXPECT_EQ(dialog.answer, -1);
    Idle(dialog, 10);
    EXPECT_EQ(dialog.state, CDialog::kClosingCancelled);
    EXPECT_EQ(dialog.enabled, 1);
    Idle(dialog, 1);
    EXPECT_EQ(dialog.state, CDialog::kClosed);
    EXPECT_EQ(dialog.page, 1);
    EXPECT_EQ(dialog.enabled, 0);
}

TEST_F(DialogTest, AClickOnTheSecondButtonAnswersOneAndCloses)
{
    OpenSoundBank();
    auto dialog = OpenQuestion();
    MoveTo(kNoX, kButtonY);
    dialog->Update();
    LeftDown();
    dialog->Update();
    EXPECT_EQ(dialog->state, CDialog::kOpen);
    EXPECT_EQ(dialog->dragging, 0) << "the button took the press";
    cursor.warpActive = 0;
    LeftUp();
    dialog->Update();
    EXPECT_EQ(dialog->answer, 1);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
    EXPECT_FALSE(SoundBank::IsFinished(0x10000001));
    EXPECT_TRUE(SoundBank::IsFinished(0x10000002));
    EXPECT_EQ(GlideTarget(), std::make_pair(dialog->homeX, dialog->homeY));
    Idle(*dialog, 10);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
    Idle(*dialog, 1);
    EXPECT_EQ(dialog->state, CDialog::kClosed) << "after the twelfth update";
    EXPECT_EQ(dialog->answer, 1);
}

TEST_F(DialogTest, EnterOnAButtonChoosesIt)
{
    auto dialog = OpenQuestion();
    MoveTo(kYesX, kButtonY);
    dialog->Update();
    Key(ScanCode::kReturn);
    dialog->Update();
    EXPECT_EQ(dialog->answer, 0);
    EXPECT_EQ(dialog->state, CDialog::kClosingChosen);
}

TEST_F(DialogTest, PressesElevenUpdatesApartAreADoubleClick)
{
    struct Case {
        int gap;
        bool moved;
        bool doubleClick;
    };
    const Case cases[] = {{11, false, true}, {12, false, false}, {2, false, true}, {5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + (c.moved ? " moved" : ""));
        auto dialog = OpenQuestion();
        MoveTo(kBodyX, kBodyY);
        dialog->Update();
        LeftDown();
        dialog->Update();
        EXPECT_EQ(dialog->doubleClick, 0);
        LeftUp();
        dialog->Update();
        for (int i = 2; i < c.gap; ++i) {
            if (c.moved && i == 3)
                MoveTo(kBodyX + 1, kBodyY);
            else
                Frame();
            dialog->Update();
        }
        LeftDown();
        dialog->Update();
        EXPECT_EQ(dialog->doubleClick, c.doubleClick ? 1 : 0);
        Frame();
        dialog->Update();
        EXPECT_EQ(dialog->doubleClick, 0) << "for one update";
        LeftUp();
    }
}

TEST_F(DialogTest, DraggingByTheFrameMovesItAndItsButtons)
{
    auto dialog = OpenQuestion();
    // On the clear part of a button the press reaches the frame.
    MoveTo(kDialogLeft + DialogFolder::kFirstX + 5, kButtonY);
    dialog->Update();
    LeftDown();
    dialog->Update();
    EXPECT_EQ(dialog->dragging, 1);
    LeftUp();
    dialog->Update();
    EXPECT_EQ(dialog->dragging, 0);
    EXPECT_EQ(dialog->x, kDialogLeft);

    MoveTo(kBodyX, kBodyY);
    dialog->Update();
    LeftDown();
    dialog->Update();
    ASSERT_EQ(dialog->dragging, 1);
    MoveTo(kBodyX + 50, kBodyY + 40);
    dialog->Update();
    int32_t sx = 0, sy = 0;
    dialog->GetScreenPos(sx, sy);
    EXPECT_EQ(sx, kDialogLeft + 50);
    EXPECT_EQ(sy, kDialogTop + 40);
    EXPECT_EQ(dialog->Button(1)->x, kDialogLeft + 50 + DialogFolder::kSecondX);
    dialog->GetFrameCentre(sx, sy);
    EXPECT_EQ(sx, kDialogLeft + 50 + DialogFolder::kFrameWidth / 2) << "the centre follows the drag";
    EXPECT_EQ(sy, kDialogTop + 40 + DialogFolder::kFrameHeight / 2);
    LeftUp();
    dialog->Update();
    EXPECT_EQ(dialog->dragging, 0);
    EXPECT_EQ(dialog->x, kDialogLeft + 50);
    EXPECT_EQ(dialog->y, kDialogTop + 40);
    EXPECT_EQ(dialog->state, CDialog::kOpen);
}

TEST_F(DialogTest, TheTitleIsStrictlyInsideThePagesFrame)
{
    auto dialog = OpenQuestion();
    struct Case {
        int32_t x, y;
        bool on;
    };
    const Case cases[] = {{kDialogLeft, kBodyY, false},      {kDialogLeft + 1, kBodyY, true},
                          {kDialogLeft + 199, kBodyY, true}, {kDialogLeft + 200, kBodyY, false},
                          {kBodyX, kDialogTop, false},       {kBodyX, kDialogTop + 99, true},
                          {kBodyX, kDialogTop + 100, false}};
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        EXPECT_EQ(dialog->IsCursorOnTitle(), c.on) << c.x << "," << c.y;
    }
}

TEST_F(DialogTest, FocusMovesTheGlideBetweenButtonsAndWraps)
{
    auto dialog = OpenQuestion();
    const std::pair<int32_t, int32_t> yes{kYesX, kButtonY}, no{kNoX, kButtonY};
    struct Case {
        int32_t pointerX; // the button hovered (or none)
        bool next;
        std::pair<int32_t, int32_t> target;
    };
    const Case cases[] = {{5, true, yes},     {5, false, yes},   {kYesX, true, no},
                          {kYesX, false, no}, {kNoX, true, yes}, {kNoX, false, yes}};
    for (const Case& c : cases) {
        MoveTo(c.pointerX, kButtonY);
        dialog->Update();
        cursor.warpActive = 0;
        if (c.next)
            dialog->FocusNextButton();
        else
            dialog->FocusPrevButton();
        EXPECT_EQ(GlideTarget(), c.target) << c.pointerX << (c.next ? " next" : " previous");
    }
    // The arrow keys do the same.
    MoveTo(kNoX, kButtonY);
    cursor.warpActive = 0;
    Key(ScanCode::kRight);
    dialog->Update();
    EXPECT_EQ(GlideTarget(), yes);
    cursor.warpActive = 0;
    Key(ScanCode::kLeft);
    dialog->Update();
    EXPECT_EQ(GlideTarget(), yes) << "left of the second button";

    CNoticeDialog notice(ctx, 0, 400, 300);
    cursor.warpActive = 0;
    notice.FocusNextButton();
    notice.FocusPrevButton();
    EXPECT_EQ(GlideTarget(), std::make_pair(-1, -1)) << "one button: no focus moves";
}

TEST_F(DialogTest, TheQuestionFrameIsKeyedGreenAndDrawnByState)
{
    CSurface screen;
    ASSERT_EQ(TestSupport::MakeSurface(display, screen, kPixelXrgb32, 800, 600), 0);
    screen.SetFillColor(MakeColorRef(1, 1, 1));
    screen.Fill(nullptr);
    CQuestionDialog dialog(0, ctx, 400, 300);
    TestSupport::CRecordingCanvas log(800, 600, false);
    dialog.Draw(&log);
    ASSERT_EQ(log.log.size(), 1u);
    EXPECT_EQ(log.log[0].op, "DrawMixKeyed") << "zoomed and faded";
    EXPECT_EQ(log.log[0].size, (Size{240, 120}));
    EXPECT_EQ(log.log[0].x, kDialogLeft - 20);
    // At the end of the zoom the frame stands at full size and opacity.
    dialog.counter = 128;
    const auto pixel = [&](int32_t x, int32_t y) { return TestSupport::SurfacePixelAt(screen, x, y) & 0xffffff; };
    dialog.Draw(&screen);
    EXPECT_EQ(pixel(kDialogLeft, kDialogTop), 0x010101u);
    EXPECT_EQ(pixel(kDialogLeft + 100, kDialogTop + 50), DialogFolder::kBodyColour);
    screen.Fill(nullptr);
    dialog.counter = 0;
    Idle(dialog, 12);
    MoveTo(kYesX, kButtonY);
    dialog.Update();
    dialog.Draw(&screen);
    EXPECT_EQ(pixel(kDialogLeft, kDialogTop), 0x010101u) << "the green corner is the key";
    EXPECT_EQ(pixel(kDialogLeft + 100, kDialogTop + 50), DialogFolder::kBodyColour);
    EXPECT_EQ(pixel(kYesX, kButtonY), DialogFolder::kHoverColour) << "the hovered button";
    EXPECT_EQ(pixel(kNoX, kButtonY), DialogFolder::kBodyColour) << "no idle picture";
    EXPECT_EQ(pixel(kDialogLeft + DialogFolder::kFirstX + 3, kButtonY), DialogFolder::kBodyColour)
        << "the button's clear columns";
    dialog.page = 1;
    log.log.clear();
    dialog.Draw(&log);
    EXPECT_TRUE(log.log.empty()) << "nothing once closed";
}

TEST_F(DialogTest, ADialogWithoutItsLayoutRunsAndCanBeCancelled)
{
    std::filesystem::remove(dir.File("data/J/deck_c/success.txt"));
    TestSupport::WriteDialogFolder(dir.File("bare"), true);
    CSurface screen;
    ASSERT_EQ(TestSupport::MakeSurface(display, screen, kPixelXrgb32, 800, 600), 0);
    // No frame list, then a frame list and buttons whose pictures are missing.
    std::unique_ptr<CMessageDialog> dialogs[] = {std::make_unique<CNoticeDialog>(ctx, 0, 400, 300),
                                                 std::make_unique<CQuestionDialog>(5, ctx, 400, 300)};
    for (auto& dialog : dialogs) {
        EXPECT_EQ(dialog->x, 400);
        for (int i = 0; i < 12; ++i) {
            MoveTo(400 + i, 300);
            dialog->Update();
            dialog->Draw(&screen);
        }
        ASSERT_EQ(dialog->state, CDialog::kOpen);
        EXPECT_FALSE(dialog->IsCursorOnTitle());
        Key(ScanCode::kEscape);
        dialog->Update();
        EXPECT_EQ(dialog->state, CDialog::kClosingCancelled);
        Idle(*dialog, 11);
        EXPECT_EQ(dialog->state, CDialog::kClosed);
    }
}

TEST_F(DialogTest, ButtonsWithMissingPicturesAreNeverHovered)
{
    TestSupport::WriteDialogFolder(dir.Path(), true);
    std::filesystem::remove(dir.File("data/J/deck_c/frame.bmp"));
    std::filesystem::remove(dir.File("data/J/deck_c/btn_hover.bmp"));
    CSurface screen;
    ASSERT_EQ(TestSupport::MakeSurface(display, screen, kPixelXrgb32, 800, 600), 0);
    CQuestionDialog dialog(1, ctx, 400, 300);
    EXPECT_EQ(GlideTarget(), std::make_pair(400 - 0 + DialogFolder::kFirstX, 300 + DialogFolder::kFirstY));
    for (int i = 0; i < 14; ++i) {
        MoveTo(400 + DialogFolder::kFirstX, 300 + DialogFolder::kFirstY + i % 2);
        if (i == 13)
            LeftDown();
        dialog.Update();
        dialog.Draw(&screen);
    }
    EXPECT_EQ(dialog.Button(0)->hovered, 0);
    EXPECT_EQ(dialog.state, CDialog::kOpen);
    LeftUp();
    dialog.Update();
    EXPECT_EQ(dialog.state, CDialog::kOpen);
}

} // namespace

namespace {

TEST_F(DialogTest, TheOpeningFrameIsDrawnZoomedAndFaded)
{
    CSurface screen;
    ASSERT_EQ(TestSupport::MakeSurface(display, screen, kPixelXrgb32, 800, 600), 0);
    screen.SetFillColor(MakeColorRef(0, 0, 0));
    screen.Fill(nullptr);
    CQuestionDialog dialog(0, ctx, 400, 300);
    dialog.counter = 60;
    Point offset{};
    Rect source{};
    Size size{};
    int32_t opacity = 0;
    ASSERT_TRUE(dialog.GetAnimFrame(offset, source, size, opacity));
    ASSERT_GT(size.width, 200);
    dialog.Draw(&screen);
    const auto pixel = [&](int32_t x, int32_t y) { return TestSupport::SurfacePixelAt(screen, x, y) & 0xffffff; };
    // The body's blue at the opacity over black, inside the grown frame and beyond the plain one.
    const uint32_t blue = (DialogFolder::kBodyColour & 0xff) * uint32_t(opacity) / 255;
    EXPECT_NEAR(double(pixel(400, 300) & 0xff), double(blue), 2.0);
    EXPECT_NEAR(double(pixel(kDialogLeft + offset.x + 2, 300) & 0xff), double(blue), 2.0) << "the grown edge";
    EXPECT_EQ(pixel(kDialogLeft + offset.x - 1, 300), 0u);
}

} // namespace
