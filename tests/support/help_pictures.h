#pragma once
#include <string>

#include "support/duel_data_writer.h"
#include "support/layout_writer.h"

namespace TestSupport {

// "duel/help/help.txt" under a game folder: bubbles 0..9 of 40 x 20, bubble 9 wider (120),
// each filled with its own colour 0x102030 + topic inside a 2-pixel margin.
inline void WriteHelpPictures(const std::string& root)
{
    const std::string folder = root + "/data/J/duel/help/";
    LayoutFileWriter list;
    for (int t = 0; t <= 9; ++t) {
        const int32_t w = t == 9 ? 120 : 40;
        PicturePixels p(w, 20, 0);
        p.FillRect(2, 2, w - 4, 16, 0x102030 + t);
        p.Write(folder + "help" + std::to_string(t) + ".bmp");
        list.Entry("help" + std::to_string(t) + ".bmp");
    }
    list.Write(folder + "help.txt");
}

} // namespace TestSupport
