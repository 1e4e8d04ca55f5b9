#include "datagen/content.h"
#include "writers/layout_writer.h"
#include "writers/picture_writers.h"

namespace Datagen {

namespace {

constexpr int kCursorSize = 12;

// A square of one colour inside a one-pixel frame of the key colour (its top-left pixel).
std::string FramedBitmap(uint32_t rgb)
{
    Writers::BitmapPicture picture;
    picture.width = kCursorSize;
    picture.height = kCursorSize;
    picture.pixels.assign(kCursorSize * kCursorSize, rgb);
    for (int i = 0; i < kCursorSize; ++i) {
        picture.pixels[i] = picture.pixels[(kCursorSize - 1) * kCursorSize + i] = 0;
        picture.pixels[i * kCursorSize] = picture.pixels[i * kCursorSize + kCursorSize - 1] = 0;
    }
    return Writers::BitmapFile(picture);
}

} // namespace

// The lists and pictures of every screen. For now the cursor list start-up reads, found
// through its fallback letter in every language.
int WriteScreens(CDataFolder& folder, const Options& options)
{
    const std::string list = Writers::LayoutFileWriter()
                                 .Comment("cursor pictures; level = hot spot x * 1000 + y")
                                 .Entry("cursor_none.bmp", 0)
                                 .Entry("cursor_arrow.bmp", 0)
                                 .Entry("cursor_hold.bmp", 0)
                                 .Bytes();
    const bool written = folder.Put("data/cursor/cursor_e.txt", list) &&
                         folder.Put("data/cursor/cursor_none.bmp", FramedBitmap(0)) &&
                         folder.Put("data/cursor/cursor_arrow.bmp", FramedBitmap(0xff8000)) &&
                         folder.Put("data/cursor/cursor_hold.bmp", FramedBitmap(0x00c0ff));
    return written ? 0 : 2;
}

} // namespace Datagen
