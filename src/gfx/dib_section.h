#pragma once
#include <cstdint>

#include "platform/dib.h"

// A temporary device-independent picture of any depth with a handle to draw into, used
// while pictures are decoded.
class CDibSection {
public:
    CDibSection() = default;
    virtual ~CDibSection() { Release(); }
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    // 0, or 1 when the picture cannot be made (it then holds nothing).
    int Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    // Create with the pixels left uncleared, for a caller that writes every one of them.
    int Allocate(int32_t width, int32_t height, int32_t bitsPerPixel);
    int Release();
    // 1 when there is no picture, else 0 with its size.
    int GetSize(int32_t& width, int32_t& height) const;

    uint8_t* Bits() const { return dib_.Bits(); }
    int32_t BitsPerPixel() const { return dib_.BitsPerPixel(); }
    Platform::DibHandle Handle() { return dib_.Handle(); }

private:
    Platform::CDib dib_;
};
