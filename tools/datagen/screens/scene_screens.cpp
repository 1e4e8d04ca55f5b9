#include "screens/screen_content.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "datagen/content.h"
#include "screens/screen_list.h"

// The rock-paper-scissors screen, the LAN connect screen, the tutorial's menu and overlay and
// the ending.
namespace ScreenData {

namespace {

// The hands in the order of the reel's cells: the screen lets hand k beat hand k + 1 (mod 3),
// so rock beats scissors, scissors beat paper and paper beats rock.
constexpr const char* kHands[3] = {"ROCK", "SCISSORS", "PAPER"};

// The largest scale at which every hand's word fits `width`: the three words in one size.
int32_t HandWordScale(int32_t width)
{
    int32_t scale = 1;
    while (std::all_of(std::begin(kHands), std::end(kHands),
                       [&](const char* hand) { return ScreenPicture::TextWidth(hand, scale + 1) <= width; }))
        ++scale;
    return scale;
}

// A reel cell's hand: its shape (a stone, crossed blades, a sheet) large in a lighter tone,
// the word under it at the scale all three words share.
ScreenPicture HandCell(int32_t w, int32_t h, uint32_t tone, int32_t hand)
{
    ScreenPicture p = Button(w, h, tone, "");
    const uint32_t shape = Lighter(tone);
    const int32_t cx = w / 2, cy = h * 2 / 5, r = w / 3;
    if (hand == 0) {
        p.Disc(cx, cy, r, shape);
    } else if (hand == 2) {
        p.Fill(cx - r, cy - r * 5 / 4, 2 * r, r * 5 / 2, shape);
    } else {
        constexpr int32_t kBlade = 6;
        for (int32_t i = -r; i <= r; ++i)
            p.Fill(cx + i - kBlade / 2, cy + i - kBlade / 2, kBlade, kBlade, shape)
                .Fill(cx - i - kBlade / 2, cy + i - kBlade / 2, kBlade, kBlade, shape);
    }
    const int32_t border = std::max(1, std::min(w, h) / 12);
    const int32_t room = w - 2 * border - 4;
    return p.CentredText(kHands[hand], cx, h * 4 / 5, HandWordScale(room), room, 0xffffff);
}

// "janken/janken.txt": 7 the title and 8 its glow at the title's place; hand k of a reel cell
// is 10 + 5k, with its hovered, pressed and large forms after it (14 + 5k spare); 25 gives the
// cell size; 29-32 the first and second player's labels, plain and lit; 33-38 the reel's
// tiles; 41 and 42 the panel's sides. The others are spares.
void WriteJanken(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList list(out, J("janken/janken.txt"));
    constexpr int32_t kCellW = 100, kCellH = 200, kLarge = 120;
    const auto spare = [&](int32_t i) { list.Add("spare" + std::to_string(i), Button(16, 16, 0x404040, "")); };
    for (int32_t i = 0; i < 7; ++i)
        spare(i);
    list.Add("title", Button(400, 60, 0x603020, "ROCK PAPER SCISSORS"), Place(200, 40));
    list.Add("title_glow", Button(400, 60, 0xc08040, "ROCK PAPER SCISSORS"), Place(200, 40));
    spare(9);
    for (int32_t k = 0; k < 3; ++k) {
        const uint32_t tone = Tone(seed, 90 + k);
        const std::string hand = kHands[k];
        list.Add("hand" + std::to_string(k), HandCell(kCellW, kCellH, tone, k));
        list.Add("hand" + std::to_string(k) + "_hover", HandCell(kCellW, kCellH, Lighter(tone), k));
        list.Add("hand" + std::to_string(k) + "_press", HandCell(kCellW, kCellH, 0xe0a030, k));
        // The screen dims the losing hand's large picture in place, key pixels too: opaque but
        // for its key pixel, the dimmed hand shows no square of a dimmed key around it.
        ScreenPicture large(kLarge, kLarge, tone);
        large.Disc(kLarge / 2, kLarge / 2, kLarge / 2 - 2, Lighter(tone))
            .CentredText(hand, kLarge / 2, kLarge / 2, HandWordScale(kLarge - 12), kLarge - 12, 0x202020);
        list.Add("hand" + std::to_string(k) + "_large", large);
        spare(14 + 5 * k);
    }
    list.Add("cell", Button(kCellW, kCellH, 0x303030, "CELL"));
    for (int32_t i = 26; i < 29; ++i)
        spare(i);
    list.Add("first", Button(220, 60, 0x305080, "GO FIRST"));
    list.Add("first_lit", Button(220, 60, 0x6090d0, "GO FIRST"));
    list.Add("second", Button(220, 60, 0x503080, "GO SECOND"));
    list.Add("second_lit", Button(220, 60, 0x9060d0, "GO SECOND"));
    for (int32_t t = 0; t < 6; ++t)
        list.Add("tile" + std::to_string(t), Button(50, 200, Tone(seed, 100 + t), std::to_string(t)));
    for (int32_t i = 39; i < 41; ++i)
        spare(i);
    list.Add("panel_left", Button(50, 200, 0x505050, "<"));
    list.Add("panel_right", Button(50, 200, 0x505050, ">"));
    list.Write();
}

// "lan_duel/connect.txt": the panel slides up by the y of entries 1, 7 and 11 (its three parts:
// the name, the choice, the session); host and join buttons stand on the panel, everything
// else on the screen. Entry 5's number is the name box's size, the confirm button's picture a
// strip whose rows 108..149 are the button at rest.
constexpr int32_t kLanPanelX = 150, kLanPanelW = 500, kLanScreenH = 600;
// A place keeps its y below 1000, so the three screen-high windows of the panel overlap: each
// part's frame and caption keep to the rows no other state shows (the name box, which stays at
// 140..164 on the screen, above the choice's frame).
constexpr int32_t kLanChoiceY = 450, kLanSessionY = 990;
struct LanPanelPart {
    const char* caption;
    int32_t top, bottom;
};
constexpr LanPanelPart kLanParts[3] = {
    {"YOUR NAME", 60, kLanChoiceY - 10},
    {"HOST OR JOIN", kLanChoiceY + 170, kLanSessionY - 10},
    {"SESSIONS", kLanChoiceY + kLanScreenH, kLanSessionY + kLanScreenH - 60},
};
constexpr int32_t kConfirmX = 340, kConfirmY = 300, kConfirmW = 120;
constexpr int32_t kChoiceW = 160, kChoiceH = 60, kChoiceGap = 10;
constexpr int32_t kHostX = kConfirmX - kChoiceGap - kChoiceW, kJoinX = kConfirmX + kConfirmW + kChoiceGap;

void WriteLanConnect(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList list(out, J("lan_duel/connect.txt"));
    // The panel covers the middle from top to bottom: the caption keeps to the left margin.
    list.Add("lan_back",
             Backdrop(800, 600, Tone(seed, 110), "LAN DUEL CONNECT 0: BACKGROUND", {20, 8, kLanPanelX - 28}), 0,
             PictureFormat::kVlmLzss);
    ScreenPicture panel(kLanPanelW, kLanSessionY + kLanScreenH, 0x283040);
    for (const LanPanelPart& part : kLanParts) {
        panel.Frame(0, part.top, kLanPanelW, part.bottom - part.top, 3, 0x8090c0);
        panel.Text(part.caption, 20, part.top + 20, 3, 0xffffff);
    }
    // Its label low in the name's frame, left of the confirm button.
    panel.Text("LAN CONNECT 1: PANEL", 20, kLanChoiceY - 40, 1, 0x8090c0);
    // The choice's buttons at rest, drawn lit by their own pictures when chosen.
    for (const auto& [x, word] : {std::pair{kHostX, "HOST"}, std::pair{kJoinX, "JOIN"}})
        panel.Frame(x - kLanPanelX, kLanChoiceY + kConfirmY, kChoiceW, kChoiceH, 2, 0x8090c0)
            .CentredText(word, x - kLanPanelX + kChoiceW / 2, kLanChoiceY + kConfirmY + kChoiceH / 2, 3, kChoiceW - 10,
                         0x8090c0);
    list.Add("lan_panel", panel, Place(kLanPanelX, 0), PictureFormat::kVlmLzss);
    list.Add("lan_spare", Button(8, 8, 0x404040, ""));
    list.Add("name_hint", Button(400, 30, 0x405060, "TYPE YOUR NAME, THEN OK"), Place(200, 480));
    // The name box stays where it is in every state, under the caption of each part: clear of the
    // host list below it, which would cover it.
    list.Add("name_box", Button(8, 8, 0x404040, ""), Place(250, 140));
    list.Name("lan_spare.vlm", Place(300, 24));
    ScreenPicture confirm(kConfirmW, 149);
    const int32_t tops[6] = {0, 36, 64, 88, 108, 149};
    for (int32_t s = 0; s < 5; ++s)
        confirm.Fill(2 + 6 * (4 - s), tops[s] + 2, 116 - 12 * (4 - s), tops[s + 1] - tops[s] - 4, Tone(seed, 111 + s))
            .CentredText("OK", 60, (tops[s] + tops[s + 1]) / 2, 2, 100, 0xffffff);
    list.Add("confirm", confirm, Place(kConfirmX, kConfirmY));
    list.Add("lan_panel_choice", Button(8, 8, 0x404040, ""), Place(kLanPanelX, kLanChoiceY));
    list.Add("choice_hint", Button(400, 30, 0x405060, "HOST A DUEL OR JOIN ONE"), Place(200, 480));
    list.Add("host", Button(kChoiceW, kChoiceH, 0x307050, "HOST"), Place(kHostX, kLanChoiceY + kConfirmY));
    list.Add("join", Button(kChoiceW, kChoiceH, 0x305070, "JOIN"), Place(kJoinX, kLanChoiceY + kConfirmY));
    list.Add("lan_panel_session", Button(8, 8, 0x404040, ""), Place(kLanPanelX, kLanSessionY));
    list.Add("waiting", Button(300, 40, 0x504020, "WAITING FOR A PLAYER"), Place(250, 300));
    list.Add("no_host", Button(300, 40, 0x502020, "NO HOST FOUND"), Place(250, 300));
    list.Add("host_lit", Button(300, 24, 0x6080c0, ""), Place(250, 200));
    list.Write();
}

// The tutorial: the popup's three frames (the numbers of 0 and 1 the tallest text each
// takes), arrows 3-6, the page marker's strip, arrows 8 (up) and 9 (down); the guide's two
// portraits with their eyes; the lesson backgrounds; the menu of five lessons and the way back.
constexpr int32_t kLessons = Datagen::kTutorialLessons;

void WriteTutorial(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList popup(out, J("tutorial/popup.txt"));
    const int32_t heights[3] = {90, 140, 220};
    for (int32_t f = 0; f < 3; ++f) {
        ScreenPicture frame(420, heights[f], 0xf4f0e0);
        frame.Frame(0, 0, 420, heights[f], 3, 0x406080);
        popup.Add("popup_frame" + std::to_string(f), frame, f < 2 ? heights[f] - 40 : 0);
    }
    const char* arrows[4] = {"<", "<", ">", ">"};
    for (int32_t a = 0; a < 4; ++a)
        popup.Add("popup_arrow" + std::to_string(a), Button(28, 20, 0x406080, arrows[a]));
    popup.Add("popup_marker", Strip(6, 14, 14, 0x40), 6);
    popup.Add("popup_up", Button(28, 20, 0x406080, "+"));
    popup.Add("popup_down", Button(28, 20, 0x406080, "-"));
    popup.Write();
    for (int32_t side = 0; side < 2; ++side) {
        const std::string letter = side ? "r" : "l";
        ScreenList bustup(out, J("tutorial/bustup_" + letter + ".txt"));
        ScreenPicture portrait(220, 320, Tone(seed, 120 + side));
        portrait.Disc(110, 110, 80, 0xe0c0a0).Fill(50, 200, 120, 120, Lighter(Tone(seed, 120 + side)));
        portrait.Text(side ? "GUIDE R" : "GUIDE L", 60, 290, 2, 0xffffff);
        bustup.Add("guide_" + letter, portrait);
        bustup.Add("guide_" + letter + "_eyes_half", Button(100, 16, 0x806040, ""), Place(60, 86));
        bustup.Add("guide_" + letter + "_eyes_shut", Button(100, 6, 0x402010, ""), Place(60, 92));
        bustup.Write();
    }
    ScreenList backgrounds(out, J("tutorial/back.txt"));
    for (int32_t b = 0; b < 4; ++b)
        backgrounds.Add("lesson_back" + std::to_string(b),
                        Backdrop(800, 600, Tone(seed, 130 + b), "TUTORIAL BACKGROUND " + std::to_string(b + 1)), 0,
                        PictureFormat::kVlmLzss);
    backgrounds.Write();
    ScreenList menu(out, J("tutorial/menu.txt"));
    menu.Add("menu_back", Backdrop(800, 600, Tone(seed, 140), "TUTORIAL MENU 0: BACKDROP"), 0, PictureFormat::kVlmLzss);
    const auto word = [](int32_t item) {
        return item < kLessons ? "LESSON " + std::to_string(item + 1) : std::string("BACK");
    };
    for (int32_t item = 0; item <= kLessons; ++item)
        menu.Add("menu_item" + std::to_string(item), Button(280, 56, Tone(seed, 141), word(item)),
                 Place(460, 90 + 72 * item));
    for (int32_t item = 0; item <= kLessons; ++item)
        menu.Add("menu_lit" + std::to_string(item), Button(280, 56, Lighter(Tone(seed, 141)), word(item)));
    menu.Write();
}

// "ending/ending.txt": the backdrop, the foreground keyed on white (a bitmap: the screen keys
// it itself) and four pictures riding on it.
void WriteEnding(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList list(out, J("ending/ending.txt"));
    list.Add("ending_back", Backdrop(800, 600, Tone(seed, 150), "ENDING 0: BACKDROP"), 0, PictureFormat::kVlmLzss);
    ScreenPicture front(800, 600, 0xffffff);
    front.Fill(0, 0, 800, 120, 0x604830).Fill(0, 480, 800, 120, 0x604830);
    front.Text("ENDING 1: FOREGROUND", 10, 10, 2, 0xffe0a0).Text("THANK YOU FOR PLAYING", 200, 520, 3, 0xffe0a0);
    list.Add("ending_front", front, 0, PictureFormat::kBitmap);
    const int32_t xs[4] = {100, 300, 500, 650}, ys[4] = {30, 150, 300, 500};
    for (int32_t r = 0; r < 4; ++r)
        list.Add("ending_rider" + std::to_string(r), Button(60, 40, Tone(seed, 151 + r), std::to_string(r + 2)),
                 Place(xs[r], ys[r]));
    list.Write();
}

} // namespace

void WriteSceneScreens(Datagen::CDataFolder& out, uint32_t seed)
{
    WriteJanken(out, seed);
    WriteLanConnect(out, seed);
    WriteTutorial(out, seed);
    WriteEnding(out, seed);
}

} // namespace ScreenData
