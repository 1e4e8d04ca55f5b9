#pragma once
#include <algorithm>
#include <string>

#include "support/duel_data_writer.h"
#include "support/layout_writer.h"

namespace TestSupport {

// The result scene's lists for tests, golden images and the looking tool: "duel/get/youget.txt" and
// "duel/match/match.txt", plain boxes with their entry numbers and the levels the screens read
// (positions packed as x * 1000 + y).
inline void WriteResultData(const std::string& root)
{
    const std::string data = root + "/data/J/";
    const auto box = [&](LayoutFileWriter& list, const std::string& folder, int entry, int w, int h, uint32_t colour,
                         int level) {
        PicturePixels p(w, h, 0x000000);
        p.FillRect(1, 1, w - 2, h - 2, colour);
        p.FrameRect(1, 1, w - 2, h - 2, 2, 0xFFFFFF);
        const std::string text = std::to_string(entry);
        const int scale = std::max(1, std::min({h / 8, 5, (w - 8) / std::max(1, PicturePixels::TextWidth(text, 1))}));
        p.Text(text, (w - PicturePixels::TextWidth(text, scale)) / 2, (h - 5 * scale) / 2, scale, 0xFFFFFF);
        const std::string name = "r" + std::to_string(entry) + ".bmp";
        p.Write(data + folder + name);
        list.Entry(name, level);
    };
    LayoutFileWriter get;
    box(get, "duel/get/", 0, 360, 64, 0xC08020, 90);  // banner, one card: its centre line
    box(get, "duel/get/", 1, 360, 64, 0x403010, 0);   // its flash
    box(get, "duel/get/", 2, 40, 64, 0xFFFFC0, 0);    // its shine
    box(get, "duel/get/", 3, 420, 64, 0xC06020, 80);  // banner, three cards
    box(get, "duel/get/", 4, 420, 64, 0x402010, 0);   // its flash
    box(get, "duel/get/", 5, 40, 64, 0xFFFFC0, 0);    // its shine
    box(get, "duel/get/", 6, 360, 64, 0xFFFFFF, 0);   // the shine's mask
    box(get, "duel/get/", 7, 16, 16, 0xFFFF80, 0);    // sparkle
    box(get, "duel/get/", 8, 24, 176, 0xE0E0FF, 0);   // sheen
    box(get, "duel/get/", 9, 100, 28, 0xE02020, 330); // new label; its level: the cards' centre line
    box(get, "duel/get/", 10, 100, 28, 0xFF6060, 0);  // label sweeps
    box(get, "duel/get/", 11, 100, 28, 0xFF9090, 0);
    box(get, "duel/get/", 12, 300, 120, 0x204060, 250480); // offer panel
    box(get, "duel/get/", 13, 120, 40, 0x208040, 270540);  // redraw button, hovered
    box(get, "duel/get/", 14, 120, 40, 0x40C060, 0);
    box(get, "duel/get/", 15, 120, 40, 0x804020, 410540); // take button, hovered
    box(get, "duel/get/", 16, 120, 40, 0xC06040, 0);
    get.Write(data + "duel/get/youget.txt");

    const auto frame = [&](LayoutFileWriter& list, int entry, int w, int h, uint32_t colour) {
        PicturePixels p(w, h, 0x000000);
        p.FrameRect(1, 1, w - 2, h - 2, 4, colour);
        const std::string name = "r" + std::to_string(entry) + ".bmp";
        p.Write(data + "duel/match/" + name);
        list.Entry(name, 0);
    };
    LayoutFileWriter match;
    box(match, "duel/match/", 0, 480, 220, 0x303050, 0);    // board
    box(match, "duel/match/", 1, 60, 60, 0x2060C0, 280300); // won mark's top; the first mark's place
    box(match, "duel/match/", 2, 80, 80, 0x601010, 0);      // lost mark's base
    box(match, "duel/match/", 3, 60, 60, 0xC02040, 120000); // lost mark's top; the step between marks
    box(match, "duel/match/", 4, 80, 80, 0x102050, 0);      // won mark's base
    box(match, "duel/match/", 5, 80, 80, 0x808080, 0);      // draw mark
    box(match, "duel/match/", 6, 240, 60, 0x20A0E0, 0);     // match won
    box(match, "duel/match/", 7, 240, 60, 0xE02060, 0);     // match lost
    box(match, "duel/match/", 8, 240, 60, 0xA0A0A0, 0);     // match drawn
    frame(match, 9, 500, 240, 0x8080C0);                    // the board's outer frames
    frame(match, 10, 520, 260, 0x505080);
    match.Write(data + "duel/match/match.txt");
}

} // namespace TestSupport
