#pragma once
#include <cstdint>

namespace Platform {

// What drawing into a device-independent picture needs: the top-down rows and their
// layout. Text drawing takes one of these as its target.
struct DibTarget {
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0; // bytes per row, a multiple of 4
    int32_t bitsPerPixel = 0;
};

using DibHandle = DibTarget*;

// A device-independent picture in memory: rows top-down, each padded to 4 bytes (at 32
// bits per pixel the rows are contiguous), 8-byte aligned.
class CDib {
public:
    CDib() = default;
    ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // 0 on success; 1 for a size of 0 or less, an unsupported depth or no memory (the
    // picture is then empty).
    int Create(int32_t width, int32_t height, int32_t bitsPerPixel = 32);
    // Create without clearing the pixels, for a caller that writes every one of them.
    int Allocate(int32_t width, int32_t height, int32_t bitsPerPixel = 32);
    void Release();

    bool IsEmpty() const { return target_.bits == nullptr; }
    uint8_t* Bits() const { return target_.bits; }
    int32_t Width() const { return target_.width; }
    int32_t Height() const { return target_.height; }
    int32_t Pitch() const { return target_.pitch; }
    int32_t BitsPerPixel() const { return target_.bitsPerPixel; }
    // The handle drawing code targets; null while empty.
    DibHandle Handle() { return IsEmpty() ? nullptr : &target_; }

private:
    DibTarget target_;
};

} // namespace Platform
