#include "support/frame_writer.h"

namespace TestSupport {

Frame ContactSheet(const std::vector<Frame>& frames, int32_t columns, int32_t shrink, int32_t gap, uint32_t background)
{
    if (frames.empty() || columns <= 0 || shrink <= 0 || gap < 0)
        return {};
    const int32_t width = frames[0].width, height = frames[0].height;
    for (const Frame& f : frames)
        if (f.width != width || f.height != height || f.pixels.size() != size_t(width) * size_t(height))
            return {};
    const int32_t thumbW = width / shrink, thumbH = height / shrink;
    if (thumbW <= 0 || thumbH <= 0)
        return {};
    const int32_t count = int32_t(frames.size());
    const int32_t across = count < columns ? count : columns;
    const int32_t down = (count + columns - 1) / columns;
    Frame sheet;
    sheet.width = across * (thumbW + gap) + gap;
    sheet.height = down * (thumbH + gap) + gap;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xFF000000u | background);
    const uint32_t area = uint32_t(shrink) * uint32_t(shrink);
    for (int32_t i = 0; i < count; ++i) {
        const Frame& f = frames[size_t(i)];
        const int32_t left = gap + (i % columns) * (thumbW + gap);
        const int32_t top = gap + (i / columns) * (thumbH + gap);
        for (int32_t ty = 0; ty < thumbH; ++ty)
            for (int32_t tx = 0; tx < thumbW; ++tx) {
                uint32_t r = 0, g = 0, b = 0;
                for (int32_t y = ty * shrink; y < (ty + 1) * shrink; ++y)
                    for (int32_t x = tx * shrink; x < (tx + 1) * shrink; ++x) {
                        const uint32_t p = f.pixels[size_t(y) * size_t(width) + size_t(x)];
                        r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                    }
                sheet.pixels[size_t(top + ty) * size_t(sheet.width) + size_t(left + tx)] =
                    0xFF000000u | (r / area) << 16 | (g / area) << 8 | (b / area);
            }
    }
    return sheet;
}

} // namespace TestSupport
