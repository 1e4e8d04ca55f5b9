#include "gfx/image32.h"

#include <new>

#include "core/memory.h"
#include "gfx/cpu_level.h"

Image32Arithmetic ArithmeticForCpuLevel(int cpuLevel)
{
    return cpuLevel >= kCpuMmx ? Image32Arithmetic::kMmx : Image32Arithmetic::kPlain;
}

CImage32Impl::~CImage32Impl() { Release(); }

int CImage32Impl::Create(int32_t width, int32_t height)
{
    if (Allocate(width, height) != 0)
        return 1;
    return Clear(kClearDefault, nullptr);
}

int CImage32Impl::Allocate(int32_t width, int32_t height)
{
    Release();
    if (width <= 0 || height <= 0)
        return 1;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    if (uint64_t(width) * 4 > INT32_MAX || pixels > (uint64_t(1) << 36))
        return 1;
    if (useDib_) {
        if (dib_.Allocate(width, height, 32) != 0)
            return 1;
        bits_ = reinterpret_cast<uint32_t*>(dib_.Bits());
    } else {
        buffer_ = static_cast<uint8_t*>(MemAlloc(pixels * 4 + 7));
        if (!buffer_)
            return 1;
        // Rounded up to 8 bytes so that two pixels move in one 64-bit access.
        const uintptr_t raw = reinterpret_cast<uintptr_t>(buffer_);
        bits_ = reinterpret_cast<uint32_t*>(buffer_ + ((8 - raw % 8) % 8));
    }
    rows_.Reset(new (std::nothrow) uint32_t*[static_cast<size_t>(height)], true);
    if (!rows_.Get()) {
        Release();
        return 1;
    }
    bounds_ = {0, 0, width, height};
    pitch_ = width * 4;
    for (int32_t i = 0; i < height; ++i)
        rows_[size_t(i)] = bits_ + static_cast<intptr_t>(i) * width;
    view_ = {1, reinterpret_cast<uint8_t*>(bits_), pitch_, bounds_};
    return 0;
}

int CImage32Impl::Release()
{
    dib_.Release();
    MemFree(buffer_);
    buffer_ = nullptr;
    bits_ = nullptr;
    rows_.Reset(nullptr, false);
    loaded_ = 0;
    hasAlpha_ = 0;
    view_.valid = 0;
    bounds_ = {};
    return 0;
}

int CImage32Impl::Clear(uint32_t color, const Rect* rect)
{
    if (!bits_)
        return 1;
    if (color == kClearDefault)
        color = defaultColor_;
    // A rectangle reaching outside the image is limited to it rather than written past it.
    const Rect r = rect ? Intersect(*rect, bounds_) : bounds_;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            Row(y)[x] = color;
    return 0;
}

void CImage32Impl::GetSize(int32_t& width, int32_t& height) const
{
    width = bits_ ? bounds_.right : 0;
    height = bits_ ? bounds_.bottom : 0;
}

int CImage32Impl::SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    colorKey_ = uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
    return 0;
}

int CImage32Impl::SetColorKeyAt(int32_t x, int32_t y)
{
    if (!bits_ || x < 0 || y < 0 || x >= bounds_.right || y >= bounds_.bottom)
        return 1;
    colorKey_ = Row(y)[x] & 0x00FFFFFF;
    return 0;
}

uint32_t CImage32Impl::PixelAt(int32_t x, int32_t y) const
{
    if (!bits_ || x < 0 || y < 0 || x >= bounds_.right || y >= bounds_.bottom)
        return 0;
    return Row(y)[x];
}

int CImage32Impl::GetAlphaAt(int32_t x, int32_t y) const
{
    if (hasAlpha_)
        return PixelAt(x, y) >> 24;
    if (!bits_ || x < 0 || y < 0 || x >= bounds_.right || y >= bounds_.bottom)
        return 0;
    return Row(y)[x] == colorKey_ ? 0 : 255;
}

int CImage32Impl::Draw(BlendMode mode, bool mirrored, const CImage32& src, int32_t x, int32_t y, uint32_t weight1,
                       uint32_t weight2, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    const CImage32Impl* source = src.Impl();
    if (!source)
        return 0;
    // Without a rectangle of the caller's the clip is the destination bounds; a caller's
    // rectangle is limited in place.
    Rect ownClip = bounds_;
    Rect& c = clip ? *clip : ownClip;
    Render(mode, mirrored, {*source, x, y, weight1, weight2, srcRect, dstSize, c});
    return 0;
}

int CImage32Impl::BltKeyed(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                           Rect* clip)
{
    return Draw(BlendMode::kBltKeyed, false, src, x, y, 0, 0, srcRect, dstSize, clip);
}

int CImage32Impl::Blt(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return Draw(BlendMode::kBlt, false, src, x, y, 0, 0, srcRect, dstSize, clip);
}

int CImage32Impl::MixKeyed(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2,
                           const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return Draw(BlendMode::kMixKeyed, false, src, x, y, weight1, weight2, srcRect, dstSize, clip);
}

int CImage32Impl::Mix(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2,
                      const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return Draw(BlendMode::kMix, false, src, x, y, weight1, weight2, srcRect, dstSize, clip);
}

int CImage32Impl::AlphaMix(const CImage32& src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2,
                           const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return Draw(BlendMode::kAlphaMix, false, src, x, y, weight1, weight2, srcRect, dstSize, clip);
}

int CImage32Impl::BltAlpha(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                           Rect* clip)
{
    return Draw(BlendMode::kBltAlpha, false, src, x, y, 0, 0, srcRect, dstSize, clip);
}

int CImage32Impl::BlendAuto(const CImage32& src, int32_t x, int32_t y, int32_t level, const Rect* srcRect,
                            const Size* dstSize, Rect* clip)
{
    if (level == 0)
        return 0;
    if (level == 256)
        return DrawAuto(src, x, y, srcRect, dstSize, clip);
    const uint32_t l = static_cast<uint32_t>(level);
    const uint32_t c = l | l << 8 | l << 16;
    const BlendMode mode = src.HasAlpha() ? BlendMode::kAlphaMix : BlendMode::kMixKeyed;
    return Draw(mode, false, src, x, y, 0x00FFFFFF - c, c, srcRect, dstSize, clip);
}

int CImage32Impl::DrawAuto(const CImage32& src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize,
                           Rect* clip)
{
    const BlendMode mode = src.HasAlpha() ? BlendMode::kBltAlpha : BlendMode::kBltKeyed;
    return Draw(mode, false, src, x, y, 0, 0, srcRect, dstSize, clip);
}

namespace {

template <class Impl>
CImage32Impl* NewInMemAlloc()
{
    void* block = MemAlloc(sizeof(Impl));
    return block ? new (block) Impl() : nullptr;
}

} // namespace

CImage32Impl* NewImage32Impl(int cpuLevel)
{
    if (cpuLevel >= kCpuMmxCmov)
        return NewInMemAlloc<CImage32ImplMmxCmov>();
    if (cpuLevel == kCpuMmx)
        return NewInMemAlloc<CImage32ImplMmx>();
    return NewInMemAlloc<CImage32ImplPlain>();
}

void DestroyImage32Impl(CImage32Impl* impl)
{
    if (!impl)
        return;
    impl->~CImage32Impl();
    MemFree(impl);
}

// ---------------------------------------------------------------------------------------
// CImage32: forwards to its implementation. A source that is not a 32-bit image, or an image
// whose implementation could not be made, draws nothing.

namespace {

template <class Call>
int ForwardBlit(CImage32Impl* impl, CCanvas* src, Call&& call)
{
    const auto* image = dynamic_cast<const CImage32*>(src);
    if (!image || !impl)
        return kBlitNoPicture;
    return call(*impl, *image);
}

} // namespace

CImage32::CImage32() : CImage32(DetectCpuLevel()) {}

CImage32::CImage32(int cpuLevel)
{
    CImage32Impl* impl = NewImage32Impl(cpuLevel);
    impl_ = {impl, impl != nullptr};
}

int CImage32::BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.BltKeyed(image, x, y, srcRect, dstSize, clip);
    });
}

int CImage32::Blt(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.Blt(image, x, y, srcRect, dstSize, clip);
    });
}

int CImage32::DrawMixKeyed(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                           const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.MixKeyed(image, x, y, weight1, weight2, srcRect, dstSize, clip);
    });
}

int CImage32::DrawMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                      const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.Mix(image, x, y, weight1, weight2, srcRect, dstSize, clip);
    });
}

int CImage32::DrawAlphaMix(CCanvas* src, int32_t x, int32_t y, uint32_t weight1, uint32_t weight2, const Rect* srcRect,
                           const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.AlphaMix(image, x, y, weight1, weight2, srcRect, dstSize, clip);
    });
}

int CImage32::DrawAlpha(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.BltAlpha(image, x, y, srcRect, dstSize, clip);
    });
}

int CImage32::DrawBlendAuto(CCanvas* src, int32_t x, int32_t y, int32_t level, const Rect* srcRect, const Size* dstSize,
                            Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.BlendAuto(image, x, y, level, srcRect, dstSize, clip);
    });
}

int CImage32::DrawAuto(CCanvas* src, int32_t x, int32_t y, const Rect* srcRect, const Size* dstSize, Rect* clip)
{
    return ForwardBlit(impl_.Get(), src, [&](CImage32Impl& impl, const CImage32& image) {
        return impl.DrawAuto(image, x, y, srcRect, dstSize, clip);
    });
}

// The level is not reduced to a byte here, unlike the base's level forms.
int CImage32::DrawAlphaLevel(CCanvas* src, int32_t x, int32_t y, int32_t level)
{
    const uint32_t l = static_cast<uint32_t>(level);
    return DrawAlphaMix(src, x, y, LevelDestWeight(l), LevelSourceWeight(l), nullptr, nullptr, nullptr);
}

int CImage32::Mosaic(int32_t blockSize, const Rect* rect)
{
    return impl_.Get() ? impl_->Mosaic(blockSize, rect) : kBlitNoPicture;
}

int CImage32::Invert(const Rect* rect) { return impl_.Get() ? impl_->Invert(rect) : kBlitNoPicture; }

void CImage32::GetSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (impl_.Get())
        impl_->GetSize(width, height);
}

bool CImage32::IsLoaded() const { return impl_.Get() && impl_->IsLoaded(); }
bool CImage32::HasAlpha() const { return impl_.Get() && impl_->HasAlpha(); }

int CImage32::Fill(const Rect* rect) { return impl_.Get() ? impl_->Clear(CImage32Impl::kClearDefault, rect) : 1; }

int CImage32::Load(const std::string& name, uint8_t) { return impl_.Get() ? impl_->Load(name) : 1; }

int CImage32::Reserved(std::string, std::string, int32_t) { return 1; }

int CImage32::Release() { return impl_.Get() ? impl_->Release() : 0; }

int CImage32::SetColorKeyRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return impl_.Get() ? impl_->SetColorKeyRgb(red, green, blue) : 1;
}

int CImage32::SetColorKeyAt(int32_t x, int32_t y) { return impl_.Get() ? impl_->SetColorKeyAt(x, y) : 1; }

int CImage32::Recreate(int32_t width, int32_t height, bool) { return impl_.Get() ? impl_->Create(width, height) : 1; }

int CImage32::GetAlphaAt(int32_t x, int32_t y) const { return impl_.Get() ? impl_->GetAlphaAt(x, y) : 0; }

int CImage32::AlphaFromMask(const CImage32& mask, int32_t low, int32_t high, int32_t lowAlpha, int32_t highAlpha,
                            const Rect* rect)
{
    return impl_.Get() ? impl_->AlphaFromMask(mask, low, high, lowAlpha, highAlpha, rect) : kBlitNoPicture;
}
int CImage32::ScaleAlpha(int32_t level, const Rect* rect)
{
    return impl_.Get() ? impl_->ScaleAlpha(level, rect) : kBlitNoPicture;
}
int CImage32::CopyAlphaScaled(const CImage32& src, int32_t level, const Rect* rect)
{
    return impl_.Get() ? impl_->CopyAlphaScaled(src, level, rect) : kBlitNoPicture;
}
int CImage32::ScaleColor(int32_t level, const Rect* rect)
{
    return impl_.Get() ? impl_->ScaleColor(level, rect) : kBlitNoPicture;
}
int CImage32::InvertAlpha(const Rect* rect) { return impl_.Get() ? impl_->InvertAlpha(rect) : kBlitNoPicture; }
