// The transition entry point: effect selection, the second-half remap, the routine contract
// and the noise table, watched through a recording canvas.
#include <gtest/gtest.h>

#include <vector>

#include "core/lcg.h"
#include "gfx/presentation_random.h"
#include "gfx/transition/transition.h"
#include "support/recording_canvas.h"

namespace {

using TestSupport::CRecordingCanvas;
using TestSupport::Recorded;

// What one DrawTransition call draws into an empty recording destination.
struct Drawn {
    int result;
    std::vector<Recorded> log;
};
Drawn Draw(int32_t effect, int32_t progress, int32_t mode = 0, int32_t w = 80, int32_t h = 60, int32_t x = 0,
           int32_t y = 0, Rect* clip = nullptr)
{
    CRecordingCanvas dst(800, 600, false), src(w, h, false);
    // The rand-driven effects draw the same pattern from the same seed.
    PresentationRandom::Srand(99);
    const int result = DrawTransition(effect, &dst, &src, x, y, progress, mode, 200, clip);
    return {result, dst.log};
}

TEST(DrawTransition, SecondHalfIsThePartnerAtTheMirroredProgress)
{
    const struct {
        int32_t effect, progress, partner, partnerProgress;
    } cases[] = {
        {36, 300, 37, 212}, {37, 300, 36, 212}, {13, 400, 16, 112}, {14, 400, 15, 112}, {16, 300, 13, 212},
        {75, 260, 76, 252}, {76, 260, 75, 252}, {71, 384, 72, 128}, {19, 384, 19, 128}, {7, 300, 7, 212},
        {56, 500, 56, 12},  {22, 384, 23, 128}, {44, 384, 45, 128}, {9, 384, 8, 128},   {42, 320, 43, 192},
    };
    for (const auto& c : cases) {
        const Drawn second = Draw(c.effect, c.progress);
        const Drawn first = Draw(c.partner, c.partnerProgress);
        EXPECT_FALSE(first.log.empty()) << c.partner;
        EXPECT_EQ(second.log, first.log) << c.effect << " at " << c.progress;
        EXPECT_EQ(second.result, 0);
    }
}

TEST(DrawTransition, OneWayEffectsDrawNothingInTheSecondHalf)
{
    for (int32_t effect : {0, 2, 6, 12, 24, 30, 32, 46, 61, 69, 70, 82})
        for (int32_t progress : {257, 300, 511, 512, 1000}) {
            const Drawn d = Draw(effect, progress);
            EXPECT_EQ(d.result, 0) << effect;
            EXPECT_TRUE(d.log.empty()) << effect << " at " << progress;
        }
}

TEST(DrawTransition, EffectsOutsideTheTableReturnOneAndDrawNothing)
{
    for (int32_t effect : {-1, -1000, 83, 84, 1 << 30})
        for (int32_t progress : {0, 128, 256, 300}) {
            const Drawn d = Draw(effect, progress);
            EXPECT_EQ(d.result, 1) << effect;
            EXPECT_TRUE(d.log.empty());
        }
}

TEST(DrawTransition, ProgressZeroOrBelowDrawsNothingForEveryEffect)
{
    for (int32_t effect = 0; effect < kTransitionCount; ++effect)
        for (int32_t progress : {0, -1, -256}) {
            const Drawn d = Draw(effect, progress);
            EXPECT_EQ(d.result, 0) << effect;
            EXPECT_TRUE(d.log.empty()) << effect;
        }
}

TEST(DrawTransition, WholeFrameIsOneOperationOfTheModeOverTheWholeSource)
{
    Rect clip{1, 2, 300, 400};
    const struct {
        int32_t mode;
        Recorded expected;
    } modes[] = {
        {0, {"Blt", 5, 6, 0, 0, std::nullopt, std::nullopt, clip}},
        {1, {"BltKeyed", 5, 6, 0, 0, std::nullopt, std::nullopt, clip}},
        // DrawAlphaScaled with the alpha argument (200) as its level.
        {2, {"DrawAlphaMix", 5, 6, 0x00373737, 0x00C8C8C8, std::nullopt, std::nullopt, clip}},
        {3, {"BltKeyed", 5, 6, 0, 0, std::nullopt, std::nullopt, clip}}, // DrawAuto of a source without alpha
    };
    for (int32_t effect = 0; effect < kTransitionCount; ++effect) {
        for (const auto& m : modes) {
            const Drawn d = Draw(effect, 256, m.mode, 33, 17, 5, 6, &clip);
            EXPECT_EQ(d.result, 7) << effect;
            EXPECT_EQ(d.log, std::vector<Recorded>{m.expected}) << effect << " mode " << m.mode;
        }
        const Drawn none = Draw(effect, 256, 4);
        EXPECT_TRUE(none.log.empty()) << effect;
    }
}

TEST(DrawTransition, RoutineTableSharesOneRoutineForEffectsZeroAndOne)
{
    EXPECT_EQ(kTransitionRoutines[0], kTransitionRoutines[1]);
    EXPECT_EQ(kTransitionRoutines[56], &DrawShatterAssemble);
    for (int32_t effect = 2; effect < kTransitionCount; ++effect)
        EXPECT_NE(kTransitionRoutines[effect], kTransitionRoutines[effect - 1]) << effect;
}

TEST(DrawJittered, IsTheRowJitterOfEffectFiveOnThePresentationGenerator)
{
    EXPECT_EQ(kTransitionRoutines[5], &DrawJittered);
    // One draw of the presentation generator per row, the row moved by it from the left.
    CRecordingCanvas dst(800, 600, false), src(20, 6, false);
    PresentationRandom::Srand(5);
    Lcg mirror{5};
    EXPECT_EQ(DrawJittered(&dst, &src, 100, 50, 248, kTransitionBlt, 0, nullptr), 0);
    ASSERT_EQ(dst.log.size(), 6u);
    for (int32_t row = 0; row < 6; ++row) {
        const int32_t shift = mirror.Next() % 8 - 4;
        EXPECT_EQ(dst.log[row].x, 100 + shift) << row;
        EXPECT_EQ(dst.log[row].y, 50 + row) << row;
    }
    EXPECT_EQ(PresentationRandom::Generator().state, mirror.state);

    // Whole at full strength, nothing at none, and the generator is left alone by both.
    for (int32_t strength : {256, 300, 0, -4}) {
        CRecordingCanvas out(800, 600, false);
        PresentationRandom::Srand(9);
        DrawJittered(&out, &src, 3, 4, strength, kTransitionBlt, 0, nullptr);
        EXPECT_EQ(out.log.size(), strength > 0 ? 1u : 0u) << strength;
        EXPECT_EQ(PresentationRandom::Generator().state, 9u) << strength;
    }
}

TEST(TransitionNoise, IsTheLowBytesOfThePresentationGeneratorAfterSeedingZero)
{
    // The table is built once per process; if this is the first build, it leaves the
    // generator exactly after its 256 values, otherwise the generator is not touched.
    PresentationRandom::Srand(4242);
    EnsureTransitionTables();
    Lcg expected{0};
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(TransitionNoise[i], expected.Next() & 0xFF) << i;
    const uint32_t after = PresentationRandom::Generator().state;
    EXPECT_TRUE(after == expected.state || after == 4242u) << after;
    const uint8_t start[8] = {38, 39, 246, 133, 151, 21, 173, 29};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TransitionNoise[i], start[i]);
    // A second call changes nothing.
    PresentationRandom::Srand(77);
    EnsureTransitionTables();
    EXPECT_EQ(PresentationRandom::Generator().state, 77u);
}

} // namespace
