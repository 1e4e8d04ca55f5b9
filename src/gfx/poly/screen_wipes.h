#pragma once
// One frame of a screen wipe, fade or reveal, built only from whole-rectangle copies, mixes
// and fills of the surfaces; the caller keeps the animation counter. The reveals copy the
// whole source at (0, 0) through a clip, so a revealed pixel keeps its coordinates; they are
// laid out for the 800 x 600 screen with its centre at (400, 300).
#include <cstdint>

#include "gfx/poly/polygon.h"

class CSurface;

// The new picture opening from the centre line of the old one in a band 2d rows high
// (d = half the height x progress / 256), with 32 soft rows above and below it. Progress < 0
// draws nothing; >= 256 copies the whole new picture and returns the copy's result; else 0.
int DrawCentreOpenWipe(CSurface* dst, CSurface* newPicture, CSurface* oldPicture, int32_t x, int32_t y,
                       int32_t progress);

// The source inside a disc moving from the whole screen (zoom 0) to the disc of `radius`
// about (cx, cy) (zoom 256). Returns 0.
int DrawEllipseReveal(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t radius, int32_t zoom);

// The source inside a box moving from the whole screen (zoom 0) to the box of the half sizes
// about (cx, cy) (zoom 256). Returns 0.
int DrawBoxReveal(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t halfWidth, int32_t halfHeight,
                  int32_t zoom);

// The source under a straight stroke from `from` to `to`, thickness / 2 pixels each side of
// the line along every row it crosses. Returns 0.
int DrawStrokeReveal(CSurface* dst, CSurface* src, const Point* from, const Point* to, int32_t thickness);

// The source at (x, y) wiped in from the left with the colour key, its front standing at
// ((w + w / 4) x progress) >> 8 behind a soft edge a quarter of its width wide. Returns 0.
int DrawSoftEdgeWipe(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t progress);
