#pragma once
#include <vector>

#include "platform/memory_display.h"

// The display tests run on: surfaces in any emulated mode, every row followed by guard bytes,
// and hooks that make the display misbehave the ways a real one can.
namespace Platform {

struct SurfaceLockEvent {
    const CDisplaySurface* surface;
    bool lock; // false: unlock
    friend bool operator==(const SurfaceLockEvent&, const SurfaceLockEvent&) = default;
};

class CHeadlessDisplay final : public CDisplay {
public:
    static constexpr int32_t kGuardBytes = 8;
    static constexpr uint8_t kGuardValue = 0xA5;

    explicit CHeadlessDisplay(SurfaceFormat mode = kModeRgb565);

    SurfaceFormat Mode() const override { return mode_; }
    int32_t DesktopBitsPerPixel() const override { return desktopBits_; }
    bool IsFullScreen() const override { return fullScreen_; }
    int32_t ScreenWidth() const override { return 800; }
    int32_t ScreenHeight() const override { return 600; }
    std::unique_ptr<CDisplaySurface> CreateOffscreen(int32_t width, int32_t height, bool systemMemory) override;
    std::unique_ptr<CDisplaySurface> CreatePrimary(bool backBuffer, int32_t width, int32_t height) override;

    // Hooks. A mode switch leaves existing surfaces in their old mode.
    void SetMode(SurfaceFormat mode) { mode_ = mode; }
    void SetDesktopBits(int32_t bits) { desktopBits_ = bits; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    void MarkAllLost() { ++lostGeneration_; }
    void FailCreates(int count) { failCreates_ = count; }
    void FailBackBuffer(bool fail) { failBackBuffer_ = fail; }
    void FailLocks(bool fail) { failLocks_ = fail; }
    // The next `count` locks answer "still drawing" before one succeeds.
    void StillDrawing(int count) { stillDrawing_ = count; }
    void FailGetDC(bool fail) { failGetDC_ = fail; }

    const std::vector<SurfaceLockEvent>& LockLog() const { return log_; }
    void ClearLockLog() { log_.clear(); }
    int StillDrawingLeft() const { return stillDrawing_; }

    // What the surfaces ask of their display.
    bool IsLostSince(int generation) const { return generation != lostGeneration_; }
    int LostGeneration() const { return lostGeneration_; }
    int LockOutcome(const CDisplaySurface* surface);
    void LogUnlock(const CDisplaySurface* surface) { log_.push_back({surface, false}); }
    bool GetDCFails() const { return failGetDC_; }

private:
    bool TakeCreateFailure();
    std::unique_ptr<CMemorySurface> Make(int32_t width, int32_t height);

    SurfaceFormat mode_;
    int32_t desktopBits_ = 32;
    bool fullScreen_ = false;
    int lostGeneration_ = 0;
    int failCreates_ = 0;
    bool failBackBuffer_ = false;
    bool failLocks_ = false;
    int stillDrawing_ = 0;
    bool failGetDC_ = false;
    std::vector<SurfaceLockEvent> log_;
};

// A headless surface's guard bytes (after every row) are all still kGuardValue; false for
// surfaces of other backends.
bool HeadlessGuardsIntact(const CDisplaySurface* surface);

} // namespace Platform
