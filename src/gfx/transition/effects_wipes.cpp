// The effects drawn from whole rows, columns and rectangles: mirrors, stretches, squares,
// interlaces, torn edges, waves, discs, cells, blinds, spirals, strips and smears, and the
// three whole-picture effects.
#include <algorithm>
#include <cmath>

#include "gfx/transition/transition_frame.h"

namespace Transition {

namespace {

// floor(sqrt(v)) and floor(2 x sqrt(v)) in floating point, truncated toward zero; a negative
// argument gives 0.
inline int32_t RootFloor(int64_t v) { return v > 0 ? static_cast<int32_t>(std::sqrt(static_cast<double>(v))) : 0; }
inline int32_t TwiceRootFloor(int64_t v)
{
    return v > 0 ? static_cast<int32_t>(2 * std::sqrt(static_cast<double>(v))) : 0;
}

// A one-pixel row or column of the source as a rectangle.
inline Rect RowRect(int32_t y, int32_t left, int32_t right) { return {left, y, right, y + 1}; }
inline Rect ColumnRect(int32_t x, int32_t top, int32_t bottom) { return {x, top, x + 1, bottom}; }

// A rectangle on the rows (or, transposed, on the columns) of the picture: `along` runs
// along a row, `across` picks the row.
inline Rect Oriented(bool columns, int32_t across, int32_t from, int32_t to)
{
    return columns ? ColumnRect(across, from, to) : RowRect(across, from, to);
}

} // namespace

int TransMirror(Frame& f, int variant)
{
    if (variant == 2) {
        for (int32_t y = 0; y < f.h; ++y)
            DrawPiece(f, RowRect(y, 0, f.w), f.x0, int64_t{f.y0} + f.h - 1 - y);
    } else {
        for (int32_t x = 0; x < f.w; ++x)
            DrawPiece(f, ColumnRect(x, 0, f.h), int64_t{f.x0} + f.w - 1 - x, f.y0);
    }
    return 0;
}

int TransLensStretch(Frame& f, int variant)
{
    const bool columns = variant == 4;
    const int32_t count = columns ? f.w : f.h, length = columns ? f.h : f.w;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = 2 * C((i * 256 / count) - 128);
        const double s = 1 + k * ((256 - f.p) * (1.0 / 256)) / 65536;
        const auto stretched = static_cast<int32_t>(s * length);
        const auto shift = static_cast<int32_t>((s - 1) * (length >> 1));
        if (columns) {
            const Size size{1, stretched};
            DrawPiece(f, ColumnRect(i, 0, f.h), int64_t{f.x0} + i, int64_t{f.y0} - shift, &size);
        } else {
            const Size size{stretched, 1};
            DrawPiece(f, RowRect(i, 0, f.w), int64_t{f.x0} - shift, int64_t{f.y0} + i, &size);
        }
    }
    return 0;
}

int TransSquare(Frame& f, int variant)
{
    const int32_t s = (f.p * std::max(f.w, f.h)) >> 8;
    int32_t left = 0, top = 0;
    switch (variant) {
    case 12:
        left = std::max(0, (f.w >> 1) - (s >> 1));
        top = std::max(0, (f.h >> 1) - (s >> 1));
        break;
    case 14: left = std::max(0, f.w - s); break;
    case 15: top = std::max(0, f.h - s); break;
    case 16:
        left = std::max(0, f.w - s);
        top = std::max(0, f.h - s);
        break;
    default: break; // 13: the top-left corner
    }
    DrawInPlace(f, {left, top, left + std::min(s, f.w - left), top + std::min(s, f.h - top)});
    return 0;
}

int TransInterlace(Frame& f, int variant)
{
    const bool columns = variant == 18;
    const int32_t count = columns ? f.w : f.h, length = columns ? f.h : f.w;
    const int32_t d = (f.p * length) >> 8;
    for (int32_t i = 0; i < count; ++i) {
        if ((i & 1) == 0)
            DrawInPlace(f, Oriented(columns, i, 0, std::min(d, length)));
        else
            DrawInPlace(f, Oriented(columns, i, d < length ? length - d - 1 : 0, length));
    }
    return 0;
}

int TransInterlace4(Frame& f, int variant)
{
    const bool columns = variant == 20;
    const int32_t count = columns ? f.w : f.h, length = columns ? f.h : f.w;
    const int32_t d1 = (f.p * length) >> 7;
    for (int32_t i = 0; i < count; i += 4) {
        DrawInPlace(f, Oriented(columns, i, 0, std::min(d1, length)));
        if (i + 2 < count)
            DrawInPlace(f, Oriented(columns, i + 2, d1 < length ? length - d1 - 1 : 0, length));
    }
    if (f.p <= 128)
        return 0;
    const int32_t d2 = ((f.p - 128) * length) >> 7;
    // The second pass fills the gaps: 4k + 1 from the start, 4k + 3 from the end.
    for (int32_t i = 0; i < count; i += 4) {
        if (i + 1 < count)
            DrawInPlace(f, Oriented(columns, i + 1, 0, std::min(d2, length)));
        if (i + 3 < count)
            DrawInPlace(f, Oriented(columns, i + 3, std::max(0, length - d2 - 1), length));
    }
    return 0;
}

int TransTornEdge(Frame& f, int variant)
{
    const int32_t d = (f.p * f.h) >> 8;
    const int32_t shifts[6] = {-(f.w / 9), f.w / 9, -(2 * f.w / 9), 2 * f.w / 9, -(f.w / 3), f.w / 3};
    if (variant == 22) {
        DrawInPlace(f, {0, 0, f.w, std::min(d, f.h)});
        for (int32_t i = 0; i < 6; ++i)
            DrawPiece(f, RowRect(d + i, 0, f.w), int64_t{f.x0} + shifts[i], int64_t{f.y0} + d + i);
    } else {
        DrawInPlace(f, {0, std::max(0, f.h - d), f.w, f.h});
        for (int32_t i = 0; i < 6; ++i) {
            const int32_t y = f.h - d - 1 - i;
            DrawPiece(f, RowRect(y, 0, f.w), int64_t{f.x0} + shifts[i], int64_t{f.y0} + y);
        }
    }
    return 0;
}

int TransWave(Frame& f, int variant)
{
    const int32_t fade = 255 - f.p;
    for (int32_t y = 0; y < f.h; ++y) {
        int32_t shift = 0;
        switch (variant) {
        case 24: shift = (C(y) * fade * 2) >> 16; break;
        case 25: shift = (C(y + 256) * fade * 2) >> 16; break;
        case 26: shift = (C(8 * (y & 63)) * fade) >> 16; break;
        default: shift = (C(8 * y - 256) * fade) >> 16; break;
        }
        DrawPiece(f, RowRect(y, 0, f.w), int64_t{f.x0} + shift, int64_t{f.y0} + y);
    }
    return 0;
}

namespace {

// A centred chord of width c on row y of the source (rows above the picture draw row 0).
void DrawChord(const Frame& f, int32_t y, int32_t c)
{
    const int32_t left = std::max(0, (f.w >> 1) - (c >> 1));
    DrawInPlace(f, RowRect(std::max(y, 0), left, left + std::min(c, f.w - left)));
}

} // namespace

int TransHalfDisc(Frame& f, int variant)
{
    const int64_t w = f.w, h = f.h;
    if (variant == 28 || variant == 29) {
        const int32_t D = f.p * TwiceRootFloor(h * h + (w * w) / 4);
        if (D < 512)
            return 0;
        const int32_t R = D >> 9, E = D >> 8;
        const auto chord = [E](int64_t j) { return TwiceRootFloor((int64_t{E} * E) / 4 - j * j); };
        if (variant == 28) {
            for (int32_t y = 0; y < R; ++y)
                DrawChord(f, y, chord(y));
        } else {
            for (int32_t j = 0; j + 1 < R; ++j)
                DrawChord(f, f.h - 1 - j, chord(j + 1));
        }
        return 0;
    }
    const auto D = static_cast<int32_t>((f.p * int64_t{TwiceRootFloor(w * w + (h * h) / 4)}) >> 8);
    const int32_t r = D >> 1;
    const int64_t Q = (int64_t{D} * D) / 4;
    for (int32_t y = (f.h >> 1) - r; y < (f.h >> 1) + r; ++y) {
        const int64_t dy = y - (f.h >> 1);
        const int32_t width = std::min(f.w, RootFloor(Q - dy * dy));
        const int32_t row = std::max(y, 0);
        if (variant == 30)
            DrawInPlace(f, RowRect(row, 0, width));
        else
            DrawInPlace(f, RowRect(row, std::max(0, f.w - width), f.w));
    }
    return 0;
}

int TransCircle(Frame& f, int)
{
    const int32_t D = (f.p * (f.w + f.h)) >> 8;
    const int32_t r = D >> 1;
    const int64_t Q = (int64_t{D} * D) / 4;
    for (int32_t y = (f.h >> 1) - r; y < (f.h >> 1) + r; ++y) {
        const int64_t dy = y - (f.h >> 1);
        DrawChord(f, y, TwiceRootFloor(Q - dy * dy));
    }
    return 0;
}

int TransCellSquares(Frame& f, int variant)
{
    const int32_t cell = variant == 33 ? 4 : variant == 34 ? 8 : 16;
    const int32_t s = variant == 33 ? f.p >> 6 : variant == 34 ? f.p >> 5 : f.p >> 4;
    if (s <= 0)
        return 0;
    ForEachBlock(f, cell, cell, [&](int32_t x, int32_t y, const Rect&) { DrawInPlace(f, {x, y, x + s, y + s}); });
    return 0;
}

int TransBlinds(Frame& f, int variant)
{
    // 36..39 columns, 40..43 rows; in each group of four: 8-pixel forwards, 8 backwards,
    // 16 forwards, 16 backwards.
    const bool columns = variant < 40;
    const int kind = (variant - 36) & 3;
    const int32_t period = kind < 2 ? 8 : 16;
    const int32_t reached = kind < 2 ? f.p >> 5 : f.p >> 4;
    const bool backwards = (kind & 1) != 0;
    const int32_t count = columns ? f.w : f.h, length = columns ? f.h : f.w;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t phase = i & (period - 1);
        if (reached >= (backwards ? period - 1 - phase : phase))
            DrawInPlace(f, Oriented(columns, i, 0, length));
    }
    return 0;
}

int TransDiagonalBlinds(Frame& f, int variant)
{
    const int32_t slant = variant == 44 ? 7 : 15, period = variant == 44 ? 8 : 16;
    const int32_t width = variant == 44 ? f.p >> 5 : f.p >> 4;
    if (width <= 0)
        return 0;
    for (int32_t y = 0; y < f.h; ++y)
        for (int32_t x = -(y % slant); x < f.w; x += period)
            DrawInPlace(f, RowRect(y, x, x + width));
    return 0;
}

int TransSpiral(Frame& f, int variant)
{
    static constexpr int32_t kBlock[4] = {1, 2, 4, 8};
    const int32_t b = kBlock[(variant - 46) / 2];
    const uint8_t* table = (variant & 1) == 0 ? kSpiralIn : kSpiralOut;
    const int32_t reached = f.p >> 4;
    ForEachBlock(f, b, b, [&](int32_t x, int32_t y, const Rect& block) {
        const int32_t i = x / b, j = y / b;
        if (reached >= table[(j & 3) * 4 + (i & 3)])
            DrawInPlace(f, block);
    });
    return 0;
}

int TransCrossFade(Frame& f, int)
{
    switch (f.mode) {
    case kTransitionBlt: return f.dst->DrawBlend(f.src, f.x0, f.y0, f.p, nullptr, nullptr, f.clip);
    case kTransitionBltKeyed: return f.dst->DrawBlendKeyed(f.src, f.x0, f.y0, f.p, nullptr, nullptr, f.clip);
    case kTransitionAlphaScaled: return f.dst->DrawBlendAuto(f.src, f.x0, f.y0, f.p, nullptr, nullptr, f.clip);
    default: return -1;
    }
}

namespace {

// The source drawn whole, then a filter over the rectangle it covers (within the clip).
template <class Filter>
int DrawThenFilter(Frame& f, Filter&& filter)
{
    DrawWithMode(f.dst, f.src, f.x0, f.y0, f.mode, f.alpha, nullptr, nullptr, f.clip);
    Rect r{f.x0, f.y0, f.x0 + f.w, f.y0 + f.h};
    if (f.clip)
        r = Intersect(r, *f.clip);
    return filter(r);
}

} // namespace

int TransMosaic(Frame& f, int)
{
    return DrawThenFilter(f, [&](const Rect& r) { return f.dst->Mosaic(((255 - f.p) >> 2) + 1, &r); });
}

int TransInvert(Frame& f, int)
{
    return DrawThenFilter(f, [&](const Rect& r) { return f.dst->Invert(&r); });
}

int TransStaggeredStrips(Frame& f, int variant)
{
    const bool rows = variant >= 75;
    const int32_t S = ((variant - 71) & 2) == 0 ? 16 : 8;
    const bool fromEnd = (variant & 1) == 0;
    const int32_t length = rows ? f.h : f.w;
    const int32_t n = (length + S + 1) / S;
    const int32_t reached = (f.p * (S + n)) / 256;
    for (int32_t i = 0; i < reached && i < n; ++i) {
        const int32_t l = std::min(S, reached - i);
        int32_t from = fromEnd ? length - i * S - l : i * S;
        int32_t to = fromEnd ? length - i * S : i * S + l;
        from = std::max(from, 0);
        to = std::min(to, length);
        if (rows)
            DrawInPlace(f, {0, from, f.w, to});
        else
            DrawInPlace(f, {from, 0, to, f.h});
    }
    return 0;
}

int TransSmear(Frame& f, int variant)
{
    int32_t W = 0, H = 0;
    f.dst->GetSize(W, H);
    const int32_t w = f.w, h = f.h;
    switch (variant) {
    case 79: {
        const int32_t e = (f.p * w) / 256;
        if (e > 0)
            DrawInPlace(f, {w - e, 0, w, h});
        const Size size{f.x0 + w - e, h};
        DrawPiece(f, ColumnRect(w - e - 1, 0, h), 0, f.y0, &size);
        break;
    }
    case 80: {
        const int32_t e = (f.p * w) / 256;
        DrawInPlace(f, {0, 0, e, h});
        const Size size{W - e - f.x0, h};
        DrawPiece(f, ColumnRect(e, 0, h), int64_t{f.x0} + e, f.y0, &size);
        break;
    }
    case 81: {
        const int32_t e = (f.p * h) / 256;
        DrawInPlace(f, {0, h - e, w, h});
        const Size size{w, f.y0 + h - e};
        DrawPiece(f, RowRect(h - e - 1, 0, w), f.x0, 0, &size);
        break;
    }
    default: {
        const int32_t e = (f.p * h) / 256;
        DrawInPlace(f, {0, 0, w, e});
        const Size size{w, H - e - f.y0};
        DrawPiece(f, RowRect(e, 0, w), f.x0, int64_t{f.y0} + e, &size);
        break;
    }
    }
    return 0;
}

} // namespace Transition
