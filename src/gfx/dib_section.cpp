#include "gfx/dib_section.h"

int CDibSection::Create(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    Release();
    return dib_.Create(width, height, bitsPerPixel) == 0 ? 0 : 1;
}

int CDibSection::Allocate(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    Release();
    return dib_.Allocate(width, height, bitsPerPixel) == 0 ? 0 : 1;
}

int CDibSection::Release()
{
    dib_.Release();
    return 0;
}

int CDibSection::GetSize(int32_t& width, int32_t& height) const
{
    if (dib_.IsEmpty())
        return 1;
    width = dib_.Width();
    height = dib_.Height();
    return 0;
}
