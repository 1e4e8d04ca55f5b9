#pragma once
// Small 32-bit images for the image tests: made from a list of pixels, read back whole.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "gfx/image32.h"

namespace Image32Test {

// An image of w x h filled row by row from the list; pixels the list leaves out are 0.
inline void Create(CImage32& image, int32_t w, int32_t h, std::initializer_list<uint32_t> pixels = {})
{
    ASSERT_EQ(image.Recreate(w, h, false), 0);
    auto it = pixels.begin();
    for (int32_t y = 0; y < h && it != pixels.end(); ++y)
        for (int32_t x = 0; x < w && it != pixels.end(); ++x)
            image.Impl()->Row(y)[x] = *it++;
}

// Every pixel, row by row.
inline std::vector<uint32_t> Pixels(const CImage32& image)
{
    int32_t w = 0, h = 0;
    image.GetSize(w, h);
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < h; ++y)
        out.insert(out.end(), image.Impl()->Row(y), image.Impl()->Row(y) + w);
    return out;
}

} // namespace Image32Test
