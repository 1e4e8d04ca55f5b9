// Not a check but a look: writes PNG strips of every wipe and reveal at several progress
// values, and of a card flipping through half a turn, for a person to inspect. Disabled;
// run with
//   VARKEL_STRIPS_DIR=/some/folder gfx_tests --gtest_also_run_disabled_tests --gtest_filter='*Strips*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gfx/blend_tables.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"

using TestSupport::PutSurfacePixel;
using TestSupport::SurfacePixelAt;

namespace {

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

void Paint(CSurface& s, const std::function<uint32_t(int32_t, int32_t)>& colour)
{
    int32_t w = 0, h = 0;
    s.GetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            PutSurfacePixel(s, x, y, colour(x, y));
}

// Frames side by side, each shrunk by `step` (every step-th pixel), with a grey gap.
void WriteStrip(const std::string& name, const std::vector<CSurface*>& frames, int32_t step)
{
    int32_t w = 0, h = 0;
    frames.front()->GetSize(w, h);
    const int32_t fw = w / step, fh = h / step, gap = 4, total = int32_t(frames.size()) * (fw + gap);
    std::vector<uint32_t> pixels(size_t(total * fh), 0xFF808080u);
    for (size_t i = 0; i < frames.size(); ++i)
        for (int32_t y = 0; y < fh; ++y)
            for (int32_t x = 0; x < fw; ++x)
                pixels[size_t(y * total + int32_t(i) * (fw + gap) + x)] =
                    0xFF000000u | SurfacePixelAt(*frames[i], x * step, y * step);
    const char* dir = std::getenv("VARKEL_STRIPS_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + name + ".png";
    std::ofstream(path, std::ios::binary) << TestSupport::PngFile(total, fh, pixels);
    std::printf("wrote %s\n", path.c_str());
}

TEST(WipeStrips, DISABLED_WriteStrips)
{
    BlendTables::EnsureBlendTables();
    TestSupport::HeadlessDisplayScope scope(kPixelXrgb32);
    const auto make = [&](CSurface& s, int32_t w, int32_t h) {
        ASSERT_EQ(TestSupport::MakeSurface(scope, s, kPixelXrgb32, w, h), 0);
    };
    // The old picture: blue bands; the new one: a warm checkerboard shaded left to right.
    CSurface oldPic, newPic, portrait, card;
    make(oldPic, 800, 600);
    make(newPic, 800, 600);
    Paint(oldPic, [](int32_t, int32_t y) { return Rgb(20, 40, 120 + (y / 20 % 2) * 80); });
    Paint(newPic, [](int32_t x, int32_t y) {
        return (x / 40 + y / 40) % 2 ? Rgb(240, 200 * x / 800, 40) : Rgb(120, 40, 200 * y / 600);
    });
    // A keyed portrait: a green disc on the key colour.
    make(portrait, 400, 600);
    Paint(portrait, [](int32_t x, int32_t y) {
        const int32_t dx = x - 200, dy = y - 300;
        return dx * dx + dy * dy < 180 * 180 ? Rgb(40, 200 - y / 4, 60 + x / 4) : Rgb(255, 0, 255);
    });
    portrait.SetColorKeyRgb(255, 0, 255);
    // A card with a marked top-left corner, so turns and mirrors show.
    make(card, 80, 120);
    Paint(card, [](int32_t x, int32_t y) {
        if (x < 3 || y < 3 || x > 76 || y > 116)
            return Rgb(250, 250, 250);
        return x < 30 && y < 30 ? Rgb(220, 30, 30) : Rgb(30, 90, 200 - y);
    });

    const auto strip = [&](const std::string& name, const std::vector<int32_t>& values, int32_t w, int32_t h,
                           int32_t step, const std::function<void(CSurface&, int32_t)>& draw) {
        std::vector<std::unique_ptr<CSurface>> frames;
        std::vector<CSurface*> list;
        for (const int32_t v : values) {
            frames.push_back(std::make_unique<CSurface>());
            make(*frames.back(), w, h);
            Paint(*frames.back(), [](int32_t, int32_t) { return Rgb(20, 40, 120); });
            frames.back()->Blt(&oldPic, 0, 0, nullptr, nullptr, nullptr);
            draw(*frames.back(), v);
            list.push_back(frames.back().get());
        }
        WriteStrip(name, list, step);
    };
    const std::vector<int32_t> progress{0, 64, 128, 192, 255, 256};
    strip("centre_open", progress, 800, 600, 4,
          [&](CSurface& d, int32_t p) { DrawCentreOpenWipe(&d, &newPic, &oldPic, 0, 0, p); });
    strip("ellipse_reveal", progress, 800, 600, 4,
          [&](CSurface& d, int32_t z) { DrawEllipseReveal(&d, &newPic, 300, 250, 150, z); });
    strip("box_reveal", progress, 800, 600, 4,
          [&](CSurface& d, int32_t z) { DrawBoxReveal(&d, &newPic, 300, 250, 200, 120, z); });
    strip("soft_edge", {0, 32, 64, 128, 192, 256}, 800, 600, 4,
          [&](CSurface& d, int32_t p) { DrawSoftEdgeWipe(&d, &portrait, 200, 0, p); });
    strip("stroke_reveal", {2, 16, 32, 64, 128}, 800, 600, 4, [&](CSurface& d, int32_t t) {
        const Point a{100, 80}, b{700, 520}, c{80, 500}, e{760, 480}, f{400, 40}, g{420, 560};
        DrawStrokeReveal(&d, &newPic, &a, &b, t);
        DrawStrokeReveal(&d, &newPic, &c, &e, t);
        DrawStrokeReveal(&d, &newPic, &f, &g, t);
    });
    strip("card_flip", {0, 32, 64, 96, 120, 128, 136, 160, 192, 224, 256}, 200, 260, 1,
          [&](CSurface& d, int32_t angle) { DrawCardFlipKeyed(&d, &card, 100, 130, angle); });
    strip("rotated", {0, 32, 64, 128, 200, 256, 400}, 200, 260, 1, [&](CSurface& d, int32_t angle) {
        DrawRotatedScaledBlend(&d, &card, 100, 130, angle, 90000, 70000, angle < 200 ? 256 : 128);
    });
    strip("quarter_turns", {0, 90, 180, 270}, 200, 260, 1,
          [&](CSurface& d, int32_t degrees) { DrawQuarterTurnKeyed(&d, &card, 20, 20, degrees, 0); });
}

} // namespace
