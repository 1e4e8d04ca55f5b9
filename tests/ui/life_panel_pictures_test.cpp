// For looking at, run by hand: both life panels of a LAN duel at moments of a count (a loss on
// one side, a gain on the other) and a text box with its caret, drawn headless and written as
// PNG files to $VARKEL_PICTURES_DIR (default: the current folder).
//   ui_tests --gtest_also_run_disabled_tests --gtest_filter='*LifePanelPictures*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/language.h"
#include "gfx/blend_tables.h"
#include "life_panel_fixture.h"
#include "support/frame_writer.h"
#include "ui/text_input.h"

namespace {

using namespace TestSupport;

constexpr uint32_t kKey = DigitStrips::kKey;

// Top-down 0x00RRGGBB pixels of a w x h picture.
struct Pixels {
    int32_t w = 0, h = 0;
    std::vector<uint32_t> p;
    Pixels(int32_t width, int32_t height, uint32_t fill) : w(width), h(height), p(size_t(width * height), fill) {}
    uint32_t& At(int32_t x, int32_t y) { return p[size_t(y * w + x)]; }
    void Write(const std::string& path) const
    {
        BitmapPicture b;
        b.width = w;
        b.height = h;
        b.pixels = p;
        WriteFile(path, BitmapFile(b));
    }
};

// Real digits: each character rendered without smoothing on the key colour into a cell of its
// own, so the strip reads as numbers.
Pixels DigitStrip(const std::string& chars, int32_t cellW, int32_t size, ColorRef ink)
{
    std::vector<Pixels> cells;
    int32_t cellH = 0;
    for (char c : chars) {
        CTextSurface glyph;
        glyph.Style().SetText(std::string(1, c));
        glyph.Style().SetFace(1);
        glyph.Style().SetSize(size);
        glyph.Style().SetWeight(700);
        glyph.Style().SetQuality(4);
        glyph.Style().SetShadowColour(kNoColor);
        glyph.Style().SetBackColour(0xFF00FF);
        glyph.Style().SetColour(ink);
        glyph.Render();
        int32_t w = 0, h = 0;
        glyph.GetSize(w, h);
        Pixels cell(cellW, h, kKey);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w && x < cellW; ++x)
                if (const uint32_t pixel = SurfacePixelAt(glyph, x, y) & 0xFFFFFF; pixel != 0 && pixel != kKey)
                    cell.At(x, y) = pixel;
        cellH = std::max(cellH, h);
        cells.push_back(cell);
    }
    Pixels strip(cellW * int32_t(chars.size()), cellH, kKey);
    for (size_t i = 0; i < cells.size(); ++i)
        for (int32_t y = 0; y < cells[i].h; ++y)
            for (int32_t x = 0; x < cellW; ++x)
                strip.At(int32_t(i) * cellW + x, y) = cells[i].At(x, y);
    return strip;
}

Pixels Box(int32_t w, int32_t h, uint32_t fill, uint32_t border)
{
    Pixels b(w, h, fill);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
                b.At(x, y) = border;
    b.At(0, 0) = kKey;
    return b;
}

// The fixture's data with pictures a person can read: digits, a blue panel, a green gauge, a
// gold frame (hollow, so the panel shows through) and marks in the colours of their results.
void WriteVisibleData(const std::string& root)
{
    LifePanels::WriteLifeData(root);
    const std::string font = root + "/data/J/duel/font/", life = root + "/data/J/duel/life/";
    DigitStrip("0123456789+-", 12, 20, 0x2020FF).Write(font + "loss.bmp");
    DigitStrip("0123456789", 12, 18, 0x40FF40).Write(font + "gain.bmp");
    DigitStrip("0123456789", 12, 18, 0xFFFFFF).Write(life + "digits.bmp");
    for (int o = 0; o < 2; ++o) {
        const std::string n = std::to_string(o);
        Box(100, 40, o ? 0x602020 : 0x202060, 0x101010).Write(life + "back" + n + ".bmp");
        Pixels gauge(LifePanels::kGaugeWidth, 6, o ? 0xE04040 : 0x30C030);
        gauge.At(0, 0) = kKey;
        gauge.Write(life + "gauge" + n + ".bmp");
        Pixels frame = Box(100, 4, kKey, 0xD0A020);
        frame.Write(life + "frame" + n + ".bmp");
    }
    const uint32_t markColour[9] = {0x404040, 0xFFFFFF, 0x808080, 0x30C030, 0x30C030,
                                    0xE04040, 0xE04040, 0xD0D030, 0xD0D030};
    for (int e = 0; e < 9; ++e)
        Box(16, 30, markColour[e], 0x000000).Write(life + "m" + std::to_string(e) + ".bmp");
}

TEST(LifePanelPictures, DISABLED_WritePanelsAndTextBox)
{
    BlendTables::EnsureBlendTables();
    TempDir dir;
    BaseFolderScope base(dir.Path());
    HeadlessDisplayScope display(kPixelXrgb32);
    SetLanguageIndex(1);
    WriteVisibleData(dir.Path());

    LifePanels::TestLifeBlock block;
    block.lan = true;
    block.match.gamesPlayed = 2;
    block.match.results[0] = 1;
    CNumberCounter local, other;
    local.SetOwner(&block);
    other.SetOwner(&block);
    other.SetSide(1);
    other.StartCount(-1234, 2, 0);
    local.StartCount(500, -1, 0);

    CTextInput box;
    box.SetRect(300, 560, 500, 580);
    box.SetColour(0xFFFFFF);
    box.SetActive(true);
    box.SetText("Deck_01");
    box.SetCaret(4);

    CSurface screen;
    MakeSurface(display, screen, kPixelXrgb32, 800, 600);
    std::vector<Frame> frames;
    int32_t frame = 0;
    for (int32_t moment : {0, 4, 8, 12, 16, 32, 40, 50, 60}) {
        for (; frame < moment; ++frame) {
            local.Update();
            other.Update();
            ++FrameCounter;
        }
        screen.SetFillColor(0x205020);
        screen.Fill(nullptr);
        local.Draw(&screen);
        other.Draw(&screen);
        box.Draw(&screen);
        frames.push_back(SurfaceFrame(screen));
    }
    const char* out = std::getenv("VARKEL_PICTURES_DIR");
    const std::string folder = out ? out : ".";
    ASSERT_TRUE(WriteFramePng(folder + "/life_panels_counting.png", ContactSheet(frames, 3, 2, 4, 0xFF808080)));
    ASSERT_TRUE(WriteFramePng(folder + "/life_panels_frame8.png", frames[2]));
    std::printf("wrote %s/life_panels_counting.png and life_panels_frame8.png\n", folder.c_str());
}

} // namespace
