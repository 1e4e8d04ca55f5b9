#pragma once
#include <string>

#include "support/duel_data_writer.h"
#include "support/layout_writer.h"

namespace TestSupport {

// "duel/effect/affect.txt" under a game folder: entry 0 a striped texture taller than the
// marks, entries 1-5 the mark shapes, squares growing with the shape number.
inline void WriteHighlightPictures(const std::string& root)
{
    const std::string folder = root + "/data/J/duel/effect/";
    PicturePixels texture(56, 96, 0x000000);
    for (int y = 0; y < 96; y += 12)
        texture.FillRect(0, y, 56, 6, 0x20C0FF);
    texture.FillRect(0, 90, 56, 6, 0xFF4080);
    texture.Write(folder + "affect0.bmp");
    LayoutFileWriter list;
    list.Entry("affect0.bmp");
    for (int k = 1; k <= 5; ++k) {
        PicturePixels mask(56, 64, 0);
        mask.FrameRect(24 - 4 * k, 28 - 5 * k, 8 + 8 * k, 8 + 10 * k, 3, 0xFFFFFF);
        mask.Write(folder + "affect" + std::to_string(k) + ".bmp");
        list.Entry("affect" + std::to_string(k) + ".bmp");
    }
    list.Write(folder + "affect.txt");
}

} // namespace TestSupport
