#include "support/text_inspector.h"

#include <algorithm>
#include <cstring>

namespace TestSupport {

TextPicture PictureOf(const CImage32& image)
{
    TextPicture p;
    image.GetSize(p.width, p.height);
    const CImage32Impl* impl = image.Impl();
    if (!impl || !impl->Bits())
        return {};
    p.rgb.resize(size_t(p.width) * size_t(p.height));
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            p.rgb[size_t(y) * size_t(p.width) + size_t(x)] = impl->Row(y)[x] & 0xFFFFFF;
    return p;
}

TextPicture PictureOf(const CSurface& surface)
{
    TextPicture p;
    surface.GetSize(p.width, p.height);
    if (surface.Format() != kPixelXrgb32 || !surface.View().valid)
        return {};
    p.rgb.resize(size_t(p.width) * size_t(p.height));
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            uint32_t v = 0;
            std::memcpy(&v, surface.View().Row(y) + x * 4, 4);
            p.rgb[size_t(y) * size_t(p.width) + size_t(x)] = v & 0xFFFFFF;
        }
    }
    return p;
}

Rect InkBounds(const TextPicture& picture, uint32_t background)
{
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == background)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.left == INT32_MAX ? Rect{} : box;
}

std::map<uint32_t, int64_t> ColourHistogram(const TextPicture& picture)
{
    std::map<uint32_t, int64_t> counts;
    for (uint32_t v : picture.rgb)
        ++counts[v];
    return counts;
}

TextPicture TurnedClockwise(const TextPicture& picture)
{
    TextPicture t;
    t.width = picture.height;
    t.height = picture.width;
    t.rgb.resize(picture.rgb.size());
    for (int32_t r = 0; r < picture.height; ++r)
        for (int32_t i = 0; i < picture.width; ++i)
            t.rgb[size_t(i) * size_t(t.width) + size_t(t.width - 1 - r)] = picture.At(i, r);
    return t;
}

} // namespace TestSupport
