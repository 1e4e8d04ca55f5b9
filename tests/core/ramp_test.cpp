#include "core/cos_table.h"
#include "core/ramp.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct RampCall {
    int32_t value;
    bool done;
};

std::vector<RampCall> StepRamp(int32_t start, int32_t end, int32_t step, int calls)
{
    CRamp ramp;
    ramp.Set(start, end, step);
    ramp.Reset();
    std::vector<RampCall> out;
    for (int i = 0; i < calls; ++i) {
        ramp.Step();
        out.push_back({ramp.value, ramp.done});
    }
    return out;
}

} // namespace

TEST(CRamp, ClimbsByStepAndStopsAtTheEnd)
{
    const auto calls = StepRamp(0, 256, 16, 18);
    for (int i = 0; i < 18; ++i) {
        const int32_t expected = i < 16 ? 16 * (i + 1) : 256;
        EXPECT_EQ(calls[i].value, expected) << "call " << i;
        EXPECT_EQ(calls[i].done, i >= 15) << "call " << i;
    }
}

TEST(CRamp, OvershootingStepStopsExactlyAtTheEnd)
{
    const auto calls = StepRamp(0, 250, 16, 17);
    EXPECT_EQ(calls[14].value, 240);
    EXPECT_FALSE(calls[14].done);
    EXPECT_EQ(calls[15].value, 250);
    EXPECT_TRUE(calls[15].done);
    EXPECT_EQ(calls[16].value, 250);
}

TEST(CRamp, SlowModeRisesOnceEveryNCallsAndKeepsDoneBetween)
{
    const auto calls = StepRamp(0, 2, -3, 9);
    const int32_t values[] = {0, 0, 1, 1, 1, 2, 2, 2, 2};
    const bool done[] = {false, false, false, false, false, true, true, true, true};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(calls[i].value, values[i]) << "call " << i;
        EXPECT_EQ(calls[i].done, done[i]) << "call " << i;
    }
}

TEST(CRamp, ZeroStepNeverMoves)
{
    for (const RampCall& c : StepRamp(5, 10, 0, 100)) {
        EXPECT_EQ(c.value, 5);
        EXPECT_FALSE(c.done);
    }
}

TEST(CRamp, DefaultRampAndTopOfRangeDoNotOverflow)
{
    CRamp ramp;
    EXPECT_EQ(ramp.value, 0);
    ramp.Set(INT_MAX - 3, INT_MAX, 16);
    ramp.Reset();
    ramp.Step();
    EXPECT_EQ(ramp.value, INT_MAX);
    EXPECT_TRUE(ramp.done);
}

TEST(LinearTween, StepsAsTable)
{
    struct Case {
        int32_t start, end, steps;
        std::vector<int32_t> values;
    } cases[] = {
        {0, 128, 6, {21, 42, 64, 85, 106, 128, 128}},
        {128, 0, 6, {107, 86, 64, 43, 22, 0, 0}},
        {5, 9, 0, {9, 9}},
        {INT_MIN, INT_MAX, 2, {-1, INT_MAX}},
    };
    for (const Case& c : cases) {
        LinearTween tween;
        tween.Set(c.start, c.end, c.steps);
        EXPECT_EQ(tween.value, c.start);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(tween.Step(), c.values[i]) << c.start << "->" << c.end << " step " << i;
    }
    LinearTween cleared;
    cleared.Set(1, 2, 3);
    cleared.Clear();
    EXPECT_EQ(cleared.value + cleared.start + cleared.end + cleared.steps + cleared.index, 0);
}

TEST(CosTable, DocumentedEntries)
{
    struct Case {
        int index;
        int32_t value;
    } cases[] = {{0, 65536}, {1, 65531}, {64, 46340}, {128, 0}, {192, -46340}, {256, -65536}, {384, 0}, {511, 65531}};
    for (const Case& c : cases)
        EXPECT_EQ(CosTable[c.index], c.value) << "entry " << c.index;
    EXPECT_EQ(Sin512(128), 65536);
    EXPECT_EQ(Sin512(0), 0);
    EXPECT_EQ(Cos512(512 + 64), 46340);
    EXPECT_EQ(Cos512(-128), 0);
    InitCosTable(); // a second call changes nothing
    EXPECT_EQ(CosTable[1], 65531);
}
