// What every effect family draws in a partial frame, as the list of pieces a recording
// destination receives, written from the effects' descriptions; the rand-driven effects are
// predicted by the test's own copy of the presentation generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/cos_table.h"
#include "core/lcg.h"
#include "gfx/presentation_random.h"
#include "gfx/transition/transition.h"
#include "support/recording_canvas.h"
#include "support/surface_factory.h"

namespace {

using TestSupport::CRecordingCanvas;
using TestSupport::Recorded;

constexpr uint32_t kSeed = 31337;

// One piece: source rectangle, destination point and stretch.
struct Piece {
    Rect src;
    int32_t x = 0, y = 0;
    Size size{};
    bool operator==(const Piece&) const = default;
    bool operator<(const Piece& o) const
    {
        const auto key = [](const Piece& p) {
            return std::make_tuple(p.src.top, p.src.left, p.src.bottom, p.src.right, p.y, p.x);
        };
        return key(*this) < key(o);
    }
};
std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << "(" << p.src.left << "," << p.src.top << ")-(" << p.src.right << "," << p.src.bottom << ") at " << p.x
               << "," << p.y << (p.size.width || p.size.height ? " stretched" : "");
}

// A piece drawn at its own place, relative to (0, 0).
Piece InPlace(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top, right, bottom}, left, top};
}
Piece At(Rect src, int32_t x, int32_t y, Size size = {}) { return {src, x, y, size}; }

std::vector<Recorded> Log(int32_t effect, int32_t p, int32_t w, int32_t h, int32_t mode = 0, int32_t x = 0,
                          int32_t y = 0, Rect* clip = nullptr, int* result = nullptr)
{
    CRecordingCanvas dst(800, 600, false), src(w, h, false);
    PresentationRandom::Srand(kSeed);
    const int r = DrawTransition(effect, &dst, &src, x, y, p, mode, 255, clip);
    if (result)
        *result = r;
    return dst.log;
}

// The pieces of a partial frame drawn with Blt at (0, 0).
std::vector<Piece> Pieces(int32_t effect, int32_t p, int32_t w, int32_t h)
{
    std::vector<Piece> out;
    for (const Recorded& r : Log(effect, p, w, h)) {
        EXPECT_EQ(r.op, "Blt");
        EXPECT_TRUE(r.src.has_value());
        out.push_back({r.src.value_or(Rect{}), r.x, r.y, r.size.value_or(Size{})});
    }
    return out;
}

std::vector<Piece> Sorted(std::vector<Piece> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The blocks of a grid, row by row, each row from the left, cut to the picture.
template <class Fn>
void Blocks(int32_t w, int32_t h, int32_t bw, int32_t bh, Fn&& fn)
{
    for (int32_t y = 0; y < h; y += bh)
        for (int32_t x = 0; x < w; x += bw)
            fn(x, y, Rect{x, y, std::min(x + bw, w), std::min(y + bh, h)});
}

int32_t Nz(int64_t i)
{
    EnsureTransitionTables();
    return TransitionNoise[i & 255];
}

// ---- The cases the effects' descriptions give.

TEST(TransitionEffects, SquareFromTheTopLeftAtHalfway)
{
    EXPECT_EQ(Pieces(13, 128, 800, 600), std::vector<Piece>{InPlace(0, 0, 400, 400)});
}

TEST(TransitionEffects, RowBlindsOfSixteenAt160DrawElevenRowsOfEvery16)
{
    std::vector<Piece> expected;
    for (int32_t y = 0; y < 600; ++y)
        if ((y & 15) <= 10)
            expected.push_back(InPlace(0, y, 800, y + 1));
    EXPECT_EQ(Pieces(42, 160, 800, 600), expected);
}

TEST(TransitionEffects, StaggeredRowStripsAtHalfway)
{
    const std::vector<Piece> pieces = Pieces(75, 128, 800, 600);
    ASSERT_EQ(pieces.size(), 27u); // n = 38, f = 27
    for (int32_t i = 0; i <= 11; ++i)
        EXPECT_EQ(pieces[size_t(i)], InPlace(0, 16 * i, 800, 16 * i + 16)) << i;
    EXPECT_EQ(pieces[12], InPlace(0, 192, 800, 207));
    EXPECT_EQ(pieces[20], InPlace(0, 320, 800, 327));
    EXPECT_EQ(pieces[26], InPlace(0, 416, 800, 417));
}

TEST(TransitionEffects, CircleAtHalfwayDrawsRowsAboveThePictureAsRowZero)
{
    // D = 700: rows -50..649; row -50's chord is 0 and rows 600..649 draw nothing.
    const std::vector<Piece> pieces = Pieces(32, 128, 800, 600);
    ASSERT_EQ(pieces.size(), 649u);
    EXPECT_EQ(pieces[349], InPlace(50, 300, 750, 301)); // the centre row
    int rowZero = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        rowZero += p.src.top == 0;
        EXPECT_EQ(p.src.bottom, p.src.top + 1);
        EXPECT_EQ(p.y, p.src.top);
        if (i < 49) { // rows -49..-1: the chord of their own distance, source row 0
            const int32_t dy = int32_t(i) - 349;
            const auto c = static_cast<int32_t>(2 * std::sqrt(122500.0 - dy * dy));
            EXPECT_EQ(p, InPlace(400 - c / 2, 0, 400 - c / 2 + c, 1)) << i;
        } else {
            EXPECT_EQ(p.src.top, int32_t(i) - 49);
        }
    }
    EXPECT_EQ(rowZero, 50);
}

TEST(TransitionEffects, FourRowInterlaceFirstPassAtQuarter)
{
    std::vector<Piece> expected;
    for (int32_t k = 0; k < 150; ++k) {
        expected.push_back(InPlace(0, 4 * k, 400, 4 * k + 1));
        expected.push_back(InPlace(399, 4 * k + 2, 800, 4 * k + 3));
    }
    EXPECT_EQ(Sorted(Pieces(19, 64, 800, 600)), Sorted(expected));
}

TEST(TransitionEffects, PixelSpiralAt16DrawsTheFirstTwoPixelsOfEveryCell)
{
    std::vector<Piece> expected;
    for (int32_t y : {0, 4})
        for (int32_t x : {0, 1, 4, 5})
            expected.push_back(InPlace(x, y, x + 1, y + 1));
    EXPECT_EQ(Sorted(Pieces(46, 16, 8, 8)), Sorted(expected));
}

TEST(TransitionEffects, MosaicDrawsTheSourceThenBlocksShrinkingFrom64To1)
{
    Rect clip{0, 0, 50, 50};
    for (const auto& [p, block] : std::vector<std::pair<int32_t, int32_t>>{{1, 64}, {128, 32}, {252, 1}, {255, 1}}) {
        int result = 0;
        const auto log = Log(69, p, 80, 60, 0, 5, 6, &clip, &result);
        const std::vector<Recorded> expected = {
            {"Blt", 5, 6, 0, 0, std::nullopt, std::nullopt, clip},
            {"Mosaic", 0, 0, 0, 0, Rect{5, 6, 50, 50}, std::nullopt, std::nullopt, block},
        };
        EXPECT_EQ(log, expected) << p;
        EXPECT_EQ(result, 7);
    }
    const auto inverted = Log(70, 100, 80, 60, 1, 5, 6);
    const std::vector<Recorded> expected = {{"BltKeyed", 5, 6}, {"Invert", 0, 0, 0, 0, Rect{5, 6, 85, 66}}};
    EXPECT_EQ(inverted, expected);
}

TEST(TransitionEffects, CrossFadeBlendsByModeAndRefusesOthers)
{
    int result = 0;
    EXPECT_TRUE(Log(54, 100, 20, 10, 3, 0, 0, nullptr, &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(Log(54, 100, 20, 10, 9, 0, 0, nullptr, &result).empty());
    EXPECT_EQ(result, -1);
    const uint32_t dst = 0x009B9B9B, src = 0x00646464; // level 100
    const struct {
        int32_t mode;
        const char* op;
    } cases[] = {{0, "DrawMix"}, {1, "DrawMixKeyed"}, {2, "DrawMixKeyed"}}; // 2: DrawBlendAuto, no alpha
    for (const auto& c : cases) {
        const auto log = Log(54, 100, 20, 10, c.mode, 3, 4, nullptr, &result);
        EXPECT_EQ(log, (std::vector<Recorded>{{c.op, 3, 4, dst, src}})) << c.mode;
        EXPECT_EQ(result, 7); // the operation's result
    }
}

TEST(TransitionEffects, MirrorIsTheSameAtEveryPartialProgress)
{
    const std::vector<Piece> mirrored = Pieces(0, 1, 5, 3);
    std::vector<Piece> expected;
    for (int32_t x = 0; x < 5; ++x)
        expected.push_back(At({x, 0, x + 1, 3}, 4 - x, 0));
    EXPECT_EQ(mirrored, expected);
    for (int32_t p : {2, 128, 255}) {
        EXPECT_EQ(Pieces(0, p, 5, 3), mirrored) << p;
        EXPECT_EQ(Pieces(1, p, 5, 3), mirrored) << p;
    }
    EXPECT_EQ(Pieces(2, 9, 5, 3),
              (std::vector<Piece>{At({0, 0, 5, 1}, 0, 2), At({0, 1, 5, 2}, 0, 1), At({0, 2, 5, 3}, 0, 0)}));
}

TEST(TransitionEffects, DissolveDrawsEachBlockWhoseValueTheProgressReaches)
{
    for (int32_t p : {255, 254, 128, 3}) {
        Lcg rng{kSeed};
        std::vector<Piece> expected;
        int32_t count = 0;
        Blocks(37, 13, 4, 2, [&](int32_t, int32_t, Rect r) {
            ++count;
            if (p >= (rng.Next() & 255))
                expected.push_back(InPlace(r.left, r.top, r.right, r.bottom));
        });
        const std::vector<Piece> pieces = Pieces(7, p, 37, 13);
        EXPECT_EQ(pieces, expected) << p;
        if (p == 255)
            EXPECT_EQ(int32_t(pieces.size()), count);
    }
}

// ---- The rand-driven and noise-driven families, predicted block by block from their
// formulas with the test's own generator and the pinned noise table.

int32_t Cos(int32_t a) { return CosTable[a & 511]; }
int32_t Sin(int32_t a) { return Cos(a - 128); }

TEST(TransitionEffects, RowJitterShiftsEveryRowByOneValue)
{
    Lcg rng{kSeed};
    std::vector<Piece> expected;
    for (int32_t y = 0; y < 5; ++y)
        expected.push_back(At({0, y, 10, y + 1}, (rng.Next() % 56) - 28, y));
    EXPECT_EQ(Pieces(5, 200, 10, 5), expected);
}

TEST(TransitionEffects, JitterDissolveShiftsUnsettledBlocksWithinThePicture)
{
    for (const auto& c : std::vector<std::pair<int32_t, int32_t>>{{100, 10}, {128, 6}, {210, 4}, {240, 2}}) {
        const int32_t p = c.first, J = c.second;
        Lcg rng{kSeed};
        std::vector<Piece> expected;
        Blocks(9, 5, 4, 2, [&](int32_t x, int32_t y, Rect r) {
            if (p >= (rng.Next() & 255)) {
                expected.push_back(InPlace(r.left, r.top, r.right, r.bottom));
                return;
            }
            int32_t dx = rng.Next() % J;
            int32_t dy = rng.Next() % J;
            if (x + dx + r.Width() > 9)
                dx = 0;
            if (y + dy + r.Height() > 5)
                dy = 0;
            expected.push_back(At({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, x, y));
        });
        EXPECT_EQ(Pieces(6, p, 9, 5), expected) << p;
    }
}

TEST(TransitionEffects, GradientDissolvesFavourTheirSide)
{
    for (int32_t effect = 8; effect <= 11; ++effect) {
        Lcg rng{kSeed};
        std::vector<Piece> expected;
        const int32_t w = 24, h = 12, p = 140;
        Blocks(w, h, 4, 2, [&](int32_t x, int32_t y, Rect r) {
            const int32_t k = effect == 8    ? ((h - y - 1) * 256) / h
                              : effect == 9  ? (y * 256) / h
                              : effect == 10 ? ((w - x - 1) * 256) / w
                                             : (x * 256) / w;
            if (k + 2 * p - 256 >= (rng.Next() & 255))
                expected.push_back(InPlace(r.left, r.top, r.right, r.bottom));
        });
        EXPECT_EQ(Pieces(effect, p, w, h), expected) << effect;
    }
}

TEST(TransitionEffects, RadialDissolveFavoursTheCentre)
{
    Lcg rng{kSeed};
    std::vector<Piece> expected;
    const int32_t R = (200 * 70) >> 8;
    Blocks(40, 30, 2, 2, [&](int32_t x, int32_t y, Rect r) {
        if (R - std::sqrt(double((2 * x - 40) * (2 * x - 40) + (2 * y - 30) * (2 * y - 30))) >= (rng.Next() & 255))
            expected.push_back(InPlace(r.left, r.top, r.right, r.bottom));
    });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Pieces(21, 200, 40, 30), expected);
}

// The unit direction of a block from the centre, in 256ths.
struct Unit {
    int32_t dx, dy, t, ux, uy;
};
Unit UnitOf(int32_t x, int32_t y, int32_t w, int32_t h)
{
    Unit u{x - w / 2, y - h / 2, 0, 0, 0};
    u.t = static_cast<int32_t>(std::sqrt(double(u.dx * u.dx + u.dy * u.dy)));
    u.ux = u.t ? u.dx * 256 / u.t : u.dx;
    u.uy = u.t ? u.dy * 256 / u.t : u.dy;
    return u;
}

TEST(TransitionEffects, FlyingFragmentsFollowTheirFormulas)
{
    const int32_t w = 20, h = 10;
    for (int32_t p : {1, 100, 230}) {
        const int32_t L = (w + h) - ((p * (w + h)) >> 8), m = (256 - p) * 2;
        const auto check = [&](int32_t effect, int32_t bw, int32_t bh, auto offset) {
            std::vector<Piece> expected;
            Blocks(w, h, bw, bh, [&](int32_t x, int32_t y, Rect r) {
                const auto [ox, oy] = offset(x, y);
                expected.push_back(At(r, ox, oy));
            });
            EXPECT_EQ(Pieces(effect, p, w, h), expected) << effect << " at " << p;
        };
        const auto shatter = [&](int32_t x, int32_t y) {
            const Unit u = UnitOf(x, y, w, h);
            const int32_t k = y / 2;
            return std::pair{x + ((Nz(x + 26 * k) * u.ux * L) >> 16), y + ((u.uy * Nz(x + 1 + 38 * k) * L) >> 16)};
        };
        check(56, 4, 2, shatter);
        check(57, 2, 2, shatter);
        check(58, 4, 2, [&](int32_t x, int32_t y) {
            const Unit u = UnitOf(x, y, w, h);
            const int32_t k = y / 2;
            return std::pair{x + ((((Nz(x + 26 * k) * u.ux * L) >> 16) * Cos(-2 * p)) >> 16),
                             y + ((((Nz(x + 1 + 38 * k) * u.uy * L) >> 16) * Sin(-2 * p)) >> 16)};
        });
        check(59, 4, 2, [&](int32_t x, int32_t y) {
            const Unit u = UnitOf(x, y, w, h);
            const int32_t gx = u.t ? ((Sin(m) * u.dx * 256) >> 16) / u.t : u.dx;
            const int32_t gy = u.t ? ((Cos(m) * u.dy * 256) >> 16) / u.t : u.dy;
            return std::pair{x + ((gx * L) >> 8), y + ((gy * L) >> 8)};
        });
        check(60, 4, 2, [&](int32_t x, int32_t y) {
            const int32_t dx = x - w / 2, dy = y - h / 2;
            const auto mulDiv = [](int64_t a, int64_t b) {
                const int64_t prod = a * b;
                return static_cast<int32_t>((prod < 0 ? prod - 8388608 : prod + 8388608) / 16777216);
            };
            return std::pair{x + mulDiv(L, dx * Cos(m >> 2)), y + mulDiv(L, dy * Sin(m))};
        });
        for (const auto& [effect, b] : std::vector<std::pair<int32_t, int32_t>>{{61, 2}, {62, 4}, {63, 8}})
            check(effect, b, b, [&](int32_t x, int32_t y) {
                const int32_t dx = x - w / 2, dy = y - h / 2;
                return std::pair{w / 2 + ((dx * Cos(m)) >> 16) - ((Sin(m) * dy) >> 16),
                                 h / 2 + ((dy * Cos(m)) >> 16) + ((dx * Sin(m)) >> 16)};
            });
        check(64, 4, 4, [&](int32_t x, int32_t y) {
            const Unit u = UnitOf(x, y, w, h);
            const int32_t k = y / 4;
            const int32_t rx = ((u.dx * Cos(m)) >> 16) - ((Sin(m) * u.dy) >> 16);
            const int32_t ry = ((u.dy * Cos(m)) >> 16) + ((u.dx * Sin(m)) >> 16);
            return std::pair{x + rx - u.ux + ((((u.ux * Nz(x + 52 * k) * L) >> 16) * Cos(m)) >> 16),
                             y + ry - u.uy + ((((u.uy * Nz(x + 1 + 76 * k) * L) >> 16) * Sin(m)) >> 16)};
        });
        check(67, 4, 4, [&](int32_t x, int32_t y) {
            const int32_t q = (p >> 1) + 1, i = x / 4, j = y / 4;
            return std::pair{x + (Nz(13 * j + i) - 128) / q, y + (Nz(19 * j + i) - 128) / q};
        });
        check(68, 4, 4, [&](int32_t x, int32_t y) {
            const int32_t f = 256 - p, i = x / 4, j = y / 4;
            return std::pair{x + ((f * (Nz(13 * j + i) - 128)) >> 11), y + ((f * Nz(19 * j + i)) >> 11)};
        });
        check(55, 4, 2, [&](int32_t x, int32_t y) {
            return std::pair{x + ((L * Nz(x + y)) >> 8), y + ((L * Nz(x + y + 1)) >> 8)};
        });
    }
}

TEST(TransitionEffects, TilesUnrollFromTheBottomOfTheirCells)
{
    const int32_t w = 40, h = 36;
    for (int32_t p : {10, 100, 150, 200, 250}) {
        for (const int32_t T : {8, 16}) {
            std::vector<Piece> expected;
            Blocks(w, h, T, T, [&](int32_t x, int32_t y, Rect) {
                const int32_t k = y / T;
                int32_t l = 0;
                if (T == 8) {
                    const int32_t v = p + Nz(104 * k + (x >> 3)) / 2;
                    if (v < 144)
                        return;
                    l = v >= 272 ? 8 : (v >> 4) - 8;
                } else {
                    const int32_t v = p + Nz(208 * k + (x >> 3)) / 2;
                    if (v <= 135)
                        return;
                    l = v >= 264 ? 16 : (v >> 3) - 16;
                }
                expected.push_back(At({x, y, std::min(x + T, w), std::min(y + l, h)}, x, y + T - l));
            });
            EXPECT_EQ(Pieces(T == 8 ? 65 : 66, p, w, h), expected) << T << " at " << p;
        }
    }
}

TEST(TransitionEffects, EveryPieceLiesInsideTheSource)
{
    // All effects, several progress values, all modes and odd sizes, also placed off the
    // origin and clipped: every rectangle handed to a raster operation is inside the source.
    Rect clip{3, 2, 40, 30};
    for (int32_t effect = 0; effect < kTransitionCount; ++effect)
        for (int32_t p : {1, 17, 64, 128, 129, 200, 255, 300, 400})
            for (int32_t mode = 0; mode <= 3; ++mode)
                for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {7, 5}, {33, 17}, {5, 41}}) {
                    const auto log = Log(effect, p, w, h, mode, -3, 4, mode == 2 ? &clip : nullptr);
                    for (const Recorded& r : log) {
                        if (!r.src || r.op == "Mosaic" || r.op == "Invert")
                            continue;
                        const Rect& s = *r.src;
                        ASSERT_TRUE(s.left >= 0 && s.top >= 0 && s.right <= w && s.bottom <= h && !s.IsEmpty())
                            << "effect " << effect << " at " << p << " mode " << mode << " " << w << "x" << h << ": "
                            << r;
                    }
                }
}

TEST(TransitionEffects, RowBlindsOnRealSurfacesShowTheNewRowsExactly)
{
    // The screens' frame: the old picture copied onto the back surface, then the new one
    // brought in with effect 42 at 160.
    TestSupport::HeadlessDisplayScope scope;
    for (PixelFormat format : {kPixelRgb565, kPixelXrgb32}) {
        CSurface oldPicture, newPicture, back;
        ASSERT_EQ(TestSupport::MakeSurface(scope, oldPicture, format, 800, 600), 0);
        ASSERT_EQ(TestSupport::MakeSurface(scope, newPicture, format, 800, 600), 0);
        ASSERT_EQ(TestSupport::MakeSurface(scope, back, format, 800, 600), 0);
        TestSupport::ScribbleSurface(oldPicture, 1);
        TestSupport::ScribbleSurface(newPicture, 2);
        ASSERT_NE(TestSupport::SurfaceBytes(oldPicture), TestSupport::SurfaceBytes(newPicture));
        ASSERT_EQ(back.Blt(&oldPicture, 0, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(DrawTransition(42, &back, &newPicture, 0, 0, 160, 0, 255, nullptr), 0);
        for (int32_t y = 0; y < 600; ++y) {
            const CSurface& expected = (y & 15) <= 10 ? newPicture : oldPicture;
            for (int32_t x = 0; x < 800; ++x)
                ASSERT_EQ(TestSupport::SurfacePixelAt(back, x, y), TestSupport::SurfacePixelAt(expected, x, y))
                    << "format " << format << " at " << x << "," << y;
        }
    }
}

// ---- Hand-derived rows for the families the descriptions give no case for.

struct FamilyCase {
    const char* name;
    int32_t effect, p, w, h;
    std::vector<Piece> expected;
    bool anyOrder = false;
};

void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class TransitionFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(TransitionFamily, DrawsThePiecesDerivedByHand)
{
    const FamilyCase& c = GetParam();
    const std::vector<Piece> pieces = Pieces(c.effect, c.p, c.w, c.h);
    if (c.anyOrder)
        EXPECT_EQ(Sorted(pieces), Sorted(c.expected));
    else
        EXPECT_EQ(pieces, c.expected);
}

// Rows 0..3 of a 10 x 4 picture at 128: s = 1 + 2 sin(pi y / 4) / 2, the row width floor(10 s),
// moved left by floor((s - 1) x 5). Row 0: sin 0 (the table's cosine at 384 is 0).
// Row 1: 2 x 46340 in 16.16 gives s = 1.70709..., width 17, shift 3.
const FamilyCase kFamilyCases[] = {
    {"LensRows",
     3,
     128,
     10,
     4,
     {At({0, 0, 10, 1}, 0, 0, {10, 1}), At({0, 1, 10, 2}, -3, 1, {17, 1}), At({0, 2, 10, 3}, -5, 2, {20, 1}),
      At({0, 3, 10, 4}, -3, 3, {17, 1})}},
    {"LensColumns",
     4,
     128,
     4,
     10,
     {At({0, 0, 1, 10}, 0, 0, {1, 10}), At({1, 0, 2, 10}, 1, -3, {1, 17}), At({2, 0, 3, 10}, 2, -5, {1, 20}),
      At({3, 0, 4, 10}, 3, -3, {1, 17})}},
    // s = 5 of 10 x 6.
    {"SquareCentre", 12, 128, 10, 6, {InPlace(3, 1, 8, 6)}},
    {"SquareTopRight", 14, 128, 10, 6, {InPlace(5, 0, 10, 5)}},
    {"SquareBottomLeft", 15, 128, 10, 6, {InPlace(0, 1, 5, 6)}},
    {"SquareBottomRight", 16, 128, 10, 6, {InPlace(5, 1, 10, 6)}},
    // d = 5: even rows from the left over 5, odd rows from 10 - 5 - 1 = 4.
    {"InterlaceRows", 17, 128, 10, 3, {InPlace(0, 0, 5, 1), InPlace(4, 1, 10, 2), InPlace(0, 2, 5, 3)}},
    {"InterlaceColumns", 18, 128, 3, 10, {InPlace(0, 0, 1, 5), InPlace(1, 4, 2, 10), InPlace(2, 0, 3, 5)}},
    // 192: the first pass is complete (d1 = 12 > 8), d2 = 4.
    {"Interlace4SecondPass",
     19,
     192,
     8,
     8,
     {InPlace(0, 0, 8, 1), InPlace(0, 2, 8, 3), InPlace(0, 4, 8, 5), InPlace(0, 6, 8, 7), InPlace(0, 1, 4, 2),
      InPlace(0, 5, 4, 6), InPlace(3, 3, 8, 4), InPlace(3, 7, 8, 8)},
     true},
    {"Interlace4Columns",
     20,
     64,
     8,
     8,
     {InPlace(0, 0, 1, 4), InPlace(4, 0, 5, 4), InPlace(2, 3, 3, 8), InPlace(6, 3, 7, 8)},
     true},
    // d = 5 of 18 x 10; shifts 2, 4, 6; the sixth row (10) is outside and draws nothing.
    {"TornEdgeTop",
     22,
     128,
     18,
     10,
     {InPlace(0, 0, 18, 5), At({0, 5, 18, 6}, -2, 5), At({0, 6, 18, 7}, 2, 6), At({0, 7, 18, 8}, -4, 7),
      At({0, 8, 18, 9}, 4, 8), At({0, 9, 18, 10}, -6, 9)}},
    {"TornEdgeBottom",
     23,
     128,
     18,
     10,
     {InPlace(0, 5, 18, 10), At({0, 4, 18, 5}, -2, 4), At({0, 3, 18, 4}, 2, 3), At({0, 2, 18, 3}, -4, 2),
      At({0, 1, 18, 2}, 4, 1), At({0, 0, 18, 1}, -6, 0)}},
    // 255 - 127 = 128: shift (C[y] x 256) >> 16 with C[0] = 65536, C[1] = 65531, C[2] = 65516.
    {"Wave", 24, 127, 10, 3, {At({0, 0, 10, 1}, 256, 0), At({0, 1, 10, 2}, 255, 1), At({0, 2, 10, 3}, 255, 2)}},
    // Opposite phase: C[256] = -65536, C[257] = -65531.
    {"WaveOpposite", 25, 127, 10, 2, {At({0, 0, 10, 1}, -256, 0), At({0, 1, 10, 2}, -256, 1)}},
    // (C[8 (y & 63)] x 128) >> 16: C[8] = 65220.
    {"WaveFast", 26, 127, 10, 2, {At({0, 0, 10, 1}, 128, 0), At({0, 1, 10, 2}, 127, 1)}},
    // C[-256] = -65536, C[-248] = -65220.
    {"WaveFastOpposite", 27, 127, 10, 2, {At({0, 0, 10, 1}, -128, 0), At({0, 1, 10, 2}, -128, 1)}},
    // 20 x 10 at 128: D = 128 x floor(2 sqrt(200)) = 3584, R = 7, E = 14; chords 14, 13, 13,
    // 12, 11, 9, 7 at distances 0..6.
    {"HalfDiscTop",
     28,
     128,
     20,
     10,
     {InPlace(3, 0, 17, 1), InPlace(4, 1, 17, 2), InPlace(4, 2, 17, 3), InPlace(4, 3, 16, 4), InPlace(5, 4, 16, 5),
      InPlace(6, 5, 15, 6), InPlace(7, 6, 14, 7)}},
    {"HalfDiscBottom",
     29,
     128,
     20,
     10,
     {InPlace(4, 9, 17, 10), InPlace(4, 8, 17, 9), InPlace(4, 7, 16, 8), InPlace(5, 6, 16, 7), InPlace(6, 5, 15, 6),
      InPlace(7, 4, 14, 5)}},
    // 20 x 10 at 128: D = (128 x floor(2 sqrt(425))) >> 8 = 20, r = 10, rows -5..14 with widths
    // floor(sqrt(100 - dy^2)); rows above the picture are drawn as row 0.
    {"HalfDiscLeft",
     30,
     128,
     20,
     10,
     {InPlace(0, 0, 4, 1), InPlace(0, 0, 6, 1), InPlace(0, 0, 7, 1), InPlace(0, 0, 8, 1), InPlace(0, 0, 8, 1),
      InPlace(0, 1, 9, 2), InPlace(0, 2, 9, 3), InPlace(0, 3, 9, 4), InPlace(0, 4, 9, 5), InPlace(0, 5, 10, 6),
      InPlace(0, 6, 9, 7), InPlace(0, 7, 9, 8), InPlace(0, 8, 9, 9), InPlace(0, 9, 9, 10)}},
    {"HalfDiscRight",
     31,
     128,
     20,
     10,
     {InPlace(16, 0, 20, 1), InPlace(14, 0, 20, 1), InPlace(13, 0, 20, 1), InPlace(12, 0, 20, 1), InPlace(12, 0, 20, 1),
      InPlace(11, 1, 20, 2), InPlace(11, 2, 20, 3), InPlace(11, 3, 20, 4), InPlace(11, 4, 20, 5), InPlace(10, 5, 20, 6),
      InPlace(11, 6, 20, 7), InPlace(11, 7, 20, 8), InPlace(11, 8, 20, 9), InPlace(11, 9, 20, 10)}},
    // Squares of 2 in cells of 4, cut to 9 x 5.
    {"CellSquares",
     33,
     128,
     9,
     5,
     {InPlace(0, 0, 2, 2), InPlace(4, 0, 6, 2), InPlace(8, 0, 9, 2), InPlace(0, 4, 2, 5), InPlace(4, 4, 6, 5),
      InPlace(8, 4, 9, 5)}},
    {"CellSquares16",
     35,
     40,
     20,
     20,
     {InPlace(0, 0, 2, 2), InPlace(16, 0, 18, 2), InPlace(0, 16, 2, 18), InPlace(16, 16, 18, 18)}},
    // p >> 5 = 3.
    {"BlindsColumns",
     36,
     100,
     10,
     3,
     {InPlace(0, 0, 1, 3), InPlace(1, 0, 2, 3), InPlace(2, 0, 3, 3), InPlace(3, 0, 4, 3), InPlace(8, 0, 9, 3),
      InPlace(9, 0, 10, 3)}},
    {"BlindsColumnsBackwards",
     37,
     100,
     10,
     3,
     {InPlace(4, 0, 5, 3), InPlace(5, 0, 6, 3), InPlace(6, 0, 7, 3), InPlace(7, 0, 8, 3)}},
    // p >> 4 = 6: x & 15 <= 6, or 15 - (x & 15) <= 6.
    {"BlindsColumns16",
     38,
     100,
     18,
     1,
     {InPlace(0, 0, 1, 1), InPlace(1, 0, 2, 1), InPlace(2, 0, 3, 1), InPlace(3, 0, 4, 1), InPlace(4, 0, 5, 1),
      InPlace(5, 0, 6, 1), InPlace(6, 0, 7, 1), InPlace(16, 0, 17, 1), InPlace(17, 0, 18, 1)}},
    {"BlindsRows",
     40,
     100,
     2,
     10,
     {InPlace(0, 0, 2, 1), InPlace(0, 1, 2, 2), InPlace(0, 2, 2, 3), InPlace(0, 3, 2, 4), InPlace(0, 8, 2, 9),
      InPlace(0, 9, 2, 10)}},
    {"BlindsRows16Backwards", 43, 100, 2, 11, {InPlace(0, 9, 2, 10), InPlace(0, 10, 2, 11)}},
    // Segments of 3 from -(y % 7) + 8k.
    {"DiagonalBlinds",
     44,
     100,
     10,
     3,
     {InPlace(0, 0, 3, 1), InPlace(8, 0, 10, 1), InPlace(0, 1, 2, 2), InPlace(7, 1, 10, 2), InPlace(0, 2, 1, 3),
      InPlace(6, 2, 9, 3)}},
    // Segments of 6 from -(y % 15) + 16k, the slant repeating every 15 rows.
    {"DiagonalBlinds16", 45, 100, 20, 1, {InPlace(0, 0, 6, 1), InPlace(16, 0, 20, 1)}},
    // kSpiralOut's first two places: (1, 1) and (2, 1).
    {"SpiralOutPixels", 47, 16, 4, 4, {InPlace(1, 1, 2, 2), InPlace(2, 1, 3, 2)}},
    {"SpiralInBlocks2", 48, 32, 8, 8, {InPlace(0, 0, 2, 2), InPlace(2, 0, 4, 2), InPlace(4, 0, 6, 2)}},
    {"SpiralOutBlocks8", 53, 16, 32, 16, {InPlace(8, 8, 16, 16), InPlace(16, 8, 24, 16)}},
    // 8 x 2 at progress 1: L = 10; offsets (10 N[x + y]) >> 8 and (10 N[x + y + 1]) >> 8 with
    // N = 38, 39, ..., 151, 21.
    {"Scatter", 55, 1, 8, 2, {At({0, 0, 4, 2}, 1, 1), At({4, 0, 8, 2}, 9, 0)}},
    // 10 x 6 columns from the left, S = 16: n = 1, f = (128 x 17) / 256 = 8.
    {"StripsColumns", 71, 128, 10, 6, {InPlace(0, 0, 8, 6)}},
    // From the right, S = 8, 20 wide: n = 3, f = (128 x 11) / 256 = 5: strips of 5, 4 and 3.
    {"StripsColumnsFromRight8", 74, 128, 20, 2, {InPlace(15, 0, 20, 2), InPlace(8, 0, 12, 2), InPlace(1, 0, 4, 2)}},
    // Rows from the bottom, S = 16, 20 high: n = 2, f = 9: a strip of 9, then one of 8 cut at 0.
    {"StripsRowsFromBottom", 76, 128, 2, 20, {InPlace(0, 11, 2, 20), InPlace(0, 0, 2, 4)}},
    // Smears of a 10 x 4 source at (0, 0) into the 800 x 600 recording destination: e = 5.
    {"SmearFromRight", 79, 128, 10, 4, {InPlace(5, 0, 10, 4), At({4, 0, 5, 4}, 0, 0, {5, 4})}},
    {"SmearFromLeft", 80, 128, 10, 4, {InPlace(0, 0, 5, 4), At({5, 0, 6, 4}, 5, 0, {795, 4})}},
    {"SmearFromBottom", 81, 128, 4, 10, {InPlace(0, 5, 4, 10), At({0, 4, 4, 5}, 0, 0, {4, 5})}},
    {"SmearFromTop", 82, 128, 4, 10, {InPlace(0, 0, 4, 5), At({0, 5, 4, 6}, 0, 5, {4, 595})}},
    {"SmearAlmostDone", 79, 255, 256, 1, {InPlace(1, 0, 256, 1), At({0, 0, 1, 1}, 0, 0, {1, 1})}},
};

INSTANTIATE_TEST_SUITE_P(Hand, TransitionFamily, ::testing::ValuesIn(kFamilyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
