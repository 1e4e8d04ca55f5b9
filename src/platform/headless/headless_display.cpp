#include "platform/headless/headless_display.h"

#include <cstring>
#include <new>

namespace Platform {

namespace {

class CHeadlessSurface final : public CMemorySurface {
public:
    CHeadlessSurface(CHeadlessDisplay& display, int32_t width, int32_t height)
        : CMemorySurface(width, height, display.Mode(), CHeadlessDisplay::kGuardBytes), display_(display),
          generation_(display.LostGeneration())
    {
        if (!IsValid())
            return;
        for (int32_t y = 0; y < height; ++y)
            std::memset(Bits() + intptr_t(y) * Pitch() + RowBytes(), CHeadlessDisplay::kGuardValue,
                        size_t(Pitch() - RowBytes()));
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
};

} // namespace

CHeadlessDisplay::CHeadlessDisplay(SurfaceFormat mode) : mode_(mode) {}

bool CHeadlessDisplay::TakeCreateFailure()
{
    if (failCreates_ <= 0)
        return false;
    --failCreates_;
    return true;
}

std::unique_ptr<CMemorySurface> CHeadlessDisplay::Make(int32_t width, int32_t height)
{
    std::unique_ptr<CMemorySurface> s(new (std::nothrow) CHeadlessSurface(*this, width, height));
    if (s && !s->IsValid())
        s.reset();
    return s;
}

std::unique_ptr<CDisplaySurface> CHeadlessDisplay::CreateOffscreen(int32_t width, int32_t height, bool)
{
    if (TakeCreateFailure())
        return nullptr;
    return Make(width, height);
}

std::unique_ptr<CDisplaySurface> CHeadlessDisplay::CreatePrimary(bool backBuffer, int32_t width, int32_t height)
{
    if (TakeCreateFailure())
        return nullptr;
    std::unique_ptr<CMemorySurface> primary = Make(width ? width : ScreenWidth(), height ? height : ScreenHeight());
    if (!primary || !backBuffer)
        return primary;
    if (failBackBuffer_)
        return nullptr;
    std::shared_ptr<CMemorySurface> back = Make(primary->Width(), primary->Height());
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
    log_.push_back({surface, true});
    return kSurfaceOk;
}

bool HeadlessGuardsIntact(const CDisplaySurface* surface)
{
    auto* headless = dynamic_cast<const CHeadlessSurface*>(surface);
    return headless && const_cast<CHeadlessSurface*>(headless)->GuardsIntact();
}

} // namespace Platform
