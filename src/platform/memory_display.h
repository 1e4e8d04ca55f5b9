#pragma once
#include <memory>

#include "platform/display.h"

// Surfaces in plain memory, shared by the real and the headless backend.
namespace Platform {

class CMemorySurface : public CDisplaySurface {
public:
    // Rows of width pixels of the mode, each followed by `padding` bytes; all of them zero, or
    // left as the memory came when not `cleared`.
    CMemorySurface(int32_t width, int32_t height, SurfaceFormat mode, int32_t padding, bool cleared = true);
    bool IsValid() const { return memory_ != nullptr; }

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    SurfaceFormat Format() const override { return mode_; }
    int Lock(uint8_t*& bits, int32_t& pitch) override;
    void Unlock() override {}
    bool IsLost() const override { return false; }
    DrawContext* GetDC() override;
    int ReleaseDC(DrawContext* dc) override;
    std::shared_ptr<CDisplaySurface> BackBuffer() override { return backBuffer_; }

    void AttachBackBuffer(std::shared_ptr<CMemorySurface> back) { backBuffer_ = std::move(back); }
    uint8_t* Bits() { return memory_.get(); }
    int32_t Pitch() const { return pitch_; }
    int32_t RowBytes() const { return width_ * int32_t(mode_.bitCount / 8); }

private:
    int32_t width_, height_, pitch_ = 0;
    SurfaceFormat mode_;
    std::unique_ptr<uint8_t[]> memory_;
    DrawContext dc_;
    bool dcHeld_ = false;
    std::shared_ptr<CMemorySurface> backBuffer_;
};

} // namespace Platform
