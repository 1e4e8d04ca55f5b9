#include "screens/duel_data_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "writers/files.h"
#include "writers/layout_writer.h"
#include "writers/picture_writers.h"

namespace ScreenData {

using Writers::BitmapFile;
using Writers::BitmapPicture;
using Writers::VlmFile;
using Writers::WriteFile;

namespace {

// 3 x 5 glyphs, one row per 3 bits (bit 2 the left column).
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'/', {1, 1, 2, 4, 4}},
};

constexpr uint32_t kKey = 0x000000; // pixel (0, 0) of every picture: the colour key

} // namespace

PicturePixels::PicturePixels(int32_t w, int32_t h, uint32_t rgb)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), rgb)
{
}

void PicturePixels::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb)
{
    for (int32_t j = std::max(y, 0); j < std::min(y + h, height); ++j)
        for (int32_t i = std::max(x, 0); i < std::min(x + w, width); ++i)
            pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)] = rgb;
}

void PicturePixels::FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t t, uint32_t rgb)
{
    FillRect(x, y, w, t, rgb);
    FillRect(x, y + h - t, w, t, rgb);
    FillRect(x, y, t, h, rgb);
    FillRect(x + w - t, y, t, h, rgb);
}

void PicturePixels::FillDisc(int32_t cx, int32_t cy, int32_t r, uint32_t rgb)
{
    for (int32_t j = -r; j <= r; ++j)
        for (int32_t i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r)
                FillRect(cx + i, cy + j, 1, 1, rgb);
}

void PicturePixels::FillRing(int32_t cx, int32_t cy, int32_t r, int32_t inner, uint32_t rgb)
{
    FillDisc(cx, cy, r, rgb);
    FillDisc(cx, cy, inner, kKey);
}

int32_t PicturePixels::TextWidth(const std::string& text, int32_t scale)
{
    return text.empty() ? 0 : static_cast<int32_t>(text.size()) * 4 * scale - scale;
}

void PicturePixels::Text(const std::string& text, int32_t x, int32_t y, int32_t scale, uint32_t rgb)
{
    for (char c : text) {
        for (const Glyph& g : kGlyphs)
            if (g.c == c)
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (g.rows[row] >> (2 - col) & 1)
                            FillRect(x + col * scale, y + row * scale, scale, scale, rgb);
        x += 4 * scale;
    }
}

void PicturePixels::Write(const std::string& path) const
{
    BitmapPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitCount = 24;
    picture.pixels = pixels;
    WriteFile(path, BitmapFile(picture));
}

DuelDataWriter::DuelDataWriter(std::string root, DuelDataOptions options)
    : root_(std::move(root)), sink_([data = root_ + "/data/J/"](const std::string& path, const std::string& bytes) {
          return WriteFile(data + path, bytes);
      }),
      options_(options)
{
}

DuelDataWriter::DuelDataWriter(DuelDataSink sink, DuelDataOptions options) : sink_(std::move(sink)), options_(options)
{
}

std::string DuelDataWriter::DataPath(const std::string& relative) const { return root_ + "/data/J/" + relative; }

namespace {

// A name as the options store it: ".bmp" becomes ".vlm" in the vlm form.
std::string StoredName(const std::string& name, bool vlm)
{
    const std::size_t n = name.size();
    if (!vlm || n < 4 || name.compare(n - 4, 4, ".bmp") != 0)
        return name;
    return name.substr(0, n - 4) + ".vlm";
}

} // namespace

void DuelDataWriter::Put(const std::string& path, const PicturePixels& picture)
{
    if (!options_.vlm) {
        BitmapPicture bitmap;
        bitmap.width = picture.width;
        bitmap.height = picture.height;
        bitmap.bitCount = 24;
        bitmap.pixels = picture.pixels;
        PutBytes(path, BitmapFile(bitmap));
        return;
    }
    // Black is the key of every picture here: transparent, everything else opaque.
    std::vector<uint32_t> argb(picture.pixels);
    for (uint32_t& p : argb)
        p = p == kKey ? 0 : p | 0xFF000000u;
    PutBytes(StoredName(path, true), VlmFile(picture.width, picture.height, argb, false));
}

void DuelDataWriter::Put(const std::string& path, const LayoutFileWriter& list)
{
    std::string bytes = list.Bytes();
    if (options_.vlm)
        for (std::size_t at = bytes.find(".bmp"); at != std::string::npos; at = bytes.find(".bmp", at))
            bytes.replace(at, 4, ".vlm");
    PutBytes(path, bytes);
}

void DuelDataWriter::PutBytes(const std::string& path, const std::string& bytes) { sink_(path, bytes); }

uint32_t DuelDataWriter::CardColour(int32_t card)
{
    if (card <= 0)
        return kBackColour;
    // Spread hues apart; keep every channel away from 0 so no face pixel equals the key.
    const uint32_t h = static_cast<uint32_t>(card) * 2654435761u;
    const uint32_t r = 0x40 + (h >> 24) % 0xA0, g = 0x40 + (h >> 16 & 0xFF) % 0xA0, b = 0x40 + (h >> 8 & 0xFF) % 0xA0;
    return r << 16 | g << 8 | b;
}

void DuelDataWriter::WriteAll()
{
    WriteCardFaces();
    WriteCardOverlay();
    WriteChoiceDialogs();
    WriteNumberFont();
    WritePiles();
    WriteField();
    WriteMarkers();
    WritePhaseDisplay();
    WriteSelectionWindow();
    WriteBanners();
    WriteCardEffects();
    WriteChainDisplay();
    WriteOmbrix();
    WriteQuelth();
    WriteDiceAndCoins();
    WriteDuelDialogs();
    WriteDetailPanel();
}

void DuelDataWriter::WriteCardFaces()
{
    struct Size {
        const char* folder;
        int32_t w, h, scale;
    };
    const Size sizes[] = {{"cata/card/", options_.fullWidth, options_.fullHeight, 6},
                          {"cata/mini/", options_.miniWidth, options_.miniHeight, 3}};
    for (const Size& s : sizes) {
        LayoutFileWriter list;
        for (int32_t card = 0; card < options_.cardCount; ++card) {
            const std::string name = "face" + std::to_string(card) + ".bmp";
            list.Entry(name);
            // A one-pixel border of the key colour, a white frame, the card's colour inside.
            PicturePixels p(s.w, s.h, kKey);
            p.FillRect(1, 1, s.w - 2, s.h - 2, 0xF0F0F0);
            p.FillRect(3, 3, s.w - 6, s.h - 6, CardColour(card));
            if (card > 0) {
                const std::string digits = std::to_string(card);
                int32_t scale = s.scale;
                while (scale > 1 && PicturePixels::TextWidth(digits, scale) > s.w - 8)
                    --scale;
                p.Text(digits, (s.w - PicturePixels::TextWidth(digits, scale)) / 2, s.h / 2 - 5 * scale / 2, scale,
                       0xFFFFFF);
                // A dark bar at the top shows which way up the card stands.
                p.FillRect(3, 3, s.w - 6, s.h / 10, 0x202020);
            }
            Put(std::string(s.folder) + name, p);
        }
        Put(std::string(s.folder) + "list_card.txt", list);
    }
}

void DuelDataWriter::WriteStrip(const std::string& path, int32_t frames, int32_t frameWidth, int32_t height,
                                uint32_t rgb)
{
    PicturePixels p(frames * frameWidth, height, kKey);
    for (int32_t f = 0; f < frames; ++f) {
        p.FrameRect(f * frameWidth + 1, 1, frameWidth - 2, height - 2, 1, rgb);
        p.Text(std::to_string(f % 10), f * frameWidth + frameWidth / 2 - 1, height / 2 - 2, 1, rgb);
    }
    Put(path, p);
}

void DuelDataWriter::WriteCardOverlay()
{
    const int32_t mw = options_.miniWidth, mh = options_.miniHeight;
    const int32_t hw = options_.fullWidth / 2, hh = options_.fullHeight / 2;
    LayoutFileWriter list;
    // Highlight frames: field and hand, own and the other side's cards.
    const int32_t frameW[] = {mw, hw, mw, hw}, frameH[] = {mh, hh, mh, hh};
    const uint32_t frameColour[] = {0xFFFF40, 0xFFFF40, 0xFF4040, 0xFF4040};
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(frameW[i], frameH[i], kKey);
        p.FrameRect(1, 1, frameW[i] - 2, frameH[i] - 2, 2, frameColour[i]); // inside a border of the key
        const std::string name = "frame" + std::to_string(i) + ".bmp";
        Put("duel/card/" + name, p);
        list.Entry(name);
    }
    struct StripRow {
        const char* name;
        int32_t frames;
        uint32_t rgb;
    };
    const StripRow strips[] = {{"attribute.bmp", 6, 0x40FFFF}, {"type.bmp", 20, 0xFF80FF},
                               {"counter.bmp", 5, 0x80FF80},   {"counter_burst.bmp", 8, 0xFFFFFF},
                               {"turns.bmp", 4, 0x8080FF},     {"turns_burst.bmp", 8, 0xFFFFFF}};
    for (const StripRow& s : strips) {
        WriteStrip("duel/card/" + std::string(s.name), s.frames, 14, 14, s.rgb);
        list.Entry(s.name, s.frames);
    }
    // Arrows: a triangle up (two shades) and down.
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(9, 7, kKey);
        const bool up = i < 2;
        const uint32_t rgb = up ? (i == 0 ? 0x40FF40 : 0x20C020) : (i == 2 ? 0xFF4040 : 0xC02020);
        for (int row = 0; row < 5; ++row) {
            const int w = up ? 1 + 2 * row : 9 - 2 * row;
            p.FillRect(4 - w / 2, 1 + row, w, 1, rgb);
        }
        const std::string name = "arrow" + std::to_string(i) + ".bmp";
        Put("duel/card/" + name, p);
        list.Entry(name);
    }
    Put("duel/card/card.txt", list);
}

void DuelDataWriter::WriteNumberFont()
{
    // Entry: file, glyph scale, colour, glyph count. Glyph 10 of the ATK/DEF sets is "/".
    struct Set {
        int32_t entry;
        int32_t scale;
        uint32_t rgb;
        int32_t glyphs;
    };
    const Set sets[] = {{0, 2, 0xFFFFFF, 10},           {1, kDigitScale, 0xF0F0F0, 11},
                        {2, kDigitScale, 0x40FF40, 11}, {3, kDigitScale, 0xFF5050, 11},
                        {7, 3, 0xFFE040, 10},           {8, kSmallDigitScale, 0xFFFF80, 10}};
    LayoutFileWriter list;
    int32_t next = 0;
    for (const Set& s : sets) {
        for (; next < s.entry; ++next)
            list.Entry("unused" + std::to_string(next) + ".bmp");
        const int32_t gw = 4 * s.scale, gh = 5 * s.scale + 2;
        PicturePixels p(gw * s.glyphs, gh, kKey);
        for (int32_t g = 0; g < s.glyphs; ++g)
            p.Text(g < 10 ? std::to_string(g) : "/", g * gw, 1, s.scale, s.rgb);
        const std::string name = "digits" + std::to_string(s.entry) + ".bmp";
        Put("duel/font/" + name, p);
        list.Entry(name, s.glyphs);
        ++next;
    }
    Put("duel/font/number.txt", list);
}

void DuelDataWriter::WritePiles()
{
    const int32_t mw = options_.miniWidth, mh = options_.miniHeight;
    LayoutFileWriter list;
    {
        PicturePixels top(mw, mh, kKey);
        top.FillRect(1, 1, mw - 2, mh - 2, kBackColour);
        top.FrameRect(1, 1, mw - 2, mh - 2, 2, 0xC0C0C0);
        Put("duel/card/deck_top.bmp", top);
        list.Entry("deck_top.bmp");
    }
    {
        PicturePixels body(mw + 10, mh + 10, kKey);
        body.FillRect(1, 1, mw + 8, mh + 8, 0x707070);
        Put("duel/card/deck_body.bmp", body);
        list.Entry("deck_body.bmp");
    }
    {
        PicturePixels grave(mw, mh, kKey);
        grave.FillRect(1, 1, mw - 2, mh - 2, 0x404040);
        grave.FrameRect(1, 1, mw - 2, mh - 2, 2, 0xA0A0A0);
        Put("duel/card/grave_top.bmp", grave);
        list.Entry("grave_top.bmp");
    }
    // Banished piles: a disc with its anchor at the centre, plain and highlighted per side.
    const uint32_t colours[] = {0x8040C0, 0xC080FF, 0xC04080, 0xFF80C0};
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(40, 40, kKey);
        p.FillDisc(20, 20, 18, colours[i]);
        const std::string name = "banished" + std::to_string(i) + ".bmp";
        Put("duel/card/" + name, p);
        list.Entry(name, 20 * 1000 + 20);
    }
    Put("duel/card/deck.txt", list);
}

namespace {

// The terrains' grounds, each a hue of its own and all of them dark: the screen draws the pale
// ATK/DEF numbers and the pile counts straight on the board, and they must read on every one.
constexpr uint32_t kTerrainGrounds[] = {0x102010, 0x2a1a10, 0x10202e, 0x2a1010, 0x102a24, 0x24102a, 0x26240e, 0x0e1a30,
                                        0x30180c, 0x0c2a14, 0x2a1024, 0x1a2a0c, 0x202020, 0x102630, 0x301a22, 0x181030};

} // namespace

void DuelDataWriter::WriteField()
{
    LayoutFileWriter field;
    // Entry 0 is never drawn; it still names a picture, so every entry of the list loads.
    Put("duel/field/unused.bmp", PicturePixels(4, 4, kKey));
    field.Entry("unused.bmp");
    for (int32_t t = 0; t < options_.terrains; ++t) {
        const std::string caption = "caption" + std::to_string(t) + ".bmp";
        const std::string board = "board" + std::to_string(t) + ".bmp";
        PicturePixels c(160, 40, kKey);
        c.FillRect(1, 1, 158, 38, 0x303030);
        c.Text(std::to_string(t), 80 - PicturePixels::TextWidth(std::to_string(t), 5) / 2, 8, 5, 0xFFE040);
        Put("duel/field/" + caption, c);
        // The board: a ground colour per terrain with the outline of every place of both sides
        // (570 x 600 at (230, 0); the places of the place table moved by -230).
        const uint32_t ground = kTerrainGrounds[static_cast<std::size_t>(t) % std::size(kTerrainGrounds)];
        PicturePixels b(570, 600, ground);
        const int32_t mw = options_.miniWidth, mh = options_.miniHeight;
        for (int n = 0; n < 5; ++n) {
            const int32_t xs[] = {369 + 78 * n, 681 - 78 * n};
            b.FrameRect(xs[0] - 230 - mw / 2, 352 - mh / 2, mw, mh, 1, 0x80A080);
            b.FrameRect(xs[0] - 230 - mw / 2, 460 - mh / 2, mw, mh, 1, 0x80A080);
            b.FrameRect(xs[1] - 230 - mw / 2, 248 - mh / 2, mw, mh, 1, 0xA08080);
            b.FrameRect(xs[1] - 230 - mw / 2, 140 - mh / 2, mw, mh, 1, 0xA08080);
        }
        // No label: a number at the field's edge reads as a count of the duel's. The caption
        // names the terrain while it changes.
        Put("duel/field/" + board, b);
        field.Entry(caption);
        field.Entry(board);
    }
    Put("duel/field/field.txt", field);

    LayoutFileWriter marks;
    // Zone marks 0-3: a cross growing frame by frame; marker layers: a square ring and a bar.
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(40, 40, kKey);
        const int32_t arm = 5 + 5 * i;
        p.FillRect(20 - arm, 18, 2 * arm, 4, 0x603020);
        p.FillRect(18, 20 - arm, 4, 2 * arm, 0x603020);
        const std::string name = "mark" + std::to_string(i) + ".bmp";
        Put("duel/effect/" + name, p);
        marks.Entry(name);
    }
    {
        PicturePixels ring(48, 48, kKey);
        ring.FrameRect(4, 4, 40, 40, 3, 0x40C0FF);
        Put("duel/effect/marker0.bmp", ring);
        marks.Entry("marker0.bmp");
        PicturePixels bar(48, 48, kKey);
        bar.FillRect(22, 2, 4, 44, 0xFFFFFF);
        Put("duel/effect/marker1.bmp", bar);
        marks.Entry("marker1.bmp");
    }
    Put("duel/effect/chinka.txt", marks);
}

} // namespace ScreenData

namespace ScreenData {

void DuelDataWriter::WriteMarkers()
{
    LayoutFileWriter sacrifice;
    {
        PicturePixels ring(64, 64, kKey);
        ring.FillRing(32, 32, 30, 22, 0xE04020);
        ring.FillRect(30, 0, 4, 10, 0xFFFF80); // a notch shows the spin
        Put("duel/effect/sacrifice_ring.bmp", ring);
        sacrifice.Entry("sacrifice_ring.bmp");
    }
    {
        PicturePixels centre(32, 32, kKey);
        centre.FillDisc(16, 16, 14, 0xFFA040);
        centre.FillRect(14, 2, 4, 8, 0x402000);
        Put("duel/effect/sacrifice_centre.bmp", centre);
        sacrifice.Entry("sacrifice_centre.bmp");
    }
    for (int f = 0; f < 2; ++f) {
        PicturePixels spark(8, 8, kKey);
        spark.FillRect(f * 2, f * 2, 8 - 4 * f, 8 - 4 * f, f ? 0xFFFFFF : 0xFFE060);
        const std::string name = "spark" + std::to_string(f) + ".bmp";
        Put("duel/effect/" + name, spark);
        sacrifice.Entry(name);
    }
    Put("duel/effect/sacrifice.txt", sacrifice);

    LayoutFileWriter fusion;
    PicturePixels marker(64, 64, kKey);
    marker.FrameRect(4, 4, 56, 56, 4, 0x40C0FF);
    marker.FillRect(28, 4, 8, 12, 0xFFFFFF);
    Put("duel/effect/fusion_marker.bmp", marker);
    fusion.Entry("fusion_marker.bmp");
    AppendFusionSummon(fusion);
    Put("duel/effect/fusion.txt", fusion);
}

void DuelDataWriter::WritePhaseDisplay()
{
    // A button is w x 60 per quarter: unlit dark, lit bright; the own row blue, the other red.
    const int32_t w = options_.phaseButtonWidth;
    constexpr int32_t h = 60;
    LayoutFileWriter phase;
    for (int i = 0; i < 6; ++i) {
        PicturePixels p(2 * w, 2 * h, kKey);
        const uint32_t colours[4] = {0x202060, 0x8080FF, 0x602020, 0xFF8080};
        for (int q = 0; q < 4; ++q) {
            p.FillRect((q & 1) * w + 1, (q >> 1) * h + 1, w - 2, h - 2, colours[q]);
            p.Text(std::to_string(i), (q & 1) * w + w / 2 - 6, (q >> 1) * h + 20, 3, 0xFFFFFF);
        }
        const std::string name = "button" + std::to_string(i) + ".bmp";
        Put("duel/phase/" + name, p);
        phase.Entry(name, options_.phaseButtonX * 1000 + kPhaseButtonY + 60 * i);
    }
    for (int own = 1; own >= 0; --own)
        for (int i = 0; i < 6; ++i) {
            // Nine columns narrowing toward the middle, as a button seen turning.
            PicturePixels strip(9 * w, h, kKey);
            for (int c = 0; c < 9; ++c) {
                const int32_t inset = std::abs(4 - c) * 3;
                strip.FillRect(c * w + inset, 1, w - 2 * inset, h - 2, own ? 0x4040C0 : 0xC04040);
            }
            const std::string name = std::string(own ? "flip_own" : "flip_other") + std::to_string(i) + ".bmp";
            Put("duel/phase/" + name, strip);
            phase.Entry(name);
        }
    Put("duel/phase/phase.txt", phase);

    LayoutFileWriter names;
    const auto caption = [&](const std::string& name, const std::string& text, uint32_t colour) {
        PicturePixels p(200, 48, kKey);
        p.FillRect(1, 1, 198, 46, colour);
        p.Text(text, 100 - PicturePixels::TextWidth(text, 5) / 2, 10, 5, 0xFFFFFF);
        Put("duel/phase_name/" + name, p);
        names.Entry(name);
    };
    for (int other = 0; other < 2; ++other)
        for (int i = 0; i < 6; ++i)
            caption("phase" + std::to_string(other) + std::to_string(i) + ".bmp", std::to_string(i),
                    other ? 0x802020 : 0x202080);
    for (int other = 0; other < 2; ++other)
        for (int f = 0; f < 7; ++f)
            caption("battle" + std::to_string(other) + std::to_string(f) + ".bmp", "3" + std::to_string(f),
                    other ? 0xA04000 : 0x0040A0);
    for (int own = 0; own < 2; ++own)
        for (int f = 0; f < 10; ++f)
            caption("turn" + std::to_string(own) + std::to_string(f) + ".bmp", "-" + std::to_string(f),
                    own ? 0x206020 : 0x602060);
    Put("duel/phase_name/phase_name.txt", names);
}

void DuelDataWriter::WriteSelectionWindow()
{
    const char* names[] = {"fusionlist", "selectlist", "gravelist", "excludelist"};
    for (const char* name : names)
        for (int digit = 1; digit <= 2; ++digit) {
            const uint32_t body = digit == 1 ? 0x304070 : 0x703030;
            const std::string stem = std::string(name) + std::to_string(digit);
            LayoutFileWriter list;
            for (int bar = 0; bar < 2; ++bar) {
                PicturePixels p(kListWidth, bar ? kListBarHeight : kListHeight, kKey);
                p.FillRect(kListMargin, kListMargin, p.width - 2 * kListMargin, p.height - 2 * kListMargin, body);
                p.FrameRect(kListMargin, kListMargin, p.width - 2 * kListMargin, p.height - 2 * kListMargin, 2,
                            0xE0E0E0);
                const std::string file = stem + "_" + std::to_string(bar) + ".bmp";
                Put("duel/list/" + file, p);
                list.Entry(file, kListRowLevel);
            }
            list.Entry("scroll.txt", kListBarLevel);
            Put("duel/list/" + stem + ".txt", list);
        }

    LayoutFileWriter bar;
    {
        PicturePixels track(kListTrack + 2 * kListArrow, 16, 0x202020);
        track.FrameRect(0, 0, track.width, 16, 1, 0x808080);
        track.pixels[0] = kKey;
        Put("duel/list/scroll_track.bmp", track);
        bar.Entry("scroll_track.bmp", 16 * 10000000 + kListArrow * 100000 + kListThumb * 1000 + kListTrack);
        PicturePixels thumb(kListThumb, 16, kKey);
        thumb.FillRect(1, 2, kListThumb - 2, 12, 0xC0C0FF);
        Put("duel/list/scroll_thumb.bmp", thumb);
        bar.Entry("scroll_thumb.bmp", 0);
    }
    for (int state = 0; state < 3; ++state)
        for (int side = 0; side < 2; ++side) {
            PicturePixels arrow(kListArrow, 16, kKey);
            const uint32_t rgb = state == 0 ? 0x8080FF : state == 1 ? 0xC0C0FF : 0xFFFFFF;
            for (int row = 0; row < 6; ++row)
                arrow.FillRect(side ? 5 + row : 10 - row, 2 + row, 1, 12 - 2 * row, rgb);
            const std::string file = "scroll_arrow" + std::to_string(state) + std::to_string(side) + ".bmp";
            Put("duel/list/" + file, arrow);
            bar.Entry(file, 0);
        }
    Put("duel/list/scroll.txt", bar);

    LayoutFileWriter icons;
    for (int k = 0; k < 13; ++k) {
        PicturePixels icon(kListIconSize, kListIconSize, kKey);
        if (k < 2)
            icon.FillDisc(6, 6, 5, k == 0 ? 0x40FF40 : 0xFF4040);
        else
            icon.FrameRect(1, 1, 10, 10, 1, 0xFFFF80), icon.Text(std::to_string((k - 2) % 10), 5, 4, 1, 0xFFFF80);
        const std::string file = "icon" + std::to_string(k) + ".bmp";
        Put("duel/list_icon/" + file, icon);
        icons.Entry(file);
    }
    Put("duel/list_icon/list_icon.txt", icons);
}

void DuelDataWriter::WriteCardIcons()
{
    // Two strips of kIconSize frames, attributes and types, each frame a coloured square with
    // the value it stands for (frame value - 1), as the collection's icons are numbered, so that
    // a screenshot tells the icons apart.
    const int32_t counts[2] = {kAttributeIcons, kTypeIcons};
    LayoutFileWriter icons;
    for (int32_t strip = 0; strip < 2; ++strip) {
        PicturePixels p(counts[strip] * kIconSize, kIconSize, kKey);
        for (int32_t i = 0; i < counts[strip]; ++i) {
            const uint32_t rgb = strip == 0 ? 0x40A0E0 + 0x200000 * static_cast<uint32_t>(i)
                                            : 0xC06020 + 0x800 * static_cast<uint32_t>(i);
            p.FillRect(i * kIconSize + 1, 1, kIconSize - 2, kIconSize - 2, rgb);
            const std::string digits = std::to_string(i + 1);
            p.Text(digits, i * kIconSize + (kIconSize - PicturePixels::TextWidth(digits, 1)) / 2, 5, 1, 0xFFFFFF);
        }
        const std::string file = strip == 0 ? "icon_attribute.bmp" : "icon_type.bmp";
        Put("duel/card/" + file, p);
        icons.Entry(file, counts[strip]);
    }
    Put("duel/card/icon.txt", icons);
}

void DuelDataWriter::WriteChoiceDialogs()
{
    WriteCardIcons();
    // The ritual dialog's marks: a level already given (grey), a level still needed (gold).
    LayoutFileWriter marks;
    const uint32_t colours[2] = {0x808080, 0xFFD040};
    for (int32_t k = 0; k < 2; ++k) {
        PicturePixels p(kRitualMarkSize, kRitualMarkSize, kKey);
        p.FillDisc(kRitualMarkSize / 2, kRitualMarkSize / 2, kRitualMarkSize / 2 - 1, colours[k]);
        const std::string file = "ritual_mark" + std::to_string(k) + ".bmp";
        Put("duel/dialog/" + file, p);
        marks.Entry(file);
    }
    Put("duel/dialog/ritualdlg.txt", marks);
}

} // namespace ScreenData

namespace ScreenData {

void DuelDataWriter::WriteBanners()
{
    // Banners and captions: a framed box with its number, each in a colour of its own.
    const auto box = [&](LayoutFileWriter& list, const std::string& name, int32_t w, int32_t h, const std::string& text,
                         uint32_t colour) {
        PicturePixels p(w, h, kKey);
        p.FillRect(1, 1, w - 2, h - 2, colour);
        p.FrameRect(1, 1, w - 2, h - 2, 3, 0xFFFFFF);
        const int32_t scale = h / 8;
        p.Text(text, (w - PicturePixels::TextWidth(text, scale)) / 2, (h - 5 * scale) / 2, scale, 0xFFFFFF);
        Put("duel/effect/" + name, p);
        list.Entry(name);
    };
    LayoutFileWriter start;
    box(start, "duelstart.bmp", 320, 96, "20", 0xC08020);
    Put("duel/effect/duelstart.txt", start);
    LayoutFileWriter end;
    box(end, "duelend_win.bmp", 280, 80, "0", 0x2080C0);
    box(end, "duelend_loss.bmp", 280, 80, "1", 0xC02040);
    box(end, "duelend_draw.bmp", 280, 80, "2", 0x808080);
    Put("duel/effect/duelend.txt", end);
    LayoutFileWriter captions;
    box(captions, "caption_demo.bmp", 160, 40, "57", 0x206040);
    box(captions, "caption_wait.bmp", 200, 40, "3", 0x604020);
    Put("duel/effect/layerfont.txt", captions);

    LayoutFileWriter attack;
    {
        // An arrow pointing up: a shaft under a stepped head.
        PicturePixels marker(40, 40, kKey);
        marker.FillRect(16, 14, 8, 24, 0xFFD020);
        for (int row = 0; row < 14; ++row)
            marker.FillRect(20 - row - 1, 2 + row, 2 * row + 2, 1, 0xFFD020);
        Put("duel/effect/attack_marker.bmp", marker);
        attack.Entry("attack_marker.bmp");
    }
    {
        PicturePixels streak(12, 64, kKey);
        streak.FillRect(3, 0, 6, 64, 0xFFFFFF);
        Put("duel/effect/attack_streak.bmp", streak);
        attack.Entry("attack_streak.bmp");
    }
    {
        PicturePixels burst(48, 48, kKey);
        burst.FillDisc(24, 24, 22, 0xFF6020);
        burst.FillDisc(24, 24, 12, 0xFFE080);
        Put("duel/effect/attack_burst.bmp", burst);
        attack.Entry("attack_burst.bmp");
    }
    {
        PicturePixels shine(16, 120, kKey);
        shine.FillRect(4, 0, 8, 120, 0x606060);
        Put("duel/effect/attack_shine.bmp", shine);
        attack.Entry("attack_shine.bmp");
    }
    Put("duel/effect/attack.txt", attack);
}

void DuelDataWriter::WriteCardEffects()
{
    // Each picture is a plain shape with its entry number written on it, so a screenshot shows
    // which entry of which list was drawn.
    const auto picture = [this](LayoutFileWriter& list, const std::string& folder, const std::string& name,
                                const PicturePixels& p) {
        Put(folder + name, p);
        list.Entry(name);
    };
    const auto disc = [](int32_t size, uint32_t rgb, int32_t label) {
        PicturePixels p(size, size, kKey);
        p.FillDisc(size / 2, size / 2, size / 2 - 2, rgb);
        if (label >= 0)
            p.Text(std::to_string(label), size / 2 - 1, size / 2 - 2, 1, 0x101010);
        return p;
    };
    const auto ring = [](int32_t size, uint32_t rgb, int32_t notch) {
        PicturePixels p(size, size, kKey);
        p.FrameRect(4, 4, size - 8, size - 8, 4, rgb);
        // A notch on one of the four sides shows the turn.
        const int32_t m = size / 2 - 4;
        const int32_t nx[4] = {m, size - 12, m, 4}, ny[4] = {4, m, size - 12, m};
        p.FillRect(nx[notch & 3], ny[notch & 3], 8, 8, 0xFFFFFF);
        return p;
    };
    const std::string effect = "duel/effect/";

    LayoutFileWriter set;
    picture(set, effect, "set_monster.bmp", ring(64, 0xE08020, 0));
    picture(set, effect, "set_spell.bmp", ring(64, 0x20C060, 0));
    for (int f = 0; f < 4; ++f) {
        PicturePixels spark(8, 8, kKey);
        // Pixel (0, 0) stays the key colour: a spark filling its square would key itself out.
        spark.FillRect(f & 1 ? 2 : 1, f & 1 ? 2 : 1, f & 1 ? 4 : 6, f & 1 ? 4 : 6, f < 2 ? 0xFFD040 : 0x40FFC0);
        picture(set, effect, "set_spark" + std::to_string(f) + ".bmp", spark);
    }
    Put(effect + "set.txt", set);

    LayoutFileWriter summon;
    PicturePixels strip(options_.miniWidth, kSummonStripHeight, kKey);
    for (int32_t r = 0; r < kSummonStripHeight; ++r)
        strip.FillRect(0, r, options_.miniWidth, 1, SummonStripRow(r));
    picture(summon, effect, "summon_strip.bmp", strip);
    Put(effect + "summon.txt", summon);

    LayoutFileWriter special;
    for (int f = 0; f < 8; ++f)
        picture(special, effect, "sp_summon" + std::to_string(f) + ".bmp", ring(96, f < 4 ? 0x4080FF : 0xFF4080, f));
    Put(effect + "sp_summon.txt", special);

    LayoutFileWriter activate;
    for (int f = 0; f < 4; ++f) {
        const uint32_t rgb = f < 2 ? 0x30E090 : 0xE0A030;
        PicturePixels p = f % 2 ? ring(96, rgb, f) : PicturePixels(96, 96, kKey);
        if (f % 2 == 0) {
            p.FillRect(44, 8, 8, 80, rgb);
            p.FillRect(8, 44, 80, 8, rgb);
        }
        picture(activate, effect, "activate" + std::to_string(f) + ".bmp", p);
    }
    Put(effect + "activate.txt", activate);

    LayoutFileWriter flare;
    picture(flare, effect, "break_flare.bmp", disc(24, 0x806020, -1));
    Put(effect + "break.txt", flare);

    LayoutFileWriter explosion;
    picture(explosion, effect, "explosion_flash0.bmp", disc(64, 0xFFE080, 0));
    picture(explosion, effect, "explosion_flash1.bmp", disc(96, 0xFFFFC0, 1));
    // The explosion frames are drawn through their own alpha: discs in alpha pictures.
    for (int f = 2; f < 7; ++f) {
        const int32_t size = 80 - 8 * (f - 2);
        const PicturePixels shape = disc(size, 0xE04010 + 0x1000 * static_cast<uint32_t>(f), f);
        std::vector<uint32_t> argb(shape.pixels);
        for (uint32_t& px : argb)
            px = px == kKey ? 0 : px | 0xFF000000u;
        const std::string name = "explosion" + std::to_string(f) + ".vlm";
        PutBytes(effect + name, VlmFile(size, size, argb, false));
        explosion.Entry(name);
    }
    Put(effect + "explosion.txt", explosion);

    LayoutFileWriter disable;
    for (int f = 0; f < 6; ++f) {
        PicturePixels p(48, 48, kKey);
        for (int32_t i = 4; i < 44; ++i) {
            p.FillRect(i - 2, i - 2, 4, 4, 0xFF2020);
            p.FillRect(46 - i, i - 2, 4, 4, 0xFF2020);
        }
        p.Text(std::to_string(f), 4, 40, 1, 0xFFFFFF);
        picture(disable, "duel/chain/", "disable" + std::to_string(f) + ".bmp", p);
    }
    Put("duel/chain/disable.txt", disable);

    LayoutFileWriter shuffle;
    {
        PicturePixels deck(options_.miniWidth, options_.miniHeight, kKey);
        deck.FillRect(1, 1, options_.miniWidth - 2, options_.miniHeight - 2, kBackColour);
        deck.FrameRect(3, 3, options_.miniWidth - 6, options_.miniHeight - 6, 2, 0xC0C0FF);
        picture(shuffle, effect, "shuffle_deck.bmp", deck);
    }
    for (int f = 1; f < 6; ++f) {
        PicturePixels p(40, 20, kKey);
        p.FillRect(2, 8, 36, 4, 0xFFFF60);
        p.FillRect(8 * (f - 1) + 2, 2, 4, 16, 0xFFFF60);
        picture(shuffle, effect, "shuffle" + std::to_string(f) + ".bmp", p);
    }
    Put(effect + "shuffle.txt", shuffle);

    LayoutFileWriter exclusion;
    picture(exclusion, effect, "exclusion_flash.bmp", disc(64, 0xC0A0FF, 0));
    {
        PicturePixels wave(16, 64, kKey);
        wave.FillRect(2, 0, 12, 64, 0x8060E0);
        picture(exclusion, effect, "exclusion_wave.bmp", wave);
    }
    for (int f = 2; f < 8; ++f)
        picture(exclusion, effect, "exclusion_burst" + std::to_string(f) + ".bmp", ring(64, 0xA040FF, f));
    Put(effect + "exclusion.txt", exclusion);
}

} // namespace ScreenData

namespace ScreenData {

void DuelDataWriter::WriteOmbrix()
{
    LayoutFileWriter list;
    const auto write = [&](const std::string& name, const PicturePixels& p, int32_t level) {
        Put("duel/ombrix/" + name, p);
        list.Entry(name, level);
    };
    {
        // The mark: a gold diamond in a frame, tall enough for the wipe to show its margin.
        PicturePixels mark(72, 88, kKey);
        mark.FrameRect(1, 1, 70, 86, 3, 0xE0C040);
        for (int32_t row = 0; row < 30; ++row)
            mark.FillRect(36 - row, 14 + row, 2 * row, 1, 0xC09020),
                mark.FillRect(36 - row, 73 - row, 2 * row, 1, 0xC09020);
        write("mark.bmp", mark, kOmbrixMargin);
    }
    {
        // Sparks: a bar that shrinks and whitens frame by frame, standing on the bottom edge.
        constexpr int32_t fw = 12, fh = 20;
        PicturePixels spark(kOmbrixSparkFrames * fw, fh, kKey);
        for (int32_t f = 0; f < kOmbrixSparkFrames; ++f) {
            const int32_t h = fh - 3 * f;
            spark.FillRect(f * fw + 4, fh - h, 4, h, f < 3 ? 0xFFE060 : 0xFFFFFF);
        }
        write("spark.bmp", spark, kOmbrixSparkFrames);
    }
    {
        PicturePixels centre(80, 80, kKey);
        centre.FillDisc(40, 40, 38, 0xC040FF);
        centre.FillDisc(40, 40, 20, 0xFFC0FF);
        write("centre.bmp", centre, 300);
    }
    const auto part = [&](const std::string& name, int32_t w, int32_t h, uint32_t rgb, int32_t level, bool mirrored) {
        PicturePixels p(w, h, kKey);
        p.FillRect(1, 1, w - 2, h - 2, rgb);
        // A notch toward the centre tells the left part from the right one.
        p.FillRect(mirrored ? 1 : w - 9, h / 2 - 4, 8, 8, 0x202020);
        write(name, p, level);
    };
    part("upper.bmp", 140, 50, 0x40C0C0, 170, false);
    part("left.bmp", 60, 120, 0xFF8040, 150 * 1000 + 320, false);
    part("right.bmp", 60, 120, 0xFF8040, 0, true);
    part("upper_lit.bmp", 140, 50, 0x80FFFF, 170, false);
    part("left_lit.bmp", 60, 120, 0xFFC080, 150 * 1000 + 320, false);
    part("right_lit.bmp", 60, 120, 0xFFC080, 0, true);
    part("final_top.bmp", 160, 60, 0xF0E060, 160, false);
    part("final_right.bmp", 70, 140, 0xE06060, -170 * 1000 + 330, true); // x -170: mirrored to the right
    part("final_left.bmp", 70, 140, 0xE06060, 0, false);
    Put("duel/ombrix/ombrix.txt", list);
}

void DuelDataWriter::WriteQuelth()
{
    LayoutFileWriter list;
    const auto write = [&](const std::string& name, const PicturePixels& p, int32_t level) {
        Put("duel/effect/" + name, p);
        list.Entry(name, level);
    };
    {
        constexpr int32_t frames = 4, fw = 64, fh = 96;
        PicturePixels light(frames * fw, fh, kKey);
        for (int32_t f = 0; f < frames; ++f) {
            light.FillRect(f * fw + 2, 2, fw - 4, fh - 4, 0x605020);
            light.FrameRect(f * fw + 2, 2, fw - 4, fh - 4, 2 + f, 0xFFF0A0);
        }
        write("quelth_light.bmp", light, frames * 1000 + 8);
    }
    {
        constexpr int32_t frames = 5, fw = 32;
        PicturePixels ring(frames * fw, fw, kKey);
        for (int32_t f = 0; f < frames; ++f) {
            ring.FillRing(f * fw + fw / 2, fw / 2, 14, 10, 0x40E0FF);
            ring.FillRect(f * fw + 5 * f + 4, 0, 4, 4, 0xFFFFFF); // the turning notch
        }
        write("quelth_ring.bmp", ring, frames * 1000 + 4);
    }
    constexpr int32_t gw = 40, gh = 48;
    {
        constexpr int32_t frames = 4;
        PicturePixels fill(frames * gw, gh, kKey);
        for (int32_t f = 0; f < frames; ++f)
            for (int32_t row = 0; row < gh; ++row)
                for (int32_t col = 0; col < gw; ++col)
                    if ((row + col + 4 * f) % 12 < 4)
                        fill.FillRect(f * gw + col, row, 1, 1, 0xFFFFFF);
        write("quelth_fill.bmp", fill, frames * 1000);
    }
    {
        PicturePixels glyphs(5 * gw, gh, kKey);
        for (int32_t n = 0; n < 5; ++n)
            glyphs.Text(std::to_string(n + 1), n * gw + (gw - 21) / 2, (gh - 35) / 2, 7, 0xFFFFFF);
        write("quelth_glyphs.bmp", glyphs, 5 * 1000 + 44);
    }
    {
        PicturePixels texture(64, gh, kKey);
        const uint32_t bands[4] = {0xFF4040, 0xFFC040, 0x40FF80, 0x4080FF};
        for (int32_t b = 0; b < 4; ++b)
            texture.FillRect(16 * b, 0, 16, gh, bands[b]);
        Put("duel/effect/quelth_texture.bmp", texture);
        list.Entry("quelth_texture.bmp");
    }
    Put("duel/effect/quelth.txt", list);
}

} // namespace ScreenData

namespace ScreenData {

namespace {

// A filled ellipse of half axes (rx, ry) about (cx, cy).
void FillEllipse(PicturePixels& p, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t rgb)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int32_t j = -ry; j <= ry; ++j)
        for (int32_t i = -rx; i <= rx; ++i)
            if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry)
                p.FillRect(cx + i, cy + j, 1, 1, rgb);
}

// The pips of a die face of size s.
void Pips(PicturePixels& p, int32_t x0, int32_t s, int32_t value, uint32_t rgb)
{
    const int32_t a = s / 4, b = s / 2, c = s - s / 4, r = s / 10;
    const auto pip = [&](int32_t px, int32_t py) { p.FillDisc(x0 + px, py, r, rgb); };
    if (value % 2 == 1)
        pip(b, b);
    if (value >= 2)
        pip(a, a), pip(c, c);
    if (value >= 4)
        pip(c, a), pip(a, c);
    if (value == 6)
        pip(a, b), pip(c, b);
}

} // namespace

void DuelDataWriter::AppendFusionSummon(LayoutFileWriter& fusion)
{
    {
        // Four arms of discs winding out from the centre, so the swirl's turn shows.
        PicturePixels swirl(240, 240, kKey);
        for (int arm = 0; arm < 4; ++arm)
            for (int s = 0; s < 40; ++s) {
                const double a = arm * 1.5707963 + s * 0.09, r = 12 + s * 2.6;
                swirl.FillDisc(120 + static_cast<int32_t>(r * std::cos(a)), 120 + static_cast<int32_t>(r * std::sin(a)),
                               3 + s / 8, arm % 2 ? 0x6040E0 : 0xA060FF);
            }
        Put("duel/effect/fusion_swirl.bmp", swirl);
        fusion.Entry("fusion_swirl.bmp");
    }
    {
        PicturePixels burst(128, 128, kKey);
        burst.FillDisc(64, 64, 62, 0xFFC040);
        burst.FillDisc(64, 64, 46, 0xFFF0A0);
        burst.FillDisc(64, 64, 24, 0xFFFFFF);
        Put("duel/effect/fusion_burst.bmp", burst);
        fusion.Entry("fusion_burst.bmp");
    }
    // Sparks 3-5 growing yellow discs, 6-8 growing cyan squares.
    for (int f = 0; f < 6; ++f) {
        PicturePixels spark(16, 16, kKey);
        const int32_t r = 3 + 2 * (f % 3);
        if (f < 3)
            spark.FillDisc(8, 8, r, 0xFFE040);
        else
            spark.FillRect(8 - r, 8 - r, 2 * r, 2 * r, 0x40FFFF);
        const std::string name = "fusion_spark" + std::to_string(f) + ".bmp";
        Put("duel/effect/" + name, spark);
        fusion.Entry(name);
    }
}

void DuelDataWriter::WriteDiceAndCoins()
{
    constexpr int32_t kDie = 48;
    const int32_t n = options_.dieFrames, frames = std::max(n, 1);
    LayoutFileWriter dice;
    const uint32_t bodies[3] = {0xF0F0F0, 0xF0F0A0, 0xA0F0F0}; // strips 0, 2 and 4 tell apart
    for (int s = 0; s < 3; ++s) {
        // A die seen turning: its width swings with the frame, the pips count the frame.
        PicturePixels strip(kDie * frames, kDie, kKey);
        PicturePixels shadow(kDie * frames, kDie, kKey);
        for (int f = 0; f < frames; ++f) {
            const int32_t half = 10 + (f % 4) * 4;
            strip.FillRect(f * kDie + kDie / 2 - half, 4, 2 * half, kDie - 8, bodies[s]);
            strip.FrameRect(f * kDie + kDie / 2 - half, 4, 2 * half, kDie - 8, 2, 0x404040);
            Pips(strip, f * kDie + kDie / 2 - 24, kDie, 1 + f % 6, 0xC02020);
            FillEllipse(shadow, f * kDie + kDie / 2, kDie / 2, half, 12, 0x303030);
        }
        const std::string body = "dice_strip" + std::to_string(s) + ".bmp";
        const std::string shade = "dice_shadow" + std::to_string(s) + ".bmp";
        Put("duel/effect/" + body, strip);
        Put("duel/effect/" + shade, shadow);
        dice.Entry(body, n);
        dice.Entry(shade, n);
    }
    PicturePixels blank(kDie, kDie, kKey);
    blank.FillRect(2, 2, kDie - 4, kDie - 4, 0xFFFFFF);
    blank.FrameRect(2, 2, kDie - 4, kDie - 4, 2, 0x606060);
    Put("duel/effect/dice_blank.bmp", blank);
    dice.Entry("dice_blank.bmp");
    for (int v = 1; v <= 6; ++v) {
        PicturePixels face(kDie, kDie, kKey);
        Pips(face, 0, kDie, v, v == 1 ? 0xE02020 : 0x202020);
        const std::string name = "dice_face" + std::to_string(v) + ".bmp";
        Put("duel/effect/" + name, face);
        dice.Entry(name);
    }
    Put("duel/effect/dice.txt", dice);

    constexpr int32_t kCoin = 40;
    const int32_t cn = options_.coinFrames, coinFrames = std::max(cn, 1);
    LayoutFileWriter coin;
    {
        // Frame 6 faces the "1" side (gold), frame 6 + N / 2 the "0" side (silver); between,
        // the coin narrows as it turns.
        PicturePixels strip(kCoin * coinFrames, kCoin, kKey);
        for (int f = 0; f < coinFrames; ++f) {
            const double c = std::cos((f - 6) * 6.2831853 / coinFrames);
            const int32_t rx = std::max(1, static_cast<int32_t>(19 * (c < 0 ? -c : c)));
            FillEllipse(strip, f * kCoin + kCoin / 2, kCoin / 2, rx, 19, c >= 0 ? 0xE0B030 : 0xB0B0C0);
            if (rx > 12)
                strip.Text(c >= 0 ? "1" : "0", f * kCoin + kCoin / 2 - 6, kCoin / 2 - 10, 4,
                           c >= 0 ? 0x604000 : 0x404050);
        }
        Put("duel/effect/coin_strip.bmp", strip);
        coin.Entry("coin_strip.bmp", cn);
    }
    {
        PicturePixels shadow(kCoin * 4, kCoin, kKey);
        for (int f = 0; f < 4; ++f)
            FillEllipse(shadow, f * kCoin + kCoin / 2, kCoin / 2, 18 - 4 * f, 10, 0x303030);
        Put("duel/effect/coin_shadow.bmp", shadow);
        coin.Entry("coin_shadow.bmp", 4);
    }
    {
        PicturePixels flash(64, 64, kKey);
        flash.FillDisc(32, 32, 30, 0xFFFFC0);
        flash.FillDisc(32, 32, 22, kKey);
        Put("duel/effect/coin_flash.bmp", flash);
        coin.Entry("coin_flash.bmp");
    }
    {
        PicturePixels mask(kCoin, kCoin, 0x000000);
        mask.FillDisc(kCoin / 2, kCoin / 2, 19, 0xFFFFFF);
        Put("duel/effect/coin_mask.bmp", mask);
        coin.Entry("coin_mask.bmp");
    }
    {
        PicturePixels band(16, kCoin, 0x000000);
        band.FillRect(4, 0, 8, kCoin, 0xFFFFFF);
        Put("duel/effect/coin_shine.bmp", band);
        coin.Entry("coin_shine.bmp");
    }
    {
        // A plus sign, largest on frame 0.
        PicturePixels sparkle(16 * 4, 16, kKey);
        for (int f = 0; f < 4; ++f) {
            const int32_t arm = 7 - 2 * f;
            sparkle.FillRect(f * 16 + 8 - arm, 7, 2 * arm, 2, 0xFFFFA0);
            sparkle.FillRect(f * 16 + 7, 8 - arm, 2, 2 * arm, 0xFFFFA0);
        }
        Put("duel/effect/coin_sparkle.bmp", sparkle);
        coin.Entry("coin_sparkle.bmp", 4);
    }
    Put("duel/effect/coin.txt", coin);
}

void DuelDataWriter::WriteChainDisplay()
{
    LayoutFileWriter list;
    // Entry 0: the link numbers' digit strip, ten glyphs side by side.
    constexpr int32_t kScale = 3, kGlyphW = 4 * kScale, kGlyphH = 5 * kScale + 2;
    PicturePixels digits(10 * kGlyphW, kGlyphH, kKey);
    for (int32_t g = 0; g < 10; ++g)
        digits.Text(std::to_string(g), g * kGlyphW, 1, kScale, 0xFFFFFF);
    Put("duel/chain/chain_digits.bmp", digits);
    list.Entry("chain_digits.bmp", 10);
    // Entries 1 to 25: the ring growing in.
    for (int32_t f = 1; f <= 25; ++f) {
        const int32_t r = 8 + f;
        PicturePixels ring(2 * r + 2, 2 * r + 2, kKey);
        ring.FillRing(r + 1, r + 1, r, r - 4, 0xFFA020);
        const std::string name = "chain_ring" + std::to_string(f) + ".bmp";
        Put("duel/chain/" + name, ring);
        list.Entry(name);
    }
    Put("duel/chain/chain.txt", list);
}

void DuelDataWriter::WriteDuelDialogs()
{
    {
        LayoutFileWriter list;
        // The body: a key margin outside the frame's edge (the dialog is 48 narrower than the
        // picture), a border, a header band in the top 12 rows; rows below keep the body colour
        // so every dialog height is covered.
        const int32_t inset = 2 * kDialogFrameLevel / 1000 / 2, header = kDialogFrameLevel % 1000;
        PicturePixels body(kDialogFrameWidth, kDialogFrameHeight, kKey);
        body.FillRect(inset / 2, 0, kDialogFrameWidth - inset, kDialogFrameHeight, 0x9090C0);
        body.FillRect(inset / 2 + 3, 3, kDialogFrameWidth - inset - 6, kDialogFrameHeight - 3, 0x202850);
        body.FillRect(inset / 2 + 3, 3, kDialogFrameWidth - inset - 6, header - 3, 0x4050A0);
        Put("duel/dialog/dialog_body.bmp", body);
        list.Entry("dialog_body.bmp", kDialogFrameLevel);
        PicturePixels cap(kDialogFrameWidth, 2 * kDialogCapReach, kKey);
        cap.FillRect(inset / 2, 0, kDialogFrameWidth - inset, kDialogCapReach + 3, 0x9090C0);
        cap.FillRect(inset / 2 + 3, 0, kDialogFrameWidth - inset - 6, kDialogCapReach, 0x202850);
        Put("duel/dialog/dialog_cap.bmp", cap);
        list.Entry("dialog_cap.bmp", kDialogCapReach);
        Put("duel/dialog/dialog.txt", list);
    }
    LayoutFileWriter list;
    const int32_t bw = kDialogButtonWidth, bh = kDialogButtonHeight;
    // Kinds 0 OK, 1 yes, 2 no: the shape with key corners, then the button at rest, under the
    // pointer and pressed.
    const int32_t across[3] = {0, -kDialogButtonSpread, kDialogButtonSpread};
    for (int32_t k = 0; k < 3; ++k) {
        PicturePixels shape(bw, bh, 0xFFFFFF);
        for (int32_t x : {0, bw - 1})
            for (int32_t y : {0, bh - 1})
                shape.FillRect(x, y, 1, 1, kKey);
        const std::string stem = "button" + std::to_string(k);
        Put("duel/dialog/" + stem + "_shape.bmp", shape);
        list.Entry(stem + "_shape.bmp", across[k]);
        const char* states[3] = {"_rest", "_hover", "_pressed"};
        for (int32_t s = 0; s < 3; ++s) {
            PutDialogButton("duel/dialog/" + stem + states[s], k, s);
            // The rest picture's level lifts the button into the row; the hover picture's is
            // the flash's offset across.
            list.Entry(stem + states[s] + ".bmp", s == 0 ? -kDialogButtonLift : 0);
        }
    }
    // Kind 3, the option bar: its shape (entry 12), the separators at rest (13) and lit (14),
    // the glow (15) and the pressed bar (16).
    const struct {
        const char* name;
        int32_t height;
        uint32_t rgb;
    } bar[] = {{"bar_shape", kOptionBarHeight, 0xFFFFFF},
               {"bar_line", 2, 0x6070A0},
               {"bar_line_lit", 2, 0xFFFF80},
               {"bar_glow", kOptionBarHeight, 0x5060C0},
               {"bar_pressed", kOptionBarHeight, 0xC0A030}};
    for (const auto& b : bar) {
        // Column 0 is the key, so the colour key is read from pixel (0, 0).
        PicturePixels p(kOptionBarWidth, b.height, kKey);
        p.FillRect(1, 0, kOptionBarWidth - 1, b.height, b.rgb);
        Put("duel/dialog/" + std::string(b.name) + ".bmp", p);
        list.Entry(std::string(b.name) + ".bmp");
    }
    // Entries 17 to 20: the click flash, a ring growing over four frames.
    for (int32_t f = 0; f < 4; ++f) {
        const int32_t r = 6 + 4 * f;
        PicturePixels p(2 * r + 2, 2 * r + 2, kKey);
        p.FillRing(r + 1, r + 1, r, r - 3, 0xFFFFC0);
        const std::string name = "flash" + std::to_string(f) + ".bmp";
        Put("duel/dialog/" + name, p);
        list.Entry(name);
    }
    Put("duel/dialog/button_E.txt", list);
}

void DuelDataWriter::WriteBustup()
{
    const auto place = [](int32_t x, int32_t y) { return x * 1000 + y; };
    const auto picture = [this](const std::string& path, int32_t w, int32_t h, uint32_t rgb) {
        PicturePixels p(w, h, kKey);
        p.FillRect(1, 1, w - 2, h - 2, rgb);
        Put(path, p);
    };
    // The reaction's parts, shared by every script.
    const int32_t w = kBustupFrameWidth, h = kBustupFrameHeight;
    {
        PicturePixels frame(w, h, kKey);
        // Pixel (0, 0) stays the key: the frame's own border starts one pixel in.
        frame.FillRect(1, 1, w - 2, h - 2, 0x602040);
        frame.FrameRect(1, 1, w - 2, h - 2, 6, 0xF0C040);
        frame.FillDisc(w / 2, h / 2, 100, 0xE0B090); // the face
        Put("bust_up/frame.bmp", frame);
    }
    picture("bust_up/dot.bmp", 4, 4, 0x808080);
    picture("bust_up/mouth_half.bmp", 40, 10, 0xC02020);
    picture("bust_up/mouth_open.bmp", 40, 24, 0x801010);
    picture("bust_up/eyes_half.bmp", 120, 10, 0x402010);
    picture("bust_up/eyes_shut.bmp", 120, 4, 0x201008);
    for (int32_t n = 1; n <= 13; ++n) {
        LayoutFileWriter script;
        script.Entry("frame.bmp", place(kBustupOriginX, kBustupOriginY));
        script.Entry("dot.bmp", place(0, 0)).Entry("dot.bmp", place(w - 1, 0));
        script.Entry("dot.bmp", place(0, h - 1)).Entry("dot.bmp", place(w - 1, h - 1));
        script.Entry("dot.bmp", place(2, 3)); // the mouth: op 3 over two pictures
        script.Entry("mouth_half.bmp", place(180, 200)).Entry("mouth_open.bmp", place(180, 195));
        script.Entry("dot.bmp", place(0, 1)); // the eyes' blink: op 1
        script.Entry("eyes_half.bmp", place(140, 110)).Entry("eyes_shut.bmp", place(140, 113));
        char name[32];
        std::snprintf(name, sizeof name, "bust_up/reaction%02d.txt", static_cast<int>(n));
        Put(name, script);
    }

    // The interlude's portraits: a backdrop, the portrait, its plate, the parts and the lines'
    // captions, each a plain block of its own colour.
    picture("bust_up/backdrop.bmp", 800, 600, 0x183050);
    picture("bust_up/portrait.bmp", 300, 400, 0xC08060);
    picture("bust_up/plate.bmp", 300, 40, 0x305030);
    picture("bust_up/part.bmp", 60, 30, 0x9090F0);
    picture("bust_up/mouth_a.bmp", 40, 16, 0xA02020);
    picture("bust_up/mouth_b.bmp", 40, 24, 0x701010);
    for (int32_t v = 0; v < 3; ++v)
        picture("bust_up/line" + std::to_string(v) + ".bmp", 500, 40, 0x404040 + 0x303030 * static_cast<uint32_t>(v));
    LayoutFileWriter start;
    start.Entry("backdrop.bmp", 0).Entry("portrait.bmp", place(250, 100)).Entry("plate.bmp", place(250, 510));
    start.Entry("part.bmp", place(300, 150)).Entry("part.bmp", place(420, 150));
    start.Entry("mouth_a.bmp", place(380, 300)).Entry("mouth_b.bmp", place(380, 296));
    for (int32_t v = 0; v < 3; ++v)
        start.Entry("line" + std::to_string(v) + ".bmp", place(150, 40));
    Put("bust_up/start.txt", start);
    // Entry 0: x odd enters from the right, y the number of lines; entry 2's y the caption's corner.
    const struct {
        const char* file;
        int32_t lines;
    } results[] = {{"bust_up/win.txt", 3}, {"bust_up/lose.txt", 2}, {"bust_up/draw.txt", 0}};
    for (const auto& r : results) {
        LayoutFileWriter list;
        list.Entry("backdrop.bmp", place(1, r.lines)).Entry("portrait.bmp", place(250, 100));
        list.Entry("plate.bmp", place(0, 4)).Entry("mouth_a.bmp", place(380, 300));
        list.Entry("mouth_a.bmp", place(380, 300)).Entry("mouth_b.bmp", place(380, 296));
        list.Entry("mouth_b.bmp", place(380, 296)).Entry("part.bmp", place(300, 150));
        for (int32_t v = 0; v < 3; ++v)
            list.Entry("line" + std::to_string(v) + ".bmp", place(150, 40));
        Put(r.file, list);
    }
    for (const char* file : {"bust_up/summon.txt", "bust_up/summon2.txt"}) {
        LayoutFileWriter list;
        list.Entry("backdrop.bmp", 0).Entry("portrait.bmp", place(250, 100)).Entry("plate.bmp", place(250, 510));
        list.Entry("part.bmp", place(300, 150)).Entry("part.bmp", place(420, 150));
        list.Entry("mouth_a.bmp", place(380, 300)).Entry("mouth_b.bmp", place(380, 296));
        list.Entry("line0.bmp", 0);
        Put(file, list);
    }
    picture("title/trial.bmp", 800, 600, 0x502818);
    LayoutFileWriter trial;
    trial.Entry("trial.bmp", 0);
    Put("title/trial.txt", trial);
}

void DuelDataWriter::WriteDetailPanel()
{
    WriteCardIcons();

    LayoutFileWriter detail;
    // The corner: a dark panel framed in blue, the card's place and the text's place marked.
    PicturePixels background(options_.detailWidth, options_.detailHeight, 0x181028);
    background.FrameRect(0, 0, options_.detailWidth, options_.detailHeight, 2, 0x4060C0);
    background.FrameRect(1, 73, options_.fullWidth + 2, options_.fullHeight + 2, 1, 0x808080);
    background.FillRect(8, 365, 176, 161, 0xE8E0D0);
    Put("duel/detail/back.bmp", background);
    detail.Entry("back.bmp");
    PicturePixels backing(178, 15, 0xB0A890);
    Put("duel/detail/stats.bmp", backing);
    detail.Entry("stats.bmp");
    // Columns: the hidden bar, the arrows and thumb, the pressed arrows.
    PicturePixels bar(48, kDetailBarHeight, 0x303030);
    bar.FillRect(16, 0, 16, 16, 0x6080E0);
    bar.FillRect(16, 16, 16, 16, 0xE0E0E0);
    bar.FillRect(16, kDetailBarHeight - 16, 16, 16, 0x6080E0);
    bar.FillRect(32, 0, 16, 16, 0xE08060);
    bar.FillRect(32, kDetailBarHeight - 16, 16, 16, 0xE08060);
    Put("duel/detail/bar.bmp", bar);
    detail.Entry("bar.bmp");
    Put("duel/detail/detail.txt", detail);
}

} // namespace ScreenData
