#include "screens/screen_content.h"

#include "screens/screen_list.h"

// The title logos, the title menu's four pages, the options page and the cursor.
namespace ScreenData {

namespace {

constexpr int32_t kRows = 5;
// Both menu pages and their glow strips stand here, one row of kRowHeight per item.
constexpr int32_t kPageX = 250, kPageY = 250, kPageWidth = 300, kRowHeight = 48;
constexpr const char* kMainRows[kRows] = {"DUEL", "DECK CONSTRUCTION", "CARD LIST", "OPTIONS", "QUIT"};
constexpr const char* kDuelRows[kRows] = {"SINGLE DUEL", "MATCH", "(NO ACTION)", "REPLAY", "LAN DUEL"};

// A menu page: its rows as boxes, `light` 0 the page itself, 1..4 the glow levels, 5 and 6
// the flash of a chosen row.
ScreenPicture MenuPage(const char* const rows[kRows], uint32_t tone, int32_t light)
{
    ScreenPicture page(kPageWidth, kRows * kRowHeight);
    uint32_t fill = tone;
    for (int32_t step = 0; step < light; ++step)
        fill = Lighter(fill) & (step < 2 ? 0xffffff : 0xefefef);
    if (light >= 5)
        fill = light == 5 ? 0xf0d060 : 0xffffff;
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t y = r * kRowHeight;
        page.Fill(4, y + 3, kPageWidth - 8, kRowHeight - 6, fill);
        page.Frame(4, y + 3, kPageWidth - 8, kRowHeight - 6, 2, 0xe0e0e0);
        page.CentredText(rows[r], kPageWidth / 2, y + kRowHeight / 2, 3, kPageWidth - 16,
                         light >= 3 ? 0x202020 : 0xffffff);
    }
    return page;
}

void WriteTitleList(Datagen::CDataFolder& root, uint32_t seed)
{
    ScreenList list(root, J("title/title.txt"));
    const uint32_t backTone = Tone(seed, 0);
    // 0-2: the backdrop, which the logo scene shows first, and the two other logos.
    list.Add("title_back", Backdrop(800, 600, backTone, "TITLE LIST 0: BACKDROP (LOGO 1 OF 3)"), 0,
             PictureFormat::kVlmLzss);
    for (int32_t logo = 1; logo < 3; ++logo) {
        ScreenPicture p =
            Backdrop(800, 600, Tone(seed, logo),
                     "TITLE LIST " + std::to_string(logo) + ": LOGO " + std::to_string(logo + 1) + " OF 3");
        p.CentredText("DEMO DATA", 400, 280, 10, 760, 0xffffff);
        list.Add("logo" + std::to_string(logo), p, 0, PictureFormat::kVlmLzss);
    }
    for (int32_t unused = 3; unused < 5; ++unused)
        list.Add("unused" + std::to_string(unused), Button(16, 16, Tone(seed, unused), ""), Place(0, 0));
    // 5: the intro's backdrop; 6: the logo over both.
    list.Add("intro_back", Backdrop(800, 600, backTone & 0x3f3f3f, "TITLE LIST 5: INTRO BACKDROP"), 0,
             PictureFormat::kVlmLzss);
    ScreenPicture logo(500, 120, 0x203060);
    logo.Frame(0, 0, 500, 120, 4, 0xf0c040).CentredText("CARD DUEL", 250, 52, 9, 480, 0xf0e0a0);
    logo.Text("TITLE LIST 6: LOGO", 10, 104, 1, 0xc0c0c0);
    list.Add("logo", logo, Place(150, 60));
    // 7-13 and 14-20: each page, four glow levels and two flash frames.
    const char* const* pages[2] = {kMainRows, kDuelRows};
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t light = 0; light < 7; ++light)
            list.Add((p == 0 ? "main" : "duel") + std::to_string(light), MenuPage(pages[p], Tone(seed, 10 + p), light),
                     Place(kPageX, kPageY));
    // 21-26: the logo's two parts, each with the light that sweeps it and a spare.
    for (int32_t part = 0; part < 2; ++part) {
        const int32_t x = part == 0 ? 150 : 400;
        list.Add("logo_part" + std::to_string(part), Button(250, 120, 0x305080, part == 0 ? "CARD" : "DUEL"),
                 Place(x, 60));
        ScreenPicture sweep(60, 120, 0xf0f0c0);
        list.Add("logo_sweep" + std::to_string(part), sweep, Place(x, 60));
        list.Add("logo_spare" + std::to_string(part), Button(16, 16, 0x404040, ""), Place(0, 0));
    }
    // 27: the rival level mark at the row's start; 28's number is the marks' spacing, its
    // picture with 29 the rising mark's frames, 30 and 31 the dropping mark's.
    constexpr int32_t kMark = 24, kSpacing = 30;
    const auto mark = [&](uint32_t rgb, const std::string& sign) {
        ScreenPicture m(kMark, kMark);
        m.Disc(kMark / 2, kMark / 2, kMark / 2 - 1, rgb).CentredText(sign, kMark / 2, kMark / 2, 2, kMark, 0x202020);
        return m;
    };
    list.Add("level_mark", mark(0xf0c040, ""), Place(kPageX + 15, kPageY + kRows * kRowHeight + 12));
    list.Add("level_rise0", mark(0xa0e0ff, "-"), kSpacing);
    list.Add("level_rise1", mark(0x60a0ff, "-"), 0);
    list.Add("level_drop0", mark(0xfff080, "+"), 0);
    list.Add("level_drop1", mark(0xffc040, "+"), 0);
    // 32, 33: the level-down and level-up labels; 34 a spare.
    const int32_t labelY = kPageY + kRows * kRowHeight + 44;
    list.Add("level_down", Button(200, 28, 0x603030, "RIVAL LEVEL DOWN"), Place(300, labelY));
    list.Add("level_up", Button(200, 28, 0x306030, "RIVAL LEVEL UP"), Place(300, labelY));
    list.Add("spare34", Button(16, 16, 0x404040, ""), Place(0, 0));
    // 35, 36: the LAN page's two choices.
    list.Add("lan_own", Button(220, 120, Tone(seed, 35), "OWN DECK"), Place(150, 300));
    list.Add("lan_other", Button(220, 120, Tone(seed, 36), "OTHER COLLECTION"), Place(430, 300));
    list.Write();
}

// The options page: entry 0 the panel with every choice's label and the slider's track, 1-8
// the lit choices (items 2-9), 9 a spare, 10 the slider's knob at the track's start, 11 the
// track's end and 12's number the knob's step.
constexpr int32_t kPanelX = 120, kPanelY = 100, kPanelW = 560, kPanelH = 400;
constexpr int32_t kChoiceW = 160, kChoiceH = 36;
constexpr int32_t kKnobX = 230, kKnobY = 420, kKnobW = 20, kKnobH = 28, kStep = 20;

struct Choice {
    const char* word;
    int32_t x, y;
};
constexpr Choice kChoices[8] = {{"WINDOW", 150, 160},      {"FULL SCREEN", 330, 160}, {"16 BIT", 150, 220},
                                {"24 BIT", 330, 220},      {"32 BIT", 510, 220},      {"EARLIER ON", 150, 290},
                                {"EARLIER OFF", 330, 290}, {"COPY LIMIT", 510, 290}};

void WriteOptionList(Datagen::CDataFolder& root, uint32_t seed)
{
    ScreenList list(root, J("title/option.txt"));
    ScreenPicture panel(kPanelW, kPanelH, 0x202838);
    panel.Frame(0, 0, kPanelW, kPanelH, 3, 0x8090c0);
    panel.Text("OPTIONS", 16, 14, 3, 0xffffff);
    for (const Choice& c : kChoices) {
        panel.Frame(c.x - kPanelX, c.y - kPanelY, kChoiceW, kChoiceH, 1, 0x707890);
        panel.CentredText(c.word, c.x - kPanelX + kChoiceW / 2, c.y - kPanelY + kChoiceH / 2, 2, kChoiceW - 8,
                          0x8088a0);
    }
    // The slider: its arrows either side of the track the knob moves along.
    const int32_t track = 15 * kStep + kKnobW;
    panel.Text("VOLUME", kKnobX - kPanelX - 2 * kKnobW, kKnobY - kPanelY - 22, 2, 0xc0c0c0);
    panel.Fill(kKnobX - kPanelX, kKnobY - kPanelY + kKnobH / 2 - 2, track, 4, 0x606880);
    panel.CentredText("<", kKnobX - kPanelX - kKnobW / 2, kKnobY - kPanelY + kKnobH / 2, 3, kKnobW, 0xffffff);
    panel.CentredText(">", kKnobX - kPanelX + track + kKnobW / 2, kKnobY - kPanelY + kKnobH / 2, 3, kKnobW, 0xffffff);
    panel.Text("OPTION LIST 0: PANEL", 16, kPanelH - 16, 1, 0x8088a0);
    list.Add("option_panel", panel, Place(kPanelX, kPanelY));
    for (int32_t i = 0; i < 8; ++i)
        list.Add("option" + std::to_string(i + 1), Button(kChoiceW, kChoiceH, Tone(seed, 40 + i), kChoices[i].word),
                 Place(kChoices[i].x, kChoices[i].y));
    list.Add("option_spare", Button(16, 16, 0x404040, ""), Place(0, 0));
    list.Add("knob", Button(kKnobW, kKnobH, 0xe0a030, ""), Place(kKnobX, kKnobY));
    list.Add("track_end", Button(4, 4, 0x606880, ""), Place(kKnobX + 15 * kStep + kKnobW, kKnobY));
    list.Name("option_spare.vlm", kStep);
    list.Write();
}

// The cursor: entry 0 the click ripple's ring, 1 the arrow, 2 the arrow held down, 3 on the
// shapes the duel and the deck editor pick (shape + 2). Each level is the hot spot.
void WriteCursorList(Datagen::CDataFolder& root)
{
    ScreenList list(root, "data/cursor/cursor_e.txt");
    ScreenPicture ring(32, 32);
    ring.Disc(16, 16, 15, 0xffffc0).Disc(16, 16, 11, kKey);
    list.Add("ripple", ring, Place(16, 16));
    const auto arrow = [](uint32_t rgb) {
        ScreenPicture a(20, 24);
        for (int32_t row = 0; row < 18; ++row)
            a.Fill(1, 1 + row, 1 + row * 2 / 3, 1, row == 17 ? 0x202020 : rgb);
        a.Fill(6, 13, 3, 10, rgb);
        for (int32_t row = 0; row < 18; ++row)
            a.Fill(1 + row * 2 / 3, 1 + row, 1, 1, 0x202020);
        return a;
    };
    list.Add("arrow", arrow(0xffffff), Place(1, 1));
    list.Add("arrow_held", arrow(0xffd040), Place(1, 1));
    // The duel shows action kind k as shape k + 1; the deck editor's refused drop is shape 13
    // (the duel leaves the plain arrow for the one kind that would use it). Each is the arrow
    // with its word above and left of its tip: the pointer acts on the hand at the screen's foot
    // and on the piles at its right edge, where a word below or right of it would be cut off.
    // The unused shapes are the plain arrow.
    const char* const words[16] = {"SUMMON",    "FLIP", "ATTACK",    "ACTIVATE", "SET",    "TO DEFENCE",
                                   "TO ATTACK", "NEXT", "SURRENDER", "",         "SUMMON", "SET",
                                   "NO DROP",   "",     "",          ""};
    constexpr int32_t kLabelHeight = 13;
    for (int32_t shape = 1; shape <= 16; ++shape) {
        const std::string name = "shape" + std::to_string(shape);
        const std::string word = words[shape - 1];
        if (word.empty()) {
            list.Add(name, arrow(0xffffff), Place(1, 1));
            continue;
        }
        const int32_t labelWidth = ScreenPicture::TextWidth(word, 1) + 8;
        const uint32_t tone = shape == 13 ? 0xc03030 : Tone(0x51, shape);
        ScreenPicture s(labelWidth + 20, kLabelHeight + 24);
        s.Fill(0, 0, labelWidth, kLabelHeight, 0x202020).Fill(1, 1, labelWidth - 2, kLabelHeight - 2, tone);
        s.Text(word, 4, 3, 1, 0xffffff);
        // The arrow's tip, its hot spot, at the label's bottom-right corner.
        s.Paste(arrow(0xffffff), labelWidth, kLabelHeight - 1);
        list.Add(name, s, Place(labelWidth + 1, kLabelHeight));
    }
    list.Write();
}

} // namespace

void WriteTitleScreens(Datagen::CDataFolder& root, uint32_t seed)
{
    WriteTitleList(root, seed);
    WriteOptionList(root, seed);
    WriteCursorList(root);
}

} // namespace ScreenData
