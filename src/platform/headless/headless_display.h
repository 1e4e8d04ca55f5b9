#pragma once
#include <cstddef>
#include <cstdint>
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
    int32_t ScreenWidth() const override { return fullScreen_ ? modeWidth_ : desktopWidth_; }
    int32_t ScreenHeight() const override { return fullScreen_ ? modeHeight_ : desktopHeight_; }
    std::unique_ptr<CDisplaySurface> CreateOffscreen(int32_t width, int32_t height, bool systemMemory) override;
    std::unique_ptr<CDisplaySurface> CreateOffscreenUncleared(int32_t width, int32_t height,
                                                              bool systemMemory) override;
    std::unique_ptr<CDisplaySurface> CreatePrimary(bool backBuffer, int32_t width, int32_t height) override;
    int SetDisplayMode(CWindow* window, const DisplayModeRequest& mode) override;
    void RestoreDisplayMode() override;
    int AttachClipper(CWindow* window) override;
    void ReleaseClipper() override { clipperAttached_ = false; }
    int Commit(CDisplaySurface* primary) override;
    int GetSystemPalette(PaletteColour* entries, int max) const override;
    void SetSystemPalette(std::vector<PaletteColour> palette) { palette_ = std::move(palette); }

    // The desktop a window shows on: its size and format (8-bit palettised included). A
    // window's mode takes the desktop's format.
    void SetDesktop(int32_t width, int32_t height, SurfaceFormat format);
    void SetEmulatedLayout(EmulatedLayout layout) { layout_ = layout; }
    // Full-screen depths (16, 24, 32) the display refuses, and whether it refuses a window.
    void RefuseFullScreenBits(int32_t bits) { refusedBits_.push_back(bits); }
    void RefuseWindowed(bool refuse) { refuseWindowed_ = refuse; }
    // The clipper step (kClipperCreateFailed .. kClipperAttachFailed) that fails; 0 none.
    void FailClipperStep(int step) { clipperFailStep_ = step; }

    int CommitCount() const { return commits_; }
    // The primary surface made last, while it lives; null otherwise.
    CDisplaySurface* Primary() const { return *primary_; }
    const std::vector<DisplayModeRequest>& ModeLog() const { return modeLog_; }
    int RestoreDisplayModeCount() const { return restores_; }
    bool ClipperAttached() const { return clipperAttached_; }
    // The slot that names the primary; a primary clears it when it goes, unless the display
    // went first.
    std::weak_ptr<CDisplaySurface*> PrimarySlot() const { return primary_; }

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
    // The pixels of surfaces made uncleared start as this byte rather than as the memory came,
    // so that a pixel read before it is written shows; -1 leaves them.
    void FillUncleared(int value) { unclearedFill_ = value; }
    // Surfaces made uncleared so far.
    int UnclearedCount() const { return uncleared_; }

    // The latest locks and unlocks, oldest first: at least the last kLockLogKept of them
    // (all since the last clear while there are no more), never more than twice that, so a
    // long run that never clears it stays small. Older events are dropped kLockLogKept at a time.
    static constexpr size_t kLockLogKept = 1024;
    const std::vector<SurfaceLockEvent>& LockLog() const { return log_; }
    // Every lock and unlock since the last clear, dropped ones included.
    uint64_t LockEventCount() const { return logged_; }
    void ClearLockLog()
    {
        log_.clear();
        logged_ = 0;
    }
    int StillDrawingLeft() const { return stillDrawing_; }

    // What the surfaces ask of their display.
    bool IsLostSince(int generation) const { return generation != lostGeneration_; }
    int LostGeneration() const { return lostGeneration_; }
    int LockOutcome(const CDisplaySurface* surface);
    void LogUnlock(const CDisplaySurface* surface) { Log({surface, false}); }
    bool GetDCFails() const { return failGetDC_; }

private:
    bool TakeCreateFailure();
    void Log(const SurfaceLockEvent& event);
    std::unique_ptr<CMemorySurface> Make(int32_t width, int32_t height, bool cleared);

    SurfaceFormat mode_;
    SurfaceFormat desktopFormat_;
    int32_t desktopWidth_ = 800;
    int32_t desktopHeight_ = 600;
    int32_t modeWidth_ = 800;
    int32_t modeHeight_ = 600;
    EmulatedLayout layout_ = EmulatedLayout::kPrimary;
    std::vector<int32_t> refusedBits_;
    bool refuseWindowed_ = false;
    int clipperFailStep_ = 0;
    bool clipperAttached_ = false;
    int commits_ = 0;
    int restores_ = 0;
    std::shared_ptr<CDisplaySurface*> primary_ = std::make_shared<CDisplaySurface*>(nullptr);
    std::vector<DisplayModeRequest> modeLog_;
    std::vector<PaletteColour> palette_;
    int32_t desktopBits_ = 32;
    bool fullScreen_ = false;
    int lostGeneration_ = 0;
    int failCreates_ = 0;
    bool failBackBuffer_ = false;
    bool failLocks_ = false;
    int stillDrawing_ = 0;
    int unclearedFill_ = -1;
    int uncleared_ = 0;
    bool failGetDC_ = false;
    std::vector<SurfaceLockEvent> log_;
    uint64_t logged_ = 0;
};

// A headless surface's guard bytes (after every row) are all still kGuardValue; false for
// surfaces of other backends.
bool HeadlessGuardsIntact(const CDisplaySurface* surface);

} // namespace Platform
