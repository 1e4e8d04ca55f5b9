#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "gfx/canvas.h"
#include "gfx/pixel_format.h"
#include "gfx/pixel_view.h"
#include "gfx/poly/polygon.h"
#include "platform/dib.h"
#include "platform/display.h"

class CImage32;

// The picture name that stands for no picture.
inline constexpr char kNotDefinedPicture[] = "#notdefined#";

// The display format that surfaces are created in and checked against: the installed
// display's mode, 0 without a display.
PixelFormat CurrentDisplayFormat();

// A picture in one pixel format: a display surface in the display format, or plain memory
// for the alpha formats 10 to 13 and for RGB555 on an 8-bit display. It remembers the file
// it was loaded from and rebuilds itself when the display is lost or changes format.
class CSurface : public CCanvas {
public:
    CSurface();
    ~CSurface() override;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // The canvas operations.
    int Kind() const override { return kDrawTargetSurface; }
    int BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int Blt(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    // Forwarded to the surface's blends, per-pixel alpha, mosaic and invert.
    int DrawBlendKeyed(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                       Rect* clip) override;
    int DrawBlend(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                  Rect* clip) override;
    int DrawAlphaScaled(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                        Rect* clip) override;
    int DrawAlpha(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int DrawAlphaLevel(CCanvas* src, int32_t x, int32_t y, int32_t level) override;
    int Mosaic(int32_t blockSize, const Rect* rect) override;
    int Invert(const Rect* rect) override;
    // A surface has no two-weight blends: the keyed and plain ones answer 1, the alpha one 0.
    int DrawMixKeyed(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                     const Size* dstSize, Rect* clip) override;
    int DrawMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                const Size* dstSize, Rect* clip) override;
    int DrawAlphaMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                     const Size* dstSize, Rect* clip) override;
    void GetSize(int32_t& width, int32_t& height) const override;
    bool IsLoaded() const override { return HasFileName(); }
    // True when the surface holds a picture loaded from a named file.
    bool HasFileName() const { return !name_.empty(); }
    bool HasAlpha() const override { return hasAlpha_ != 0; }
    int Fill(const Rect* rect) override;
    // ResetColorKey, then LoadFile; on success the name and option are kept for Restore.
    int Load(const std::string& name, uint8_t option) override;
    int Reserved(std::string first, std::string second, int32_t value) override { return 1; }
    int Release() override;
    int SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue) override;
    int SetColorKeyAt(int32_t x, int32_t y) override;
    int Recreate(int32_t width, int32_t height, bool alpha) override;
    int GetAlphaAt(int32_t x, int32_t y) const override;
    // Seven arguments, nothing drawn.
    virtual int EmptyOperation(CCanvas*, int32_t, int32_t, int32_t, const Rect*, const Size*, Rect*) { return 0; }

    // The additive family (surface_additive.cpp): the source added onto this picture or
    // subtracted from it, channel by channel with saturation, skipping the source's key pixels
    // in the keyed forms. The level forms scale the source by the low byte of level first; 255
    // runs the plain form through this table. 0 done (also when nothing is visible or an equal
    // pair has no member), 1 a picture cannot be locked, 2 an unsupported pair.
    virtual int BltAddKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                            const Rect* clip);
    virtual int BltAdd(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip);
    virtual int BltSubKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                            const Rect* clip);
    virtual int BltSub(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip);
    virtual int BltAddLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                            const Size* dstSize, const Rect* clip);
    virtual int BltAddKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                                 const Size* dstSize, const Rect* clip);
    virtual int BltSubLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                            const Size* dstSize, const Rect* clip);
    virtual int BltSubKeyedLevel(CSurface* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                                 const Size* dstSize, const Rect* clip);
    // A COLORREF added to (subtracted from) every pixel of rect (null: the whole picture) on
    // the display formats 3 to 8; 0, or 1 when the picture cannot be locked.
    virtual int FillAdd(ColorRef colour, const Rect* rect);
    virtual int FillSub(ColorRef colour, const Rect* rect);
    // Darkens rect (null: the whole picture) by the low byte of level, 255 unchanged; 16-bit
    // display pictures in 16 steps. 0, or 1 when the picture cannot be locked.
    int Dim(int32_t level, const Rect* rect = nullptr);

    // The surface's own virtual operations.
    virtual int SetColorKey(ColorRef color);
    virtual uint32_t GetColorKey() const { return keyInFormat_; }
    virtual int Restore();
    // Called at the end of a rebuild; derived pictures redraw their contents here.
    virtual int OnRestored() { return 0; }
    virtual void ResetColorKey();
    // 0, or 1 to 7 (see surface_load.cpp); image-loading codes pass through.
    virtual int LoadFile(const std::string& name, uint8_t option);
    virtual int Create(int32_t width, int32_t height, bool alpha, bool keepDirectDraw);
    // As Create, for a caller that writes every pixel before it reads one: nothing is cleared.
    int CreateUncleared(int32_t width, int32_t height, bool alpha);

    // A memory surface's pixels stay in place: no lock to take or give back, and no call.
    int Lock() { return view_.valid && systemMemory_ ? 0 : LockDisplay(); }
    void Unlock()
    {
        if (locked_)
            UnlockDisplay();
    }
    int LockDisplay();
    void UnlockDisplay();
    ColorRef GetColorAt(int32_t x, int32_t y);
    int SetFillColor(ColorRef color);
    uint32_t GetFillColor() const { return fillInFormat_; }
    // The colour as it was set, for putting it back after a fill of another colour.
    ColorRef GetFillColorRef() const { return fillColor_; }
    int ApplyColorKey();
    Platform::DrawContext* GetDC();
    void ReleaseDC();
    Platform::CDisplaySurface* DirectDrawSurface() const { return ddSurface_.get(); }
    void SetSystemMemory(bool flag) { systemMemory_ = flag ? 1 : 0; }
    int CreateMemory(int32_t width, int32_t height, PixelFormat format);
    int CreatePrimary(bool& backBuffer, int32_t width, int32_t height);
    int CreateBackBuffer(CSurface& primary, bool& backBuffer);
    int AttachPixels();
    int LoadAlphaFile(const std::string& name);

    // Restore for every live surface, those marked to restore early first; returns 0.
    static int RestoreAll();
    // The live surfaces, ordered by address.
    static const std::set<CSurface*>& LiveSurfaces();

    // The raster dispatchers of the surface.
    int Blt(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip);
    int BltKeyed(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip);
    int BltFromImage32(const CImage32& image, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                       const Rect* clip);
    int CopyToImage32(CImage32& image, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                      const Rect* clip);
    // The source mapped onto the convex polygon dstPoints, corner i showing source pixel
    // srcPoints[i] (surface_polygon.cpp). The keyed draw skips the source's key colour, or
    // blends by the source's alpha where it is drawn onto its display partner.
    int DrawPolygonKeyed(CSurface* src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                         uint8_t sourceEndExclusive, int32_t count);
    int DrawPolygon(CSurface* src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                    uint8_t sourceEndExclusive, int32_t count);
    // A rectangle of the source (null: all of it) scaled, then turned about anchor 0 top-left,
    // 1 top-right, 2 bottom-left, 3 bottom-right or 4 centre of its box, whose top-left is
    // (x, y), and drawn with DrawPolygon (gfx/poly/turned_draw.cpp). 0 without drawing for a
    // zero scale or size or another anchor.
    int DrawRotatedAnchored(CSurface* src, int32_t x, int32_t y, int32_t angle, int32_t scale, int32_t anchor,
                            const Rect* srcRect, const Rect* clip);
    // Constant opacity (its low byte): 0 keeps the destination, 255 gives the source; the
    // keyed form skips source pixels equal to the source's key. 0, 1 (a lock or no source)
    // or 2 (the pair is not supported).
    int BlendKeyed(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect, const Size* dstSize,
                   const Rect* clip);
    int Blend(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect, const Size* dstSize,
              const Rect* clip);
    // The source's own alpha times the opacity; only alpha sources onto their display partner.
    int BltAlphaScaled(CSurface* src, int32_t x, int32_t y, uint32_t opacity, const Rect* srcRect, const Size* dstSize,
                       const Rect* clip);
    // dst = src x weight1 + dst x weight2 (low bytes). The source's weight comes first here,
    // the reverse of CImage32::Mix, whose first weight is the destination's.
    int MixKeyed(CSurface* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                 const Size* dstSize, const Rect* clip);
    int Mix(CSurface* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
            const Size* dstSize, const Rect* clip);
    // Every source pixel weighted by its own alpha.
    int BltAlpha(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, const Rect* clip);
    // Opacity per pixel from a 16 x 16 pattern anchored to the source picture. 0, or 1 for a
    // lock, a missing source or pattern, or a mixed pair without a member.
    int BltPatternAlpha(CSurface* src, int32_t x, int32_t y, const uint8_t* pattern, const Rect* srcRect,
                        const Size* dstSize, const Rect* clip);
    // Alpha from the blue channel of a mask through the ramp of (lo, hi, alphaLo, alphaHi);
    // colours untouched. 0, or 1 for a lock or a missing mask.
    int AlphaFromMask(CSurface* mask, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi, int32_t x, int32_t y,
                      const Rect* srcRect, const Size* dstSize, const Rect* clip);
    // The mask rectangle at its own top-left corner (the whole mask at (0, 0) without one).
    int AlphaFromMaskRect(CSurface* mask, int32_t lo, int32_t hi, int32_t alphaLo, int32_t alphaHi, const Rect* rect);
    // The source's colours, the destination's alpha: 0, 1, 2 (formats differ) or 3 (equal
    // formats without alpha).
    int CopyColorKeepAlpha(CSurface* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                           const Rect* clip);

    PixelFormat Format() const { return format_; }
    const PixelView& View() const { return view_; }
    const std::string& Name() const { return name_; }
    uint8_t RestoreEarly() const { return restoreEarly_; }
    bool LoadedViaImage() const { return loadedViaImage_ != 0; }

    // Public options: keep the pixels through a rebuild; always ask Recreate for alpha; make
    // a memory RGB555 surface as a device-independent picture.
    uint8_t keepContents = 0;
    uint8_t forceAlpha = 0;
    uint8_t useDib = 0;

private:
    int MakeSurface(int32_t width, int32_t height, bool alpha, bool keepDirectDraw, bool cleared);
    int MakeMemory(int32_t width, int32_t height, PixelFormat format, bool cleared);
    int CreateDisplaySurface(int32_t width, int32_t height, bool cleared);
    bool IsCurrent(PixelFormat display) const;
    int RestoreKeepingContents();
    int LoadThroughImage(const std::string& name, bool alpha);
    int LoadThroughDecoder(const std::string& name);
    // The file drawn by a picture decoder into a new display surface: 0, or 1 to 7.
    int DecodeIntoSurface(const std::string& name);
    // A picture the surface store kept for the name, made with or without alpha: 0 when
    // copied in.
    int LoadFromStore(const std::string& name, bool alpha);
    // Hands the decoded picture to the surface store, which keeps it when asked to.
    void KeepDecoded(const std::string& name, bool alpha);
    int ConvertImageIntoAlpha(const CImage32& image);

    std::shared_ptr<Platform::CDisplaySurface> ddSurface_; // shared with a primary for a back buffer
    PixelView view_;
    uint8_t locked_ = 0;
    uint8_t loadedViaImage_ = 0;
    Platform::CDib dib_; // the pixels of a memory RGB555 surface made with useDib
    Platform::DrawContext dibDc_;
    Platform::DrawContext* dc_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string name_;
    uint8_t restoreEarly_ = 0;
    uint8_t keyFromPixel_ = 0;
    ColorRef keyColor_ = 0;
    int32_t keyX_ = 0;
    int32_t keyY_ = 0;
    uint32_t keyInFormat_ = 0;
    uint8_t systemMemory_ = 1;
    ColorRef fillColor_ = 0;
    uint32_t fillInFormat_ = 0;
    PixelFormat format_ = kPixelNone;
    uint8_t hasAlpha_ = 0;
    uint8_t ownsBuffer_ = 0;
    uint8_t keepDirectDraw_ = 0;
    uint8_t* buffer_ = nullptr; // MemAlloc block of a memory surface
};

// DrawPolygonKeyed at a constant opacity (0..255, low 8 bits of values below 256); 256 and
// above is DrawPolygonKeyed itself. The source's key is skipped in every pair.
int DrawPolygonBlendKeyed(CSurface* dst, CSurface* src, int32_t opacity, const Point* srcPoints, const Point* dstPoints,
                          const Rect* clip, uint8_t sourceEndExclusive, int32_t count);
