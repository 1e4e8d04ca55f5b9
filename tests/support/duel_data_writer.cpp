#include "support/duel_data_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "support/layout_writer.h"
#include "support/picture_writers.h"
#include "support/temp_dir.h"

namespace TestSupport {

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

DuelDataWriter::DuelDataWriter(std::string root, DuelDataOptions options) : root_(std::move(root)), options_(options) {}

std::string DuelDataWriter::DataPath(const std::string& relative) const { return root_ + "/data/J/" + relative; }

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
    WriteNumberFont();
    WritePiles();
    WriteField();
    WriteMarkers();
    WritePhaseDisplay();
    WriteDiceAndCoins();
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
            p.Write(DataPath(std::string(s.folder) + name));
        }
        list.Write(DataPath(std::string(s.folder) + "list_card.txt"));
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
    p.Write(DataPath(path));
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
        p.Write(DataPath("duel/card/" + name));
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
        p.Write(DataPath("duel/card/" + name));
        list.Entry(name);
    }
    list.Write(DataPath("duel/card/card.txt"));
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
    const Set sets[] = {{0, 2, 0xFFFFFF, 10},
                        {1, kDigitScale, 0xF0F0F0, 11},
                        {2, kDigitScale, 0x40FF40, 11},
                        {3, kDigitScale, 0xFF5050, 11},
                        {8, kSmallDigitScale, 0xFFFF80, 10}};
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
        p.Write(DataPath("duel/font/" + name));
        list.Entry(name, s.glyphs);
        ++next;
    }
    list.Write(DataPath("duel/font/number.txt"));
}

void DuelDataWriter::WritePiles()
{
    const int32_t mw = options_.miniWidth, mh = options_.miniHeight;
    LayoutFileWriter list;
    {
        PicturePixels top(mw, mh, kKey);
        top.FillRect(1, 1, mw - 2, mh - 2, kBackColour);
        top.FrameRect(1, 1, mw - 2, mh - 2, 2, 0xC0C0C0);
        top.Write(DataPath("duel/card/deck_top.bmp"));
        list.Entry("deck_top.bmp");
    }
    {
        PicturePixels body(mw + 10, mh + 10, kKey);
        body.FillRect(1, 1, mw + 8, mh + 8, 0x707070);
        body.Write(DataPath("duel/card/deck_body.bmp"));
        list.Entry("deck_body.bmp");
    }
    {
        PicturePixels grave(mw, mh, kKey);
        grave.FillRect(1, 1, mw - 2, mh - 2, 0x404040);
        grave.FrameRect(1, 1, mw - 2, mh - 2, 2, 0xA0A0A0);
        grave.Write(DataPath("duel/card/grave_top.bmp"));
        list.Entry("grave_top.bmp");
    }
    // Banished piles: a disc with its anchor at the centre, plain and highlighted per side.
    const uint32_t colours[] = {0x8040C0, 0xC080FF, 0xC04080, 0xFF80C0};
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(40, 40, kKey);
        p.FillDisc(20, 20, 18, colours[i]);
        const std::string name = "banished" + std::to_string(i) + ".bmp";
        p.Write(DataPath("duel/card/" + name));
        list.Entry(name, 20 * 1000 + 20);
    }
    list.Write(DataPath("duel/card/deck.txt"));
}

void DuelDataWriter::WriteField()
{
    LayoutFileWriter field;
    field.Entry("unused.bmp");
    for (int32_t t = 0; t < options_.terrains; ++t) {
        const std::string caption = "caption" + std::to_string(t) + ".bmp";
        const std::string board = "board" + std::to_string(t) + ".bmp";
        PicturePixels c(160, 40, kKey);
        c.FillRect(1, 1, 158, 38, 0x303030);
        c.Text(std::to_string(t), 80 - PicturePixels::TextWidth(std::to_string(t), 5) / 2, 8, 5, 0xFFE040);
        c.Write(DataPath("duel/field/" + caption));
        // The board: a ground colour per terrain with the outline of every place of both sides
        // (570 x 600 at (230, 0); the places of the place table moved by -230).
        const uint32_t ground = 0x102010 + static_cast<uint32_t>(t) * 0x181008;
        PicturePixels b(570, 600, ground);
        const int32_t mw = options_.miniWidth, mh = options_.miniHeight;
        for (int n = 0; n < 5; ++n) {
            const int32_t xs[] = {369 + 78 * n, 681 - 78 * n};
            b.FrameRect(xs[0] - 230 - mw / 2, 352 - mh / 2, mw, mh, 1, 0x80A080);
            b.FrameRect(xs[0] - 230 - mw / 2, 460 - mh / 2, mw, mh, 1, 0x80A080);
            b.FrameRect(xs[1] - 230 - mw / 2, 248 - mh / 2, mw, mh, 1, 0xA08080);
            b.FrameRect(xs[1] - 230 - mw / 2, 140 - mh / 2, mw, mh, 1, 0xA08080);
        }
        b.Text(std::to_string(t), 8, 290, 3, 0xFFFFFF);
        b.Write(DataPath("duel/field/" + board));
        field.Entry(caption);
        field.Entry(board);
    }
    field.Write(DataPath("duel/field/field.txt"));

    LayoutFileWriter marks;
    // Zone marks 0-3: a cross growing frame by frame; marker layers: a square ring and a bar.
    for (int i = 0; i < 4; ++i) {
        PicturePixels p(40, 40, kKey);
        const int32_t arm = 5 + 5 * i;
        p.FillRect(20 - arm, 18, 2 * arm, 4, 0x603020);
        p.FillRect(18, 20 - arm, 4, 2 * arm, 0x603020);
        const std::string name = "mark" + std::to_string(i) + ".bmp";
        p.Write(DataPath("duel/effect/" + name));
        marks.Entry(name);
    }
    {
        PicturePixels ring(48, 48, kKey);
        ring.FrameRect(4, 4, 40, 40, 3, 0x40C0FF);
        ring.Write(DataPath("duel/effect/marker0.bmp"));
        marks.Entry("marker0.bmp");
        PicturePixels bar(48, 48, kKey);
        bar.FillRect(22, 2, 4, 44, 0xFFFFFF);
        bar.Write(DataPath("duel/effect/marker1.bmp"));
        marks.Entry("marker1.bmp");
    }
    marks.Write(DataPath("duel/effect/chinka.txt"));
}

} // namespace TestSupport

namespace TestSupport {

void DuelDataWriter::WriteMarkers()
{
    LayoutFileWriter sacrifice;
    {
        PicturePixels ring(64, 64, kKey);
        ring.FillDisc(32, 32, 30, 0xE04020);
        ring.FillDisc(32, 32, 22, kKey);
        ring.FillRect(30, 0, 4, 10, 0xFFFF80); // a notch shows the spin
        ring.Write(DataPath("duel/effect/sacrifice_ring.bmp"));
        sacrifice.Entry("sacrifice_ring.bmp");
    }
    {
        PicturePixels centre(32, 32, kKey);
        centre.FillDisc(16, 16, 14, 0xFFA040);
        centre.FillRect(14, 2, 4, 8, 0x402000);
        centre.Write(DataPath("duel/effect/sacrifice_centre.bmp"));
        sacrifice.Entry("sacrifice_centre.bmp");
    }
    for (int f = 0; f < 2; ++f) {
        PicturePixels spark(8, 8, kKey);
        spark.FillRect(f * 2, f * 2, 8 - 4 * f, 8 - 4 * f, f ? 0xFFFFFF : 0xFFE060);
        const std::string name = "spark" + std::to_string(f) + ".bmp";
        spark.Write(DataPath("duel/effect/" + name));
        sacrifice.Entry(name);
    }
    sacrifice.Write(DataPath("duel/effect/sacrifice.txt"));

    LayoutFileWriter fusion;
    PicturePixels marker(64, 64, kKey);
    marker.FrameRect(4, 4, 56, 56, 4, 0x40C0FF);
    marker.FillRect(28, 4, 8, 12, 0xFFFFFF);
    marker.Write(DataPath("duel/effect/fusion_marker.bmp"));
    fusion.Entry("fusion_marker.bmp");
    AppendFusionSummon(fusion);
    fusion.Write(DataPath("duel/effect/fusion.txt"));
}

void DuelDataWriter::WritePhaseDisplay()
{
    // A button is 30 x 60 per quarter: unlit dark, lit bright; the own row blue, the other red.
    constexpr int32_t w = 30, h = 60;
    LayoutFileWriter phase;
    for (int i = 0; i < 6; ++i) {
        PicturePixels p(2 * w, 2 * h, kKey);
        const uint32_t colours[4] = {0x202060, 0x8080FF, 0x602020, 0xFF8080};
        for (int q = 0; q < 4; ++q) {
            p.FillRect((q & 1) * w + 1, (q >> 1) * h + 1, w - 2, h - 2, colours[q]);
            p.Text(std::to_string(i), (q & 1) * w + 9, (q >> 1) * h + 20, 3, 0xFFFFFF);
        }
        const std::string name = "button" + std::to_string(i) + ".bmp";
        p.Write(DataPath("duel/phase/" + name));
        phase.Entry(name, kPhaseButtonX * 1000 + kPhaseButtonY + 60 * i);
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
            strip.Write(DataPath("duel/phase/" + name));
            phase.Entry(name);
        }
    phase.Write(DataPath("duel/phase/phase.txt"));

    LayoutFileWriter names;
    const auto caption = [&](const std::string& name, const std::string& text, uint32_t colour) {
        PicturePixels p(200, 48, kKey);
        p.FillRect(1, 1, 198, 46, colour);
        p.Text(text, 100 - PicturePixels::TextWidth(text, 5) / 2, 10, 5, 0xFFFFFF);
        p.Write(DataPath("duel/phase_name/" + name));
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
    names.Write(DataPath("duel/phase_name/phase_name.txt"));
}

} // namespace TestSupport

namespace TestSupport {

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
        swirl.Write(DataPath("duel/effect/fusion_swirl.bmp"));
        fusion.Entry("fusion_swirl.bmp");
    }
    {
        PicturePixels burst(128, 128, kKey);
        burst.FillDisc(64, 64, 62, 0xFFC040);
        burst.FillDisc(64, 64, 46, 0xFFF0A0);
        burst.FillDisc(64, 64, 24, 0xFFFFFF);
        burst.Write(DataPath("duel/effect/fusion_burst.bmp"));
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
        spark.Write(DataPath("duel/effect/" + name));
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
        strip.Write(DataPath("duel/effect/" + body));
        shadow.Write(DataPath("duel/effect/" + shade));
        dice.Entry(body, n);
        dice.Entry(shade, n);
    }
    PicturePixels blank(kDie, kDie, kKey);
    blank.FillRect(2, 2, kDie - 4, kDie - 4, 0xFFFFFF);
    blank.FrameRect(2, 2, kDie - 4, kDie - 4, 2, 0x606060);
    blank.Write(DataPath("duel/effect/dice_blank.bmp"));
    dice.Entry("dice_blank.bmp");
    for (int v = 1; v <= 6; ++v) {
        PicturePixels face(kDie, kDie, kKey);
        Pips(face, 0, kDie, v, v == 1 ? 0xE02020 : 0x202020);
        const std::string name = "dice_face" + std::to_string(v) + ".bmp";
        face.Write(DataPath("duel/effect/" + name));
        dice.Entry(name);
    }
    dice.Write(DataPath("duel/effect/dice.txt"));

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
        strip.Write(DataPath("duel/effect/coin_strip.bmp"));
        coin.Entry("coin_strip.bmp", cn);
    }
    {
        PicturePixels shadow(kCoin * 4, kCoin, kKey);
        for (int f = 0; f < 4; ++f)
            FillEllipse(shadow, f * kCoin + kCoin / 2, kCoin / 2, 18 - 4 * f, 10, 0x303030);
        shadow.Write(DataPath("duel/effect/coin_shadow.bmp"));
        coin.Entry("coin_shadow.bmp", 4);
    }
    {
        PicturePixels flash(64, 64, kKey);
        flash.FillDisc(32, 32, 30, 0xFFFFC0);
        flash.FillDisc(32, 32, 22, kKey);
        flash.Write(DataPath("duel/effect/coin_flash.bmp"));
        coin.Entry("coin_flash.bmp");
    }
    {
        PicturePixels mask(kCoin, kCoin, 0x000000);
        mask.FillDisc(kCoin / 2, kCoin / 2, 19, 0xFFFFFF);
        mask.Write(DataPath("duel/effect/coin_mask.bmp"));
        coin.Entry("coin_mask.bmp");
    }
    {
        PicturePixels band(16, kCoin, 0x000000);
        band.FillRect(4, 0, 8, kCoin, 0xFFFFFF);
        band.Write(DataPath("duel/effect/coin_shine.bmp"));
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
        sparkle.Write(DataPath("duel/effect/coin_sparkle.bmp"));
        coin.Entry("coin_sparkle.bmp", 4);
    }
    coin.Write(DataPath("duel/effect/coin.txt"));
}

} // namespace TestSupport
