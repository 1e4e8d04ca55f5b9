#pragma once
#include <cstdint>

#include "gfx/canvas.h"

// Screen transitions: the picture of the new screen brought in over the old one by one of
// 83 numbered effects, drawn from scratch every frame from the source and the progress.

// The raster operation every piece of the source is drawn with.
enum TransitionMode : int32_t {
    kTransitionBlt = 0,
    kTransitionBltKeyed = 1,
    kTransitionAlphaScaled = 2, // DrawAlphaScaled with the alpha argument as its level
    kTransitionAuto = 3,        // DrawAuto
};

// (destination, source, x, y, progress, mode, alpha, clip). Progress 0 or less draws nothing
// and returns 0; 256 or more draws the whole source at (x, y) and returns that operation's
// result; in between the visible pieces are drawn and 0 is returned.
using TransitionRoutine = int (*)(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t progress, int32_t mode,
                                  int32_t alpha, Rect* clip);

inline constexpr int kTransitionCount = 83;
extern const TransitionRoutine kTransitionRoutines[kTransitionCount];

// Draws the source into the destination at (x, y) as the effect shows it at this progress.
// Progress 257..512 is the second half of a there-and-back transition, drawn by the effect's
// partner at 512 - progress. 1 when the effect number selects no routine.
int DrawTransition(int32_t effect, CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t progress, int32_t mode,
                   int32_t alpha, Rect* clip);

// 256 bytes: the presentation generator seeded with 0, then the low byte of each of the next
// 256 values. Valid once EnsureTransitionTables has run.
extern uint8_t TransitionNoise[256];

// Builds the cosine table and the noise table when missing; both last until exit.
void EnsureTransitionTables();
// Builds the noise table again from the generator's first seed, which leaves the presentation's
// generator where it stands in a fresh process: each start of the game draws the same numbers.
void ResetTransitionTables();

// Effect 56 under its own name: 4x2 fragments flying in radially from random distances.
int DrawShatterAssemble(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t progress, int32_t mode, int32_t alpha,
                        Rect* clip);

// Effect 5 under its own name: the picture drawn one pixel row at a time, each row shifted
// sideways by a draw of the presentation generator in [-(256 - strength) / 2, (256 - strength)
// / 2). Strength 256 or more draws the picture whole, 0 or less nothing.
int DrawJittered(CCanvas* dst, CCanvas* src, int32_t x, int32_t y, int32_t strength, int32_t mode, int32_t alpha,
                 Rect* clip);

// The order in which the spiral dissolves fill every 4x4 cell, indexed [(row & 3) x 4 +
// (column & 3)].
extern const uint8_t kSpiralIn[16];
extern const uint8_t kSpiralOut[16];
