#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gfx/surface.h"
#include "support/surface_factory.h"

using Platform::SurfaceLockEvent;
using TestSupport::HeadlessDisplayScope;
using TestSupport::MakeSurface;

namespace {

void PutPixel(CSurface& s, int32_t x, int32_t y, uint32_t p)
{
    std::memcpy(s.View().Row(y) + x * BytesPerPixel(s.Format()), &p, size_t(BytesPerPixel(s.Format())));
}

TEST(SurfaceCreate, FormatByDisplayAndFlags)
{
    struct Case {
        PixelFormat display;
        bool alpha, keepDirectDraw;
        PixelFormat expected;
        bool displaySurface;
    };
    const Case cases[] = {
        {kPixelRgb565, false, false, kPixelRgb565, true},   {kPixelRgb565, true, false, kPixelRgb565A4, false},
        {kPixelRgb555, true, false, kPixelRgb555A4, false}, {kPixelPal8, true, false, kPixelRgb555A4, false},
        {kPixelPal8, false, false, kPixelRgb555, false},    {kPixelPal8, false, true, kPixelPal8, true},
        {kPixelRgb24, true, false, kPixelArgb32, false},    {kPixelXrgb32, true, false, kPixelArgb32, false},
        {kPixelBgr24, true, false, kPixelAbgr32, false},    {kPixelXbgr32, true, false, kPixelAbgr32, false},
        {kPixelXbgr32, false, false, kPixelXbgr32, true},   {kPixelRgb24, false, false, kPixelRgb24, true},
    };
    HeadlessDisplayScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "display " << c.display << " alpha " << c.alpha);
        scope.SetFormat(c.display);
        CSurface s;
        ASSERT_EQ(s.Create(5, 3, c.alpha, c.keepDirectDraw), 0);
        EXPECT_EQ(s.Format(), c.expected);
        EXPECT_EQ(s.DirectDrawSurface() != nullptr, c.displaySurface);
        EXPECT_EQ(s.HasAlpha(), c.alpha);
        int32_t w = 0, h = 0;
        s.GetSize(w, h);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        // Fresh surfaces are transparent: alpha 0, or black under the reset key.
        EXPECT_EQ(s.GetAlphaAt(4, 2), c.expected == kPixelPal8 ? 255 : 0);
    }
}

TEST(SurfaceCreate, RefusedSizesReleaseTheOldPixels)
{
    HeadlessDisplayScope scope;
    CSurface s;
    for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-3, 4}, {4, -1}}) {
        ASSERT_EQ(s.Create(4, 4, false, false), 0);
        EXPECT_EQ(s.Create(w, h, false, false), 1);
        EXPECT_EQ(s.Format(), kPixelNone);
        EXPECT_EQ(s.DirectDrawSurface(), nullptr);
        EXPECT_EQ(s.CreateMemory(w, h, kPixelArgb32), 1);
    }
}

TEST(SurfaceCreate, AlphaWithoutAnAlphaFormatFails)
{
    CSurface s; // no display installed: no display format to partner
    EXPECT_NE(s.Create(4, 4, true, false), 0);
    EXPECT_EQ(s.Format(), kPixelNone);
    HeadlessDisplayScope scope;
    EXPECT_EQ(s.Create(4, 4, false, false), 0);
}

TEST(SurfaceCreate, PlatformFailuresGiveTwo)
{
    HeadlessDisplayScope scope;
    scope.Display().FailCreates(1);
    CSurface s;
    EXPECT_EQ(s.Create(4, 4, false, false), 2);
    EXPECT_EQ(s.Create(4, 4, false, false), 0);
}

TEST(SurfaceCreate, OddWidthRaisedOnlyForA24BitDesktop)
{
    HeadlessDisplayScope scope(kPixelRgb24);
    for (int32_t desktop : {24, 32}) {
        scope.Display().SetDesktopBits(desktop);
        for (int32_t width : {5, 6}) {
            CSurface s;
            ASSERT_EQ(s.Create(width, 2, false, false), 0);
            const int32_t expected = desktop == 24 && (width & 1) ? width + 1 : width;
            EXPECT_EQ(s.DirectDrawSurface()->Width(), expected);
            EXPECT_EQ(s.View().bounds.right, width);
        }
    }
}

TEST(SurfaceCreate, MemoryFormatsOnlyAndTheTopDownPicture)
{
    HeadlessDisplayScope scope;
    CSurface s;
    for (PixelFormat f : {2, 3, 5, 7, 9})
        EXPECT_EQ(s.CreateMemory(3, 3, f), 1);
    s.useDib = 1;
    ASSERT_EQ(s.CreateMemory(3, 2, kPixelRgb555), 0);
    // Rows of a device-independent picture stay 4-byte aligned.
    EXPECT_EQ(s.View().pitch, 8);
    Platform::DrawContext* dc = s.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->bits, s.View().bits);
    EXPECT_EQ(dc->format, Platform::kModeRgb555);
    EXPECT_EQ(s.SetFillColor(0xFF), -1);
}

TEST(SurfaceCreate, EveryFormatFromTheFactoryKeepsItsGuards)
{
    HeadlessDisplayScope scope;
    for (PixelFormat f : {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
        CSurface s;
        ASSERT_EQ(MakeSurface(scope, s, f, 7, 3), 0);
        EXPECT_EQ(s.Format(), f);
        if (s.DirectDrawSurface()) {
            EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.DirectDrawSurface()));
        }
    }
}

TEST(SurfaceLock, RetriesWhileStillDrawing)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(4, 4, false, false), 0);
    s.SetSystemMemory(false);
    scope.Display().ClearLockLog();
    scope.Display().StillDrawing(3);
    EXPECT_EQ(s.Lock(), 0);
    EXPECT_EQ(scope.Display().StillDrawingLeft(), 0);
    s.Unlock();
    s.Unlock(); // a second unlock does nothing
    const std::vector<SurfaceLockEvent> expected{{s.DirectDrawSurface(), true}, {s.DirectDrawSurface(), false}};
    EXPECT_EQ(scope.Display().LockLog(), expected);
    scope.Display().FailLocks(true);
    EXPECT_EQ(s.Lock(), 1);
    EXPECT_EQ(s.GetColorAt(0, 0), 0u);
}

// A run that never clears the log keeps only its latest events, in order, and counts them all.
TEST(SurfaceLock, LockLogStaysBoundedInLongRuns)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(4, 4, false, false), 0);
    s.SetSystemMemory(false);
    auto& display = scope.Display();
    display.ClearLockLog();
    constexpr size_t kKept = Platform::CHeadlessDisplay::kLockLogKept;
    const size_t pairs = 3 * kKept + 5;
    for (size_t i = 0; i < pairs; ++i) {
        ASSERT_EQ(s.Lock(), 0);
        s.Unlock();
    }
    const auto& log = display.LockLog();
    EXPECT_GE(log.size(), kKept);
    EXPECT_LE(log.size(), 2 * kKept);
    EXPECT_EQ(display.LockEventCount(), 2 * pairs);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (SurfaceLockEvent{s.DirectDrawSurface(), false}));
    // Dropped in whole pairs here, so the kept events still alternate from a lock.
    for (size_t i = 0; i < log.size(); ++i)
        ASSERT_EQ(log[i].lock, i % 2 == 0) << i;
    display.ClearLockLog();
    EXPECT_TRUE(display.LockLog().empty());
    EXPECT_EQ(display.LockEventCount(), 0u);
}

TEST(SurfaceLock, SystemMemoryViewsNeedNoLock)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(4, 4, false, false), 0);
    scope.Display().FailLocks(true);
    EXPECT_EQ(s.Lock(), 0);
    CSurface empty;
    EXPECT_EQ(empty.Lock(), 1);
}

TEST(SurfaceDc, SecondGetDcWhileHeldIsNull)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(4, 4, false, false), 0);
    Platform::DrawContext* dc = s.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(s.GetDC(), nullptr);
    s.ReleaseDC();
    EXPECT_NE(s.GetDC(), nullptr);
    s.ReleaseDC();
    scope.Display().FailGetDC(true);
    EXPECT_EQ(s.GetDC(), nullptr);
}

TEST(SurfaceKeys, KeysInTheSurfaceFormat)
{
    HeadlessDisplayScope scope;
    CSurface s;
    EXPECT_EQ(s.SetColorKeyRgb(255, 255, 255), -1); // no format yet
    ASSERT_EQ(s.Create(4, 4, false, false), 0);
    EXPECT_EQ(s.SetColorKeyRgb(255, 0, 255), 0);
    EXPECT_EQ(s.GetColorKey(), 0xF81Fu);
    // Black pixels are transparent for a reset key.
    s.ResetColorKey();
    EXPECT_EQ(s.GetColorKey(), 0u);
    EXPECT_EQ(s.GetAlphaAt(1, 1), 0);
    PutPixel(s, 2, 2, 0x1234);
    ASSERT_EQ(s.SetColorKeyAt(2, 2), 0);
    EXPECT_EQ(s.GetColorKey(), 0x1234u);
    EXPECT_EQ(s.SetColorKeyAt(4, 0), -1);
    EXPECT_EQ(s.SetColorKeyAt(-1, 0), -1);
    EXPECT_EQ(s.GetColorKey(), 0x1234u);
}

TEST(SurfaceKeys, AKeyFromAPixelFollowsThePicture)
{
    HeadlessDisplayScope scope(kPixelXrgb32);
    CSurface s;
    ASSERT_EQ(s.Create(2, 2, false, false), 0);
    ASSERT_EQ(s.SetColorKeyAt(0, 0), 0);
    PutPixel(s, 0, 0, 0x00102030);
    s.ApplyColorKey();
    EXPECT_EQ(s.GetColorKey(), 0x00102030u);
    // A key set by colour stays that colour.
    s.SetColorKey(MakeColorRef(1, 2, 3));
    PutPixel(s, 0, 0, 0x00405060);
    s.ApplyColorKey();
    EXPECT_EQ(s.GetColorKey(), 0x00010203u);
}

TEST(SurfaceAlpha, AlphaAtByFormat)
{
    HeadlessDisplayScope scope;
    struct Case {
        PixelFormat format;
        uint32_t pixel;
        int expected;
    };
    const Case cases[] = {
        {kPixelRgb565, 0x0001, 255},     {kPixelRgb565A4, 0x000F1234, 240}, {kPixelRgb555A4, 0xFF070000, 112},
        {kPixelArgb32, 0x80FFFFFF, 128}, {kPixelAbgr32, 0x00123456, 0},     {kPixelXrgb32, 0xFF000000, 255},
        {kPixelRgb24, 0x000000, 0},      {kPixelPal8, 0x00, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CSurface s;
        ASSERT_EQ(MakeSurface(scope, s, c.format, 3, 3), 0);
        PutPixel(s, 1, 1, c.pixel);
        EXPECT_EQ(s.GetAlphaAt(1, 1), c.expected);
        EXPECT_EQ(s.GetAlphaAt(3, 1), 0);
        EXPECT_EQ(s.GetAlphaAt(1, -1), 0);
    }
}

TEST(SurfaceFillColor, OnlyDisplaySurfacesHaveOne)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(2, 2, false, false), 0);
    EXPECT_EQ(s.SetFillColor(MakeColorRef(255, 255, 255)), 0);
    EXPECT_EQ(s.GetFillColor(), 0xFFFFu);
    EXPECT_EQ(s.SetFillColor(kNoColor), 1);
    ASSERT_EQ(s.Create(2, 2, true, false), 0);
    EXPECT_EQ(s.SetFillColor(0x123456), -1);
}

TEST(SurfaceCanvas, WhatASurfaceAnswersItself)
{
    HeadlessDisplayScope scope;
    CSurface s, src;
    ASSERT_EQ(s.Create(2, 2, false, false), 0);
    EXPECT_EQ(s.Kind(), kDrawTargetSurface);
    EXPECT_EQ(s.DrawMixKeyed(&src, 0, 0, 1, 2, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(s.DrawMix(&src, 0, 0, 1, 2, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(s.DrawAlphaMix(&src, 0, 0, 1, 2, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(s.Reserved("a", "b", 1), 1);
    EXPECT_EQ(s.EmptyOperation(&src, 0, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_FALSE(s.HasAlpha());
}

TEST(SurfaceLiveSet, EverySurfaceIsRegisteredForItsLifetime)
{
    const size_t before = CSurface::LiveSurfaces().size();
    {
        CSurface a, b;
        EXPECT_EQ(CSurface::LiveSurfaces().size(), before + 2);
        EXPECT_TRUE(CSurface::LiveSurfaces().count(&a));
        EXPECT_LT(*CSurface::LiveSurfaces().begin(), *CSurface::LiveSurfaces().rbegin());
    }
    EXPECT_EQ(CSurface::LiveSurfaces().size(), before);
}

TEST(SurfacePrimary, BackBufferOnlyFullScreen)
{
    HeadlessDisplayScope scope;
    CSurface primary, back;
    bool flag = true;
    ASSERT_EQ(primary.CreatePrimary(flag, 0, 0), 0);
    EXPECT_FALSE(flag); // in a window
    int32_t w = 0, h = 0;
    primary.GetSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    scope.Display().SetFullScreen(true);
    flag = true;
    ASSERT_EQ(primary.CreatePrimary(flag, 64, 32), 0);
    EXPECT_TRUE(flag);
    ASSERT_EQ(back.CreateBackBuffer(primary, flag), 0);
    EXPECT_EQ(back.DirectDrawSurface(), primary.DirectDrawSurface()->BackBuffer().get());
    // The back buffer outlives the primary released first.
    primary.Release();
    EXPECT_EQ(back.Fill(nullptr), 0);
    EXPECT_EQ(back.Restore(), 0);
    EXPECT_EQ(primary.CreatePrimary(flag, 64, 32), 0);
    // Without a back buffer the primary's twin is an ordinary surface.
    scope.Display().FailBackBuffer(true);
    flag = true;
    ASSERT_EQ(primary.CreatePrimary(flag, 64, 32), 0);
    EXPECT_FALSE(flag);
    ASSERT_EQ(back.CreateBackBuffer(primary, flag), 0);
    EXPECT_NE(back.DirectDrawSurface(), nullptr);
    back.GetSize(w, h);
    EXPECT_EQ(w, 64);
}

// Locking and result codes of the copy dispatchers, on surfaces that lock on every call.
TEST(SurfaceDispatch, LockOrderAndResultCodes)
{
    HeadlessDisplayScope scope;
    auto& display = scope.Display();
    CSurface dst, src, pal, empty;
    ASSERT_EQ(MakeSurface(scope, dst, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, src, kPixelRgb565, 4, 4), 0);
    ASSERT_EQ(MakeSurface(scope, pal, kPixelPal8, 4, 4), 0);
    for (CSurface* s : {&dst, &src, &pal})
        s->SetSystemMemory(false);
    const auto* d = dst.DirectDrawSurface();
    const auto* sr = src.DirectDrawSurface();
    using Log = std::vector<SurfaceLockEvent>;

    display.FailLocks(true);
    display.ClearLockLog();
    EXPECT_EQ(dst.Blt(&src, 0, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(dst.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(dst.Fill(nullptr), 1);
    EXPECT_TRUE(display.LockLog().empty());
    display.FailLocks(false);

    for (auto* source : {static_cast<CSurface*>(nullptr), &empty}) {
        display.ClearLockLog();
        EXPECT_EQ(dst.Blt(source, 0, 0, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(display.LockLog(), (Log{{d, true}, {d, false}}));
    }

    // RGB565 into the palettised format is not a pair: source unlocked first.
    display.ClearLockLog();
    EXPECT_EQ(pal.Blt(&src, 0, 0, nullptr, nullptr, nullptr), 2);
    const auto* p = pal.DirectDrawSurface();
    EXPECT_EQ(display.LockLog(), (Log{{p, true}, {sr, true}, {sr, false}, {p, false}}));
    display.ClearLockLog();
    EXPECT_EQ(pal.BltKeyed(&src, 0, 0, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(display.LockLog(), (Log{{p, true}, {sr, true}, {sr, false}, {p, false}}));
}

} // namespace

namespace {

// The real backend's surfaces are plain memory in its mode, never lost.
TEST(SurfaceMemoryDisplay, SurfacesInTheDisplayMode)
{
    std::unique_ptr<Platform::CDisplay> display(Platform::NewMemoryDisplay(Platform::kModeXbgr32, 32, true));
    Platform::CDisplay* previous = Platform::CurrentDisplay();
    Platform::InstallDisplay(display.get());
    {
        CSurface s, alpha;
        ASSERT_EQ(s.Create(3, 2, false, false), 0);
        EXPECT_EQ(s.Format(), kPixelXbgr32);
        EXPECT_EQ(s.View().pitch, 12);
        EXPECT_FALSE(s.DirectDrawSurface()->IsLost());
        ASSERT_NE(s.GetDC(), nullptr);
        s.ReleaseDC();
        ASSERT_EQ(alpha.Create(3, 2, true, false), 0);
        EXPECT_EQ(alpha.Format(), kPixelAbgr32);
        EXPECT_EQ(CSurface::RestoreAll(), 0);
        EXPECT_EQ(s.Format(), kPixelXbgr32);
    }
    Platform::InstallDisplay(previous);
}

} // namespace
