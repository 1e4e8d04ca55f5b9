#pragma once
#include <cstdint>
#include <string>

#include "core/owning.h"
#include "gfx/blit_clip.h"
#include "gfx/canvas.h"
#include "gfx/geometry.h"
#include "gfx/pixel_view.h"
#include "gfx/poly/polygon.h"
#include "platform/dib.h"

class CImage32;
class DisplacementMap;

// The sixteen ways one 32-bit image is drawn into another, in their fixed order. Each has
// a mirrored twin (the source flipped left to right).
enum class BlendMode : uint8_t {
    kBltKeyed,
    kBlt,
    kBlendHalfKeyed,
    kBlendHalf,
    kMixKeyed,
    kMix,
    kAddKeyed,
    kAdd,
    kSubtractKeyed,
    kSubtract,
    kBltColorKeyed,
    kBltColor,
    kAlphaMix,
    kBltAlpha,
    kCopyColorKeepAlphaKeyed,
    kCopyColorKeepAlpha,
};
inline constexpr int kBlendModeCount = 16;

// The two arithmetics of the blend modes. They agree on every colour channel except in
// BltAlpha, and differ in the alpha byte of Add and Subtract (wrapping against saturating).
enum class Image32Arithmetic : uint8_t { kPlain, kMmx };

// Processor level (DetectCpuLevel) 1 or 2, without MMX, takes the plain arithmetic; 3 and 4
// the MMX one.
Image32Arithmetic ArithmeticForCpuLevel(int cpuLevel);

// The pixels of a 32-bit ARGB image (blue in the low byte) and every operation on them.
// Rows are contiguous and top-down.
class CImage32Impl {
public:
    CImage32Impl() = default;
    CImage32Impl(const CImage32Impl&) = delete;
    CImage32Impl& operator=(const CImage32Impl&) = delete;
    virtual ~CImage32Impl();

    virtual Image32Arithmetic Arithmetic() const = 0;

    // Loads an own-format picture with its alpha, or any other picture through a decoder
    // straight into the image's pixels (its own device-independent picture when it uses one).
    // 0, or a code of LoadOwnImage; a failed decode answers LoadDecodedPicture's code with a
    // device-independent picture, and 1 (the image left empty) without.
    virtual int Load(const std::string& name);

    // Every blend mode and its mirror. weight1 weights the destination, weight2 the source
    // (one byte per channel); only the mix modes read them. Returns 0 whether it drew or not.
    int Draw(BlendMode mode, bool mirrored, const CImage32& src, int32_t x, int32_t y, uint32_t weight1,
             uint32_t weight2, const Rect* srcRect, const Size* dstSize, Rect* clip);

    int BltKeyed(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);
    int Blt(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);
    int MixKeyed(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                 const Size* dstSize, Rect* clip);
    int Mix(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
            const Size* dstSize, Rect* clip);
    int AlphaMix(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                 const Size* dstSize, Rect* clip);
    int BltAlpha(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);
    // Constant opacity 0..256 (256 unchanged), the blend chosen by the source.
    int BlendAuto(const CImage32& src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                  Rect* clip);
    // Per-pixel alpha for a source with alpha, else the keyed copy.
    int DrawAuto(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip);

    // Alpha from another image and level scaling (levels 0..256, 256 unchanged). A rect is
    // limited to the image; null means the whole image.
    int AlphaFromMask(const CImage32& mask, int32_t low, int32_t high, int32_t lowAlpha, int32_t highAlpha,
                      const Rect* rect);
    int CopyAlphaScaled(const CImage32& src, int32_t level, const Rect* rect);
    int ScaleAlpha(int32_t level, const Rect* rect);
    int ScaleColor(int32_t level, const Rect* rect);

    // Textured quadrilaterals. Points are top-left, top-right, bottom-left, bottom-right; mode
    // 0 makes a span end on the right chain's texture point, mode 1 one pixel before it.
    int QuadBltKeyed(const CImage32& src, const Point* srcPoints, const Point* dstPoints, const Rect* clip,
                     uint8_t mode);
    int QuadBlt(const CImage32& src, const Point* srcPoints, const Point* dstPoints, const Rect* clip, uint8_t mode);
    int BltKeyedToQuad(const CImage32& src, const Rect* srcRect, const Point* dstPoints, const Rect* clip);
    int BltKeyedFromQuad(const CImage32& src, const Point* srcPoints, const Rect* dstRect, const Rect* clip);
    int BltToQuad(const CImage32& src, const Rect* srcRect, const Point* dstPoints, const Rect* clip);
    int BltFromQuad(const CImage32& src, const Point* srcPoints, const Rect* dstRect, const Rect* clip);
    // Angle in 512ths of a turn, scale 16.16, anchor 0..4 (top-left, top-right, bottom-left,
    // bottom-right, centre) for the pivot.
    int BltKeyedRotated(const CImage32& src, const Rect* srcRect, int32_t x, int32_t y, int32_t angle, int32_t scale,
                        int32_t anchor, const Rect* clip);
    int BltRotated(const CImage32& src, const Rect* srcRect, int32_t x, int32_t y, int32_t angle, int32_t scale,
                   int32_t anchor, const Rect* clip);
    int Displace(const CImage32& src, const DisplacementMap& map, int32_t x, int32_t y, const Rect* srcRect,
                 Rect* clip);
    int DisplaceKeyed(const CImage32& src, const DisplacementMap& map, int32_t x, int32_t y, const Rect* srcRect,
                      Rect* clip);

    // Saturating colour fills; the alpha byte follows the arithmetic. 1 when nothing of the
    // rect lies inside the image.
    int FillAdd(uint32_t color, const Rect* rect);
    int FillSubtract(uint32_t color, const Rect* rect);

    // In-place filters.
    int Blur(const Rect* rect);
    int Mosaic(int32_t blockSize, const Rect* rect);
    int Invert(const Rect* rect);
    int InvertAlpha(const Rect* rect);

    bool HasAlpha() const { return hasAlpha_ != 0; }
    uint8_t& HasAlphaFlag() { return hasAlpha_; }
    int GetAlphaAt(int32_t x, int32_t y) const;

    // Storage, then cleared to the default colour. 0, or 1 (image left empty) for a size of 0
    // or less or when memory runs out.
    int Create(int32_t width, int32_t height);
    int Allocate(int32_t width, int32_t height);
    int Release();
    // kClearDefault means the default colour; rect null means the whole image, any other
    // rectangle is limited to the image.
    static constexpr uint32_t kClearDefault = 0xFFFFFFFFu;
    int Clear(uint32_t color, const Rect* rect);
    void SetUseDib(bool useDib) { useDib_ = useDib ? 1 : 0; }
    Platform::DibHandle Hdc() { return dib_.Handle(); }
    const Rect& Bounds() const { return bounds_; }
    uint32_t* Bits() const { return bits_; }
    const PixelView& View() const { return view_; }
    uint32_t* Row(int32_t y) const { return rows_[static_cast<size_t>(y)]; }
    void GetSize(int32_t& width, int32_t& height) const;
    bool IsLoaded() const { return loaded_ != 0; }
    int SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue);
    int SetColorKeyAt(int32_t x, int32_t y);
    uint32_t GetColorKey() const { return colorKey_; }
    uint32_t PixelAt(int32_t x, int32_t y) const;
    // The clip results of the last blend call with this image as the destination.
    const BlitSetup& Work() const { return work_; }

    // One blend call as the arithmetic-specific bodies receive it; clip is the rectangle that
    // is limited in place (the caller's, or the destination's own bounds).
    struct DrawArgs {
        const CImage32Impl& src;
        int32_t x, y;
        uint32_t weight1, weight2;
        const Rect* srcRect;
        const Size* dstSize;
        Rect& clip;
    };

protected:
    int LoadDecodedIntoImage(const std::string& name);
    virtual void Render(BlendMode mode, bool mirrored, const DrawArgs& args) = 0;
    // Every pixel of r (inside the image) through the arithmetic's add or subtract of color.
    virtual void FillArithmetic(bool subtract, uint32_t color, const Rect& r) = 0;

    uint8_t* buffer_ = nullptr; // raw allocation of a plain buffer
    uint32_t* bits_ = nullptr;
    Rect bounds_;
    COwnedArray<uint32_t*> rows_;
    int32_t pitch_ = 0;
    PixelView view_;
    uint32_t colorKey_ = 0;
    uint32_t defaultColor_ = 0;
    uint8_t useDib_ = 0;
    Platform::CDib dib_;
    uint8_t loaded_ = 0;
    BlitSetup work_;
    uint8_t hasAlpha_ = 0;
};

// One implementation per arithmetic; the blend bodies are written once over it.
template <class Arith>
class CImage32ImplT : public CImage32Impl {
public:
    Image32Arithmetic Arithmetic() const override;

protected:
    void Render(BlendMode mode, bool mirrored, const DrawArgs& args) override;
    void FillArithmetic(bool subtract, uint32_t color, const Rect& r) override;
};

struct PlainArithmetic;
struct MmxArithmetic;
extern template class CImage32ImplT<PlainArithmetic>;
extern template class CImage32ImplT<MmxArithmetic>;
using CImage32ImplPlain = CImage32ImplT<PlainArithmetic>;
using CImage32ImplMmx = CImage32ImplT<MmxArithmetic>;
// Processors with conditional moves run the same MMX bodies.
class CImage32ImplMmxCmov final : public CImage32ImplMmx {};

// A new implementation for a processor level (1..4), from MemAlloc; null when memory runs
// out. DestroyImage32Impl deletes it.
CImage32Impl* NewImage32Impl(int cpuLevel);
void DestroyImage32Impl(CImage32Impl* impl);

// How an image releases the implementation it owns.
struct DestroyImage32ImplPolicy {
    static void Release(CImage32Impl* impl) { DestroyImage32Impl(impl); }
};

// The 32-bit image picture: a handle that owns one implementation and forwards to it.
class CImage32 : public CCanvas {
public:
    // The implementation of the processor's level (DetectCpuLevel), or of the level given.
    CImage32();
    explicit CImage32(int cpuLevel);
    CImage32(const CImage32&) = delete;
    CImage32& operator=(const CImage32&) = delete;

    CImage32Impl* Impl() const { return impl_.Get(); }

    int Kind() const override { return kDrawTargetImage; }
    int BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int Blt(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int DrawMixKeyed(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                     const Size* dstSize, Rect* clip) override;
    int DrawMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                const Size* dstSize, Rect* clip) override;
    int DrawAlphaMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                     const Size* dstSize, Rect* clip) override;
    int DrawAlpha(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int DrawAlphaLevel(CCanvas* src, int32_t x, int32_t y, int32_t level) override;
    int Mosaic(int32_t blockSize, const Rect* rect) override;
    int Invert(const Rect* rect) override;
    void GetSize(int32_t& width, int32_t& height) const override;
    bool IsLoaded() const override;
    bool HasAlpha() const override;
    int Fill(const Rect* rect) override;
    int DrawBlendAuto(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                      Rect* clip) override;
    int DrawAuto(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip) override;
    int Load(const std::string& name, uint8_t option) override;
    int Reserved(std::string first, std::string second, int32_t value) override;
    int Release() override;
    int SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue) override;
    int SetColorKeyAt(int32_t x, int32_t y) override;
    int Recreate(int32_t width, int32_t height, bool alpha) override;
    int GetAlphaAt(int32_t x, int32_t y) const override;

    // Alpha and colour filters of the image (see CImage32Impl).
    virtual int AlphaFromMask(const CImage32& mask, int32_t low, int32_t high, int32_t lowAlpha, int32_t highAlpha,
                              const Rect* rect);
    virtual int ScaleAlpha(int32_t level, const Rect* rect);
    virtual int CopyAlphaScaled(const CImage32& src, int32_t level, const Rect* rect);
    virtual int ScaleColor(int32_t level, const Rect* rect);
    virtual int InvertAlpha(const Rect* rect);

private:
    OwningPair<CImage32Impl, DestroyImage32ImplPolicy> impl_;
};
