// Fills by format, the 32-bit image transfers and the shared pixel writers.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "blit_test_pictures.h"
#include "gfx/blit/copy_blitters.h"
#include "gfx/blit/copy_members.h"
#include "gfx/blit/pixel_ops.h"

namespace {

using namespace BlitTest;

// What a pixel-by-pixel fill leaves in one pixel of format f.
std::optional<uint32_t> FilledPixel(int f, uint32_t value, uint32_t old)
{
    switch (f) {
    case kPixelRgb565:
    case kPixelRgb555: return value & 0xFFFF;
    case kPixelRgb24:
    case kPixelBgr24: return value & 0xFFFFFF;
    case kPixelXrgb32:
    case kPixelXbgr32: return value;
    case kPixelRgb565A4:
    case kPixelRgb555A4: return (old & 0xFF000000) | (value & 0xFFFF); // alpha 0, byte 3 kept
    case kPixelArgb32:
    case kPixelAbgr32: return value & 0xFFFFFF; // alpha 0
    default: return std::nullopt;
    }
}

TEST(CopyBlittersFill, EveryFormatAtOddAndEvenEdgesMatchesAPixelFill)
{
    std::mt19937 rng(77);
    for (int f = 0; f <= kPixelAbgr32; ++f)
        for (int left = 0; left < 4; ++left)
            for (int width = 0; width <= 17; ++width) {
                Picture pic = RandomPicture(f, 22, 3, rng);
                const Picture before = pic;
                const uint32_t value = static_cast<uint32_t>(rng());
                const Rect rect{left, width % 2, left + width, 3};
                const int result = CopyBlitters::Fill(pic.View(), f, value, &rect);
                const std::string what =
                    std::to_string(f) + " at " + std::to_string(left) + " width " + std::to_string(width);
                if (!FilledPixel(f, value, 0)) {
                    EXPECT_EQ(result, kCopyNothingToDo) << what;
                    EXPECT_TRUE(pic.SameBytes(before)) << what;
                    continue;
                }
                EXPECT_EQ(result, width == 0 ? kCopyNothingVisible : kCopyDone) << what;
                Picture expected = before;
                for (int y = rect.top; y < rect.bottom; ++y)
                    for (int x = rect.left; x < rect.right; ++x)
                        expected.Put(x, y, *FilledPixel(f, value, before.Get(x, y)));
                EXPECT_TRUE(pic.SameBytes(expected)) << what;
            }
}

TEST(CopyBlittersFill, NullAndOversizedRectanglesFillTheWholePicture)
{
    std::mt19937 rng(5);
    const Rect huge{-10, -10, 100, 100};
    for (const Rect* rect : {static_cast<const Rect*>(nullptr), &huge}) {
        Picture pic = RandomPicture(kPixelRgb24, 7, 4, rng); // 24-bit: the buffer ends at the last pixel
        ASSERT_EQ(CopyBlitters::Fill(pic.View(), kPixelRgb24, 0x00ABCDEF, rect), kCopyDone);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(pic.Get(x, y), 0xABCDEFu);
    }
}

TEST(CopyBlittersFill, MembersWriteTheirOwnBytes)
{
    Picture cells(kPixelRgb565A4, 3, 1, 0);
    for (int x = 0; x < 3; ++x)
        cells.Put(x, 0, 0x5A000000);
    FillRgb565A4Cell(cells.View(), 0x00071234, {1, 0, 9, 1}); // limited to the bounds
    EXPECT_EQ(cells.Get(0, 0), 0x5A000000u);
    EXPECT_EQ(cells.Get(2, 0), 0x5A071234u); // colour and alpha byte; byte 3 kept
    Picture rgb(kPixelBgr24, 2, 1, 0);
    FillBgr24(rgb.View(), 0x00332211, {0, 0, 2, 1});
    EXPECT_EQ(rgb.bytes[0], 0x11);
    EXPECT_EQ(rgb.bytes[2], 0x33);
    Picture words(kPixelRgb565, 5, 1, 0);
    Fill16(words.View(), 0xBEEF, {5, 0, 3, 1}); // empty: nothing
    EXPECT_EQ(words.Get(0, 0), 0u);
}

// The image pixel format a transfer reads or writes: with alpha the image is Argb32, else
// its byte 3 is ignored; format 7 moves the whole word either way.
int ImageFormatFor(int surfaceFormat, bool imageHasAlpha) { return imageHasAlpha && surfaceFormat != 7 ? 12 : 7; }

TEST(CopyBlittersImage32, FromImageOntoEveryFormat)
{
    std::mt19937 rng(9);
    for (int df = 0; df <= kPixelAbgr32; ++df)
        for (const bool alpha : {false, true}) {
            const Picture image = RandomPicture(kPixelArgb32, 13, 5, rng);
            Picture dst = RandomPicture(df, 15, 6, rng);
            const Picture before = dst;
            const BlitArgs args{1, 1, nullptr, nullptr, nullptr};
            const int result = CopyBlitters::BltFromImage32(dst.View(), df, image.View(), alpha, args);
            const std::string what = std::to_string(df) + (alpha ? " with alpha" : " opaque");
            if (df < kPixelRgb565 || df == 9) {
                EXPECT_EQ(result, kCopyNothingToDo) << what;
                EXPECT_TRUE(dst.SameBytes(before)) << what;
                continue;
            }
            EXPECT_EQ(result, kCopyDone) << what;
            Picture expected = before;
            const int sf = ImageFormatFor(df, alpha);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 13; ++x)
                    expected.Put(x + 1, y + 1, Convert(sf, image.Get(x, y), df, before.Get(x + 1, y + 1)));
            EXPECT_TRUE(dst.SameBytes(expected)) << what;
        }
}

TEST(CopyBlittersImage32, EveryFormatIntoTheImage)
{
    std::mt19937 rng(10);
    for (int sf = 0; sf <= kPixelAbgr32; ++sf) {
        const Picture src = RandomPicture(sf, 6, 4, rng);
        Picture image = RandomPicture(kPixelArgb32, 9, 6, rng);
        const Picture before = image;
        const Size stretched{9, 6};
        const BlitArgs args{0, 0, nullptr, &stretched, nullptr};
        const int result = CopyBlitters::CopyToImage32(image.View(), src.View(), sf, args);
        if (sf < kPixelRgb565 || sf == 9) {
            EXPECT_EQ(result, kCopyNothingToDo) << sf;
            EXPECT_TRUE(image.SameBytes(before)) << sf;
            continue;
        }
        EXPECT_EQ(result, kCopyDone) << sf;
        const int df = sf >= kPixelRgb565A4 ? kPixelArgb32 : kPixelXrgb32;
        // 6 to 9 samples 0, 1, 1, 2, 3, 3, 4, 5, 5; 4 to 6 samples 0, 1, 1, 2, 3, 3.
        const int cols[9] = {0, 1, 1, 2, 3, 3, 4, 5, 5}, rows[6] = {0, 1, 1, 2, 3, 3};
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(image.Get(x, y), Convert(sf, src.Get(cols[x], rows[y]), df, 0))
                    << sf << " at " << x << "," << y;
    }
}

TEST(CopyBlittersImage32, SpotValues)
{
    Picture rgb565(kPixelRgb565, 1, 1, 0), image(kPixelArgb32, 1, 1, 0);
    rgb565.Put(0, 0, 0xFFFF);
    image.Put(0, 0, 0x12345678);
    ASSERT_EQ(CopyBlitters::CopyToImage32(image.View(), rgb565.View(), kPixelRgb565, {}), kCopyDone);
    EXPECT_EQ(image.bytes[0], 0xF8);
    EXPECT_EQ(image.bytes[1], 0xFC);
    EXPECT_EQ(image.bytes[2], 0xF8);
    EXPECT_EQ(image.bytes[3], 0x00);

    // Image without alpha onto RGB565A4: alpha 15; with alpha: alpha >> 4.
    Picture cell(kPixelRgb565A4, 1, 1, 0);
    image.Put(0, 0, 0x80FFFFFF);
    CopyBlitters::BltFromImage32(cell.View(), kPixelRgb565A4, image.View(), false, {});
    EXPECT_EQ(cell.Get(0, 0), 0x000FFFFFu);
    CopyBlitters::BltFromImage32(cell.View(), kPixelRgb565A4, image.View(), true, {});
    EXPECT_EQ(cell.Get(0, 0), 0x0008FFFFu);
}

// Image to format 7 and back is the identity.
TEST(CopyBlittersImage32, RoundTripThroughXrgb32)
{
    std::mt19937 rng(11);
    Picture image = RandomPicture(kPixelArgb32, 8, 5, rng);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            image.Put(x, y, image.Get(x, y) & 0xFFFFFF);
    Picture surface(kPixelXrgb32, 8, 5, 3), back(kPixelArgb32, 8, 5, 1);
    ASSERT_EQ(CopyBlitters::BltFromImage32(surface.View(), kPixelXrgb32, image.View(), false, {}), kCopyDone);
    ASSERT_EQ(CopyBlitters::CopyToImage32(back.View(), surface.View(), kPixelXrgb32, {}), kCopyDone);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(back.Get(x, y), image.Get(x, y));
}

TEST(PixelWriters, StoreTheirBytesInOrder)
{
    uint8_t p[4] = {9, 9, 9, 9};
    Pixel32::PutOpaque(p, 1, 2, 3);
    EXPECT_EQ((std::vector<uint8_t>(p, p + 4)), (std::vector<uint8_t>{1, 2, 3, 255}));
    Pixel32::PutOpaqueReversed(p, 1, 2, 3);
    EXPECT_EQ((std::vector<uint8_t>(p, p + 4)), (std::vector<uint8_t>{3, 2, 1, 255}));
    Pixel32::PutZeroTop(p, 1, 2, 3);
    EXPECT_EQ((std::vector<uint8_t>(p, p + 4)), (std::vector<uint8_t>{1, 2, 3, 0}));

    // The three-byte writers touch three bytes only (a pixel at the end of a buffer).
    auto end = std::make_unique<uint8_t[]>(3);
    const Pixel24 v{{4, 5, 6}};
    for (auto write : {&Pixel24::Copy, &Pixel24::Assign, &Pixel24::Set}) {
        std::fill_n(end.get(), 3, 0);
        write(end.get(), v);
        EXPECT_EQ((std::vector<uint8_t>(end.get(), end.get() + 3)), (std::vector<uint8_t>{4, 5, 6}));
    }
    Pixel24::PutBytesReversed(end.get(), 7, 8, 9);
    EXPECT_EQ((std::vector<uint8_t>(end.get(), end.get() + 3)), (std::vector<uint8_t>{9, 8, 7}));
    Pixel24::PutBytes(end.get(), 7, 8, 9);
    EXPECT_EQ((std::vector<uint8_t>(end.get(), end.get() + 3)), (std::vector<uint8_t>{7, 8, 9}));

    uint8_t w[3] = {0, 0, 0x77};
    PackRgb565(w, 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(w[0] | w[1] << 8, 0xFFFF);
    EXPECT_EQ(w[2], 0x77);
    PackRgb555(w, 0xFF, 0x08, 0x10);
    EXPECT_EQ(w[0] | w[1] << 8, 0x7C22);
    EXPECT_EQ(w[2], 0x77);
}

// The per-pixel converters by name.
TEST(PixelWriters, NamedConverters)
{
    const auto run = [](const auto& op, uint32_t s, uint32_t old) {
        uint8_t d[4], src[4];
        std::memcpy(d, &old, 4);
        std::memcpy(src, &s, 4);
        op(d, src);
        uint32_t out;
        std::memcpy(&out, d, 4);
        return out;
    };
    EXPECT_EQ(run(Pixel16::SetRgb555FromRgb565, 0xFFFF, 0xAAAAAAAA), 0xAAAA7FFFu);
    EXPECT_EQ(run(Pixel16::SetRgb565FromRgb555, 0xFFFF, 0), 0xFFDFu);
    EXPECT_EQ(run(Pixel24::SetFromRgb565, 0xF800, 0xAA000000), 0xAAF80000u);
    EXPECT_EQ(run(Pixel24::SetReversedFromRgb565, 0xF800, 0), 0x0000F8u);
    EXPECT_EQ(run(Pixel24::SetFromRgb555, 0x801F, 0), 0x0000F8u);
    EXPECT_EQ(run(Pixel32::SetFromRgb565, 0xFFFF, 0xAA000000), 0x00F8FCF8u);
    EXPECT_EQ(run(Pixel32::SetReversedFromRgb565, 0x001F, 0), 0x00F80000u);
    EXPECT_EQ(run(PixelA4::SetOpaque, 0x8001, 0x5A000000), 0x5A0F8001u);
    EXPECT_EQ(run(PackRgb565From32, 0xFFFFFFFF, 0), 0xFFFFu);
    EXPECT_EQ(run(PackRgb555From32, 0xFFFFFFFF, 0), 0x7FFFu);
    BlendTables::PaletteIndexTable[0x1234] = 42;
    EXPECT_EQ(run(Pixel8::SetFromRgb555, 0x9234, 0), 42u);
    const KeyedCopy::Argb32ToXrgb32 keyed(0x12123456);
    EXPECT_EQ(run(keyed, 0xFF123456, 7), 7u);
    EXPECT_EQ(run(keyed, 0xFF123457, 7), 0x00123457u);
}

} // namespace
