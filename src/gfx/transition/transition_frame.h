#pragma once
// What the effect routines share: the frame they draw, the piece drawing with the mode's
// operation, the block walk and the tables they read.
#include <cstdint>

#include "core/cos_table.h"
#include "gfx/transition/transition.h"

namespace Transition {

// One partial frame of an effect.
struct Frame {
    CCanvas* dst;
    CCanvas* src;
    int32_t x0, y0;
    int32_t p; // 1..255
    int32_t mode;
    int32_t alpha;
    Rect* clip;
    int32_t w = 0, h = 0; // the source's size
};

// The mode's raster operation; any other mode draws nothing.
int DrawWithMode(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t mode, int32_t alpha, const Rect* srcRect,
                 const Size* dstSize, Rect* clip);

// One piece at (x, y). The piece is cut to the source first, its destination moving with
// the cut, so no raster operation is handed a rectangle outside the source; a stretched
// piece is drawn only when it lies wholly inside the source.
void DrawPiece(const Frame& f, const Rect& piece, int64_t x, int64_t y, const Size* dstSize = nullptr);
inline void DrawInPlace(const Frame& f, const Rect& piece)
{
    DrawPiece(f, piece, int64_t{f.x0} + piece.left, int64_t{f.y0} + piece.top);
}

// Runs the routine contract around a partial-frame body (int body(Frame&)).
template <class Body>
int RunEffect(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t p, int32_t mode, int32_t alpha, Rect* clip,
              Body&& body)
{
    if (p <= 0)
        return 0;
    if (!dst || !src)
        return kBlitNoPicture;
    if (p >= 256)
        return DrawWithMode(dst, src, x, y, mode, alpha, nullptr, nullptr, clip);
    Frame f{dst, src, x, y, p, mode, alpha, clip};
    src->GetSize(f.w, f.h);
    return body(f);
}

// Every bw x bh block of the source, row by row from the top, each row from the left; the
// blocks of the right and bottom edges are cut to the picture. fn(x, y, rect).
template <class Fn>
void ForEachBlock(const Frame& f, int32_t bw, int32_t bh, Fn&& fn)
{
    for (int32_t y = 0; y < f.h; y += bh)
        for (int32_t x = 0; x < f.w; x += bw)
            fn(x, y, Rect{x, y, f.w - x < bw ? f.w : x + bw, f.h - y < bh ? f.h : y + bh});
}

inline int32_t C(int32_t a) { return CosTable[a & 511]; }
inline int32_t S(int32_t a) { return CosTable[(a - 128) & 511]; }
inline int32_t N(int64_t i) { return TransitionNoise[i & 255]; }
// The fly-in distance: w + h at the start, shrinking to 0.
inline int32_t FlyDistance(const Frame& f) { return (f.w + f.h) - ((f.p * (f.w + f.h)) >> 8); }
// The turn angle in 512ths: one full turn at the start, 0 at the end.
inline int32_t TurnAngle(const Frame& f) { return (256 - f.p) * 2; }

// The family bodies; `variant` picks the direction, size or table of the effect.
int TransMirror(Frame& f, int variant);
int TransLensStretch(Frame& f, int variant);
int TransRowJitter(Frame& f, int variant);
int TransJitterDissolve(Frame& f, int variant);
int TransDissolve(Frame& f, int variant);
int TransGradientDissolve(Frame& f, int variant);
int TransSquare(Frame& f, int variant);
int TransInterlace(Frame& f, int variant);
int TransInterlace4(Frame& f, int variant);
int TransRadialDissolve(Frame& f, int variant);
int TransTornEdge(Frame& f, int variant);
int TransWave(Frame& f, int variant);
int TransHalfDisc(Frame& f, int variant);
int TransCircle(Frame& f, int variant);
int TransCellSquares(Frame& f, int variant);
int TransBlinds(Frame& f, int variant);
int TransDiagonalBlinds(Frame& f, int variant);
int TransSpiral(Frame& f, int variant);
int TransCrossFade(Frame& f, int variant);
int TransScatter(Frame& f, int variant);
int ShatterAssemble(Frame& f, int variant); // DrawShatterAssemble and its 2x2 form
int TransSpinAssemble(Frame& f, int variant);
int TransSwirl(Frame& f, int variant);
int TransZoomSwirl(Frame& f, int variant);
int TransRotate(Frame& f, int variant);
int TransRotateShatter(Frame& f, int variant);
int TransTileDrop(Frame& f, int variant);
int TransSettle(Frame& f, int variant);
int TransRise(Frame& f, int variant);
int TransMosaic(Frame& f, int variant);
int TransInvert(Frame& f, int variant);
int TransStaggeredStrips(Frame& f, int variant);
int TransSmear(Frame& f, int variant);

} // namespace Transition
