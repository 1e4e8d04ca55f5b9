#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include "fs/file_stream.h"
#include "fs/path.h"
#include "fs/scramble.h"
#include "gfx/image32.h"
#include "gfx/picture_decoder.h"
#include "gfx/picture_load.h"
#include "support/lzss_encoder.h"
#include "support/picture_writers.h"
#include "support/temp_dir.h"

using namespace TestSupport;

namespace {

constexpr int kPlainLevel = 2;

std::vector<uint32_t> Pattern(int32_t w, int32_t h, uint32_t seed, uint32_t mask = 0xFFFFFFFF)
{
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t s = seed;
    for (uint32_t& p : px) {
        s = s * 214013u + 2531011u;
        p = (s ^ (s >> 13) * 0x9E3779B1u) & mask;
    }
    return px;
}

std::vector<uint32_t> ImagePixels(const CImage32& image)
{
    int32_t w = 0, h = 0;
    image.GetSize(w, h);
    const uint32_t* bits = image.Impl()->Bits();
    return std::vector<uint32_t>(bits, bits + size_t(w) * size_t(h));
}

struct Decoded {
    int open = -1, size = -1, draw = -1;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Opens the bytes under a file name and draws them into a 32-bit picture.
Decoded Decode(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    WriteFile(dir.File(name), bytes);
    CFileStream stream;
    Decoded d;
    if (stream.Load(dir.File(name)) != 0)
        return d;
    PictureDecoder decoder;
    d.open = decoder.Open(stream);
    if (d.open != 0)
        return d;
    d.size = decoder.GetSize(d.width, d.height);
    if (d.size != 0)
        return d;
    Platform::CDib dib;
    if (dib.Create(d.width, d.height, 32) != 0)
        return d;
    Platform::DrawContext dc = Platform::ContextForDib(*dib.Handle());
    d.draw = decoder.Draw(&dc);
    const uint32_t* bits = reinterpret_cast<const uint32_t*>(dib.Bits());
    d.pixels.assign(bits, bits + size_t(d.width) * size_t(d.height));
    return d;
}

// ---- vlm

TEST(VlmLoad, RawAndCompressedGiveTheSamePixelsWithAlpha)
{
    TempDir dir;
    const auto px = Pattern(7, 5, 1);
    WriteFile(dir.File("raw.vlm"), VlmFile(7, 5, px, false));
    WriteFile(dir.File("packed.VLM"), VlmFile(7, 5, px, true));
    for (const char* name : {"raw.vlm", "packed.VLM"}) {
        SCOPED_TRACE(name);
        CImage32 image(kPlainLevel);
        ASSERT_EQ(image.Load(dir.File(name), 0), 0);
        EXPECT_EQ(ImagePixels(image), px);
        EXPECT_TRUE(image.IsLoaded());
        EXPECT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.Impl()->GetColorKey(), px[0] & 0xFFFFFF);
    }
}

// A raw picture in a plain file is read straight into the picture; scrambled files and
// pictures whose data stop short take other ways in and must give the same pixels.
TEST(VlmLoad, RawPicturesLoadAlikeWhicheverWayTheyAreRead)
{
    TempDir dir;
    const auto px = Pattern(6, 3, 2);
    const std::string raw = VlmFile(6, 3, px, false);
    std::string scrambled = raw;
    Vpk1::Scramble(reinterpret_cast<uint8_t*>(scrambled.data()), scrambled.size());
    WriteFile(dir.File("plain.vlm"), raw);
    WriteFile(dir.File("scrambled.vlm"), std::string(reinterpret_cast<const char*>(Vpk1::kMagic), 4) + scrambled);
    for (const char* name : {"plain.vlm", "PLAIN.VLM", "scrambled.vlm"}) {
        SCOPED_TRACE(name);
        CImage32 image(kPlainLevel);
        ASSERT_EQ(image.Load(dir.File(name), 0), 0);
        EXPECT_EQ(ImagePixels(image), px);
    }
    // Data for the first row only: the rest of the picture is clear.
    const std::vector<uint32_t> firstRow(px.begin(), px.begin() + 6);
    std::string shortData = VlmFile(6, 1, firstRow, false);
    shortData.replace(0, 24, VlmHeader(6, 3, 0, 6 * 4));
    WriteFile(dir.File("short.vlm"), shortData);
    CImage32 image(kPlainLevel);
    ASSERT_EQ(image.Load(dir.File("short.vlm"), 0), 0);
    std::vector<uint32_t> expected(px.size(), 0);
    std::copy(firstRow.begin(), firstRow.end(), expected.begin());
    EXPECT_EQ(ImagePixels(image), expected);
}

TEST(VlmLoad, BadFilesAreRefused)
{
    TempDir dir;
    const std::string pixels(4 * 4 * 4, '\x11');
    const std::string packed = LzssEncode(pixels);
    struct Case {
        const char* what;
        std::string bytes;
        int expected;
    };
    const Case cases[] = {
        {"shorter than the header", VlmHeader(2, 2, 0, 0).substr(0, 20), 1},
        {"zero width", VlmHeader(0, 4, 0, 0), 2},
        {"negative height", VlmHeader(4, -4, 0, 0), 2},
        {"beyond the size cap", VlmHeader(kMaxPictureSide + 1, 1, 0, 4), 2},
        {"huge both ways", VlmHeader(0x7FFFFFFF, 0x7FFFFFFF, 0, 0), 2},
        {"data beyond the file", VlmHeader(4, 4, 0, 64) + pixels.substr(0, 60), 3},
        {"raw data longer than the picture", VlmHeader(4, 4, 0, 68) + pixels + "abcd", 3},
        {"compressed stream ends early", VlmHeader(4, 4, 1, 5) + packed.substr(0, 5), 3},
        {"compressed data too short to fill the picture",
         VlmHeader(kMaxPictureSide, kMaxPictureSide, 1, 16) + packed.substr(0, 16), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir.File("bad.vlm"), c.bytes);
        CImage32 image(kPlainLevel);
        EXPECT_EQ(LoadOwnImage(*image.Impl(), dir.File("bad.vlm")), c.expected);
        EXPECT_EQ(image.Load(dir.File("bad.vlm"), 0), c.expected);
        int32_t w = -1, h = -1;
        image.GetSize(w, h);
        EXPECT_EQ(w, 0); // nothing half-read is kept
        EXPECT_FALSE(image.IsLoaded());
    }
    CImage32 image(kPlainLevel);
    EXPECT_EQ(image.Load(dir.File("missing.vlm"), 0), 1);
}

// ---- Windows bitmaps

// Colours that every depth holds exactly (multiples of 8 in each channel).
const std::vector<uint32_t> kPalette{0x000000, 0xF80000, 0x00F800, 0x0000F8, 0xF8F8F8, 0x808000, 0x400840, 0x10C0A0};

BitmapPicture Indexed(uint16_t bits, uint32_t compression, int32_t w, int32_t h)
{
    BitmapPicture p;
    p.width = w, p.height = h, p.bitCount = bits, p.compression = compression;
    const uint32_t colors = bits == 1 ? 2 : 8;
    p.palette.assign(kPalette.begin(), kPalette.begin() + colors);
    for (int32_t i = 0; i < w * h; ++i)
        p.indices.push_back(uint8_t((i / 3 + i * i / 7) % colors));
    return p;
}

BitmapPicture Direct(uint16_t bits, uint32_t compression, int32_t w, int32_t h)
{
    BitmapPicture p;
    p.width = w, p.height = h, p.bitCount = bits, p.compression = compression;
    for (int32_t i = 0; i < w * h; ++i)
        p.pixels.push_back(kPalette[size_t(i * 5 + i / w) % kPalette.size()]);
    return p;
}

// A colour of kPalette read back from 16 bits: each channel keeps its top `bits` bits and
// repeats them in the low ones.
uint32_t Widened16(uint32_t xrgb, const int bits[3])
{
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t c8 = (xrgb >> (16 - 8 * c)) & 0xFF, top = c8 & (0xFF00u >> bits[c]) & 0xFF;
        out |= (top | top >> bits[c]) << (16 - 8 * c);
    }
    return out;
}

std::vector<uint32_t> Expected(const BitmapPicture& p)
{
    if (p.bitCount == 16) {
        static const int k555[3] = {5, 5, 5}, k565[3] = {5, 6, 5};
        std::vector<uint32_t> out;
        for (uint32_t px : p.pixels)
            out.push_back(Widened16(px, p.compression == 3 ? k565 : k555));
        return out;
    }
    if (p.bitCount > 8)
        return p.pixels;
    std::vector<uint32_t> out;
    for (uint8_t i : p.indices)
        out.push_back(p.palette[i]);
    return out;
}

TEST(BitmapDecode, EveryDepthAndCompressionDrawsItsPixels)
{
    TempDir dir;
    struct Case {
        const char* what;
        BitmapPicture picture;
    };
    BitmapPicture fields565 = Direct(16, 3, 5, 3);
    fields565.masks[0] = 0xF800, fields565.masks[1] = 0x07E0, fields565.masks[2] = 0x001F;
    BitmapPicture fields32 = Direct(32, 3, 5, 3);
    fields32.masks[0] = 0x0000FF00, fields32.masks[1] = 0x00FF0000, fields32.masks[2] = 0xFF000000;
    BitmapPicture runs8 = Indexed(8, 1, 13, 4);
    for (int i = 0; i < 13; ++i)
        runs8.indices[size_t(13 + i)] = 5; // a long run
    BitmapPicture runs4 = Indexed(4, 2, 11, 3);
    for (int i = 0; i < 6; ++i)
        runs4.indices[size_t(i)] = 7;
    const Case cases[] = {
        {"1 bit", Indexed(1, 0, 19, 3)},
        {"4 bits", Indexed(4, 0, 9, 4)},
        {"8 bits", Indexed(8, 0, 7, 3)},
        {"16 bits 555", Direct(16, 0, 5, 3)},
        {"16 bits 565 fields", fields565},
        {"24 bits", Direct(24, 0, 5, 3)},
        {"32 bits", Direct(32, 0, 4, 2)},
        {"32 bits fields", fields32},
        {"RLE8", runs8},
        {"RLE4", runs4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = Decode(dir, "p.bmp", BitmapFile(c.picture));
        ASSERT_EQ(d.open, 0);
        ASSERT_EQ(d.size, 0);
        EXPECT_EQ(d.width, c.picture.width);
        EXPECT_EQ(d.height, c.picture.height);
        EXPECT_EQ(d.draw, 0);
        EXPECT_EQ(d.pixels, Expected(c.picture));
    }
}

TEST(BitmapDecode, ReadPixels32TakesTheLastStoredRowFirst)
{
    TempDir dir;
    BitmapPicture p = Direct(24, 0, 3, 2); // rows of 9 bytes padded to 12
    p.pixels = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
    WriteFile(dir.File("p.bmp"), BitmapFile(p));
    CFileStream stream;
    ASSERT_EQ(stream.Load(dir.File("p.bmp")), 0);
    PictureDecoder decoder;
    ASSERT_EQ(decoder.Open(stream), 0);
    std::vector<uint32_t> out(8, 0xEEEEEEEE); // pitch of 4 pixels: the last one untouched
    ASSERT_EQ(decoder.ReadPixels32(reinterpret_cast<uint8_t*>(out.data()), 16), 0);
    EXPECT_EQ(out, (std::vector<uint32_t>{0x010203, 0x040506, 0x070809, 0xEEEEEEEE, 0x0A0B0C, 0x0D0E0F, 0x101112,
                                          0xEEEEEEEE}));
    // The file's first stored row is the picture's bottom row.
    EXPECT_EQ(uint8_t(BitmapFile(p)[54]), 0x0C);
}

TEST(BitmapDecode, ReadPixels32OnlyForUncompressed24Bits)
{
    TempDir dir;
    const std::pair<BitmapPicture, int> cases[] = {
        {Indexed(8, 1, 4, 2), 2}, {Indexed(8, 0, 4, 2), 3}, {Direct(32, 0, 4, 2), 3}};
    for (const auto& [picture, expected] : cases) {
        WriteFile(dir.File("p.bmp"), BitmapFile(picture));
        CFileStream stream;
        ASSERT_EQ(stream.Load(dir.File("p.bmp")), 0);
        PictureDecoder decoder;
        ASSERT_EQ(decoder.Open(stream), 0);
        uint32_t out[8];
        EXPECT_EQ(decoder.ReadPixels32(reinterpret_cast<uint8_t*>(out), 16), expected);
    }
    PictureDecoder none;
    uint32_t out[1];
    EXPECT_EQ(none.ReadPixels32(reinterpret_cast<uint8_t*>(out), 4), 1);
}

TEST(BitmapDecode, SameImageWithAndWithoutADeviceIndependentPicture)
{
    TempDir dir;
    for (const BitmapPicture& p : {Direct(24, 0, 5, 3), Indexed(8, 0, 6, 4)}) {
        WriteFile(dir.File("p.bmp"), BitmapFile(p));
        CImage32 plain(kPlainLevel), dib(kPlainLevel);
        dib.Impl()->SetUseDib(true);
        ASSERT_EQ(plain.Load(dir.File("p.bmp"), 0), 0);
        ASSERT_EQ(dib.Load(dir.File("p.bmp"), 0), 0);
        EXPECT_EQ(ImagePixels(plain), Expected(p));
        EXPECT_EQ(ImagePixels(dib), Expected(p));
        EXPECT_TRUE(plain.IsLoaded());
        EXPECT_FALSE(plain.HasAlpha());
    }
}

TEST(BitmapDecode, BuildPaletteEntries)
{
    TempDir dir;
    CFileStream stream;
    BitmapPicture p = Indexed(4, 0, 2, 2);
    WriteFile(dir.File("p.bmp"), BitmapFile(p));
    ASSERT_EQ(stream.Load(dir.File("p.bmp")), 0);
    PictureDecoder decoder;
    PaletteEntry entries[256];
    EXPECT_EQ(decoder.BuildPalette(entries), 1);
    ASSERT_EQ(decoder.Open(stream), 0);
    ASSERT_EQ(decoder.BuildPalette(entries), 0);
    const uint8_t table = kPaletteReserved | kPaletteNoCollapse;
    const std::pair<int, PaletteEntry> spots[] = {
        {0, {0, 0, 0, kPaletteExplicit}},
        {9, {9, 0, 0, kPaletteExplicit}},
        {10, {0, 0, 0, table}},
        {11, {0xF8, 0, 0, table}},
        {17, {0x10, 0xC0, 0xA0, table}},
        {18, {}}, // the file holds eight colours
        {245, {}},
        {246, {246, 0, 0, kPaletteExplicit}},
        {255, {255, 0, 0, kPaletteExplicit}},
    };
    for (const auto& [index, entry] : spots)
        EXPECT_EQ(entries[index], entry) << index;

    WriteFile(dir.File("d.bmp"), BitmapFile(Direct(24, 0, 2, 2)));
    CFileStream direct;
    ASSERT_EQ(direct.Load(dir.File("d.bmp")), 0);
    PictureDecoder other;
    ASSERT_EQ(other.Open(direct), 0);
    EXPECT_EQ(other.BuildPalette(entries), 2);
}

void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.at(at + size_t(i)) = char(v >> (8 * i));
}

// An RLE bitmap file with other pixel data in place of its own.
std::string WithRleBits(const std::string& file, const std::string& bits)
{
    const size_t offset = size_t(uint8_t(file[kBitmapPixelOffsetField]));
    std::string out = file.substr(0, offset) + bits;
    Put32(out, kBitmapImageSizeField, uint32_t(bits.size()));
    return out;
}

// Encoders in wide use store a row's padding as pixels, and some leave out the end mark.
TEST(BitmapDecode, RleRunsPastTheirRowLoadAsDrawn)
{
    TempDir dir;
    BitmapPicture wide8 = Indexed(8, 1, 5, 2);
    wide8.indices = {2, 2, 2, 2, 2, 6, 6, 6, 6, 7};
    BitmapPicture narrow4 = Indexed(4, 2, 3, 2);
    narrow4.indices = {1, 2, 3, 3, 3, 3};
    BitmapPicture longRun = Indexed(8, 1, 4, 4);
    longRun.indices.assign(16, 0);
    std::fill(longRun.indices.begin() + 12, longRun.indices.end(), 1);
    const BitmapPicture full = Indexed(8, 1, 4, 4);
    const std::string unterminated = BitmapFile(full);
    struct Case {
        const char* what;
        BitmapPicture picture; // the pixels expected; its file gives the header
        std::string bits;
    };
    const Case cases[] = {
        {"RLE8 width 5, rows of 8 pixels", wide8,
         std::string("\x04\x06\x01\x07\x03\x00\x00\x00\x05\x02\x03\x03\x00\x00\x00\x01", 16)},
        {"RLE4 width 3, rows of 4 pixels", narrow4,
         std::string("\x02\x33\x02\x30\x00\x00\x00\x04\x12\x34\x00\x00\x00\x01", 14)},
        {"a run of 9 in a row of 4, then the end marks", longRun, std::string("\x09\x01\x00\x01", 4)},
        {"runs without an end mark", full,
         unterminated.substr(size_t(uint8_t(unterminated[kBitmapPixelOffsetField])),
                             unterminated.size() - 2 - size_t(uint8_t(unterminated[kBitmapPixelOffsetField])))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = WithRleBits(BitmapFile(c.picture), c.bits);
        const Decoded d = Decode(dir, "p.bmp", bytes);
        ASSERT_EQ(d.open, 0);
        ASSERT_EQ(d.size, 0);
        EXPECT_EQ(d.draw, 0);
        EXPECT_EQ(d.pixels, Expected(c.picture));
        for (bool useDib : {false, true}) {
            CImage32 image(kPlainLevel);
            image.Impl()->SetUseDib(useDib);
            ASSERT_EQ(image.Load(dir.File("p.bmp"), 0), 0);
            EXPECT_EQ(ImagePixels(image), Expected(c.picture));
        }
    }
}

TEST(BitmapDecode, FilesThatLieAreRefused)
{
    TempDir dir;
    const std::string good = BitmapFile(Indexed(8, 0, 4, 4));
    const std::string rle = BitmapFile(Indexed(8, 1, 4, 4));
    auto with = [](std::string s, size_t at, uint32_t v) {
        Put32(s, at, v);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int open, size, draw;
    };
    const std::string onlyCodes = WithRleBits(rle, std::string("\x00\x00\x00\x02\x01\x01\x00\x01", 8));
    const Case cases[] = {
        {"fewer than 54 bytes", good.substr(0, 53), 1, -1, -1},
        {"header size beyond the file", with(good, kBitmapHeaderSizeField, 5000), 1, -1, -1},
        {"header size too small", with(good, kBitmapHeaderSizeField, 12), 1, -1, -1},
        {"pixel offset beyond the file", with(good, kBitmapPixelOffsetField, 100000), 1, -1, -1},
        {"pixel offset inside the colour table", with(good, kBitmapPixelOffsetField, 60), 1, -1, -1},
        {"more colours than the depth has", with(good, kBitmapColorsUsedField, 300), 1, -1, -1},
        {"rows beyond the file", with(good, kBitmapHeightField, 400), 1, -1, -1},
        {"width times height overflows",
         with(with(good, kBitmapWidthField, 0x7FFFFFFF), kBitmapHeightField, 0x7FFFFFFF), 1, -1, -1},
        {"zero height", with(good, kBitmapHeightField, 0), 1, -1, -1},
        {"top-down", with(good, kBitmapHeightField, uint32_t(-4)), 0, 1, -1},
        {"unknown depth", with(good, kBitmapBitCountField, 7), 0, 0, 1},
        {"unknown compression", with(good, kBitmapCompressionField, 9), 0, 0, 1},
        {"runs that draw nothing", onlyCodes, 0, 0, 1},
        {"runs beyond the file", with(rle, kBitmapImageSizeField, 5000), 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = Decode(dir, "bad.bmp", c.bytes);
        EXPECT_EQ(d.open, c.open);
        EXPECT_EQ(d.size, c.size);
        EXPECT_EQ(d.draw, c.draw);
    }
}

// ---- JPEG, GIF and PNG

TEST(LibraryFormats, LosslessFormatsDecodeExactly)
{
    TempDir dir;
    const auto px = Pattern(9, 6, 7, 0x00FFFFFF);
    std::vector<uint32_t> few; // a GIF holds at most 256 colours
    for (size_t i = 0; i < 9 * 6; ++i)
        few.push_back(kPalette[i * 3 % kPalette.size()]);
    const std::vector<uint32_t> opaque = [&] {
        auto v = px;
        for (auto& p : v)
            p |= 0xFF000000;
        return v;
    }();
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"p.png", PngFile(9, 6, opaque, 2048), px},
        {"p.gif", GifFile(9, 6, few), few},
        {"i.gif", GifFile(9, 6, few, true), few},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(dir, c.name, c.bytes);
        ASSERT_EQ(d.open, 0);
        ASSERT_EQ(d.size, 0);
        EXPECT_EQ(d.width, 9);
        EXPECT_EQ(d.height, 6);
        EXPECT_EQ(d.draw, 0);
        EXPECT_EQ(d.pixels, c.expected);
    }
}

// A frame smaller than its logical screen is painted at its place on the screen's background.
TEST(LibraryFormats, GifFrameIsPaintedOnItsLogicalScreen)
{
    TempDir dir;
    const std::vector<uint32_t> frame{kPalette[1], kPalette[2], kPalette[3], kPalette[2], kPalette[1], kPalette[3]};
    std::string gif = GifFile(3, 2, frame);
    gif[6] = 5, gif[7] = 0, gif[8] = 4, gif[9] = 0; // a 5 x 4 screen
    const Decoded d = Decode(dir, "f.gif", gif);
    ASSERT_EQ(d.open, 0);
    ASSERT_EQ(d.size, 0);
    ASSERT_EQ(d.width, 5);
    ASSERT_EQ(d.height, 4);
    ASSERT_EQ(d.draw, 0);
    const uint32_t background = d.pixels[4 * 5 - 1];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(d.pixels[size_t(y * 5 + x)], x < 3 && y < 2 ? frame[size_t(y * 3 + x)] : background)
                << x << "," << y;
}

// 16-bit samples are sRGB unless the file says otherwise.
TEST(LibraryFormats, SixteenBitGreyPngWithoutGammaReadsAsSrgb)
{
    TempDir dir;
    const std::vector<uint16_t> samples{0x0000, 0x4040, 0x8989, 0xFFFF};
    struct Case {
        const char* what;
        uint32_t gamma;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"no gamma chunk", 0, {0x000000, 0x404040, 0x898989, 0xFFFFFF}},
        {"linear by its gamma chunk", 100000, {0x000000, 0x888888, 0xC0C0C0, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string png = PngGray16File(2, 2, samples, c.gamma, 2048);
        ASSERT_EQ(png.find("gAMA") != std::string::npos, c.gamma != 0);
        const Decoded d = Decode(dir, "g.png", png);
        ASSERT_EQ(d.open, 0);
        ASSERT_EQ(d.size, 0);
        EXPECT_EQ(d.draw, 0);
        EXPECT_EQ(d.pixels, c.expected);
    }
}

TEST(LibraryFormats, FlatJpegWithinTolerance)
{
    TempDir dir;
    const std::vector<uint32_t> flat(16 * 8, 0x3080C0);
    const Decoded d = Decode(dir, "p.jpg", JpegFile(16, 8, flat));
    ASSERT_EQ(d.open, 0);
    ASSERT_EQ(d.draw, 0);
    EXPECT_EQ(d.width, 16);
    for (uint32_t p : d.pixels)
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((p >> shift) & 0xFF), int((0x3080C0u >> shift) & 0xFF), 3);
}

TEST(LibraryFormats, BrokenAndOversizedFilesFail)
{
    TempDir dir;
    const auto px = Pattern(8, 8, 3, 0x00FFFFFF);
    const std::string jpeg = JpegFile(8, 8, px);
    const std::string gif = GifFile(2, 2, {0, 0xF80000, 0, 0xF80000});
    std::string hugeGif = gif;
    hugeGif[6] = char(0xFF), hugeGif[7] = char(0x7F); // screen width 32767
    // A tiny frame on a logical screen far beyond what the game shows, and a screen at the
    // cap whose frame is cut short: neither may cost a canvas.
    std::string tinyFrame = GifFile(3, 3, {0, 0xF80000, 0, 0xF80000, 0, 0xF80000, 0, 0xF80000, 0});
    tinyFrame[6] = char(7683 & 0xFF), tinyFrame[7] = char(7683 >> 8);
    tinyFrame[8] = char(7710 & 0xFF), tinyFrame[9] = char(7710 >> 8);
    std::string cutFrame = tinyFrame.substr(0, tinyFrame.size() - 4);
    cutFrame[6] = char(kMaxPictureSide & 0xFF), cutFrame[7] = char(kMaxPictureSide >> 8);
    cutFrame[8] = cutFrame[6], cutFrame[9] = cutFrame[7];
    std::string hugeJpeg = jpeg;
    // The frame header's height and width follow its marker, length and precision.
    const size_t sof = jpeg.find("\xFF\xC0", 2);
    ASSERT_NE(sof, std::string::npos);
    hugeJpeg[sof + 5] = char(0x7F), hugeJpeg[sof + 6] = char(0xFF);
    const std::string png = PngFile(8, 8, px, 3000);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"t.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"h.jpg", hugeJpeg},
        {"t.gif", gif.substr(0, 20)},
        {"h.gif", hugeGif},
        {"s.gif", tinyFrame},
        {"c.gif", cutFrame},
        {"t.png", png.substr(0, png.size() - 30)},
        {"g.png", std::string(3000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(dir, c.name, c.bytes);
        EXPECT_TRUE(d.open != 0 || d.size != 0 || d.draw != 0);
    }
}

// libjpeg's own decode of a whole picture into Xrgb pixels: what an image loaded from the
// file holds.
std::vector<uint32_t> LibraryJpegPixels(const std::string& bytes)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    std::vector<uint32_t> pixels(size_t(cinfo.output_width) * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(cinfo.output_scanline) * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    for (uint32_t& p : pixels)
        p &= 0x00FFFFFF;
    return pixels;
}

// A 32-bit image, plain or built on a device-independent picture, holds every format's
// pixels as they decode, the fourth byte zero whatever the library left there (libjpeg
// fills it, a PNG's alpha is in it). Rows of 13 pixels start at every 4-byte offset of a
// 16-byte line, and end short of a whole group of four or eight.
TEST(LibraryFormats, ImagesHoldTheDecodedPixelsWithTheFourthByteZero)
{
    TempDir dir;
    constexpr int32_t kW = 13, kH = 9;
    const auto px = Pattern(kW, kH, 21); // a varying fourth byte: the PNG has alpha
    std::vector<uint32_t> few;
    for (size_t i = 0; i < size_t(kW * kH); ++i)
        few.push_back(kPalette[i * 5 % kPalette.size()]);
    const std::string jpeg = JpegFile(kW, kH, px, 90);
    const std::string png = PngFile(kW, kH, px, 2048);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"p.jpg", jpeg},
        {"p.png", png},
        {"p.gif", GifFile(kW, kH, few)},
        {"p24.bmp", BitmapFile(Direct(24, 0, kW, kH))},
        {"p8.bmp", BitmapFile(Indexed(8, 0, kW, kH))},
        {"rle.bmp", BitmapFile(Indexed(8, 1, kW, kH))},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> expected =
            std::string(c.name) == "p.jpg" ? LibraryJpegPixels(c.bytes) : Decode(dir, c.name, c.bytes).pixels;
        ASSERT_EQ(expected.size(), size_t(kW * kH)) << c.name;
        for (const bool useDib : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (useDib ? " into a device-independent picture" : " into a plain image"));
            WriteFile(dir.File(c.name), c.bytes);
            CImage32 image(kPlainLevel);
            image.Impl()->SetUseDib(useDib);
            ASSERT_EQ(image.Load(dir.File(c.name), 0), 0);
            EXPECT_TRUE(image.IsLoaded());
            EXPECT_FALSE(image.HasAlpha());
            const std::vector<uint32_t> pixels = ImagePixels(image);
            EXPECT_EQ(pixels, expected);
            EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 != 0; }), 0);
        }
    }
}

// A file that opens but does not draw fails as one that does not open: a plain image is
// left empty and answers 1, as its callers have always been told; an image on a
// device-independent picture answers the decoder's code and is not loaded.
TEST(LibraryFormats, AFailedLoadLeavesAPlainImageEmpty)
{
    TempDir dir;
    const std::string png = PngFile(8, 8, Pattern(8, 8, 3, 0x00FFFFFF), 3000);
    const struct {
        const char* name;
        std::string bytes;
        int dibResult;
    } cases[] = {
        {"cut.png", png.substr(0, png.size() - 30), 4},
        {"junk.png", std::string(3000, 'x'), 1},
        {"junk.bmp", "BM" + std::string(100, '\0'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File(c.name), c.bytes);
        CImage32 plain(kPlainLevel), dib(kPlainLevel);
        dib.Impl()->SetUseDib(true);
        EXPECT_EQ(plain.Load(dir.File(c.name), 0), 1);
        EXPECT_FALSE(plain.IsLoaded());
        int32_t w = -1, h = -1;
        plain.GetSize(w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(plain.Impl()->Bits(), nullptr);
        EXPECT_EQ(dib.Load(dir.File(c.name), 0), c.dibResult);
        EXPECT_FALSE(dib.IsLoaded());
    }
    CImage32 missing(kPlainLevel);
    EXPECT_EQ(missing.Load(dir.File("missing.png"), 0), 1);
    EXPECT_FALSE(missing.IsLoaded());
}

// The bytes written under a file name, loaded and opened as a picture.
struct OpenedPicture {
    CFileStream stream;
    PictureDecoder decoder;

    int Open(const TempDir& dir, const std::string& name, const std::string& bytes)
    {
        WriteFile(dir.File(name), bytes);
        if (stream.Load(dir.File(name)) != 0)
            return -1;
        return decoder.Open(stream);
    }
};

// Pictures are decoded straight into the rows of a 32-bit Xrgb context that holds them whole,
// and through a row of their own into any other: both ways must give the same pixels, the
// fourth byte zero, and a second drawing the same as the first.
struct ContextPixels {
    std::vector<uint32_t> pixels; // 16-bit contexts: one word a pixel
    int result = -1;
};

ContextPixels DrawInto(PictureDecoder& decoder, Platform::SurfaceFormat format, int32_t width, int32_t height)
{
    const int32_t bytes = int32_t(format.bitCount / 8);
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * size_t(bytes), 0xAB);
    Platform::DrawContext dc{rows.data(), width, height, width * bytes, format};
    ContextPixels out;
    out.result = decoder.Draw(&dc);
    for (size_t i = 0; i < rows.size(); i += size_t(bytes)) {
        uint32_t p = 0;
        std::memcpy(&p, rows.data() + i, size_t(bytes));
        out.pixels.push_back(p);
    }
    return out;
}

uint32_t To565(uint32_t xrgb) { return (xrgb >> 8 & 0xF800) | (xrgb >> 5 & 0x07E0) | (xrgb >> 3 & 0x001F); }

TEST(LibraryFormats, DirectAndRowByRowDrawingAgree)
{
    TempDir dir;
    constexpr int32_t kW = 13, kH = 7;
    const auto px = Pattern(kW, kH, 11); // a varying fourth byte: the PNG has alpha
    BitmapPicture bmp8 = Indexed(8, 0, kW, kH), bmp32 = Direct(32, 0, kW, kH);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"p.jpg", JpegFile(kW, kH, px, 90)},
        {"p.png", PngFile(kW, kH, px, 2048)},
        {"p8.bmp", BitmapFile(bmp8)},
        {"p32.bmp", BitmapFile(bmp32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPicture picture;
        ASSERT_EQ(picture.Open(dir, c.name, c.bytes), 0);
        PictureDecoder& decoder = picture.decoder;
        const ContextPixels whole = DrawInto(decoder, Platform::kModeXrgb32, kW, kH);
        ASSERT_EQ(whole.result, 0);
        for (uint32_t p : whole.pixels)
            ASSERT_EQ(p >> 24, 0u);
        EXPECT_EQ(DrawInto(decoder, Platform::kModeXrgb32, kW, kH).pixels, whole.pixels);
        // One column short of the picture: no row fits, each goes through the row of its own.
        const ContextPixels narrow = DrawInto(decoder, Platform::kModeXrgb32, kW - 1, kH - 2);
        ASSERT_EQ(narrow.result, 0);
        const ContextPixels rgb565 = DrawInto(decoder, Platform::kModeRgb565, kW, kH);
        ASSERT_EQ(rgb565.result, 0);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t p = whole.pixels[size_t(y * kW + x)];
                if (x < kW - 1 && y < kH - 2)
                    ASSERT_EQ(narrow.pixels[size_t(y * (kW - 1) + x)], p) << x << "," << y;
                ASSERT_EQ(rgb565.pixels[size_t(y * kW + x)], To565(p)) << x << "," << y;
            }
    }
}

// ---- plug-ins

struct FakePlugin {
    static inline int supportedCalls = 0;
    static int IsSupported(const char*, const void*)
    {
        ++supportedCalls;
        return 1;
    }
    static int Info(const void*, int32_t, uint32_t, PluginPictureInfo* info)
    {
        info->width = 2;
        info->height = 1;
        return 0;
    }
    static int Picture(const void*, int32_t, uint32_t, void** info, void** bits, void*, int32_t)
    {
        auto* header = static_cast<uint8_t*>(std::calloc(1, 40));
        header[0] = 40, header[4] = 2, header[8] = 1, header[12] = 1, header[14] = 32;
        auto* rows = static_cast<uint32_t*>(std::malloc(8));
        rows[0] = 0x112233, rows[1] = 0x445566;
        *info = header;
        *bits = rows;
        return 0;
    }
};

struct FakePluginScope {
    FakePluginScope()
    {
        FakePlugin::supportedCalls = 0;
        PicturePlugins::RegisterBuiltin("fak", {FakePlugin::IsSupported, FakePlugin::Info, FakePlugin::Picture});
    }
    ~FakePluginScope() { PicturePlugins::UnregisterBuiltin("fak"); }
};

TEST(PicturePlugin, NeverOfferedSmallFiles)
{
    TempDir dir;
    FakePluginScope scope;
    const Decoded small = Decode(dir, "p.FAK", std::string(2047, 'z'));
    EXPECT_EQ(small.open, 1);
    EXPECT_EQ(FakePlugin::supportedCalls, 0);
    const Decoded big = Decode(dir, "p.FAK", std::string(2048, 'z'));
    EXPECT_EQ(FakePlugin::supportedCalls, 1);
    ASSERT_EQ(big.open, 0);
    EXPECT_EQ(big.draw, 0);
    EXPECT_EQ(big.pixels, (std::vector<uint32_t>{0x112233, 0x445566}));
}

// Targets are left uncleared only for decoders that write every pixel; one that fails part
// way leaves a cleared target, not the memory it never wrote.
TEST(PicturePlugin, OnlyDecodersThatWriteEveryPixelSkipTheClearing)
{
    TempDir dir;
    FakePluginScope scope;
    const auto px = Pattern(6, 4, 5, 0x00FFFFFF);
    const struct {
        const char* name;
        std::string bytes;
        bool everyPixel;
    } cases[] = {
        {"p.bmp", BitmapFile(Direct(24, 0, 6, 4)), true},
        {"f.bmp", BitmapFile(Direct(16, 3, 6, 4)), true},
        {"r.bmp", BitmapFile(Indexed(8, 1, 6, 4)), false},
        {"p.jpg", JpegFile(6, 4, px), true},
        {"p.gif", GifFile(2, 2, {0, 0xF80000, 0, 0xF80000}), true},
        {"p.png", PngFile(6, 4, px, 2048), true},
        {"p.fak", std::string(2048, 'z'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPicture picture;
        ASSERT_EQ(picture.Open(dir, c.name, c.bytes), 0);
        PictureDecoder& decoder = picture.decoder;
        EXPECT_EQ(decoder.DrawsEveryPixel(), c.everyPixel);
    }
    // Rows decoded before the data end are not left behind.
    const std::string png = PngFile(64, 64, Pattern(64, 64, 9, 0x00FFFFFF), 2048);
    const size_t data = png.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    WriteFile(dir.File("cut.png"), png.substr(0, data + (png.size() - data) / 2));
    CDibSection dib;
    ASSERT_EQ(LoadDecodedPicture(dib, dir.File("cut.png"), 32), 4);
    const uint8_t* bits = dib.Bits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::count(bits, bits + 64 * 64 * 4, uint8_t(0)), 64 * 64 * 4);
}

TEST(PicturePlugin, NothingTakesTheFile)
{
    TempDir dir;
    // No built-in and no library for the extension.
    EXPECT_EQ(Decode(dir, "p.zzq", std::string(4096, 'z')).open, 1);
    EXPECT_EQ(Decode(dir, "p.png", std::string(4096, 'z')).open, 1);
    EXPECT_EQ(Decode(dir, "p.png", PngFile(2, 2, {0, 0, 0, 0})).open, 1); // under 2048 bytes
}

} // namespace

namespace {

// Libraries under "spi/if" + extension + ".spi" below the base folder.
TEST(PicturePlugin, LibrariesNeedAllThreeExports)
{
    TempDir dir;
    const String savedBase = BaseDir::Get();
    BaseDir::Set(dir.Path());
    WriteFile(dir.File("spi/iffull.spi"), ReadFile(PICTURE_PLUGIN_FULL));
    WriteFile(dir.File("spi/ifpart.spi"), ReadFile(PICTURE_PLUGIN_PARTIAL));
    const std::string bytes = "FAKE" + std::string(3000, '\0');
    const Decoded full = Decode(dir, "p.FULL", bytes);
    ASSERT_EQ(full.open, 0);
    EXPECT_EQ(full.size, 0);
    EXPECT_EQ(full.draw, 0);
    EXPECT_EQ(full.pixels, std::vector<uint32_t>{0x00ABCDEF});
    EXPECT_EQ(Decode(dir, "p.full", "NOPE" + std::string(3000, '\0')).open, 1);
    EXPECT_EQ(Decode(dir, "p.part", bytes).open, 1);
    CFileStream stream;
    ASSERT_EQ(stream.Load(dir.File("p.part")), 0);
    PictureDecoder decoder;
    EXPECT_EQ(decoder.OpenPlugin(stream), 1);
    BaseDir::Set(savedBase);
}

} // namespace
