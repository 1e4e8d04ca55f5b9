#include "platform/headless/headless_display.h"

#include <cstring>
#include <new>

namespace Platform {

namespace {

class CHeadlessSurface final : public CMemorySurface {
public:
    CHeadlessSurface(CHeadlessDisplay& display, int32_t width, int32_t height, bool cleared)
        : CMemorySurface(width, height, display.Mode(), CHeadlessDisplay::kGuardBytes, cleared), display_(display),
          generation_(display.LostGeneration())
    {
        if (!IsValid())
            return;
        for (int32_t y = 0; y < height; ++y)
            std::memset(Bits() + intptr_t(y) * Pitch() + RowBytes(), CHeadlessDisplay::kGuardValue,
                        size_t(Pitch() - RowBytes()));
    }

    ~CHeadlessSurface() override
    {
        if (auto slot = primarySlot_.lock())
            if (*slot == this)
                *slot = nullptr;
    }
    void BecomePrimary()
    {
        primarySlot_ = display_.PrimarySlot();
        if (auto slot = primarySlot_.lock())
            *slot = this;
    }

    int Lock(uint8_t*& bits, int32_t& pitch) override
    {
        if (IsLost())
            return kSurfaceLost;
        const int outcome = display_.LockOutcome(this);
        return outcome == kSurfaceOk ? CMemorySurface::Lock(bits, pitch) : outcome;
    }
    void Unlock() override { display_.LogUnlock(this); }
    bool IsLost() const override { return display_.IsLostSince(generation_); }
    DrawContext* GetDC() override { return display_.GetDCFails() || IsLost() ? nullptr : CMemorySurface::GetDC(); }

    bool GuardsIntact()
    {
        for (int32_t y = 0; y < Height(); ++y) {
            const uint8_t* guard = Bits() + intptr_t(y) * Pitch() + RowBytes();
            for (int32_t i = 0; i < Pitch() - RowBytes(); ++i)
                if (guard[i] != CHeadlessDisplay::kGuardValue)
                    return false;
        }
        return true;
    }

private:
    CHeadlessDisplay& display_;
    int generation_;
    std::weak_ptr<CDisplaySurface*> primarySlot_;
};

} // namespace

CHeadlessDisplay::CHeadlessDisplay(SurfaceFormat mode) : mode_(mode), desktopFormat_(mode) {}

namespace {

// The depth the game's code expects for a format: four-byte pixels count as 32 bits.
int32_t DepthOf(SurfaceFormat format) { return int32_t(format.bitCount); }

} // namespace

void CHeadlessDisplay::SetDesktop(int32_t width, int32_t height, SurfaceFormat format)
{
    desktopWidth_ = width;
    desktopHeight_ = height;
    desktopFormat_ = format;
    if (!fullScreen_) {
        mode_ = format;
        desktopBits_ = DepthOf(format);
    }
}

int CHeadlessDisplay::SetDisplayMode(CWindow*, const DisplayModeRequest& mode)
{
    modeLog_.push_back(mode);
    if (!mode.fullScreen) {
        if (refuseWindowed_)
            return kDisplayRefused;
        fullScreen_ = false;
        mode_ = desktopFormat_;
        desktopBits_ = DepthOf(desktopFormat_);
        return kDisplayOk;
    }
    const SurfaceFormat format = EmulatedFormat(mode.bits, layout_);
    if (format.bitCount == 0 || mode.width <= 0 || mode.height <= 0)
        return kDisplayRefused;
    for (int32_t bits : refusedBits_)
        if (bits == mode.bits)
            return kDisplayRefused;
    fullScreen_ = true;
    mode_ = format;
    modeWidth_ = mode.width;
    modeHeight_ = mode.height;
    desktopBits_ = mode.bits;
    return kDisplayOk;
}

void CHeadlessDisplay::RestoreDisplayMode()
{
    ++restores_;
    fullScreen_ = false;
    mode_ = desktopFormat_;
    desktopBits_ = DepthOf(desktopFormat_);
}

int CHeadlessDisplay::AttachClipper(CWindow*)
{
    if (clipperFailStep_ != 0)
        return clipperFailStep_;
    clipperAttached_ = true;
    return kDisplayOk;
}

int CHeadlessDisplay::GetSystemPalette(PaletteColour* entries, int max) const
{
    int n = 0;
    for (; n < max && n < int(palette_.size()); ++n)
        entries[n] = palette_[size_t(n)];
    return n;
}

int CHeadlessDisplay::Commit(CDisplaySurface* primary)
{
    if (!primary || primary != *primary_)
        return kDisplayRefused;
    ++commits_;
    return kDisplayOk;
}

bool CHeadlessDisplay::TakeCreateFailure()
{
    if (failCreates_ <= 0)
        return false;
    --failCreates_;
    return true;
}

std::unique_ptr<CMemorySurface> CHeadlessDisplay::Make(int32_t width, int32_t height, bool cleared)
{
    std::unique_ptr<CMemorySurface> s(new (std::nothrow) CHeadlessSurface(*this, width, height, cleared));
    if (s && !s->IsValid())
        s.reset();
    return s;
}

std::unique_ptr<CDisplaySurface> CHeadlessDisplay::CreateOffscreen(int32_t width, int32_t height, bool)
{
    if (TakeCreateFailure())
        return nullptr;
    return Make(width, height, true);
}

std::unique_ptr<CDisplaySurface> CHeadlessDisplay::CreateOffscreenUncleared(int32_t width, int32_t height, bool)
{
    if (TakeCreateFailure())
        return nullptr;
    std::unique_ptr<CMemorySurface> s = Make(width, height, false);
    if (!s)
        return s;
    ++uncleared_;
    if (unclearedFill_ >= 0)
        for (int32_t y = 0; y < height; ++y)
            std::memset(s->Bits() + intptr_t(y) * s->Pitch(), unclearedFill_, size_t(s->RowBytes()));
    return s;
}

std::unique_ptr<CDisplaySurface> CHeadlessDisplay::CreatePrimary(bool backBuffer, int32_t width, int32_t height)
{
    if (TakeCreateFailure())
        return nullptr;
    std::unique_ptr<CMemorySurface> primary =
        Make(width ? width : ScreenWidth(), height ? height : ScreenHeight(), true);
    if (primary)
        static_cast<CHeadlessSurface*>(primary.get())->BecomePrimary();
    if (!primary || !backBuffer)
        return primary;
    if (failBackBuffer_)
        return nullptr;
    std::shared_ptr<CMemorySurface> back = Make(primary->Width(), primary->Height(), true);
    if (!back)
        return nullptr;
    primary->AttachBackBuffer(std::move(back));
    return primary;
}

int CHeadlessDisplay::LockOutcome(const CDisplaySurface* surface)
{
    if (failLocks_)
        return kSurfaceFailed;
    if (stillDrawing_ > 0) {
        --stillDrawing_;
        return kSurfaceStillDrawing;
    }
    Log({surface, true});
    return kSurfaceOk;
}

void CHeadlessDisplay::Log(const SurfaceLockEvent& event)
{
    if (log_.size() >= 2 * kLockLogKept)
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kLockLogKept));
    log_.push_back(event);
    ++logged_;
}

bool HeadlessGuardsIntact(const CDisplaySurface* surface)
{
    auto* headless = dynamic_cast<const CHeadlessSurface*>(surface);
    return headless && const_cast<CHeadlessSurface*>(headless)->GuardsIntact();
}

} // namespace Platform
