#pragma once
// Whole pictures drawn turned, scaled or flipped: each builds four corners and hands them to
// a polygon blit, whose result it returns (0 when it draws nothing for a zero scale or size).
// Angles are 512 steps per turn, positive clockwise; scales are 16.16. The anchored rotation
// is a member of the destination surface (CSurface::DrawRotatedAnchored).
#include <cstdint>

#include "gfx/geometry.h"

class CSurface;

// The source centred on (cx, cy) and squeezed by the angle's cosine, like a card turning
// about its upright axis seen in perspective. No clip.
int DrawCardFlipKeyed(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle);

// The source turned by exactly 90, 180 or 270 degrees (others: unturned) into the box whose
// top-left is (x, y); scale 0 draws full size. No clip.
int DrawQuarterTurnKeyed(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t degrees, int32_t scale);
int DrawQuarterTurn(CSurface* dst, CSurface* src, int32_t x, int32_t y, int32_t degrees, int32_t scale);

// The source rotated about its centre, placed on (cx, cy); clip null: the destination.
int DrawRotatedScaledKeyed(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                           int32_t scaleY, const Rect* clip);
int DrawRotatedScaled(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                      int32_t scaleY, const Rect* clip);

// As DrawRotatedScaledKeyed without a clip, at a constant opacity: 256 and more (signed)
// draw opaque, lower values blend at their low byte.
int DrawRotatedScaledBlend(CSurface* dst, CSurface* src, int32_t cx, int32_t cy, int32_t angle, int32_t scaleX,
                           int32_t scaleY, int32_t opacity);
