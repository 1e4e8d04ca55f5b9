#include "support/tutorial_data_writer.h"

#include <utility>

#include "support/duel_data_writer.h"
#include "support/layout_writer.h"
#include "support/save_writers.h"
#include "support/temp_dir.h"

namespace TestSupport {

namespace {

constexpr uint32_t kKey = 0x000000;

} // namespace

TutorialDataWriter::TutorialDataWriter(std::string root) : root_(std::move(root)) {}

std::string TutorialDataWriter::DataPath(const std::string& relative) const { return root_ + "/data/J/" + relative; }

void TutorialDataWriter::Box(const std::string& path, int32_t w, int32_t h, uint32_t rgb)
{
    PicturePixels p(w, h, kKey);
    p.FillRect(1, 1, w - 2, h - 2, rgb);
    p.Write(path);
}

uint32_t TutorialDataWriter::PopupColour(int32_t picture)
{
    return 0x101080 + static_cast<uint32_t>(picture) * 0x140C00;
}

void TutorialDataWriter::WriteAll()
{
    WritePopup();
    WriteBustups();
    WriteBackgrounds(kBackgrounds);
    WriteMenu(kLessons);
}

void TutorialDataWriter::WritePopup()
{
    LayoutFileWriter list;
    for (int32_t i = 0; i < 3; ++i) {
        const std::string name = "frame" + std::to_string(i) + ".bmp";
        Box(DataPath("tutorial/" + name), kFrameWidth, kFrameHeights[i], PopupColour(i));
        if (i < 2)
            list.Entry(name, kFrameLevels[i]);
        else
            list.Entry(name);
    }
    for (int32_t i = 3; i < 7; ++i) {
        const std::string name = "arrow" + std::to_string(i) + ".bmp";
        Box(DataPath("tutorial/" + name), kArrowWidth, kArrowHeight, PopupColour(i));
        list.Entry(name);
    }
    {
        // The page marker: a strip of frames, each a box of its own shade.
        PicturePixels strip(kMarkerFrames * kMarkerSize, kMarkerSize, kKey);
        for (int32_t f = 0; f < kMarkerFrames; ++f)
            strip.FillRect(f * kMarkerSize + 1, 1, kMarkerSize - 2, kMarkerSize - 2,
                           PopupColour(7) + static_cast<uint32_t>(f) * 0x10);
        strip.Write(DataPath("tutorial/marker.bmp"));
        list.Entry("marker.bmp", kMarkerFrames);
    }
    for (int32_t i = 8; i < 10; ++i) {
        const std::string name = "arrow" + std::to_string(i) + ".bmp";
        Box(DataPath("tutorial/" + name), kArrowWidth, kArrowHeight, PopupColour(i));
        list.Entry(name);
    }
    list.Write(DataPath("tutorial/popup.txt"));
}

void TutorialDataWriter::WriteBustups()
{
    for (int32_t side = 0; side < 2; ++side) {
        const std::string letter = side ? "r" : "l";
        LayoutFileWriter list;
        Box(DataPath("tutorial/bustup_" + letter + ".bmp"), kPortraitWidth, kPortraitHeight, PortraitColour(side));
        list.Entry("bustup_" + letter + ".bmp");
        const char* eyes[2] = {"half", "shut"};
        for (int32_t e = 0; e < 2; ++e) {
            const std::string name = "eyes_" + letter + "_" + eyes[e] + ".bmp";
            Box(DataPath("tutorial/" + name), 40, 20, 0xF0F0F0 - static_cast<uint32_t>(e) * 0x404040);
            list.Entry(name, kEyesX * 1000 + kEyesY);
        }
        list.Write(DataPath("tutorial/bustup_" + letter + ".txt"));
    }
}

void TutorialDataWriter::WriteBackgrounds(int32_t count)
{
    LayoutFileWriter list;
    for (int32_t n = 0; n < count; ++n) {
        const std::string name = "back" + std::to_string(n) + ".bmp";
        Box(DataPath("tutorial/" + name), kBackgroundWidth, kBackgroundHeight, BackgroundColour(n));
        list.Entry(name);
    }
    list.Write(DataPath("tutorial/back.txt"));
}

void TutorialDataWriter::WriteMenu(int32_t lessons)
{
    LayoutFileWriter list;
    Box(DataPath("tutorial/menu_back.bmp"), 100, 80, 0x102030);
    list.Entry("menu_back.bmp");
    const int32_t items = lessons + 1;
    for (int32_t lit = 0; lit < 2; ++lit)
        for (int32_t i = 0; i < items; ++i) {
            const std::string name = std::string(lit ? "lit" : "item") + std::to_string(i) + ".bmp";
            Box(DataPath("tutorial/" + name), kItemWidth, kItemHeight, lit ? HighlightColour(i) : ItemColour(i));
            if (lit)
                list.Entry(name);
            else
                list.Entry(name, kItemX * 1000 + kItemTop + kItemStep * i);
        }
    list.Write(DataPath("tutorial/menu.txt"));
}

void TutorialDataWriter::WriteLesson(int32_t lesson, const std::vector<uint16_t>& commandWords)
{
    ReplaySpec spec;
    spec.commandWords = commandWords;
    WriteFile(DataPath("file/tutorial" + std::string(1, static_cast<char>('1' + lesson)) + ".vdr"),
              ReplayFileBytes(spec));
}

} // namespace TestSupport
