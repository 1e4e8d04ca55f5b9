#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "digit_strips.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/number_counter.h"
#include "ui/picture_list.h"

// The life display block as tests write it: panel and match lists loaded from written
// folders, a table of field points, the local side, the LAN answer and the match as set, and
// a record of every step a counter reports.
namespace LifePanels {

// Where the written panel pictures go (x, y) and their colours.
inline constexpr int32_t kDigitsRight = 590, kDigitsLocalY = 515, kDigitsOtherY = 35;
inline constexpr int32_t kPanelX = 500, kPanelLocalY = 500, kPanelOtherY = 20;
inline constexpr int32_t kGaugeX = 510, kGaugeLocalY = 505, kGaugeOtherY = 25, kGaugeWidth = 80;
inline constexpr int32_t kFrameLocalY = 530, kFrameOtherY = 50;
inline constexpr int32_t kMarksX = 700, kMarksLocalY = 100, kMarksOtherY = 300;
inline constexpr int32_t kBands = 10 * 10000 + 20 * 100 + 30; // rows 0-10, 10-20, 20-30

inline uint32_t BackgroundColour(int32_t o) { return 0x000101u + uint32_t(o); }
inline uint32_t GaugeColour(int32_t o) { return 0x000201u + uint32_t(o); }
inline uint32_t FrameColour(int32_t o) { return 0x000301u + uint32_t(o); }
inline uint32_t MarkColour(int32_t entry) { return 0x000A00u + uint32_t(entry); }

inline int32_t Packed(int32_t x, int32_t y) { return x * 1000 + y; }

// A picture of one colour whose pixel (0, 0), which loaded pictures take their key from, is
// the key colour.
inline std::string SolidPicture(int32_t w, int32_t h, uint32_t rgb)
{
    TestSupport::BitmapPicture b;
    b.width = w;
    b.height = h;
    b.pixels.assign(size_t(w * h), rgb);
    b.pixels[0] = DigitStrips::kKey;
    return TestSupport::BitmapFile(b);
}

inline std::string StripPicture(int32_t glyphs, int32_t w, int32_t h)
{
    TestSupport::BitmapPicture b;
    b.width = glyphs * w;
    b.height = h;
    b.pixels = DigitStrips::Pixels(glyphs, w, h);
    return TestSupport::BitmapFile(b);
}

// Writes the number-font list (a 12-glyph loss strip 22 high, a gain strip whose level of 0
// means 10 glyphs, 20 high), the panel list and the match list below root.
inline void WriteLifeData(const std::string& root)
{
    using TestSupport::LayoutFileWriter;
    using TestSupport::WriteFile;
    const std::string font = root + "/data/J/duel/font/";
    LayoutFileWriter numbers;
    for (int i = 0; i < 6; ++i)
        numbers.Entry("unused.bmp");
    numbers.Entry("loss.bmp", 12).Entry("gain.bmp", 0).Write(font + "number.txt");
    WriteFile(font + "loss.bmp", StripPicture(12, 12, 22));
    WriteFile(font + "gain.bmp", StripPicture(10, 12, 20));

    const std::string life = root + "/data/J/duel/life/";
    LayoutFileWriter()
        .Entry("digits.bmp", kDigitsRight * 1000000 + kDigitsOtherY * 1000 + kDigitsLocalY)
        .Entry("frame0.bmp", Packed(kPanelX, kFrameLocalY))
        .Entry("frame1.bmp", Packed(kPanelX, kFrameOtherY))
        .Entry("back0.bmp", Packed(kPanelX, kPanelLocalY))
        .Entry("back1.bmp", Packed(kPanelX, kPanelOtherY))
        .Entry("gauge0.bmp", Packed(kGaugeX, kGaugeLocalY))
        .Entry("gauge1.bmp", Packed(kGaugeX, kGaugeOtherY))
        .Write(life + "lifepoint.txt");
    WriteFile(life + "digits.bmp", StripPicture(10, 12, 20));
    for (int32_t o = 0; o < 2; ++o) {
        const std::string n = std::to_string(o);
        WriteFile(life + "frame" + n + ".bmp", SolidPicture(100, 4, FrameColour(o)));
        WriteFile(life + "back" + n + ".bmp", SolidPicture(100, 40, BackgroundColour(o)));
        WriteFile(life + "gauge" + n + ".bmp", SolidPicture(kGaugeWidth, 6, GaugeColour(o)));
    }
    LayoutFileWriter marks;
    marks.Entry("m0.bmp", kMarksX * 1000000 + kMarksOtherY * 1000 + kMarksLocalY).Entry("m1.bmp", kBands);
    for (int e = 2; e < 9; ++e)
        marks.Entry("m" + std::to_string(e) + ".bmp");
    marks.Write(life + "match.txt");
    for (int e = 0; e < 9; ++e)
        WriteFile(life + "m" + std::to_string(e) + ".bmp", SolidPicture(6, 30, MarkColour(e)));
}

class TestLifeBlock : public CLifeDisplayOwner {
public:
    TestLifeBlock()
    {
        CResourceList::LoadFromData(panel, "duel/life/lifepoint.txt");
        CResourceList::LoadFromData(marks, "duel/life/match.txt");
    }
    CPictureListBase* PanelList() override { return &panel; }
    CPictureListBase* MatchList() override { return &marks; }
    Point ZonePoint(int32_t side, int32_t pile, int32_t index) override
    {
        asked.emplace_back(side, pile, index);
        return PointOf(side, pile, index);
    }
    int32_t LocalSide() override { return local; }
    bool IsLanDuel() override { return lan; }
    LifeMatchMarks MatchMarks() override { return match; }
    void OnLifeStep(int32_t side, int32_t step) override { steps.emplace_back(side, step); }

    // The point table.
    static Point PointOf(int32_t side, int32_t pile, int32_t index)
    {
        return {100 + 30 * pile + index, 150 + 200 * side + 3 * index};
    }

    CFolderPictureList panel, marks;
    int32_t local = 0;
    bool lan = false;
    LifeMatchMarks match;
    std::vector<std::pair<int32_t, int32_t>> steps;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> asked;
};

} // namespace LifePanels
