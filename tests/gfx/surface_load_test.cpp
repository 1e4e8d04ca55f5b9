#include <gtest/gtest.h>

#include <cstring>

#include "fs/file_stream.h"
#include "gfx/image32.h"
#include "gfx/picture_decoder.h"
#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

using namespace TestSupport;

namespace {

uint32_t PixelAt(const CSurface& s, int32_t x, int32_t y)
{
    uint32_t p = 0;
    const int bytes = BytesPerPixel(s.Format());
    std::memcpy(&p, s.View().Row(y) + x * bytes, size_t(bytes));
    return p;
}

std::vector<uint32_t> Pixels(const CSurface& s)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t x = 0; x < s.View().bounds.right; ++x)
            out.push_back(PixelAt(s, x, y));
    return out;
}

// Pixels whose channels are exact in every format (multiples of 8, green of 4).
std::vector<uint32_t> ArgbPattern(int32_t w, int32_t h)
{
    std::vector<uint32_t> px;
    for (int32_t i = 0; i < w * h; ++i)
        px.push_back(uint32_t(i * 37 % 256) << 24 | uint32_t(i * 40 % 256 & 0xF8) << 16 |
                     uint32_t(i * 12 % 256 & 0xFC) << 8 | uint32_t(i * 24 % 256 & 0xF8));
    return px;
}

// The expected cell of an alpha format for one ARGB pixel.
uint32_t ToAlphaFormat(PixelFormat f, uint32_t argb)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (f) {
    case kPixelRgb565A4: return (a >> 4) << 16 | (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case kPixelRgb555A4: return (a >> 4) << 16 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case kPixelArgb32: return argb;
    default: return a << 24 | b << 16 | g << 8 | r;
    }
}

TEST(SurfaceLoad, VlmIntoEachAlphaPartnerWithTheKeyFromTheFirstPixel)
{
    TempDir dir;
    HeadlessDisplayScope scope;
    const auto px = ArgbPattern(5, 3);
    WriteFile(dir.File("a.vlm"), VlmFile(5, 3, px, true));
    const std::pair<PixelFormat, PixelFormat> displays[] = {
        {kPixelRgb565, kPixelRgb565A4}, {kPixelRgb555, kPixelRgb555A4}, {kPixelPal8, kPixelRgb555A4},
        {kPixelXrgb32, kPixelArgb32},   {kPixelRgb24, kPixelArgb32},    {kPixelXbgr32, kPixelAbgr32}};
    for (auto [display, partner] : displays) {
        SCOPED_TRACE(display);
        scope.SetFormat(display);
        CSurface s;
        ASSERT_EQ(s.Load(dir.File("a.vlm"), 0), 0);
        EXPECT_EQ(s.Format(), partner);
        EXPECT_TRUE(s.HasAlpha());
        EXPECT_TRUE(s.IsLoaded());
        std::vector<uint32_t> expected;
        for (uint32_t p : px)
            expected.push_back(ToAlphaFormat(partner, p));
        EXPECT_EQ(Pixels(s), expected);
        EXPECT_EQ(s.GetColorKey(), ToAlphaFormat(partner, px[0]) & (partner >= 12 ? 0xFFFFFF : 0xFFFF));
    }
}

TEST(SurfaceLoad, BitmapsArePackedIntoTheDisplayFormat)
{
    TempDir dir;
    HeadlessDisplayScope scope;
    BitmapPicture p;
    p.width = 3, p.height = 2, p.bitCount = 24;
    p.pixels = {0xFFFFFF, 0x123456, 0x808080, 0x0000FF, 0xF80000, 0x00FC00};
    WriteFile(dir.File("p.bmp"), BitmapFile(p));
    struct Case {
        PixelFormat display;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {kPixelRgb565, {0xFFFF, 0x11AA, 0x8410, 0x001F, 0xF800, 0x07E0}},
        {kPixelRgb555, {0x7FFF, 0x08CA, 0x4210, 0x001F, 0x7C00, 0x03E0}},
        {kPixelXrgb32, p.pixels},
        {kPixelXbgr32, {0xFFFFFF, 0x563412, 0x808080, 0xFF0000, 0x0000F8, 0x00FC00}},
        {kPixelRgb24, p.pixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        scope.SetFormat(c.display);
        CSurface s;
        ASSERT_EQ(s.Load(dir.File("p.bmp"), 0), 0);
        EXPECT_EQ(s.Format(), c.display);
        EXPECT_FALSE(s.HasAlpha());
        EXPECT_EQ(Pixels(s), c.expected);
        EXPECT_EQ(s.GetColorKey(), c.expected[0]);
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(s.DirectDrawSurface()));
    }
    // On an 8-bit display the picture arrives through a 32-bit image as RGB555 in memory.
    scope.SetFormat(kPixelPal8);
    CSurface s;
    ASSERT_EQ(s.Load(dir.File("p.bmp"), 0), 0);
    EXPECT_EQ(s.Format(), kPixelRgb555);
    EXPECT_TRUE(s.LoadedViaImage());
    EXPECT_EQ(Pixels(s), cases[1].expected);
}

TEST(SurfaceLoad, ForcedAlphaGoesThroughAnImage)
{
    TempDir dir;
    HeadlessDisplayScope scope(kPixelXrgb32);
    BitmapPicture p;
    p.width = 2, p.height = 1, p.bitCount = 24, p.pixels = {0x102030, 0x405060};
    WriteFile(dir.File("p.bmp"), BitmapFile(p));
    CSurface s;
    s.forceAlpha = 1;
    ASSERT_EQ(s.Load(dir.File("p.bmp"), 0), 0);
    EXPECT_EQ(s.Format(), kPixelArgb32);
    EXPECT_TRUE(s.HasAlpha());
    EXPECT_EQ(Pixels(s), (std::vector<uint32_t>{0xFF102030, 0xFF405060}));
}

// A decoder whose last step fails, to reach the seventh code.
struct FailingCloseFactory : CPictureDecoderFactory {
    struct Decoder : PictureDecoder {
        int Close() override
        {
            PictureDecoder::Close();
            return 1;
        }
    };
    PictureDecoder* Create() override { return new Decoder; }
};

TEST(SurfaceLoad, LoadFileCodes)
{
    TempDir dir;
    HeadlessDisplayScope scope;
    BitmapPicture p;
    p.width = 2, p.height = 2, p.bitCount = 8, p.palette = {0, 0xFFFFFF}, p.indices = {0, 1, 1, 0};
    const std::string good = BitmapFile(p);
    std::string topDown = good;
    topDown[25] = char(0xFF), topDown[24] = char(0xFF), topDown[23] = char(0xFF), topDown[22] = char(0xFE);
    std::string badDepth = good;
    badDepth[28] = 7;
    WriteFile(dir.File("good.bmp"), good);
    WriteFile(dir.File("topdown.bmp"), topDown);
    WriteFile(dir.File("depth.bmp"), badDepth);
    WriteFile(dir.File("junk.bmp"), std::string(100, 'j'));
    enum Inject { kNone, kCreate, kDc, kClose };
    struct Case {
        const char* name;
        Inject inject;
        int expected;
    };
    const Case cases[] = {
        {"missing.bmp", kNone, 1}, {"junk.bmp", kNone, 2},  {"topdown.bmp", kNone, 3}, {"good.bmp", kCreate, 4},
        {"good.bmp", kDc, 5},      {"depth.bmp", kNone, 6}, {"good.bmp", kClose, 7},   {"good.bmp", kNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.inject);
        if (c.inject == kCreate)
            scope.Display().FailCreates(1);
        scope.Display().FailGetDC(c.inject == kDc);
        if (c.inject == kClose)
            PictureDecoderFactory().Init(new FailingCloseFactory, true);
        CSurface s;
        EXPECT_EQ(s.Load(dir.File(c.name), 0), c.expected);
        EXPECT_EQ(s.IsLoaded(), c.expected == 0);
        PictureDecoderFactory().Init(new CPictureDecoderFactory, true);
        scope.Display().FailCreates(0);
    }
    scope.Display().FailGetDC(false);
    // Without a factory nothing can be decoded.
    PictureDecoderFactory().Release();
    CSurface s;
    EXPECT_EQ(s.Load(dir.File("good.bmp"), 0), 2);
    PictureDecoderFactory().Init(new CPictureDecoderFactory, true);
}

// The picture drawn by a fresh decoder into zeroed rows of a display format.
std::vector<uint32_t> DrawnInFormat(const TempDir& dir, const std::string& name, PixelFormat format, int32_t w,
                                    int32_t h)
{
    CFileStream stream;
    PictureDecoder decoder;
    if (stream.Load(dir.File(name)) != 0 || decoder.Open(stream) != 0)
        return {};
    const int bytes = BytesPerPixel(format);
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * size_t(bytes), 0);
    Platform::DrawContext dc{rows.data(), w, h, w * bytes, ModeForFormat(format)};
    if (decoder.Draw(&dc) != 0)
        return {};
    std::vector<uint32_t> out;
    for (size_t i = 0; i < rows.size(); i += size_t(bytes)) {
        uint32_t p = 0;
        std::memcpy(&p, rows.data() + i, size_t(bytes));
        out.push_back(p);
    }
    return out;
}

// A reader built in for ".sml" files that says its pictures are 13 x 9 and gives 2 x 1 of
// them, the unused bytes set: the rest of the surface is never drawn.
struct ShortPictureReader {
    static int IsSupported(const char*, const void*) { return 1; }
    static int Info(const void*, int32_t, uint32_t, PluginPictureInfo* info)
    {
        info->width = 13, info->height = 9;
        return 0;
    }
    static int Picture(const void*, int32_t, uint32_t, void** info, void** bits, void*, int32_t)
    {
        auto* header = static_cast<uint8_t*>(std::calloc(1, 40));
        header[0] = 40, header[4] = 2, header[8] = 1, header[12] = 1, header[14] = 32;
        auto* rows = static_cast<uint32_t*>(std::malloc(8));
        rows[0] = 0xFF112233, rows[1] = 0x80445566;
        *info = header;
        *bits = rows;
        return 0;
    }
    struct Registered {
        Registered() { PicturePlugins::RegisterBuiltin("sml", {IsSupported, Info, Picture}); }
        ~Registered() { PicturePlugins::UnregisterBuiltin("sml"); }
    };
};

// New display surfaces start as 0xAB bytes unless cleared. Every pixel of a picture whose
// decoder stores them all is drawn over them, the unused byte of 32-bit pixels zero whatever
// the library left there; a picture whose reader may leave pixels undrawn is drawn on a
// cleared surface; a surface that could not be drawn into is left cleared, as it was always
// left.
TEST(SurfaceLoad, PicturesAreDrawnOverEveryPixelOrOnAClearedSurface)
{
    TempDir dir;
    HeadlessDisplayScope scope;
    scope.Display().FillUncleared(0xAB);
    constexpr int32_t kW = 13, kH = 9;
    std::vector<uint32_t> px, few;
    for (int32_t i = 0; i < kW * kH; ++i) {
        px.push_back(uint32_t(i * 2654435761u)); // a varying fourth byte: the PNG has alpha
        few.push_back(i % 3 == 0 ? 0xF80000u : 0x00F8F8u);
    }
    BitmapPicture indexed;
    indexed.width = kW, indexed.height = kH, indexed.bitCount = 8, indexed.palette = {0, 0xF8F800, 0x0000F8};
    for (int32_t i = 0; i < kW * kH; ++i)
        indexed.indices.push_back(uint8_t(i / 5 % 3));
    BitmapPicture direct;
    direct.width = kW, direct.height = kH, direct.pixels = few;
    WriteFile(dir.File("p.jpg"), JpegFile(kW, kH, px, 90));
    WriteFile(dir.File("p.png"), PngFile(kW, kH, px, 2048));
    WriteFile(dir.File("p.gif"), GifFile(kW, kH, few));
    WriteFile(dir.File("p24.bmp"), BitmapFile(direct));
    WriteFile(dir.File("p.sml"), std::string(2048, 's'));
    const ShortPictureReader::Registered reader;
    for (const PixelFormat format : {kPixelXrgb32, kPixelXbgr32, kPixelRgb565, kPixelRgb24}) {
        scope.SetFormat(format);
        for (const char* name : {"p.jpg", "p.png", "p.gif", "p24.bmp", "p.sml"}) {
            SCOPED_TRACE(testing::Message() << name << " on display format " << format);
            CSurface s;
            ASSERT_EQ(s.Load(dir.File(name), 0), 0);
            const std::vector<uint32_t> pixels = Pixels(s);
            EXPECT_EQ(pixels, DrawnInFormat(dir, name, format, kW, kH));
            if (BytesPerPixel(format) == 4)
                for (uint32_t p : pixels)
                    ASSERT_EQ(p >> 24, 0u);
        }
    }
    std::string badDepth = BitmapFile(indexed);
    badDepth[28] = 7; // no such depth: the bitmap opens and its drawing fails
    WriteFile(dir.File("depth.bmp"), badDepth);
    scope.SetFormat(kPixelXrgb32);
    CSurface cleared;
    ASSERT_EQ(cleared.Create(kW, kH, false, false), 0);
    for (const bool failDc : {false, true}) {
        SCOPED_TRACE(failDc ? "no drawing context" : "the drawing fails");
        scope.Display().FailGetDC(failDc);
        CSurface s;
        EXPECT_EQ(s.Load(dir.File(failDc ? "p24.bmp" : "depth.bmp"), 0), failDc ? 5 : 6);
        scope.Display().FailGetDC(false);
        EXPECT_EQ(Pixels(s), Pixels(cleared));
    }
}

TEST(SurfaceLoad, NotDefinedChangesNothing)
{
    HeadlessDisplayScope scope;
    CSurface s;
    ASSERT_EQ(s.Create(3, 3, false, false), 0);
    s.SetColorKeyRgb(8, 8, 8);
    const uint32_t key = s.GetColorKey();
    EXPECT_EQ(s.Load("#notdefined#", 1), 0);
    EXPECT_EQ(s.Format(), kPixelRgb565);
    EXPECT_EQ(s.GetColorKey(), key);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_EQ(s.RestoreEarly(), 0);
}

} // namespace
