// Draws one screen transition the way the main loop does (the old picture copied onto the back
// surface, the new one drawn over it with the effect) at the screens' steps 0, 16, ..., 256, on
// 800 x 600 surfaces of one display format, and writes every frame and a contact sheet of all
// of them as PNG files.
//
//   transition_demo --effect N --format F --out DIR

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/transition/transition.h"
#include "support/frame_writer.h"
#include "support/surface_factory.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// The screens run every transition from 0 to 256 by 16.
constexpr int32_t kStep = 16;
constexpr int32_t kSheetColumns = 6;
constexpr int32_t kSheetShrink = 4;
constexpr int32_t kSheetGap = 4;

struct Options {
    int32_t effect = -1;
    int32_t format = -1;
    std::string out;
};

bool ParseInt(const char* text, int32_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "transition_demo: %s\n"
                 "usage: transition_demo --effect N --format F --out DIR\n"
                 "  N  effect 0 to %d\n"
                 "  F  display format 3 to 8 (3 RGB565, 4 RGB555, 5 RGB24, 6 BGR24, 7 XRGB32, 8 XBGR32)\n",
                 why, kTransitionCount - 1);
    return 2;
}

// The old screen: two shades of blue in 50-pixel squares, with a white frame one pixel inside
// the edge, so that pieces drawn out of place stand out against the grid.
ColorRef OldPictureColor(int32_t x, int32_t y)
{
    if (x == 1 || y == 1 || x == kWidth - 2 || y == kHeight - 2)
        return MakeColorRef(255, 255, 255);
    const bool dark = ((x / 50) + (y / 50)) & 1;
    return dark ? MakeColorRef(20, 40, 110) : MakeColorRef(60, 110, 200);
}

// The new screen: a red-to-yellow gradient from left to right and dark to light from top to
// bottom, with dark rings about the centre and a green square in the top-left corner, so that
// direction, mirroring and displacement can be told apart.
ColorRef NewPictureColor(int32_t x, int32_t y)
{
    if (x >= 40 && x < 140 && y >= 40 && y < 140)
        return MakeColorRef(30, 200, 60);
    const int32_t dx = x - kWidth / 2, dy = y - kHeight / 2;
    if (int32_t(std::sqrt(double(dx * dx + dy * dy))) % 60 < 12)
        return MakeColorRef(60, 20, 10);
    const uint32_t light = 120 + uint32_t(y) * 135 / kHeight;
    return MakeColorRef(light, uint32_t(x) * light / kWidth, 40);
}

void Paint(CSurface& surface, ColorRef (*color)(int32_t, int32_t))
{
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            TestSupport::PutSurfacePixel(surface, x, y, ColorToFormat(surface.Format(), color(x, y)));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return Usage(("no value after " + flag).c_str());
        const char* value = argv[++i];
        if (flag == "--effect") {
            if (!ParseInt(value, options.effect) || options.effect < 0 || options.effect >= kTransitionCount)
                return Usage("the effect must be a number from 0 to 82");
        } else if (flag == "--format") {
            if (!ParseInt(value, options.format) || options.format < kPixelRgb565 || options.format > kPixelXbgr32)
                return Usage("the format must be a display format from 3 to 8");
        } else if (flag == "--out") {
            options.out = value;
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
    }
    if (options.effect < 0 || options.format < 0 || options.out.empty())
        return Usage("--effect, --format and --out are all needed");

    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error) {
        std::fprintf(stderr, "transition_demo: cannot make %s: %s\n", options.out.c_str(), error.message().c_str());
        return 1;
    }

    TestSupport::HeadlessDisplayScope display(options.format);
    CSurface oldPicture, newPicture, back;
    for (CSurface* surface : {&oldPicture, &newPicture, &back})
        if (TestSupport::MakeSurface(display, *surface, options.format, kWidth, kHeight) != 0 ||
            !surface->View().valid) {
            std::fprintf(stderr, "transition_demo: cannot make an %dx%d surface of format %d\n", kWidth, kHeight,
                         options.format);
            return 1;
        }
    Paint(oldPicture, OldPictureColor);
    Paint(newPicture, NewPictureColor);
    // As the game does once at start-up, before any transition is drawn.
    EnsureTransitionTables();

    std::vector<TestSupport::Frame> frames;
    for (int32_t progress = 0; progress <= 256; progress += kStep) {
        back.Blt(&oldPicture, 0, 0, nullptr, nullptr, nullptr);
        const int result =
            DrawTransition(options.effect, &back, &newPicture, 0, 0, progress, kTransitionBlt, 255, nullptr);
        frames.push_back(TestSupport::SurfaceFrame(back));
        char name[32];
        std::snprintf(name, sizeof name, "frame_%03d.png", progress);
        const std::string path = (std::filesystem::path(options.out) / name).string();
        if (!TestSupport::WriteFramePng(path, frames.back())) {
            std::fprintf(stderr, "transition_demo: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("progress %3d: result %d, %s\n", progress, result, path.c_str());
    }

    const TestSupport::Frame sheet =
        TestSupport::ContactSheet(frames, kSheetColumns, kSheetShrink, kSheetGap, 0x202020u);
    const std::string sheetPath = (std::filesystem::path(options.out) / "contact_sheet.png").string();
    if (!TestSupport::WriteFramePng(sheetPath, sheet)) {
        std::fprintf(stderr, "transition_demo: cannot write %s\n", sheetPath.c_str());
        return 1;
    }
    std::printf("contact sheet (progress 0 to 256, %d to a row): %s\n", kSheetColumns, sheetPath.c_str());
    return 0;
}
