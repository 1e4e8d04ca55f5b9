#include "platform/dib.h"

#include <cstdlib>
#include <cstring>

namespace Platform {

CDib::~CDib() { Release(); }

int CDib::Create(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (Allocate(width, height, bitsPerPixel) != 0)
        return 1;
    std::memset(target_.bits, 0, size_t(target_.pitch) * size_t(target_.height));
    return 0;
}

int CDib::Allocate(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    Release();
    const bool depthOk = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                         bitsPerPixel == 24 || bitsPerPixel == 32;
    if (width <= 0 || height <= 0 || !depthOk)
        return 1;
    const uint64_t pitch = (uint64_t(width) * uint64_t(bitsPerPixel) + 31) / 32 * 4;
    const uint64_t bytes = pitch * uint64_t(height);
    if (pitch > INT32_MAX || bytes > (uint64_t(1) << 40))
        return 1;
    void* block = std::aligned_alloc(8, (bytes + 7) / 8 * 8);
    if (!block)
        return 1;
    target_ = {static_cast<uint8_t*>(block), width, height, static_cast<int32_t>(pitch), bitsPerPixel};
    return 0;
}

void CDib::Release()
{
    std::free(target_.bits);
    target_ = {};
}

} // namespace Platform
