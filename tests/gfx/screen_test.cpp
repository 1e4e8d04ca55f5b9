#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/app.h"
#include "gfx/blend_tables.h"
#include "gfx/canvas_factory.h"
#include "gfx/screen.h"
#include "platform/headless/fake_clock.h"
#include "platform/headless/headless_display.h"
#include "support/headless_shell.h"

namespace {

// A headless display and window system, an application with its window registered for this
// thread, and the fake clock; the screen is made by each test.
struct ScreenFixture : ::testing::Test {
    HeadlessShellScope shell;
    Platform::CHeadlessDisplay& display = shell.display;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    Platform::FakeClock clock{1000};
    CApp app;

    void SetUp() override
    {
        FullScreenFlag = 0;
        WindowNames names;
        app.GetWindowNames(names);
        names.width = 800;
        names.height = 600;
        ASSERT_EQ(app.window.Create(names, nullptr), 0);
        RegisterThreadContext(&app);
        AddWindowMessageListener(&app);
    }
    void TearDown() override
    {
        RemoveWindowMessageListener(&app);
        UnregisterThreadContext(&app);
        FullScreenFlag = 0;
    }
    intptr_t Send(uint32_t message, uintptr_t wParam = 0)
    {
        return Platform::SendMessage(app.window.Handle(), message, wParam, 0);
    }
};

// Every pixel of a surface in one colour.
void Flood(CSurface& s, ColorRef colour)
{
    s.SetFillColor(colour);
    s.Fill(nullptr);
}

// A pixel of the primary as a colour.
ColorRef PrimaryAt(CScreen& screen, int32_t x, int32_t y) { return screen.primary.GetColorAt(x, y); }

// Paints every pixel of the work surface with a colour that tells its position.
ColorRef Pattern(int32_t x, int32_t y) { return MakeColorRef(uint32_t(x * 8), uint32_t(y * 8), uint32_t(x ^ y) * 4); }

void PaintPattern(CSurface& work, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            work.SetFillColor(Pattern(x, y));
            const Rect r{x, y, x + 1, y + 1};
            work.Fill(&r);
        }
}

TEST_F(ScreenFixture, ConstructionRegistersTheScreen)
{
    CScreen screen;
    EXPECT_EQ(CurrentScreen(), &screen);
    EXPECT_EQ(CurrentDrawTargetKind(), 3);
    EXPECT_FALSE(screen.IsFullScreen());
    int32_t w = 0, h = 0;
    screen.GetSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // CreateCanvas now makes an empty display-format surface for this thread.
    std::unique_ptr<CCanvas> canvas(CreateCanvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Kind(), kDrawTargetSurface);
    EXPECT_FALSE(canvas->IsLoaded());
    int32_t cw = -1, ch = -1;
    canvas->GetSize(cw, ch);
    EXPECT_EQ(cw, 0);
    EXPECT_EQ(ch, 0);
}

TEST_F(ScreenFixture, FullScreenWithZerosKeepsTheSizeAndTakes16Bits)
{
    CScreen screen;
    screen.SetMode(false, 800, 600, 32);
    screen.SetMode(true, 0, 0, 0);
    EXPECT_TRUE(screen.IsFullScreen());
    EXPECT_EQ(screen.Bits(), 16);
    int32_t w = 0, h = 0;
    screen.GetSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(screen.primary.Format(), kPixelRgb565);
    EXPECT_EQ(FullScreenFlag, 1);
    EXPECT_TRUE(windows.NewestWindow()->IsFullScreen());
    EXPECT_FALSE(app.window.CursorShown()) << "the system cursor shows only in a window";
}

TEST_F(ScreenFixture, ARefusedFullScreenFallsBackToAWindow)
{
    CScreen screen;
    display.RefuseFullScreenBits(24);
    screen.SetMode(true, 800, 600, 24);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ(screen.primary.Format(), kPixelXrgb32);
    EXPECT_FALSE(screen.ModePending());
}

TEST_F(ScreenFixture, ModeChangesSleepOnlyWhenFullScreenIsInvolved)
{
    struct Change {
        bool fullScreen;
        bool sleeps;
    };
    const Change changes[] = {{false, false}, {false, false}, {true, true},
                              {true, true},   {false, true},  {false, false}};
    CScreen screen;
    for (const Change& change : changes) {
        clock.ClearSleeps();
        screen.SetMode(change.fullScreen, 800, 600, 16);
        const bool slept = !clock.Sleeps().empty() && clock.Sleeps().front() == 500;
        EXPECT_EQ(slept, change.sleeps) << "to full screen " << change.fullScreen;
    }
}

TEST_F(ScreenFixture, ARefusedWindowLeavesTheModePending)
{
    CScreen screen;
    display.RefuseWindowed(true);
    EXPECT_EQ(screen.SetModeInternal(false), 2);
    EXPECT_TRUE(screen.ModePending());
    EXPECT_EQ(screen.FinishModeChange(), 1);
}

TEST_F(ScreenFixture, AFailingClipperStepIsReported)
{
    CScreen screen;
    for (int step : {Platform::kClipperCreateFailed, Platform::kClipperWindowFailed, Platform::kClipperAttachFailed}) {
        display.FailClipperStep(step);
        screen.LeaveMode();
        EXPECT_EQ(screen.ApplyMode({800, 600, 0, 0}), step);
        EXPECT_TRUE(screen.ModePending());
    }
    display.FailClipperStep(0);
    EXPECT_EQ(screen.SetModeInternal(false), 0);
    EXPECT_TRUE(display.ClipperAttached());
}

TEST_F(ScreenFixture, DesktopDepthIsRememberedAndRetriedOnce)
{
    display.SetDesktopBits(0);
    CScreen screen;
    clock.ClearSleeps();
    EXPECT_EQ(screen.GetDesktopBitDepth(), 0);
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{1000});
    display.SetDesktopBits(24);
    EXPECT_EQ(screen.GetDesktopBitDepth(), 0) << "remembered";
    screen.SetMode(false, 800, 600, 0);
    EXPECT_EQ(screen.GetDesktopBitDepth(), 32) << "a mode change reads it again";
}

struct FormatCase {
    const char* name;
    bool fullScreen;
    int32_t bits;
    Platform::SurfaceFormat desktop;
    Platform::EmulatedLayout layout;
    PixelFormat expected;
};

TEST_F(ScreenFixture, PresentCopiesTheWorkSurfaceForEveryFormat)
{
    using Platform::EmulatedLayout;
    const FormatCase cases[] = {
        {"window 565", false, 0, Platform::kModeRgb565, EmulatedLayout::kPrimary, kPixelRgb565},
        {"window 555", false, 0, Platform::kModeRgb555, EmulatedLayout::kPrimary, kPixelRgb555},
        {"window 24", false, 0, Platform::kModeRgb24, EmulatedLayout::kPrimary, kPixelRgb24},
        {"window bgr24", false, 0, Platform::kModeBgr24, EmulatedLayout::kPrimary, kPixelBgr24},
        {"window 32", false, 0, Platform::kModeXrgb32, EmulatedLayout::kPrimary, kPixelXrgb32},
        {"window xbgr32", false, 0, Platform::kModeXbgr32, EmulatedLayout::kPrimary, kPixelXbgr32},
        {"full 16", true, 16, Platform::kModeXrgb32, EmulatedLayout::kPrimary, kPixelRgb565},
        {"full 16 alt", true, 16, Platform::kModeXrgb32, EmulatedLayout::kAlternate, kPixelRgb555},
        {"full 24", true, 24, Platform::kModeXrgb32, EmulatedLayout::kPrimary, kPixelRgb24},
        {"full 24 alt", true, 24, Platform::kModeXrgb32, EmulatedLayout::kAlternate, kPixelBgr24},
        {"full 32", true, 32, Platform::kModeXrgb32, EmulatedLayout::kPrimary, kPixelXrgb32},
        {"full 32 alt", true, 32, Platform::kModeXrgb32, EmulatedLayout::kAlternate, kPixelXbgr32},
    };
    for (const FormatCase& c : cases) {
        display.SetDesktop(1024, 768, c.desktop);
        display.SetEmulatedLayout(c.layout);
        CScreen screen;
        screen.SetMode(c.fullScreen, 32, 24, c.bits);
        ASSERT_EQ(screen.primary.Format(), c.expected) << c.name;
        ASSERT_EQ(screen.work.Format(), c.expected) << c.name;
        PaintPattern(screen.work, 32, 24);
        const int commits = display.CommitCount();
        screen.Present(nullptr, true);
        EXPECT_EQ(display.CommitCount(), commits + 1) << c.name;
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 32; ++x)
                ASSERT_EQ(PrimaryAt(screen, x, y), screen.work.GetColorAt(x, y)) << c.name << " " << x << "," << y;
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(screen.primary.DirectDrawSurface())) << c.name;
    }
}

// A frame leaves pixels undrawn (a picture's key pixel over the last frame's): they must show
// the same after a change of display mode as before it, in the new mode's format.
TEST_F(ScreenFixture, AModeChangeKeepsTheWorkSurfacesPicture)
{
    struct Mode {
        bool fullScreen;
        int32_t bits;
    };
    struct Change {
        Mode from, to;
    };
    // Colours every format holds exactly (multiples of 8 in each channel), none of them black.
    const auto colour = [](int32_t x, int32_t y) {
        return MakeColorRef(uint32_t(x * 8), uint32_t(8 + y * 8), uint32_t((x + 2 * y) % 32 * 8));
    };
    const Change changes[] = {{{false, 0}, {true, 16}}, {{true, 16}, {true, 32}}, {{true, 32}, {true, 24}},
                              {{true, 24}, {false, 0}}, {{true, 16}, {false, 0}}, {{false, 0}, {false, 0}}};
    display.SetDesktop(1024, 768, Platform::kModeXrgb32);
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << c.from.fullScreen << "/" << c.from.bits << " to " << c.to.fullScreen << "/"
                                        << c.to.bits);
        CScreen screen;
        screen.SetMode(c.from.fullScreen, 32, 24, c.from.bits);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                screen.work.SetFillColor(colour(x, y));
                const Rect r{x, y, x + 1, y + 1};
                screen.work.Fill(&r);
            }
        screen.SetMode(c.to.fullScreen, 32, 24, c.to.bits);
        ASSERT_EQ(screen.IsFullScreen(), c.to.fullScreen);
        screen.Present(nullptr, false);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 32; ++x)
                ASSERT_EQ(PrimaryAt(screen, x, y), colour(x, y)) << x << "," << y;
    }
}

TEST_F(ScreenFixture, TheEightBitDesktopPresentsThroughTheConversionSurface)
{
    std::vector<Platform::PaletteColour> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    display.SetSystemPalette(palette);
    display.SetDesktop(1024, 768, Platform::kModePal8);
    CScreen screen;
    screen.SetMode(false, 16, 8, 0);
    ASSERT_EQ(screen.primary.Format(), kPixelPal8);
    EXPECT_EQ(screen.work.Format(), kPixelRgb555);
    EXPECT_EQ(screen.conversion.Format(), kPixelPal8);
    // Palette entry 200 is (200, 55, 100): the work colour of it maps to index 200.
    // The work surface is plain memory here, which takes no fill colour: its pixel is written.
    ASSERT_EQ(screen.work.Lock(), 0);
    const uint16_t pixel = uint16_t(Rgb555Traits::FromRgb(200, 55, 100));
    std::memcpy(screen.work.View().Row(0), &pixel, 2);
    screen.work.Unlock();
    screen.Present(nullptr, false);
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(screen.primary.DirectDrawSurface()->Lock(bits, pitch), Platform::kSurfaceOk);
    EXPECT_EQ(bits[0], BlendTables::PaletteIndexTable[(200 >> 3) << 10 | (55 >> 3) << 5 | (100 >> 3)]);
    EXPECT_EQ(bits[0], 200);
    screen.primary.DirectDrawSurface()->Unlock();
}

TEST_F(ScreenFixture, BrightnessDimsBeforeTheCopy)
{
    CScreen screen;
    screen.SetMode(true, 8, 8, 32);
    Flood(screen.work, MakeColorRef(200, 100, 50));
    screen.brightness = 128;
    screen.Present(nullptr, false);
    const ColorRef dimmed = screen.work.GetColorAt(0, 0);
    EXPECT_NE(dimmed, MakeColorRef(200, 100, 50));
    EXPECT_EQ(PrimaryAt(screen, 3, 3), dimmed);
}

// The expected primary of a whole-screen present with offsets: the work picture moved, the
// fill colour everywhere else.
void ExpectShifted(CScreen& screen, int32_t w, int32_t h, int32_t dx, int32_t dy, ColorRef fill)
{
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t sx = x - dx, sy = y - dy;
            const bool inside = sx >= 0 && sy >= 0 && sx < w && sy < h;
            const ColorRef want = inside ? screen.work.GetColorAt(sx, sy) : fill;
            ASSERT_EQ(PrimaryAt(screen, x, y), want) << dx << "," << dy << " at " << x << "," << y;
        }
}

TEST_F(ScreenFixture, OffsetsShiftThePictureAndFillTheBands)
{
    struct Shift {
        int32_t dx, dy;
    };
    const Shift shifts[] = {{10, -5}, {-7, 3}, {100, 0}, {0, -90}, {1000000, 5}, {-2147483647, -2147483647}};
    CScreen screen;
    screen.SetMode(true, 40, 30, 32);
    PaintPattern(screen.work, 40, 30);
    screen.work.SetFillColor(MakeColorRef(9, 9, 9));
    for (const Shift& s : shifts) {
        Flood(screen.primary, MakeColorRef(255, 255, 255));
        screen.offsetX = s.dx;
        screen.offsetY = s.dy;
        screen.Present(nullptr, false);
        ExpectShifted(screen, 40, 30, std::clamp(s.dx, -41, 41), std::clamp(s.dy, -31, 31), MakeColorRef(9, 9, 9));
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(screen.primary.DirectDrawSurface()));
    }
}

TEST_F(ScreenFixture, AnOffsetRectangleIsClippedToTheScreen)
{
    CScreen screen;
    screen.SetMode(true, 40, 30, 32);
    PaintPattern(screen.work, 40, 30);
    Flood(screen.primary, MakeColorRef(255, 255, 255));
    screen.offsetX = 35;
    screen.offsetY = -2;
    const Rect r{0, 0, 10, 10};
    screen.Present(&r, false);
    // Source columns 0..4 land at 35..39, rows 2..9 at 0..7.
    EXPECT_EQ(PrimaryAt(screen, 35, 0), screen.work.GetColorAt(0, 2));
    EXPECT_EQ(PrimaryAt(screen, 39, 7), screen.work.GetColorAt(4, 9));
    EXPECT_EQ(PrimaryAt(screen, 34, 0), MakeColorRef(255, 255, 255));
    EXPECT_EQ(PrimaryAt(screen, 35, 8), MakeColorRef(255, 255, 255));
    EXPECT_TRUE(Platform::HeadlessGuardsIntact(screen.primary.DirectDrawSurface()));
}

TEST_F(ScreenFixture, NothingIsCopiedWhileMinimised)
{
    CScreen screen;
    screen.SetMode(false, 8, 8, 0);
    Flood(screen.work, MakeColorRef(255, 0, 0));
    Send(WM_SIZE, SIZE_MINIMIZED);
    const int commits = display.CommitCount();
    screen.Present(nullptr, true);
    EXPECT_EQ(display.CommitCount(), commits);
    EXPECT_EQ(PrimaryAt(screen, 0, 0), MakeColorRef(0, 0, 0));
}

// An application whose main routine is the test's.
class CBodyApp : public CApp {
public:
    std::function<void(CBodyApp&)> body;
    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.width = 8;
        names.height = 8;
        return 0;
    }
    void Main() override { body(*this); }
};

TEST(ScreenActivation, AfterAnActivationThePresentOnlyPumpsAndReacquires)
{
    HeadlessShellScope shell;
    Platform::CHeadlessDisplay& display = shell.display;
    Platform::CHeadlessWindowSystem& windows = shell.windows;
    Platform::FakeClock clock;
    CBodyApp app;
    app.body = [&](CBodyApp& self) {
        CScreen screen;
        screen.SetMode(true, 8, 8, 16);
        Flood(screen.work, MakeColorRef(255, 0, 0));
        const ColorRef red = screen.work.GetColorAt(0, 0);
        EXPECT_EQ(Platform::SendMessage(self.window.Handle(), WM_ACTIVATEAPP, 1, 0), 0);
        EXPECT_TRUE(screen.NeedsReacquire());
        display.MarkAllLost();
        windows.Inject(WM_NULL);
        const int commits = display.CommitCount();
        screen.Present(nullptr, true);
        EXPECT_EQ(windows.PendingMessages(), 0u) << "pumped";
        EXPECT_FALSE(screen.NeedsReacquire());
        EXPECT_EQ(display.CommitCount(), commits) << "nothing presented this frame";
        ASSERT_NE(screen.primary.DirectDrawSurface(), nullptr);
        EXPECT_FALSE(screen.primary.DirectDrawSurface()->IsLost()) << "the mode was applied again";
        EXPECT_EQ(screen.work.GetColorAt(0, 0), red) << "the work surface kept its pixels";
        screen.Present(nullptr, true);
        EXPECT_EQ(screen.primary.GetColorAt(0, 0), red);
        // A stopping application does not reacquire.
        Platform::SendMessage(self.window.Handle(), WM_ACTIVATEAPP, 1, 0);
        self.Stop();
        screen.Present(nullptr, true);
        EXPECT_TRUE(screen.NeedsReacquire());
    };
    EXPECT_EQ(app.Run(), 0);
    FullScreenFlag = 0;
}

TEST_F(ScreenFixture, TheRevealedMenuBandIsNeverOverwritten)
{
    windows.SetMenuHeight(6);
    CScreen screen;
    screen.SetMode(true, 16, 16, 32);
    EXPECT_EQ(screen.MenuHeight(), 6);
    Flood(screen.work, MakeColorRef(255, 0, 0));
    windows.SetActiveWindow(app.window.Handle());
    windows.WarpPointer(3, 2); // over the menu band
    screen.Present(nullptr, false);
    EXPECT_TRUE(screen.MenuRevealed());
    EXPECT_EQ(PrimaryAt(screen, 0, 5), MakeColorRef(0, 0, 0));
    EXPECT_EQ(PrimaryAt(screen, 0, 6), MakeColorRef(255, 0, 0));
    screen.offsetX = 2;
    screen.offsetY = 3;
    screen.Present(nullptr, false);
    EXPECT_EQ(PrimaryAt(screen, 8, 5), MakeColorRef(0, 0, 0));
}

TEST_F(ScreenFixture, WindowMessages)
{
    CScreen screen;
    EXPECT_EQ(Send(WM_ERASEBKGND), 1);
    screen.eraseBackground = 1;
    EXPECT_EQ(Send(WM_ERASEBKGND), 0);
    screen.SetMode(true, 8, 8, 16);
    EXPECT_EQ(Send(WM_ENTERMENULOOP), 0);
    EXPECT_TRUE(screen.MenuRevealed());
    // A changed system palette rebuilds the palette table.
    std::vector<Platform::PaletteColour> palette(256, {0, 0, 0});
    palette[7] = {255, 255, 255};
    display.SetSystemPalette(palette);
    EXPECT_EQ(Send(WM_PALETTECHANGED), 0);
    EXPECT_EQ(BlendTables::PaletteIndexTable[0x7FFF], 7);
}

TEST_F(ScreenFixture, AFullScreenPaintLeavesTheOwnWindowsAlone)
{
    CScreen screen;
    screen.SetMode(true, 40, 30, 32);
    Flood(screen.work, MakeColorRef(0, 255, 0));
    Flood(screen.primary, MakeColorRef(255, 255, 255));
    // Two dialogs, and one too large to count.
    windows.SetOwnWindows({{5, 5, 15, 15}, {20, 0, 30, 10}, {-10, -10, 2000, 2000}});
    windows.NewestWindow()->SetPaintRect({-100, -100, 5000, 5000}); // limited to the client area first
    Send(WM_PAINT);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const bool underDialog = (x >= 5 && x < 15 && y >= 5 && y < 15) || (x >= 20 && x < 30 && y < 10);
            ASSERT_EQ(PrimaryAt(screen, x, y), underDialog ? MakeColorRef(255, 255, 255) : MakeColorRef(0, 255, 0))
                << x << "," << y;
        }
    EXPECT_TRUE(Platform::HeadlessGuardsIntact(screen.primary.DirectDrawSurface()));
}

TEST_F(ScreenFixture, AWindowPaintPresentsTheRepaintRectangle)
{
    CScreen screen;
    screen.SetMode(false, 20, 20, 0);
    Flood(screen.work, MakeColorRef(0, 0, 255));
    windows.NewestWindow()->SetPaintRect({15, 15, 900, 900});
    Send(WM_PAINT);
    EXPECT_EQ(PrimaryAt(screen, 19, 19), MakeColorRef(0, 0, 255));
    EXPECT_EQ(PrimaryAt(screen, 14, 14), MakeColorRef(0, 0, 0));
}

} // namespace
