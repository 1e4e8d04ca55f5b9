#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/pixel_format.h"
#include "platform/sdl/sdl_backend.h"
#include "sdl_test_backend.h"
#include "support/child_process.h"

namespace {

TEST(SdlPump, SyntheticEventsBecomeWindowMessages)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"pump", "pump", 800, 600, false});
    ASSERT_NE(window, nullptr);
    Drain(*backend);

    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 12;
    motion.motion.y = 34;
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 5;
    down.button.y = 6;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;

    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<Expected> messages;
    };
    const Case cases[] = {
        {"quit", quit, {{WM_CLOSE, 0, 0}}},
        {"close", windowEvent(SDL_WINDOWEVENT_CLOSE), {{WM_CLOSE, 0, 0}}},
        {"minimise", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {{WM_SIZE, SIZE_MINIMIZED, 0}}},
        {"restore", windowEvent(SDL_WINDOWEVENT_RESTORED), {{WM_SIZE, SIZE_RESTORED, 0}}},
        {"focus", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {{WM_ACTIVATEAPP, 1, 0}, {WM_NCACTIVATE, 1, 0}}},
        {"blur", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {{WM_ACTIVATEAPP, 0, 0}, {WM_NCACTIVATE, 0, 0}}},
        {"expose", windowEvent(SDL_WINDOWEVENT_EXPOSED), {{WM_PAINT, 0, 0}}},
        {"motion", motion, {{WM_MOUSEMOVE, MK_LBUTTON, WindowParam::PackPoint(12, 34)}}},
        {"right down", down, {{WM_RBUTTONDOWN, 0, WindowParam::PackPoint(5, 6)}}},
        {"key", key, {{WM_KEYDOWN, Platform::VK_SPACE, Platform::KeyParam::Pack(57, false, false)}}},
    };
    for (const Case& c : cases) {
        SDL_Event event = c.event;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << c.name;
        const std::vector<WindowMessage> got = Drain(*backend);
        ASSERT_EQ(got.size(), c.messages.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].window, window.get()) << c.name;
            EXPECT_EQ(got[i].code, c.messages[i].code) << c.name;
            EXPECT_EQ(got[i].wParam, c.messages[i].wParam) << c.name;
            EXPECT_EQ(got[i].lParam, c.messages[i].lParam) << c.name;
        }
    }
    // The wheel: a signed delta of one notch in the high word.
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    const std::vector<WindowMessage> got = Drain(*backend);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, WM_MOUSEWHEEL);
    EXPECT_EQ(WindowParam::WheelDelta(got[0].wParam), -WHEEL_DELTA);
}

// SDL holds a focus-in back for a moment: a key the X server gave the window as soon as it was
// chosen arrives before SDL says the window has the keyboard, and must still count.
TEST(SdlPump, AKeyThatComesBeforeTheFocusCounts)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"keys", "keys", 800, 600, false});
    ASSERT_NE(window, nullptr);
    Drain(*backend);
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    blur.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    ASSERT_EQ(SDL_PushEvent(&blur), 1);
    Drain(*backend);
    ASSERT_FALSE(backend->KeyboardFocus());
    uint8_t state[256];
    backend->ReadKeyboard(state); // the loss is reported once
    uint8_t before[256];
    backend->ReadKeyPresses(before);

    constexpr uint8_t kReturn = 28;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Drain(*backend);
    EXPECT_TRUE(backend->KeyboardFocus()) << "the key came to this window: it has the keyboard";
    ASSERT_EQ(backend->ReadKeyboard(state), Platform::kInputOk);
    EXPECT_TRUE(state[kReturn] & 0x80);
    key.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Drain(*backend);
    uint8_t after[256];
    backend->ReadKeyPresses(after);
    EXPECT_EQ(uint8_t(after[kReturn] - before[kReturn]), 1) << "the tap is counted";
}

TEST(SdlPump, PostedMessagesAndQuitWakeTheBlockingWait)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"pump", "pump", 64, 64, false});
    ASSERT_NE(window, nullptr);
    Drain(*backend);
    backend->PostMessage({window.get(), WM_COMMAND, 7, 0});
    WindowMessage message;
    ASSERT_EQ(backend->GetMessage(message), 1);
    EXPECT_EQ(message.code, WM_COMMAND);
    EXPECT_EQ(message.wParam, 7u);
    backend->PostQuitMessage(0);
    EXPECT_EQ(backend->GetMessage(message), 0);
}

TEST(SdlPump, ARendererResetLosesThePrimary)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"reset", "reset", 64, 64, false});
    ASSERT_EQ(backend->SetDisplayMode(window.get(), {64, 64, false, 0}), Platform::kDisplayOk);
    auto primary = backend->CreatePrimary(false, 64, 64);
    ASSERT_NE(primary, nullptr);
    EXPECT_FALSE(primary->IsLost());
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    Drain(*backend);
    EXPECT_TRUE(primary->IsLost());
    EXPECT_NE(backend->Commit(primary.get()), Platform::kDisplayOk);
    auto again = backend->CreatePrimary(false, 64, 64);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsLost());
    EXPECT_EQ(backend->Commit(again.get()), Platform::kDisplayOk);
}

// ---- Real windows under Xvfb (ctest runs these through xvfb-run).

bool UnderXvfb() { return std::getenv("VARKEL_XVFB") && std::getenv("DISPLAY"); }

// Passes (each a pump and a short sleep) until done() holds or ten seconds are up. Beside other
// work the X server can take seconds to place a window or move the pointer, and a pass can take
// far longer than its sleep: the bound is time, never a count of passes.
template <class Pass, class Done>
bool PassUntil(Pass pass, Done done)
{
    const uint32_t by = SDL_GetTicks() + 10000;
    while (!done()) {
        if (SDL_GetTicks() >= by)
            return false;
        pass();
    }
    return true;
}

PixelFormat CodeOf(const Platform::SurfaceFormat& f)
{
    const PixelFormatDesc desc{f.bitCount, f.redMask, f.greenMask, f.blueMask, 0};
    return ClassifyDisplayFormat(&desc);
}

// Writes a test card into the primary: pure red on the left half of the top rows, a red
// ramp along the bottom rows.
void DrawCard(Platform::CDisplaySurface& primary)
{
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(primary.Lock(bits, pitch), Platform::kSurfaceOk);
    const PixelFormat format = CodeOf(primary.Format());
    const int bytes = BytesPerPixel(format);
    for (int32_t y = 0; y < primary.Height(); ++y)
        for (int32_t x = 0; x < primary.Width(); ++x) {
            ColorRef colour = 0;
            if (y < primary.Height() / 2)
                colour = x < primary.Width() / 2 ? MakeColorRef(255, 0, 0) : MakeColorRef(0, 0, 255);
            else
                colour = MakeColorRef(uint32_t(x * 256 / primary.Width()), 0, 0);
            const uint32_t pixel = ColorToFormat(format, colour);
            std::memcpy(bits + intptr_t(y) * pitch + intptr_t(x) * bytes, &pixel, size_t(bytes));
        }
    primary.Unlock();
}

struct Shown {
    std::unique_ptr<uint32_t[]> pixels;
    int32_t width = 0, height = 0;
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; }
};

void CheckCard(Platform::CSdlBackend& backend, const std::string& name)
{
    Shown shown;
    ASSERT_TRUE(backend.ReadBack(shown.pixels, shown.width, shown.height)) << name;
    // Find the picture through a row of its top half: letterboxed in full screen, though the
    // X server may still be settling its size, so its edges are searched, not computed.
    const int32_t midY = shown.height / 4;
    int32_t left = 0, right = shown.width;
    while (left < shown.width && shown.At(left, midY) == 0)
        ++left;
    while (right > left && shown.At(right - 1, midY) == 0)
        --right;
    ASSERT_GT(right - left, 16) << name;
    // 16-bit formats keep the top five bits of a channel.
    const uint32_t red = shown.At(left + 2, midY), blue = shown.At(right - 3, midY);
    EXPECT_TRUE(red >> 16 >= 0xF8 && (red & 0xFFFF) == 0) << name << ": pure red shows as " << std::hex << red;
    EXPECT_TRUE((blue & 0xFF) >= 0xF8 && blue >> 8 == 0) << name << ": pure blue shows as " << std::hex << blue;
    // The ramp, in the bottom half of the same columns, rises from left to right.
    int32_t rampY = shown.height - 1;
    while (rampY > midY && shown.At(left + 2, rampY) == 0 && shown.At(right - 3, rampY) == 0)
        --rampY;
    rampY -= 4;
    uint32_t last = 0;
    for (int32_t x = left; x < right; x += 8) {
        const uint32_t level = shown.At(x, rampY) >> 16;
        EXPECT_GE(level, last) << name << " at " << x;
        EXPECT_EQ(shown.At(x, rampY) & 0xFFFF, 0u) << name << " at " << x;
        last = level;
    }
    EXPECT_GT(last, 0xC0u) << name;
}

// The converting copy on SDL's dummy driver (every run): a 16-bit primary reaches the screen
// whole, to its last column and row, and a primary larger than the texture that a later
// primary made is cut to the texture, never written past it.
TEST(SdlDummyDisplay, AConvertedPrimaryIsCopiedWholeAndOnlyIntoTheTexture)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto backend = Platform::NewSdlBackend({Platform::EmulatedLayout::kPrimary, true});
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"convert", "convert", 800, 600, false});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(backend->SetDisplayMode(window.get(), {800, 600, true, 16}), Platform::kDisplayOk);
    auto primary = backend->CreatePrimary(false, 800, 600);
    ASSERT_NE(primary, nullptr);
    ASSERT_TRUE(backend->Converts());
    // Red, with its last eight columns green and its last eight rows blue.
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(primary->Lock(bits, pitch), Platform::kSurfaceOk);
    const PixelFormat format = CodeOf(primary->Format());
    const int bytes = BytesPerPixel(format);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const ColorRef colour = y >= 592   ? MakeColorRef(0, 0, 255)
                                    : x >= 792 ? MakeColorRef(0, 255, 0)
                                               : MakeColorRef(255, 0, 0);
            const uint32_t pixel = ColorToFormat(format, colour);
            std::memcpy(bits + intptr_t(y) * pitch + intptr_t(x) * bytes, &pixel, size_t(bytes));
        }
    primary->Unlock();

    // Whatever the output's size, the picture fills it: a pixel is read at its centre's place in
    // the output.
    const auto shownAt = [&](int32_t x, int32_t y) {
        Shown shown;
        EXPECT_TRUE(backend->ReadBack(shown.pixels, shown.width, shown.height));
        if (!shown.pixels)
            return 0u;
        return shown.At((2 * x + 1) * shown.width / 1600, (2 * y + 1) * shown.height / 1200);
    };
    const auto only = [](uint32_t pixel, int shift) {
        return (pixel >> shift & 0xFF) >= 0xF8 && (pixel & ~(0xFFu << shift)) == 0;
    };
    ASSERT_EQ(backend->Commit(primary.get()), Platform::kDisplayOk);
    // The corners and the middle of each edge.
    struct Case {
        int32_t x, y;
        int shift; // the channel that is full: 16 red, 8 green, 0 blue
    };
    for (const Case& c : {Case{0, 0, 16}, Case{400, 0, 16}, Case{0, 300, 16}, Case{780, 300, 16}, Case{799, 0, 8},
                          Case{799, 300, 8}, Case{0, 599, 0}, Case{400, 599, 0}, Case{799, 599, 0}}) {
        const uint32_t pixel = shownAt(c.x, c.y);
        EXPECT_TRUE(only(pixel, c.shift)) << c.x << "," << c.y << " shows " << std::hex << pixel;
    }

    // A later, smaller primary makes a smaller texture; the first still commits, cut to it.
    auto small = backend->CreatePrimary(false, 64, 32);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(backend->Commit(primary.get()), Platform::kDisplayOk);
    EXPECT_TRUE(only(shownAt(400, 300), 16));
}

// Full screen on the dummy display (1024x768) scales the picture by 1.28: a warp, as the
// keyboard's pointer glide makes one each frame, must read back as the point it was sent to
// after its own motion event has come through the pump, and that motion's message must name
// the same point; a glide that reads the pointer one pixel short takes it for the player's
// hand and stops.
TEST(SdlDummyDisplay, AWarpInAScaledWindowReadsBackExactlyAfterItsMotion)
{
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"warp", "warp", 800, 600, false});
    ASSERT_NE(window, nullptr);
    window->Show(true);
    ASSERT_EQ(backend->SetDisplayMode(window.get(), {800, 600, true, 32}), Platform::kDisplayOk);
    auto primary = backend->CreatePrimary(false, 800, 600);
    ASSERT_NE(primary, nullptr);
    ASSERT_EQ(backend->Commit(primary.get()), Platform::kDisplayOk);
    Drain(*backend);
    const Platform::WindowRect frame = window->FrameRect();
    ASSERT_EQ(frame.Width(), 1024);
    ASSERT_EQ(frame.Height(), 768);

    struct Case {
        int32_t x, y;
    };
    // Points whose scaled place falls between window pixels, and ones that do not.
    for (const Case& c : {Case{400, 429}, Case{123, 45}, Case{1, 1}, Case{400, 300}, Case{799, 599}, Case{0, 0}}) {
        backend->WarpPointer(c.x, c.y);
        const std::vector<WindowMessage> got = Drain(*backend);
        int32_t px = -1, py = -1;
        backend->GetPointer(px, py);
        EXPECT_EQ(px, c.x) << c.x << "," << c.y;
        EXPECT_EQ(py, c.y) << c.x << "," << c.y;
        int moves = 0;
        for (const WindowMessage& m : got) {
            if (m.code != WM_MOUSEMOVE)
                continue;
            ++moves;
            EXPECT_EQ(WindowParam::PointX(m.lParam), c.x) << c.x << "," << c.y;
            EXPECT_EQ(WindowParam::PointY(m.lParam), c.y) << c.x << "," << c.y;
        }
        // The first point is a move; the others too, as no two cases share a pixel.
        EXPECT_EQ(moves, 1) << c.x << "," << c.y;
    }
}

// Without a message system (no X display to open) no box shows, and the answer says so: an
// answer nobody gave would hide the message from the player.
TEST(SdlDummyDisplay, ABoxThatCannotBeShownReportsIt)
{
    TestSupport::ScopedEnv noX{"DISPLAY", ""};
    TestSupport::ScopedEnv noWayland{"WAYLAND_DISPLAY", ""};
    auto backend = DummyBackend();
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"box", "box", 800, 600, false});
    ASSERT_NE(window, nullptr);
    for (const int kind : {Platform::kMessageBoxOk, Platform::kMessageBoxYesNo})
        EXPECT_EQ(backend->MessageBox("Sound Error!", "Varkel! Tidemarch", kind), Platform::kIdNone) << kind;
}

TEST(SdlXvfb, EveryModePresentsTheCardInItsColours)
{
    if (!UnderXvfb())
        GTEST_SKIP() << "runs under xvfb-run";
    struct Mode {
        const char* name;
        bool fullScreen;
        int32_t bits;
        Platform::EmulatedLayout layout;
        bool forceConversion;
    };
    using Platform::EmulatedLayout;
    const Mode modes[] = {
        {"window", false, 0, EmulatedLayout::kPrimary, false},
        {"16", true, 16, EmulatedLayout::kPrimary, false},
        {"16 alt", true, 16, EmulatedLayout::kAlternate, false},
        {"24", true, 24, EmulatedLayout::kPrimary, false},
        {"24 alt", true, 24, EmulatedLayout::kAlternate, false},
        {"32", true, 32, EmulatedLayout::kPrimary, false},
        {"32 alt", true, 32, EmulatedLayout::kAlternate, false},
        {"16 converted", true, 16, EmulatedLayout::kPrimary, true},
        {"24 alt converted", true, 24, EmulatedLayout::kAlternate, true},
        {"32 alt converted", true, 32, EmulatedLayout::kAlternate, true},
    };
    for (const Mode& m : modes) {
        auto backend = Platform::NewSdlBackend({m.layout, m.forceConversion});
        ASSERT_NE(backend, nullptr) << m.name;
        auto window = backend->CreateWindow({"card", "card", 800, 600, false});
        ASSERT_NE(window, nullptr) << m.name;
        window->Show(true);
        ASSERT_EQ(backend->SetDisplayMode(window.get(), {800, 600, m.fullScreen, m.bits}), Platform::kDisplayOk);
        auto primary = backend->CreatePrimary(false, 800, 600);
        ASSERT_NE(primary, nullptr) << m.name;
        if (m.forceConversion) {
            EXPECT_EQ(backend->Converts(), !(primary->Format() == Platform::kModeXrgb32)) << m.name;
        }
        DrawCard(*primary);
        // Without a window manager the X server resizes the window in its own time: present
        // until the window covers the screen (full screen) and a few frames more.
        WindowMessage message;
        int settled = 0;
        bool committed = true;
        PassUntil(
            [&] {
                while (backend->PeekMessage(message)) {
                }
                committed = committed && backend->Commit(primary.get()) == Platform::kDisplayOk;
                const Platform::WindowRect frame = window->FrameRect();
                const bool placed = !m.fullScreen || (frame.Width() == backend->DesktopWidth() &&
                                                      frame.Height() == backend->DesktopHeight());
                settled = placed ? settled + 1 : 0;
                SDL_Delay(10);
            },
            [&] { return settled >= 10 || !committed; });
        ASSERT_TRUE(committed) << m.name;
        EXPECT_EQ(settled, 10) << m.name;
        CheckCard(*backend, m.name);
        // A warp reads back exactly, whatever the scaling, until the pointer really moves.
        backend->WarpPointer(123, 45);
        int32_t px = 0, py = 0;
        backend->GetPointer(px, py);
        EXPECT_EQ(px, 123) << m.name;
        EXPECT_EQ(py, 45) << m.name;
        primary.reset();
        window.reset();
    }
}

} // namespace

namespace {

TEST(SdlXvfb, ThePointerReadsInClientCoordinatesInsideAndOutsideTheWindow)
{
    if (!UnderXvfb())
        GTEST_SKIP() << "runs under xvfb-run";
    auto backend = Platform::NewSdlBackend({});
    ASSERT_NE(backend, nullptr);
    auto window = backend->CreateWindow({"pointer", "pointer", 800, 600, false});
    ASSERT_NE(window, nullptr);
    window->Show(true);
    ASSERT_EQ(backend->SetDisplayMode(window.get(), {800, 600, false, 0}), Platform::kDisplayOk);
    // Without a window manager the X server places the window in its own time: wait until its
    // client origin has stayed put for a while before warping relative to it.
    int32_t ox = 0, oy = 0;
    WindowMessage message;
    const auto pump = [&] {
        while (backend->PeekMessage(message)) {
        }
        SDL_Delay(10);
    };
    const uint32_t shownAt = SDL_GetTicks();
    int still = 0;
    PassUntil(
        [&] {
            pump();
            int32_t nx = 0, ny = 0;
            window->ClientOrigin(nx, ny);
            still = SDL_GetTicks() - shownAt >= 500 && nx == ox && ny == oy ? still + 1 : 0;
            ox = nx;
            oy = ny;
        },
        [&] { return still >= 20; });
    struct Case {
        int32_t x, y;
    };
    // Inside, then above the client area (kept negative), then left of it.
    for (const Case& c : {Case{200, 150}, Case{300, -20}, Case{-15, 40}, Case{799, 599}}) {
        SDL_WarpMouseGlobal(ox + c.x, oy + c.y);
        int32_t px = 0, py = 0;
        PassUntil(
            [&] {
                pump();
                backend->GetPointer(px, py);
            },
            [&] { return px == c.x && py == c.y; });
        EXPECT_EQ(px, c.x) << c.x << "," << c.y;
        EXPECT_EQ(py, c.y) << c.x << "," << c.y;
    }
}

} // namespace

namespace {

// Started full screen, the window shows first where a framed window would be and then covers
// the screen under a pointer that has not moved: SDL's pointer, kept relative to the window,
// would still be relative to the first place. The pointer must read where it is before any
// motion, as it reads once it has moved; and a real motion's message names the point the
// pointer reads, not one scaled twice.
TEST(SdlXvfb, APointerAtRestReadsWhereItIsAfterTheWindowWentFullScreen)
{
    if (!UnderXvfb())
        GTEST_SKIP() << "runs under xvfb-run";
    auto backend = Platform::NewSdlBackend({});
    ASSERT_NE(backend, nullptr);
    // The pointer rests where the framed window's 200,150 would be.
    const int32_t ox = (backend->DesktopWidth() - 800) / 2, oy = (backend->DesktopHeight() - 600) / 2;
    SDL_WarpMouseGlobal(ox + 200, oy + 150);
    // As the game starts on a stored full-screen setting: the main window is made, centred and
    // shown framed, and the display mode is applied before any message is pumped.
    auto window = backend->CreateWindow({"at rest", "at rest", 800, 600, false});
    ASSERT_NE(window, nullptr);
    window->MoveFrame(ox, oy);
    window->Show(true);
    ASSERT_EQ(backend->SetDisplayMode(window.get(), {800, 600, true, 32}), Platform::kDisplayOk);
    std::vector<WindowMessage> moves;
    const auto pump = [&] {
        WindowMessage message;
        while (backend->PeekMessage(message))
            if (message.code == WM_MOUSEMOVE)
                moves.push_back(message);
        SDL_Delay(10);
    };
    auto primary = backend->CreatePrimary(false, 800, 600);
    ASSERT_NE(primary, nullptr);
    int settled = 0;
    bool committed = true;
    PassUntil(
        [&] {
            pump();
            committed = committed && backend->Commit(primary.get()) == Platform::kDisplayOk;
            const Platform::WindowRect frame = window->FrameRect();
            const bool placed = frame.left == 0 && frame.top == 0 && frame.Width() == backend->DesktopWidth() &&
                                frame.Height() == backend->DesktopHeight();
            settled = placed ? settled + 1 : 0;
        },
        [&] { return settled >= 10 || !committed; });
    ASSERT_TRUE(committed);
    int32_t restX = 0, restY = 0;
    backend->GetPointer(restX, restY);

    // Away and back by real motion: the reading SDL's own state gives.
    SDL_WarpMouseGlobal(ox + 260, oy + 190);
    int32_t awayX = restX, awayY = restY;
    PassUntil(
        [&] {
            pump();
            backend->GetPointer(awayX, awayY);
        },
        [&] { return awayX != restX || awayY != restY; });
    moves.clear();
    SDL_WarpMouseGlobal(ox + 200, oy + 150);
    int32_t backX = awayX, backY = awayY;
    PassUntil(
        [&] {
            pump();
            backend->GetPointer(backX, backY);
        },
        [&] { return backX != awayX || backY != awayY; });
    pump();
    EXPECT_EQ(restX, backX);
    EXPECT_EQ(restY, backY);
    // 200,150 of the centred window lies between that point of the picture and its middle.
    EXPECT_GT(backX, 200);
    EXPECT_LT(backX, 400);
    EXPECT_GT(backY, 150);
    EXPECT_LT(backY, 300);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(WindowParam::PointX(moves.back().lParam), backX);
    EXPECT_EQ(WindowParam::PointY(moves.back().lParam), backY);
}

} // namespace
