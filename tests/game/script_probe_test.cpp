#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script_probe.h"
#include "gfx/geometry.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

namespace {

struct PlainCase {
    const char* marked;
    std::vector<std::string> lines;
};

TEST(ScriptProbePlainLines, ReadsTheLinesAPlayerSees)
{
    const PlainCase cases[] = {
        // A choice: its options are the last lines, the page mark is no line.
        {"Choose the effect to use.<BR>Draw a card<br>Gain 500 life points<HR>",
         {"Choose the effect to use.", "Draw a card", "Gain 500 life points"}},
        // Colour tags are not read; the words they hold are.
        {"<C3>Ember Wyrm</C> was activated.", {"Ember Wyrm was activated."}},
        {"One\nTwo", {"One", "Two"}},
        {"  spaced \t out  ", {"spaced out"}},
        // An empty option line stays, so that a bar over it reads as empty.
        {"Pick one.<BR><BR>Second", {"Pick one.", "", "Second"}},
        {"", {""}},
        {"<HR>", {""}},
    };
    for (const PlainCase& c : cases)
        EXPECT_EQ(ScriptProbe::PlainLines(c.marked), c.lines) << c.marked;
}

class ScriptProbeInk : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 60, kHeight = 24;
    ScriptProbeInk() { EXPECT_EQ(TestSupport::MakeSurface(display_, picture_, kPixelXrgb32, kWidth, kHeight), 0); }

    void Paint(ColorRef colour, Rect rect)
    {
        picture_.SetFillColor(colour);
        picture_.Fill(&rect);
    }
    // A button as the generator draws one: a key corner, a light rim, a coloured face.
    void PaintFace()
    {
        Paint(0x00FF00, {0, 0, kWidth, kHeight});
        Paint(0xE0E0E0, {1, 1, kWidth - 1, kHeight - 1});
        Paint(0x305080, {3, 3, kWidth - 3, kHeight - 3});
    }

    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    CSurface picture_;
};

TEST_F(ScriptProbeInk, ABlankFaceHasNone)
{
    PaintFace();
    EXPECT_EQ(ScriptProbe::Ink(&picture_), 0);
    EXPECT_EQ(ScriptProbe::Ink(nullptr), 0);
}

TEST_F(ScriptProbeInk, CountsAMarkOnTheFace)
{
    PaintFace();
    Paint(0xFFFFFF, {28, 8, 31, 16}); // a bar of 3 x 8
    EXPECT_EQ(ScriptProbe::Ink(&picture_), 24);
}

TEST_F(ScriptProbeInk, AFaintGrainIsNoMark)
{
    PaintFace();
    Paint(0x345484, {20, 8, 40, 16});
    EXPECT_EQ(ScriptProbe::Ink(&picture_), 0);
}

TEST_F(ScriptProbeInk, TheKeyColourIsNoMark)
{
    // A hole of the key colour through the face shows what lies behind, not a word.
    PaintFace();
    Paint(0x00FF00, {20, 8, 40, 16});
    EXPECT_EQ(ScriptProbe::Ink(&picture_), 0);
}

} // namespace
