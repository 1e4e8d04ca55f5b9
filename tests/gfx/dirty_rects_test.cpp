#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/dirty_rects.h"

namespace {

std::vector<Rect> Rects(const DirtyRectList& list)
{
    std::vector<Rect> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(list.At(i));
    return out;
}

TEST(DirtyRects, TouchingSquaresMergeFarOnesDoNot)
{
    DirtyRectList list;
    list.AddRect(0, 0, 10, 10, 5);
    list.AddRect(10, 0, 20, 10, 5);
    list.AddRect(50, 50, 60, 60, 5);
    list.Finish();
    EXPECT_EQ(Rects(list), (std::vector<Rect>{{0, 0, 20, 10}, {50, 50, 60, 60}}));
    EXPECT_EQ(list.AreaAt(0), 200);
}

TEST(DirtyRects, ASixthRectangleMergesTheCheapestPair)
{
    DirtyRectList list;
    list.Reserve(5);
    // Five far apart squares, then a sixth next to the second: that pair wastes least.
    const Rect squares[] = {{0, 0, 10, 10}, {100, 0, 110, 10}, {200, 0, 210, 10}, {300, 0, 310, 10}, {400, 0, 410, 10}};
    for (const Rect& r : squares)
        list.AddRect(r.left, r.top, r.right, r.bottom, 5);
    list.AddRect(110, 0, 120, 10, 5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(Rects(list),
              (std::vector<Rect>{
                  {0, 0, 10, 10}, {100, 0, 120, 10}, {200, 0, 210, 10}, {300, 0, 310, 10}, {400, 0, 410, 10}}));
}

TEST(DirtyRects, GrowingKeepsTheRectanglesHeld)
{
    DirtyRectList list;
    list.AddRect(0, 0, 1, 1, 1);
    list.AddRect(5, 5, 6, 6, 3); // a larger limit grows the arrays
    list.AddRect(9, 9, 10, 10, 3);
    EXPECT_EQ(Rects(list), (std::vector<Rect>{{0, 0, 1, 1}, {5, 5, 6, 6}, {9, 9, 10, 10}}));
}

TEST(DirtyRects, ExcludedAreas)
{
    DirtyRectList whole;
    whole.AddRect(10, 10, 20, 20, 5);
    whole.AddExcluded(0, 0, 30, 30);
    whole.Finish();
    EXPECT_EQ(whole.Count(), 0);
    EXPECT_EQ(whole.ExcludedCount(), 0u);

    DirtyRectList middle;
    middle.AddRect(0, 0, 30, 30, 5);
    middle.AddExcluded(10, 10, 20, 20);
    middle.Finish();
    EXPECT_EQ(Rects(middle), (std::vector<Rect>{{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}));
}

TEST(DirtyRects, FinishOnAnEmptyListStaysEmpty)
{
    DirtyRectList list;
    list.Finish();
    EXPECT_EQ(list.Count(), 0);
}

// Random rectangles and excluded areas on a 64 x 64 grid, compared as bitmaps.
TEST(DirtyRects, PiecesCoverEverythingAddedAndMeetNoExcludedArea)
{
    std::mt19937 random(12345);
    auto coord = [&] { return int32_t(random() % 65); };
    auto randomRect = [&] {
        int32_t a = coord(), b = coord(), c = coord(), d = coord();
        return Rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
    };
    for (int round = 0; round < 100; ++round) {
        DirtyRectList list;
        bool added[64][64] = {};
        bool excluded[64][64] = {};
        const int limit = 1 + int(random() % 5);
        const int adds = 1 + int(random() % 8);
        for (int n = 0; n < adds; ++n) {
            const Rect r = randomRect();
            list.AddRect(r.left, r.top, r.right, r.bottom, limit);
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x)
                    added[y][x] = true;
            ASSERT_LE(list.Count(), limit);
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    if (!added[y][x])
                        continue;
                    bool covered = false;
                    for (const Rect& p : Rects(list))
                        covered = covered || (x >= p.left && x < p.right && y >= p.top && y < p.bottom);
                    ASSERT_TRUE(covered) << "round " << round << " pixel " << x << "," << y;
                }
        }
        const int exclusions = int(random() % 4);
        for (int n = 0; n < exclusions; ++n) {
            const Rect e = randomRect();
            list.AddExcluded(e.left, e.top, e.right, e.bottom);
            for (int32_t y = e.top; y < e.bottom; ++y)
                for (int32_t x = e.left; x < e.right; ++x)
                    excluded[y][x] = true;
        }
        list.Finish();
        bool drawn[64][64] = {};
        for (const Rect& p : Rects(list)) {
            if (p.IsEmpty())
                continue; // an empty rectangle added stays, and draws nothing
            for (int32_t y = p.top; y < p.bottom; ++y)
                for (int32_t x = p.left; x < p.right; ++x) {
                    ASSERT_FALSE(excluded[y][x]) << "round " << round << " pixel " << x << "," << y;
                    drawn[y][x] = true;
                }
        }
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (added[y][x] && !excluded[y][x])
                    ASSERT_TRUE(drawn[y][x]) << "round " << round << " pixel " << x << "," << y;
    }
}

} // namespace
