// Windows bitmaps through the picture decoder: open, size, drawing into small pictures of
// two formats, the 24-bit pixel reader and the palette.
#include <vector>

#include "fs/file_stream.h"
#include "fs/memory_file.h"
#include "gfx/picture_decoder.h"
#include "platform/bitmap_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String name = MemoryFile::Publish(data, uint32_t(size));
    CFileStream stream;
    if (stream.Load(name) == 0) {
        PictureDecoder decoder;
        if (decoder.OpenBitmap(stream) == 0) {
            int32_t w = 0, h = 0;
            if (decoder.GetSize(w, h) == 0) {
                for (Platform::SurfaceFormat mode : {Platform::kModeXrgb32, Platform::kModeRgb565}) {
                    const int32_t pitch = 16 * int32_t(mode.bitCount / 8);
                    std::vector<uint8_t> pixels(size_t(pitch) * 16);
                    Platform::DrawContext dc{pixels.data(), 16, 16, pitch, mode};
                    decoder.Draw(&dc);
                }
                if (int64_t(w) * h <= (1 << 20)) {
                    std::vector<uint32_t> out(size_t(w) * size_t(h));
                    decoder.ReadPixels32(reinterpret_cast<uint8_t*>(out.data()), w * 4);
                }
            }
            PaletteEntry entries[256];
            decoder.BuildPalette(entries);
        }
    }
    MemoryFile::Withdraw(data);
    return 0;
}
