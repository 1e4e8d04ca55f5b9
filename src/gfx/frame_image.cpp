#include "gfx/frame_image.h"

#include <png.h>
#include <zlib.h>

#include "gfx/pixel_format.h"
#include "gfx/surface.h"

FrameImage ReadFrameImage(const CSurface& surface)
{
    const PixelView& view = surface.View();
    if (!view.valid || !view.bits)
        return {};
    FrameImage image;
    const int32_t width = view.bounds.right;
    const int32_t height = view.bounds.bottom;
    const bool direct = VisitDirectFormat(surface.Format(), [&](auto traits) {
        using Traits = decltype(traits);
        image.pixels.reserve(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = view.Row(y);
            for (int32_t x = 0; x < width; ++x) {
                const Rgb c = Traits::ToRgb(Traits::Load(row + x * Traits::kBytes));
                image.pixels.push_back(0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        }
    });
    if (!direct)
        return {};
    image.width = width;
    image.height = height;
    return image;
}

uint32_t FrameImageCrc(const FrameImage& image)
{
    if (image.pixels.empty())
        return 0;
    const auto* bytes = reinterpret_cast<const Bytef*>(image.pixels.data());
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call; a frame is far smaller.
    crc = crc32(crc, bytes, uInt(image.pixels.size() * sizeof(uint32_t)));
    return uint32_t(crc);
}

bool WriteFrameImagePng(const std::string& path, const FrameImage& image)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    // The words 0xFFRRGGBB lie in memory as B, G, R, A on the little-endian machines we run on.
    png.format = PNG_FORMAT_BGRA;
    const int written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr);
    png_image_free(&png);
    return written != 0;
}
