#include "support/picture_folder_writer.h"

#include <vector>

#include "support/picture_writers.h"
#include "support/temp_dir.h"

namespace TestSupport {

void WriteSolidPicture(const std::string& path, int32_t width, int32_t height, uint32_t rgb)
{
    BitmapPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitCount = 24;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
    WriteFile(path, BitmapFile(picture));
}

void WriteFramedPicture(const std::string& path, int32_t width, int32_t height, uint32_t rgb)
{
    BitmapPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitCount = 24;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)] = 0;
    WriteFile(path, BitmapFile(picture));
}

void WriteLetterPictures(const std::string& root, const std::string& pattern, const std::string& letters,
                         int32_t baseWidth, uint32_t rgb)
{
    const std::size_t at = pattern.find('?');
    if (at == std::string::npos) {
        WriteSolidPicture(root + "/" + pattern, baseWidth, 2, rgb);
        return;
    }
    for (std::size_t k = 0; k < letters.size(); ++k) {
        std::string name = pattern;
        name[at] = letters[k];
        WriteSolidPicture(root + "/" + name, baseWidth + static_cast<int32_t>(k), 2, rgb);
    }
}

} // namespace TestSupport
