// The base behaviours of the canvas interface, watched through a canvas that records the
// operations it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "support/recording_canvas.h"

namespace {

using TestSupport::CRecordingCanvas;
using TestSupport::Recorded;

TEST(Canvas, LevelFormsPassTheTwoWeightsOfTheLowByte)
{
    CRecordingCanvas dst(10, 10, false), src(5, 5, false);
    EXPECT_EQ(dst.DrawBlendKeyed(&src, 1, 2, 0x40, nullptr, nullptr, nullptr), 7);
    EXPECT_EQ(dst.DrawBlend(&src, 1, 2, 0x140, nullptr, nullptr, nullptr), 7); // low byte 0x40
    EXPECT_EQ(dst.DrawAlphaScaled(&src, 1, 2, 255, nullptr, nullptr, nullptr), 7);
    const std::vector<Recorded> expected = {
        {"DrawMixKeyed", 1, 2, 0x00BFBFBF, 0x00404040},
        {"DrawMix", 1, 2, 0x00BFBFBF, 0x00404040},
        {"DrawAlphaMix", 1, 2, 0x00000000, 0x00FFFFFF},
    };
    EXPECT_EQ(dst.log, expected);
}

TEST(Canvas, BlendAutoAndAutoChooseBySourceAndLevel)
{
    CRecordingCanvas plain(5, 5, false), alpha(5, 5, true);
    const struct {
        CCanvas* src;
        int32_t level; // -1: DrawAuto
        Recorded expected;
    } cases[] = {
        {&plain, 255, {"BltKeyed", 3, 4}},
        {&plain, 300, {"BltKeyed", 3, 4}},
        {&alpha, 255, {"DrawAlpha", 3, 4}},
        {&plain, 128, {"DrawMixKeyed", 3, 4, 0x007F7F7F, 0x00808080}},
        {&alpha, 128, {"DrawAlphaMix", 3, 4, 0x007F7F7F, 0x00808080}},
        {&plain, 0, {"DrawMixKeyed", 3, 4, 0x00FFFFFF, 0}},
        {&plain, -1, {"BltKeyed", 3, 4}},
        {&alpha, -1, {"DrawAlpha", 3, 4}},
    };
    for (const auto& c : cases) {
        CRecordingCanvas dst(10, 10, false);
        if (c.level < 0)
            dst.DrawAuto(c.src, 3, 4, nullptr, nullptr, nullptr);
        else
            dst.DrawBlendAuto(c.src, 3, 4, c.level, nullptr, nullptr, nullptr);
        EXPECT_EQ(dst.log, std::vector<Recorded>{c.expected}) << "level " << c.level;
    }
}

TEST(Canvas, DrawAnchoredPlacesBySourceSize)
{
    CRecordingCanvas src(5, 6, false);
    const struct {
        int32_t anchor, x, y;
    } cases[] = {{kAnchorCentre, 8, 7},
                 {kAnchorTopLeft, 10, 10},
                 {kAnchorTopRight, 5, 10},
                 {kAnchorBottomLeft, 10, 4},
                 {kAnchorBottomRight, 5, 4}};
    for (const auto& c : cases) {
        CRecordingCanvas dst(20, 20, false);
        EXPECT_EQ(dst.DrawAnchored(&src, 10, 10, c.anchor, 255), 7);
        EXPECT_EQ(dst.log, (std::vector<Recorded>{{"BltKeyed", c.x, c.y}})) << c.anchor;
    }
    CRecordingCanvas dst(20, 20, false);
    EXPECT_EQ(dst.DrawAnchored(nullptr, 10, 10, kAnchorCentre, 255), -1);
    EXPECT_EQ(dst.DrawAnchored(&src, 10, 10, 5, 255), -2);
    EXPECT_EQ(dst.DrawAnchored(&src, 10, 10, -1, 255), -2);
    EXPECT_TRUE(dst.log.empty());
}

TEST(Canvas, DrawAnchoredCentresA5x5SourceAt8)
{
    CRecordingCanvas src(5, 5, true), dst(20, 20, false);
    dst.DrawAnchored(&src, 10, 10, kAnchorCentre, 100);
    EXPECT_EQ(dst.log, (std::vector<Recorded>{{"DrawAlphaMix", 8, 8, 0x009B9B9B, 0x00646464}}));
}

// The bare base: the alpha forms draw nothing, Recreate fails, alpha comes from the size.
class CBareCanvas : public CRecordingCanvas {
public:
    using CRecordingCanvas::CRecordingCanvas;
    int DrawAlphaMix(CCanvas* s, int32_t x, int32_t y, uint32_t w1, uint32_t w2, const Rect* r, const Size* d,
                     Rect* c) override
    {
        return CCanvas::DrawAlphaMix(s, x, y, w1, w2, r, d, c);
    }
    int DrawAlpha(CCanvas* s, int32_t x, int32_t y, const Rect* r, const Size* d, Rect* c) override
    {
        return CCanvas::DrawAlpha(s, x, y, r, d, c);
    }
    int Recreate(int32_t w, int32_t h, bool a) override { return CCanvas::Recreate(w, h, a); }
    bool HasAlpha() const override { return CCanvas::HasAlpha(); }
};

TEST(Canvas, BaseDefaults)
{
    CBareCanvas canvas(4, 3, true);
    EXPECT_EQ(canvas.Kind(), kDrawTargetNone);
    EXPECT_FALSE(canvas.HasAlpha());
    EXPECT_EQ(canvas.DrawAlphaMix(&canvas, 0, 0, 1, 2, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(canvas.DrawAlpha(&canvas, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(canvas.Recreate(10, 10, false), 1);
    EXPECT_TRUE(canvas.log.empty());
    EXPECT_EQ(canvas.GetAlphaAt(3, 2), 255);
    EXPECT_EQ(canvas.GetAlphaAt(0, 0), 255);
    EXPECT_EQ(canvas.GetAlphaAt(4, 0), 0);
    EXPECT_EQ(canvas.GetAlphaAt(0, 3), 0);
    EXPECT_EQ(canvas.GetAlphaAt(-1, 0), 0);
}

} // namespace
