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

// A cursor picture says what it does when it adds a word to the plain pointer.
class ScriptProbeInkBeyond : public ::testing::Test {
protected:
    static constexpr ColorRef kKey = 0x00FF00, kArrow = 0xFFFFFF, kEdge = 0x202020, kTone = 0x305080;
    static constexpr Rect kBox{16, 14, 56, 27};

    ScriptProbeInkBeyond()
    {
        EXPECT_EQ(TestSupport::MakeSurface(display_, plain_, kPixelXrgb32, 20, 24), 0);
        EXPECT_EQ(TestSupport::MakeSurface(display_, shape_, kPixelXrgb32, 60, 28), 0);
        Paint(plain_, kKey, {0, 0, 20, 24});
        PaintArrow(plain_, 0);
    }

    static void Paint(CSurface& s, ColorRef colour, Rect rect)
    {
        s.SetFillColor(colour);
        s.Fill(&rect);
    }
    // The pointer's arrow, its tip at (1 + dx, 1).
    static void PaintArrow(CSurface& s, int32_t dx)
    {
        Paint(s, kEdge, {1 + dx, 1, 11 + dx, 19});
        Paint(s, kArrow, {2 + dx, 2, 10 + dx, 18});
    }
    // The shape: the arrow moved by dx (its hot spot with it), with a word's box beside it.
    void PaintShape(int32_t dx, bool box, bool word)
    {
        Paint(shape_, kKey, {0, 0, 60, 28});
        PaintArrow(shape_, dx);
        if (box) {
            Paint(shape_, kEdge, kBox);
            Paint(shape_, kTone, {kBox.left + 1, kBox.top + 1, kBox.right - 1, kBox.bottom - 1});
        }
        if (word)
            Paint(shape_, kArrow, {30, 18, 36, 22}); // 6 x 4 in the box's middle
    }
    int32_t InkBeyond(int32_t shapeHotX) { return ScriptProbe::InkBeyond(&shape_, {shapeHotX, 1}, &plain_, {1, 1}); }

    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    CSurface plain_, shape_;
};

TEST_F(ScriptProbeInkBeyond, OnlyAWordBesideThePointerCounts)
{
    struct Case {
        const char* what;
        int32_t dx;
        bool box, word;
        int32_t ink;
    };
    const Case cases[] = {
        {"the plain pointer again", 0, false, false, 0},
        {"the plain pointer drawn further right, its hot spot with it", 2, false, false, 0},
        {"a blank box: its edges are no word", 0, true, false, 0},
        {"a word in the box", 0, true, true, 24},
        {"a word in the box, the pointer moved", 2, true, true, 24},
    };
    for (const Case& c : cases) {
        PaintShape(c.dx, c.box, c.word);
        EXPECT_EQ(InkBeyond(1 + c.dx), c.ink) << c.what;
    }
    EXPECT_EQ(ScriptProbe::InkBeyond(nullptr, {1, 1}, &plain_, {1, 1}), 0);
}
