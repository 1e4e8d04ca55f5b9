#include "support/scene_data_writer.h"

#include <vector>

#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"
#include "support/picture_writers.h"
#include "support/temp_dir.h"

namespace TestSupport {

void SceneDataWriter::WriteAll()
{
    WriteTitleLogos();
    WriteJanken();
    WriteEnding();
}

void SceneDataWriter::WriteTitleLogos()
{
    LayoutFileWriter list;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "logo" + std::to_string(i) + ".bmp";
        WriteSolidPicture(Data("title/" + name), 800, 600, kLogoColours[i]);
        list.Entry(name);
    }
    list.Write(Data("title/title.txt"));
}

void SceneDataWriter::WriteJanken()
{
    LayoutFileWriter list;
    for (int32_t i = 0; i < kJankenEntries; ++i) {
        int32_t w = 16, h = 16;
        const bool hand = i >= 10 && i < 25;
        if (hand && (i - 10) % 5 == 3) {
            w = h = kJankenLargeSize;
        } else if (hand || i == 25) {
            w = kJankenCellWidth;
            h = kJankenCellHeight;
        } else if (i >= 33 && i <= 38) {
            w = 50;
            h = kJankenCellHeight;
        }
        const std::string name = "j" + std::to_string(i) + ".bmp";
        WriteFramedPicture(Data("janken/" + name), w, h, JankenColour(i));
        // The title pictures stand at (300, 20).
        if (i == 7 || i == 8)
            list.Entry(name, 300 * 1000 + 20);
        else
            list.Entry(name);
    }
    list.Write(Data("janken/janken.txt"));
}

void SceneDataWriter::WriteEnding()
{
    LayoutFileWriter list;
    WriteSolidPicture(Data("ending/back.bmp"), 800, 600, kEndingBackdrop);
    list.Entry("back.bmp");
    BitmapPicture front;
    front.width = 800;
    front.height = 600;
    front.bitCount = 24;
    front.pixels.assign(800u * 600u, kEndingForeground);
    for (int32_t y = 0; y < 600; ++y)
        if (y < kEndingBand || y >= 600 - kEndingBand)
            for (int32_t x = 0; x < 800; ++x)
                front.pixels[static_cast<std::size_t>(y) * 800u + static_cast<std::size_t>(x)] = 0xffffff;
    WriteFile(Data("ending/front.bmp"), BitmapFile(front));
    list.Entry("front.bmp");
    for (int i = 0; i < 4; ++i) {
        const std::string name = "rider" + std::to_string(i) + ".bmp";
        WriteFramedPicture(Data("ending/" + name), kEndingRiderSize, kEndingRiderSize, kEndingRiderColour);
        list.Entry(name, kEndingRiderX[i] * 1000 + kEndingRiderY[i]);
    }
    list.Write(Data("ending/ending.txt"));
}

} // namespace TestSupport
