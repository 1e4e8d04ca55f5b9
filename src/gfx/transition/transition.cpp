#include "gfx/transition/transition.h"

#include "gfx/presentation_random.h"
#include "gfx/transition/transition_frame.h"

uint8_t TransitionNoise[256];

const uint8_t kSpiralIn[16] = {0, 1, 2, 3, 11, 12, 13, 4, 10, 15, 14, 5, 9, 8, 7, 6};
const uint8_t kSpiralOut[16] = {6, 7, 8, 9, 5, 0, 1, 10, 4, 3, 2, 11, 15, 14, 13, 12};

namespace {
bool noiseBuilt = false;
}

void EnsureTransitionTables()
{
    InitCosTable();
    if (noiseBuilt)
        return;
    PresentationRandom::Srand(0);
    for (uint8_t& b : TransitionNoise)
        b = static_cast<uint8_t>(PresentationRandom::Rand() & 0xFF);
    noiseBuilt = true;
}

void ResetTransitionTables()
{
    noiseBuilt = false;
    EnsureTransitionTables();
}

namespace Transition {

int DrawWithMode(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t mode, int32_t alpha, const Rect* srcRect,
                 const Size* dstSize, Rect* clip)
{
    switch (mode) {
    case kTransitionBlt: return dst->Blt(src, x, y, srcRect, dstSize, clip);
    case kTransitionBltKeyed: return dst->BltKeyed(src, x, y, srcRect, dstSize, clip);
    case kTransitionAlphaScaled: return dst->DrawAlphaScaled(src, x, y, alpha, srcRect, dstSize, clip);
    case kTransitionAuto: return dst->DrawAuto(src, x, y, srcRect, dstSize, clip);
    default: return 0;
    }
}

void DrawPiece(const Frame& f, const Rect& piece, int64_t x, int64_t y, const Size* dstSize)
{
    const Rect whole{0, 0, f.w, f.h};
    const Rect cut = Intersect(piece, whole);
    if (cut.IsEmpty() || (dstSize && cut != piece))
        return;
    x += int64_t{cut.left} - piece.left;
    y += int64_t{cut.top} - piece.top;
    // Positions this far out are off any picture; they would not survive the raster
    // operations' own 32-bit arithmetic.
    constexpr int64_t kFar = int64_t{1} << 30;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar)
        return;
    DrawWithMode(f.dst, f.src, static_cast<int32_t>(x), static_cast<int32_t>(y), f.mode, f.alpha, &cut, dstSize,
                 f.clip);
}

namespace {

// One table row: the family body and its variant, behind the routine contract.
template <int (*Body)(Frame&, int), int Variant>
int Entry(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t p, int32_t mode, int32_t alpha, Rect* clip)
{
    return RunEffect(dst, src, x, y, p, mode, alpha, clip, [](Frame& f) { return Body(f, Variant); });
}

} // namespace
} // namespace Transition

int DrawShatterAssemble(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t progress, int32_t mode, int32_t alpha,
                        Rect* clip)
{
    return Transition::Entry<Transition::ShatterAssemble, 4>(dst, src, x, y, progress, mode, alpha, clip);
}

int DrawJittered(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t strength, int32_t mode, int32_t alpha,
                 Rect* clip)
{
    return Transition::Entry<Transition::TransRowJitter, 5>(dst, src, x, y, strength, mode, alpha, clip);
}

namespace {
using namespace Transition;
}

// The variants: mirror axis; lens axis; gradient side; square corner; interlace axis; torn
// edge side; wave shape; half-disc edge; cell size; blinds effect; slant period; spiral block
// size x 2 + table; block size; strip effect; smear side.
const TransitionRoutine kTransitionRoutines[kTransitionCount] = {
    Entry<TransMirror, 0>,
    Entry<TransMirror, 0>,
    Entry<TransMirror, 2>,
    Entry<TransLensStretch, 3>,
    Entry<TransLensStretch, 4>,
    DrawJittered,
    Entry<TransJitterDissolve, 6>,
    Entry<TransDissolve, 7>,
    Entry<TransGradientDissolve, 8>,
    Entry<TransGradientDissolve, 9>,
    Entry<TransGradientDissolve, 10>,
    Entry<TransGradientDissolve, 11>,
    Entry<TransSquare, 12>,
    Entry<TransSquare, 13>,
    Entry<TransSquare, 14>,
    Entry<TransSquare, 15>,
    Entry<TransSquare, 16>,
    Entry<TransInterlace, 17>,
    Entry<TransInterlace, 18>,
    Entry<TransInterlace4, 19>,
    Entry<TransInterlace4, 20>,
    Entry<TransRadialDissolve, 21>,
    Entry<TransTornEdge, 22>,
    Entry<TransTornEdge, 23>,
    Entry<TransWave, 24>,
    Entry<TransWave, 25>,
    Entry<TransWave, 26>,
    Entry<TransWave, 27>,
    Entry<TransHalfDisc, 28>,
    Entry<TransHalfDisc, 29>,
    Entry<TransHalfDisc, 30>,
    Entry<TransHalfDisc, 31>,
    Entry<TransCircle, 32>,
    Entry<TransCellSquares, 33>,
    Entry<TransCellSquares, 34>,
    Entry<TransCellSquares, 35>,
    Entry<TransBlinds, 36>,
    Entry<TransBlinds, 37>,
    Entry<TransBlinds, 38>,
    Entry<TransBlinds, 39>,
    Entry<TransBlinds, 40>,
    Entry<TransBlinds, 41>,
    Entry<TransBlinds, 42>,
    Entry<TransBlinds, 43>,
    Entry<TransDiagonalBlinds, 44>,
    Entry<TransDiagonalBlinds, 45>,
    Entry<TransSpiral, 46>,
    Entry<TransSpiral, 47>,
    Entry<TransSpiral, 48>,
    Entry<TransSpiral, 49>,
    Entry<TransSpiral, 50>,
    Entry<TransSpiral, 51>,
    Entry<TransSpiral, 52>,
    Entry<TransSpiral, 53>,
    Entry<TransCrossFade, 54>,
    Entry<TransScatter, 55>,
    DrawShatterAssemble,
    Entry<ShatterAssemble, 2>,
    Entry<TransSpinAssemble, 58>,
    Entry<TransSwirl, 59>,
    Entry<TransZoomSwirl, 60>,
    Entry<TransRotate, 2>,
    Entry<TransRotate, 4>,
    Entry<TransRotate, 8>,
    Entry<TransRotateShatter, 64>,
    Entry<TransTileDrop, 8>,
    Entry<TransTileDrop, 16>,
    Entry<TransSettle, 67>,
    Entry<TransRise, 68>,
    Entry<TransMosaic, 69>,
    Entry<TransInvert, 70>,
    Entry<TransStaggeredStrips, 71>,
    Entry<TransStaggeredStrips, 72>,
    Entry<TransStaggeredStrips, 73>,
    Entry<TransStaggeredStrips, 74>,
    Entry<TransStaggeredStrips, 75>,
    Entry<TransStaggeredStrips, 76>,
    Entry<TransStaggeredStrips, 77>,
    Entry<TransStaggeredStrips, 78>,
    Entry<TransSmear, 79>,
    Entry<TransSmear, 80>,
    Entry<TransSmear, 81>,
    Entry<TransSmear, 82>,
};

namespace {

// Which effect draws the second half (progress 257..512) of a there-and-back transition, or
// -1 when the effect is one-way and draws nothing then.
int32_t SecondHalfEffect(int32_t n)
{
    switch (n) {
    case 5:
    case 7:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 67:
    case 68: return n;
    case 8:
    case 10:
    case 22:
    case 26:
    case 36:
    case 38:
    case 40:
    case 42:
    case 44: return n + 1;
    case 9:
    case 11:
    case 23:
    case 27:
    case 37:
    case 39:
    case 41:
    case 43:
    case 45: return n - 1;
    case 13:
    case 14:
    case 15:
    case 16: return 29 - n;
    case 71:
    case 73:
    case 75:
    case 77: return n + 1;
    case 72:
    case 74:
    case 76:
    case 78: return n - 1;
    default: return -1;
    }
}

} // namespace

int DrawTransition(int32_t effect, CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t progress, int32_t mode,
                   int32_t alpha, Rect* clip)
{
    if (effect < 0)
        return 1;
    if (progress > 256) {
        const int32_t partner = SecondHalfEffect(effect);
        if (partner < 0) {
            progress = 0;
        } else {
            effect = partner;
            progress = 512 - progress;
        }
    }
    if (effect >= kTransitionCount)
        return 1;
    return kTransitionRoutines[effect](dst, src, x, y, progress, mode, alpha, clip);
}
