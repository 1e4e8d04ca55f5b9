#include "screens/screen_content.h"

#include "screens/screen_list.h"

// The card list ("list/") and the deck editor's pictures ("deck_c/"): backgrounds with holes
// where the panels and buttons show through, digit and glyph strips, text panels and bars.
namespace ScreenData {

namespace {

// The card list: the text panel fills the left column, the 10 x 5 grid of mini faces starts
// at (240, 40) with cells of 55 x 87.
constexpr int32_t kPanelW = 217;
constexpr int32_t kGridX = 236, kGridY = 40;
constexpr int32_t kEditionY = 6, kEditionW = 100, kEditionH = 26, kThisEditionX = 240, kAllEditionsX = 350;
// The numbers are drawn in the labels' own size and spacing, so that they read as one line with
// them: the page line at scale 2 ("PAGE 1 / 23"), the owned count at scale 1 beside its label.
constexpr int32_t kPageScale = 2, kCountScale = 1;
constexpr int32_t kPageLineY = 568, kPageLabelX = 320;
// The page number (at most two digits) one space after the label, the separator one space
// after that, the page count one space after the separator.
constexpr int32_t kPageDigitsX = kPageLabelX + 5 * 6 * kPageScale;
constexpr int32_t kPageSlashX = kPageDigitsX + 3 * 6 * kPageScale;
constexpr int32_t kPageCountX = kPageSlashX + 2 * 6 * kPageScale;
// The caption: in the band between the grid (its last row's selection frame reaches y 480) and
// the page buttons (y 520), where the list draws nothing. The owned count's label: one space
// left of the count, which ends at x 790 and is at most nine glyphs wide.
constexpr int32_t kCaptionY = 494;
constexpr int32_t kCountRight = 790, kCountGlyphs = 9;
constexpr int32_t kOwnedLabelY = 15;
constexpr int32_t kOwnedLabelX = kCountRight - (kCountGlyphs + 1) * 6 * kCountScale - 11 * 6 * kCountScale;

// A strip of glyphs as the block font draws text at that scale: each glyph where the text would
// put it, in a cell of the font's advance, so numbers drawn from it look like the labels.
ScreenPicture TextGlyphs(const std::string& glyphs, int32_t scale, uint32_t rgb)
{
    const int32_t advance = 6 * scale;
    ScreenPicture p(static_cast<int32_t>(glyphs.size()) * advance, ScreenPicture::kGlyphHeight * scale);
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        p.Text(std::string(1, glyphs[g]), static_cast<int32_t>(g) * advance, 0, scale, rgb);
    return p;
}

void WriteListScene(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList list(out, J("list/list_scene.txt"));
    const uint32_t tone = Tone(seed, 60);
    // The page arrows: the screen draws one only while it has the focus, so the backgrounds
    // show both at rest, dimmer, and a player sees where the pages turn.
    struct Arrow {
        const char* stem;
        const char* word;
        int32_t x;
    };
    constexpr Arrow kArrows[2] = {{"previous", "<", 240}, {"next", ">", 740}};
    constexpr int32_t kArrowY = 520, kArrowW = 60, kArrowH = 32;
    // The backgrounds let the panel, drawn first, show through. The edition buttons are drawn
    // first too, but only while earlier editions' cards are owned: a hole for them would show
    // whatever the screen held before, so the background covers them.
    const auto background = [&](uint32_t t, const std::string& label) {
        ScreenPicture p(800, 600, t);
        p.Paste(Backdrop(800 - kPanelW, 600, t, label, {kGridX - kPanelW, kCaptionY}), kPanelW, 0);
        p.Fill(0, 0, kPanelW, 600, kKey);
        p.Text("CARD LIST", 470, 12, 2, 0xffffff).Text("OWNED/CARDS", kOwnedLabelX, kOwnedLabelY, 1, 0xc0c0c0);
        p.Text("PAGE", kPageLabelX, kPageLineY, kPageScale, 0xc0c0c0)
            .Text("/", kPageSlashX, kPageLineY, kPageScale, 0xc0c0c0);
        for (const Arrow& a : kArrows)
            p.Paste(Button(kArrowW, kArrowH, 0x304830, a.word), a.x, kArrowY);
        return p;
    };
    list.Add("list_back", background(tone, "LIST SCENE 0: BACKGROUND"), 0, PictureFormat::kVlmLzss);
    list.Add("back_button", Button(80, 32, 0x804040, "BACK"), Place(700, 556));
    list.Add("back_button_lit", Button(80, 32, 0xc06060, "BACK"), Place(700, 556));
    list.Add("page_digits", TextGlyphs("0123456789", kPageScale, 0xffffff), Place(kPageDigitsX, kPageLineY));
    list.Add("page_count", Button(2, 2, tone, ""), Place(kPageCountX, kPageLineY));
    for (const Arrow& a : kArrows) {
        list.Add(a.stem, Button(kArrowW, kArrowH, 0x407040, a.word), Place(a.x, kArrowY));
        list.Add(std::string(a.stem) + "_held", Button(kArrowW, kArrowH, 0x80c080, a.word), Place(a.x, kArrowY));
    }
    // The selection frame; its number is the grid's corner.
    ScreenPicture frame(64, 92);
    list.Add("selection", frame.Frame(1, 1, 62, 90, 3, 0xffe040), Place(kGridX, kGridY));
    ScreenPicture mark(4 * 28, 14);
    for (int32_t f = 0; f < 4; ++f)
        mark.Fill(f * 28 + 1, 1, 26, 12, 0xe02020 + 0x1000 * static_cast<uint32_t>(f))
            .Text("NEW", f * 28 + 5, 4, 1, 0xffffff);
    list.Add("new_mark", mark, 4);
    list.Add("count_digits", TextGlyphs("0123456789", kCountScale, 0xffe080), Place(kCountRight, kOwnedLabelY));
    // Separator, decimal point and percent sign side by side; the number gives their widths.
    constexpr int32_t kSign = 6 * kCountScale;
    list.Add("count_signs", TextGlyphs("/.%", kCountScale, 0xffe080), kSign * 10000 + kSign * 100 + kSign);
    const char* editions[2] = {"THIS", "ALL"};
    for (int32_t e = 0; e < 2; ++e)
        for (int32_t state = 0; state < 3; ++state) {
            uint32_t t = Tone(seed, 61 + e);
            for (int32_t s = 0; s < state; ++s)
                t = Lighter(t);
            list.Add("edition" + std::to_string(e) + std::to_string(state),
                     Button(kEditionW, kEditionH, t, editions[e]),
                     Place(e == 0 ? kThisEditionX : kAllEditionsX, kEditionY));
        }
    list.Add("blink0", background(Lighter(tone) & 0x9f9f9f, "LIST SCENE 19: BLINK 1"), 0, PictureFormat::kVlmLzss);
    list.Add("blink1", background(Lighter(Lighter(tone)) & 0x9f9f9f, "LIST SCENE 20: BLINK 2"), 0, PictureFormat::kPng);
    list.Write();
}

// A text panel 217 x 600: the card's full face goes in at (7, 89), the text below it on a light
// box that begins just above the text (the screens set it from y 390) and goes down past the
// panel's buttons.
ScreenPicture TextPanel(uint32_t tone, const std::string& title)
{
    constexpr int32_t kTextTop = 390, kBoxTop = kTextTop - 6, kBoxBottom = 590;
    ScreenPicture p(kPanelW, 600, tone);
    p.Frame(0, 0, kPanelW, 600, 2, Lighter(tone));
    p.Text(title, 10, 12, 2, 0xffffff);
    p.Frame(5, 87, 124, 180, 2, 0xc0c0c0);
    p.Fill(6, kBoxTop, 182, kBoxBottom - kBoxTop, 0xf0ecdc);
    // The screens copy the panel as the bottom layer: a key pixel there would show its colour.
    return p.Opaque();
}

void WriteListPanel(Datagen::CDataFolder& out, uint32_t seed)
{
    ScreenList detail(out, J("list/list_detail.txt"));
    detail.Add("detail_panel", TextPanel(Tone(seed, 63), "CARD TEXT"), Place(7, 89));
    detail.Add("detail_stats", Button(190, 16, 0xd8d0b0, ""));
    detail.Write();
    // The bar: the track's number packs thickness, arrow, thumb and track lengths (TTAAKKLLL).
    ScreenList bar(out, J("list/list_bar.txt"));
    bar.Add("bar_track", Button(16, 110 + 32, 0x404858, ""), 16 * 10000000 + 16 * 100000 + 20 * 1000 + 110);
    const char* parts[3] = {"thumb", "up", "down"};
    const char* words[3] = {"", "+", "-"};
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t state = 0; state < 3; ++state)
            bar.Add(std::string("bar_") + parts[p] + std::to_string(state),
                    Button(16, p == 0 ? 20 : 16, Tone(0x70 + static_cast<uint32_t>(state), p), words[p]));
    bar.Write();
}

// The deck swap's balance panel, pictures 2-7 of "deck_c/kaban_swap.txt": sliding in at the
// right edge (y 295) for cards gone to the side deck (positive), even, to the main deck; and
// the three it slides out as (negative, even, positive). The count (12 x 26) is drawn over it
// at (757, 339), 77 x 44 into the panel, inside the box beside the word.
void AddSwapBalancePanels(ScreenList& list, uint32_t seed)
{
    constexpr int32_t kW = 120, kH = 90, kCountX = 77, kCountY = 44, kMargin = 4;
    // The word in two lines left of the box ("TO" and the deck, or "EVEN" alone).
    const auto panel = [](uint32_t tone, const char* deck) {
        ScreenPicture p = Button(kW, kH, tone, "");
        const int32_t cx = kCountX / 2, width = kCountX - 2 * kMargin;
        if (deck[0] == '\0')
            p.CentredText("EVEN", cx, kH / 2, 2, width, 0xffffff);
        else
            p.CentredText("TO", cx, kH / 2 - 10, 2, width, 0xffffff)
                .CentredText(deck, cx, kH / 2 + 10, 2, width, 0xffffff);
        return p.Frame(kCountX - kMargin, kCountY - kMargin, 12 + 2 * kMargin, 26 + 2 * kMargin, 2, Lighter(tone));
    };
    const char* current[3] = {"SIDE", "", "MAIN"};
    for (int32_t i = 0; i < 3; ++i)
        list.Add(std::string("swap_balance_") + std::to_string(i), panel(Tone(seed, 84 + i), current[i]));
    const char* leaving[3] = {"MAIN", "", "SIDE"};
    for (int32_t i = 0; i < 3; ++i)
        list.Add(std::string("swap_leaving_") + std::to_string(i), panel(Tone(seed, 87 + i), leaving[i]));
}

// The deck swap's count: glyph n is the number n + 1 for the balances 1..15 (the panel shows
// glyph |balance| - 1 and nothing at 0), each as large as the block font fits in 12 x 26.
ScreenPicture BalanceGlyphs(uint32_t ground, uint32_t rgb)
{
    constexpr int32_t kW = 12, kH = 26, kCount = 15;
    ScreenPicture p(kCount * kW, kH, ground);
    for (int32_t g = 0; g < kCount; ++g)
        p.CentredText(std::to_string(g + 1), g * kW + kW / 2, kH / 2, 2, kW, rgb);
    return p;
}

// "deck_c/font.txt": the strips of the deck editor's labels. 0 and 1 the counters in and out of
// range, 2 the free counts, 3 the swap balance's count, 5 ATK and DEF, 6 the levels, 7-9 the
// attribute, type and sub-kind icons, 10 the filter label, 11 the sort label, 14 the limits.
void WriteGlyphFont(Datagen::CDataFolder& out, uint32_t seed)
{
    // The labels' font, strips of equal glyphs: digits carry the blank as glyph 10.
    ScreenList font(out, J("deck_c/font.txt"));
    // The counters, free counts and limits are drawn as they are, key colour and all: their
    // ground is a dark box (the labels composed into the collection panel are keyed).
    const auto boxed = [](const std::string& glyphs, int32_t w, int32_t h, uint32_t rgb) {
        ScreenPicture p(static_cast<int32_t>(glyphs.size()) * w, h, 0x182028);
        return p.Paste(GlyphStrip(glyphs, w, h, rgb), 0, 0);
    };
    font.Add("font_counter", boxed("0123456789 ", 9, 14, 0xffffff));
    font.Add("font_counter_over", boxed("0123456789 ", 9, 14, 0xff6060));
    font.Add("font_free", boxed("0123456789 ", 9, 14, 0xffe080));
    font.Add("font_balance", BalanceGlyphs(0x182028, 0xffffff));
    font.Add("font_spare", GlyphStrip("0123456789 ", 9, 14, 0x808080));
    // ATK and DEF: four glyphs each must fit between their column and the separator.
    font.Add("font_stats", GlyphStrip("0123456789 ", 6, 10, 0xf0f0f0));
    ScreenPicture levels(12 * 11, 12);
    for (int32_t g = 0; g < 12; ++g)
        levels.CentredText(std::to_string(g + 1), g * 11 + 5, 6, 1, 11, 0xf0c020);
    font.Add("font_levels", levels);
    // Attribute, type and sub-kind icons: squares with their number (the glyph is the value - 1).
    const int32_t iconCounts[3] = {10, 24, 8};
    const char* iconNames[3] = {"font_attributes", "font_types", "font_subkinds"};
    for (int32_t strip = 0; strip < 3; ++strip) {
        ScreenPicture icons(iconCounts[strip] * 16, 16);
        for (int32_t g = 0; g < iconCounts[strip]; ++g)
            icons.Fill(g * 16 + 1, 1, 14, 14, Tone(seed, 70 + 30 * strip + g))
                .CentredText(std::to_string(g + 1), g * 16 + 8, 8, 1, 14, 0xffffff);
        font.Add(iconNames[strip], icons);
    }
    const char* filters[8] = {"ALL", "NORMAL", "EFFECT", "FUSION", "SPELL", "TRAP", "RITUAL", "OTHER"};
    ScreenPicture filterLabel(8 * 89, 18);
    for (int32_t g = 0; g < 8; ++g)
        filterLabel.Fill(g * 89 + 1, 1, 87, 16, 0x304860).CentredText(filters[g], g * 89 + 44, 9, 1, 85, 0xffffff);
    font.Add("font_filters", filterLabel);
    // The sort keys 1..7: name, ATK, DEF, type, attribute, level, frame kind.
    const char* sortKeys[7] = {"NM", "AT", "DF", "TY", "AR", "LV", "FK"};
    ScreenPicture sortLabel(7 * 22, 16);
    for (int32_t g = 0; g < 7; ++g)
        sortLabel.Fill(g * 22 + 1, 1, 20, 14, 0x506080).CentredText(sortKeys[g], g * 22 + 11, 8, 1, 20, 0xffffff);
    font.Add("font_sorts", sortLabel);
    font.Add("font_spare12", GlyphStrip("0123456789 ", 9, 14, 0x808080));
    font.Add("font_spare13", GlyphStrip("0123456789 ", 9, 14, 0x808080));
    font.Add("font_limits", boxed("012", 16, 16, 0xff8040));
    font.Write();
}

struct TabPicture {
    const char* stem;
    const char* word;
    int32_t x, y, w;
};
// The tabs and the open/close button where they stand with the panel open.
constexpr TabPicture kTabs[] = {{"all", "A", 628, 9, 24},  {"nor", "N", 653, 9, 24},  {"eff", "E", 678, 9, 24},
                                {"fus", "F", 703, 9, 24},  {"mag", "S", 653, 21, 24}, {"trp", "T", 678, 21, 24},
                                {"rit", "R", 703, 21, 24}, {"win", "<>", 588, 8, 30}};

// The collection panel: 0 its base (keyed by the panel itself), 1 the right edge, 2 the filter
// label's backing, 4 the ATK/DEF separator, 5 the level mark, 6 and 7 the top and bottom edges;
// its bar; the tabs and the open/close button at their places when open. A button shows only
// while the pointer is over it, so the pictures under them show them at rest: the open/close
// button in the base, which slides with the panel (it stands at the base's (8, 8)), the tabs in
// the backing, which drops in with them (open, the backing stands at (620, 0)).
void WriteCollectionPanel(Datagen::CDataFolder& out, uint32_t seed)
{
    constexpr int32_t kOpenPanelX = 580, kBackingX = 620;
    const uint32_t tabTone = Tone(seed, 90);
    ScreenList list(out, J("deck_c/kaban_list.txt"));
    ScreenPicture base(230, 600, 0x283040);
    for (int32_t r = 0; r < 10; ++r)
        base.Frame(4, 40 + 55 * r, 222, 52, 1, 0x6070a0);
    // Its label in the strip under the last row: the top band holds the open/close button and,
    // open, the filter tabs' backing.
    base.Text("COLLECTION", 8, 589, 1, 0xc0c0c0);
    ScreenPicture backing = Button(110, 40, 0x304860, "");
    for (const TabPicture& t : kTabs) {
        const ScreenPicture rest = Button(t.w, 12, tabTone, t.word);
        if (std::string(t.stem) == "win")
            base.Paste(rest, t.x - kOpenPanelX, t.y);
        else
            backing.Paste(rest, t.x - kBackingX, t.y);
    }
    list.Add("kaban_base", base);
    list.Add("kaban_edge", Button(33, 600, 0x404860, ""));
    list.Add("kaban_filter", backing);
    list.Add("kaban_spare", Button(8, 8, 0x404040, ""));
    list.Add("kaban_slash", GlyphStrip("/", 6, 12, 0xffffff));
    list.Add("kaban_star", GlyphStrip("*", 12, 12, 0xf0c020));
    list.Add("kaban_top", Button(217, 3, 0x8090c0, ""));
    list.Add("kaban_bottom", Button(217, 3, 0x8090c0, ""));
    list.Write();
    ScreenList bar(out, J("deck_c/kaban_bar.txt"));
    bar.Add("kaban_thumb", Button(14, 24, 0x60a060, ""));
    bar.Add("kaban_bar_spare", Button(14, 24, 0x808080, ""));
    bar.Add("kaban_up", Button(14, 16, 0x6070a0, "+"));
    bar.Add("kaban_down", Button(14, 16, 0x6070a0, "-"));
    bar.Write();
    for (const TabPicture& t : kTabs) {
        ScreenList tab(out, J("deck_c/kbtn_" + std::string(t.stem) + ".txt"));
        const std::string stem = std::string("kbtn_") + t.stem;
        tab.Add(stem + "_hover", Button(t.w, 12, Lighter(tabTone), t.word), Place(t.x, t.y));
        tab.Add(stem + "_press", Button(t.w, 12, 0xe0a030, t.word));
        tab.Add(stem + "_rest", Button(t.w, 12, tabTone, t.word));
        tab.Write();
    }
}

// The deck editor's own pictures beside the wallpaper (0): the frames of a picked card (2 + 0..3
// over a marked card, 6 + 0..3 over a card of a deck list, 14 + 0..3 over a collection card,
// each brighter as it swells; 4 also frames a marked card), the deck swap's right-hand frame
// (18) and the new-card badge, five frames stacked (19).
void WriteEditorFrames(ScreenList& kabegami, const CardFaceSize& faces)
{
    const int32_t w = faces.miniWidth + 6, h = faces.miniHeight + 6;
    const uint32_t tones[3] = {0xe04040, 0x40c0f0, 0xf0c040};
    const int32_t firsts[3] = {2, 6, 14};
    int32_t next = 1;
    const auto add = [&](const std::string& stem, const ScreenPicture& p) {
        kabegami.Add(stem, p);
        ++next;
    };
    add("frame_spare1", ScreenPicture(w, h).Frame(0, 0, w, h, 1, 0x808080));
    for (int32_t kind = 0; kind < 3; ++kind) {
        while (next < firsts[kind])
            add("frame_spare" + std::to_string(next), ScreenPicture(w, h).Frame(0, 0, w, h, 1, 0x808080));
        // A collection row shows the top-left 7/10 of its card, and so does its frame.
        const int32_t fw = kind == 2 ? faces.miniWidth * 7 / 10 + 6 : w;
        const int32_t fh = kind == 2 ? faces.miniHeight * 7 / 10 + 6 : h;
        for (int32_t swell = 0; swell < 4; ++swell) {
            uint32_t tone = tones[kind];
            for (int32_t s = 0; s < swell; ++s)
                tone = Lighter(tone);
            add("frame_" + std::to_string(kind) + "_" + std::to_string(swell),
                ScreenPicture(fw, fh).Frame(0, 0, fw, fh, 2 + swell / 2, tone));
        }
    }
    add("swap_right", Backdrop(112, 600, 0x303848, "SWAP"));
    ScreenPicture badge(24, 5 * 12);
    for (int32_t f = 0; f < 5; ++f)
        badge.Fill(0, f * 12, 24, 12, 0xe02020 + 0x1800 * static_cast<uint32_t>(f))
            .Text("NEW", 2, f * 12 + 3, 1, 0xffffff);
    add("new_badge", badge);
}

struct SceneButton {
    const char* list;
    const char* word;
    int32_t x;
};
constexpr SceneButton kSceneButtons[] = {
    {"deck_c/btn_back.txt", "BACK", 6}, {"deck_c/btn_Save.txt", "SAVE", 76}, {"deck_c/btn_Load.txt", "LOAD", 146}};
constexpr int32_t kSceneButtonW = 64, kSceneButtonH = 28, kSceneButtonY = 552;

void WriteDeckPictures(Datagen::CDataFolder& out, uint32_t seed)
{
    WriteGlyphFont(out, seed);

    // The deck construction screen's own buttons: the deck lists and the counters fill the
    // middle column to the bottom, so the buttons stand under the card text in the left one,
    // where the text panel's picture shows them at rest (the swap screen has only BACK).
    for (const SceneButton& b : kSceneButtons) {
        ScreenList button(out, J(b.list));
        const std::string stem = std::string("scene_") + b.word;
        button.Add(stem + "_hover", Button(kSceneButtonW, kSceneButtonH, 0x6080c0, b.word), Place(b.x, kSceneButtonY));
        button.Add(stem + "_press", Button(kSceneButtonW, kSceneButtonH, 0xe0a030, b.word));
        button.Add(stem + "_rest", Button(kSceneButtonW, kSceneButtonH, 0x405070, b.word));
        button.Write();
    }
    ScreenPicture wallpaper = Backdrop(800, 600, Tone(seed, 80), "DECK CONSTRUCTION 0: BACKDROP");
    ScreenList kabegami(out, J("deck_c/kabegami.txt"));
    kabegami.Add("wallpaper", wallpaper, 0, PictureFormat::kBitmap);
    WriteEditorFrames(kabegami, CardFaceSize{});
    kabegami.Write();
    ScreenList line(out, J("deck_c/line.txt"));
    ScreenPicture across(800, 3), down(3, 800);
    for (int32_t d = 0; d < 800; d += 8) {
        across.Fill(d, 0, 4, 3, 0xffffff);
        down.Fill(0, d, 3, 4, 0xffffff);
    }
    line.Add("dash_across", across);
    line.Add("dash_down", down);
    line.Write();
    WriteCollectionPanel(out, seed);

    // The sort dialog: its frame with the six buttons at rest, and each button's list.
    struct SortButton {
        const char* stem;
        const char* word;
        int32_t x, y;
    };
    const SortButton sorts[] = {{"nam", "NAME", 38, 23},  {"atk", "ATK", 38, 61},        {"def", "DEF", 38, 99},
                                {"typ", "TYPE", 209, 23}, {"atr", "ATTRIBUTE", 209, 61}, {"lev", "LEVEL", 209, 99}};
    ScreenList filter(out, J("deck_c/filter.txt"));
    ScreenPicture frame(380, 160, 0x283848);
    frame.Frame(0, 0, 380, 160, 3, 0xa0b0d0).Text("SORT BY", 12, 6, 1, 0xffffff);
    for (const SortButton& s : sorts)
        frame.Paste(Button(130, 32, 0x405070, s.word), s.x, s.y);
    filter.Add("filter_frame", frame);
    filter.Write();
    for (const SortButton& s : sorts) {
        ScreenList button(out, J("deck_c/filters_btn_" + std::string(s.stem) + ".txt"));
        button.Add("sort_" + std::string(s.stem) + "_hover", Button(130, 32, 0x6080c0, s.word), Place(s.x, s.y));
        button.Add("sort_" + std::string(s.stem) + "_press", Button(130, 32, 0xe0a030, s.word));
        button.Add("sort_" + std::string(s.stem) + "_rest", Button(130, 32, 0x405070, s.word));
        button.Write();
    }

    // The deck editor's text panel on both pages, and its bar.
    const char* pages[2] = {"kaban_detail", "kaban_swap"};
    const char* titles[2] = {"DECK CARD", "SWAP CARD"};
    for (int32_t page = 0; page < 2; ++page) {
        ScreenList panel(out, J("deck_c/" + std::string(pages[page]) + ".txt"));
        ScreenPicture picture = TextPanel(Tone(seed, 81 + page), titles[page]);
        for (const SceneButton& b : kSceneButtons)
            if (page == 0 || std::string(b.word) == "BACK")
                picture.Paste(Button(kSceneButtonW, kSceneButtonH, 0x405070, b.word), b.x, kSceneButtonY);
        panel.Add(std::string(pages[page]) + "_panel", picture);
        panel.Add(std::string(pages[page]) + "_stats", Button(190, 16, 0xd8d0b0, ""));
        if (page == 1)
            AddSwapBalancePanels(panel, seed);
        panel.Write();
    }
    ScreenList bar(out, J("deck_c/detail_bar.txt"));
    bar.Add("detail_thumb", Button(14, 20, 0x60a060, ""));
    bar.Add("detail_spare", Button(14, 20, 0x808080, ""));
    bar.Add("detail_up", Button(14, 16, 0x6070a0, "+"));
    bar.Add("detail_down", Button(14, 16, 0x6070a0, "-"));
    bar.Write();
}

} // namespace

void WriteListScreens(Datagen::CDataFolder& out, uint32_t seed)
{
    WriteListScene(out, seed);
    WriteListPanel(out, seed);
    WriteDeckPictures(out, seed);
}

} // namespace ScreenData
