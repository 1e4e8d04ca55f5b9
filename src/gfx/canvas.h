#pragma once
#include <cstdint>
#include <string>

#include "core/owner_holder.h"
#include "gfx/geometry.h"

// Results shared by every raster operation.
enum : int {
    kBlitDone = 0,        // also when nothing was visible
    kBlitNoPicture = 1,   // a picture cannot be locked or the source is missing
    kBlitUnsupported = 2, // the pair of formats (or the operation) is not supported
};

// What a picture is, and what the calling thread draws to.
enum : int { kDrawTargetNone = 0, kDrawTargetImage = 2, kDrawTargetSurface = 3 };

// Where DrawAnchored places the point it is given.
enum : int {
    kAnchorCentre = 0,
    kAnchorTopLeft = 1,
    kAnchorTopRight = 2,
    kAnchorBottomLeft = 3,
    kAnchorBottomRight = 4,
};

// The two weight words of a constant level: every channel gets destination weight
// 255 - level and source weight level (byte 0 blue, 1 green, 2 red).
constexpr uint32_t LevelSourceWeight(uint32_t level) { return level * 0x010101u; }
constexpr uint32_t LevelDestWeight(uint32_t level) { return 0x00FFFFFFu - level * 0x010101u; }

// The picture interface that drawing code uses without knowing the picture's class. Raster
// operations take the source, the destination point of the source rectangle's top-left
// corner, their own arguments, then srcRect (null: the whole source), dstSize (null: no
// stretch) and clip (null: the destination bounds).
class CCanvas {
public:
    virtual ~CCanvas() = default;
    virtual int Kind() const { return kDrawTargetNone; }
    virtual int BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) = 0;
    virtual int Blt(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) = 0;
    virtual int DrawBlendKeyed(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                               const Size* dstSize, Rect* clip);
    virtual int DrawMixKeyed(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2,
                             const Rect* srcRect, const Size* dstSize, Rect* clip) = 0;
    virtual int DrawBlend(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                          Rect* clip);
    virtual int DrawMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                        const Size* dstSize, Rect* clip) = 0;
    virtual int DrawAlphaScaled(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                                const Size* dstSize, Rect* clip);
    virtual int DrawAlphaMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2,
                             const Rect* srcRect, const Size* dstSize, Rect* clip);
    virtual int DrawAlpha(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);
    virtual int DrawAlphaLevel(CCanvas* src, int32_t x, int32_t y, int32_t level) = 0;
    virtual int Mosaic(int32_t blockSize, const Rect* rect) = 0;
    virtual int Invert(const Rect* rect) = 0;
    virtual void GetSize(int32_t& width, int32_t& height) const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool HasAlpha() const { return false; }
    virtual int Fill(const Rect* rect) = 0;
    virtual int DrawBlendAuto(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                              const Size* dstSize, Rect* clip);
    virtual int DrawAuto(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);
    // -1 without a source, -2 for an unknown anchor, else the DrawBlendAuto result.
    virtual int DrawAnchored(CCanvas* src, int32_t x, int32_t y, int32_t anchor, int32_t level);
    virtual int Load(const std::string& name, uint8_t option) = 0;
    virtual int Reserved(std::string first, std::string second, int32_t value) = 0;
    virtual int Release() = 0;
    virtual int SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue) = 0;
    virtual int SetColorKeyAt(int32_t x, int32_t y) = 0;
    virtual int Recreate(int32_t width, int32_t height, bool alpha) { return 1; }
    virtual int GetAlphaAt(int32_t x, int32_t y) const;

    // A new picture (CreateCanvas) of this one's size without alpha, holding a copy of it; an
    // empty holder when no picture can be made.
    COwnerHolder<CCanvas> Snapshot();
};
