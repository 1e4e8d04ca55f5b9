#include "screens/screen_content.h"

#include <algorithm>
#include <string>

#include "screens/duel_data_writer.h"
#include "screens/screen_list.h"

// The duel screen's lists: the duel data set (effects, dialogs, field, piles, phases, chain,
// portraits) in vlm form, and beside it the number font, the life panels, the help bubbles,
// the highlight marks and the result scene's lists.
namespace ScreenData {

namespace {

// A banner or caption of the duel: a framed box in its colour with its words at the scale of
// its family, so that a player reads what the duel says (the data set's own boxes carry
// numbers).
ScreenPicture Banner(int32_t w, int32_t h, uint32_t colour, const std::string& words, int32_t scale)
{
    constexpr int32_t kBorder = 4;
    ScreenPicture p(w, h);
    p.Fill(1, 1, w - 2, h - 2, colour).Frame(1, 1, w - 2, h - 2, kBorder - 1, 0xffffff);
    return p.CentredText(words, w / 2, h / 2, scale, w - 4 * kBorder, 0xffffff);
}

// The phase buttons' column: in the gap between the zones and the piles at the right edge (the
// zones end at x 706, the piles begin at 734), where no pile covers it.
constexpr int32_t kPhaseButtonX = 710, kPhaseButtonWidth = 24, kPhaseButtonHeight = 60;

// The phase buttons' pictures, put before the data set's own: each names its phase in two
// letters, one over the other, in its four quarters (unlit and lit, the own row blue and the
// other side's red).
void WritePhaseButtons(Datagen::CDataFolder& out)
{
    constexpr int32_t w = kPhaseButtonWidth, h = kPhaseButtonHeight, kScale = 2;
    const char* names[6] = {"DP", "SP", "M1", "BP", "M2", "EP"};
    const uint32_t colours[4] = {0x202060, 0x8080ff, 0x602020, 0xff8080};
    for (int32_t i = 0; i < 6; ++i) {
        ScreenPicture p(2 * w, 2 * h);
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t x = (q & 1) * w, y = (q >> 1) * h;
            p.Fill(x + 1, y + 1, w - 2, h - 2, colours[q]);
            for (int32_t line = 0; line < 2; ++line)
                p.CentredText(std::string(1, names[i][line]), x + w / 2, y + h / 2 + (2 * line - 1) * h / 6, kScale, w,
                              0xffffff);
        }
        out.Put(J("duel/phase/button" + std::to_string(i) + ".vlm"), p.Encode(PictureFormat::kVlm));
    }
}

// The banners and captions the duel shows in words, put before the data set's own, which then
// leaves those files as they are: the duel's start and end, the demonstration and peer-wait
// captions ("duel/effect/"), and the phase names, the battle caption's frames and the turn
// change's frames of either side ("duel/phase_name/"), in the data set's sizes and colours.
void WriteDuelWords(Datagen::CDataFolder& out)
{
    ScreenList start(out, J("duel/effect/duelstart.txt"));
    start.Add("duelstart", Banner(320, 96, 0xc08020, "DUEL START", 5));
    start.Write();
    ScreenList end(out, J("duel/effect/duelend.txt"));
    end.Add("duelend_win", Banner(280, 80, 0x2080c0, "YOU WIN", 5));
    end.Add("duelend_loss", Banner(280, 80, 0xc02040, "YOU LOSE", 5));
    end.Add("duelend_draw", Banner(280, 80, 0x808080, "DRAW", 5));
    end.Write();
    ScreenList captions(out, J("duel/effect/layerfont.txt"));
    captions.Add("caption_demo", Banner(160, 40, 0x206040, "DEMO DUEL", 2));
    captions.Add("caption_wait", Banner(200, 40, 0x604020, "WAITING", 2));
    captions.Write();

    // Own side first, then the other side, as the screen picks them.
    ScreenList names(out, J("duel/phase_name/phase_name.txt"));
    const char* phases[6] = {"DRAW", "STANDBY", "MAIN 1", "BATTLE", "MAIN 2", "END"};
    for (int32_t other = 0; other < 2; ++other)
        for (int32_t i = 0; i < 6; ++i)
            names.Add("phase" + std::to_string(other) + std::to_string(i),
                      Banner(200, 48, other ? 0x802020 : 0x202080, phases[i], 4));
    // The battle caption flashes: every other frame lighter.
    for (int32_t other = 0; other < 2; ++other)
        for (int32_t f = 0; f < 7; ++f) {
            const uint32_t tone = other ? 0xa04000 : 0x0040a0;
            names.Add("battle" + std::to_string(other) + std::to_string(f),
                      Banner(200, 48, f % 2 ? Lighter(tone) : tone, "BATTLE", 4));
        }
    // The turn change: the frames of the rival's turn, then of the player's own.
    for (int32_t own = 0; own < 2; ++own)
        for (int32_t f = 0; f < 10; ++f)
            names.Add("turn" + std::to_string(own) + std::to_string(f),
                      Banner(320, 48, own ? 0x206020 : 0x602060, own ? "YOUR TURN" : "RIVAL'S TURN", 4));
    names.Write();
}

// The duel data set's own lists, through the data folder. Lists that two of its parts share
// are handed over once; the dialog buttons' list goes under the fallback letter.
void WriteDuelDataSet(Datagen::CDataFolder& out, const CardFaceSize& faces)
{
    DuelDataOptions options;
    options.fullWidth = faces.fullWidth;
    options.fullHeight = faces.fullHeight;
    options.miniWidth = faces.miniWidth;
    options.miniHeight = faces.miniHeight;
    options.terrains = 16;
    options.detailWidth = 230;
    options.detailHeight = 600;
    options.vlm = true;
    options.phaseButtonX = kPhaseButtonX;
    options.phaseButtonWidth = kPhaseButtonWidth;
    const auto sink = [&out](const std::string& path, const std::string& bytes) {
        const std::string name = path == "duel/dialog/button_E.txt" ? "duel/dialog/button_e.txt" : path;
        return out.Has(J(name)) || out.Put(J(name), bytes);
    };
    DuelDataWriter data(sink, options);
    data.WriteCardOverlay();
    data.WriteChoiceDialogs();
    data.WritePiles();
    data.WriteField();
    data.WriteMarkers();
    data.WritePhaseDisplay();
    data.WriteSelectionWindow();
    data.WriteBanners();
    data.WriteCardEffects();
    data.WriteChainDisplay();
    data.WriteOmbrix();
    data.WriteQuelth();
    data.WriteDiceAndCoins();
    data.WriteDuelDialogs();
    data.WriteDetailPanel();
    data.WriteBustup();
}

// "duel/font/number.txt": 0 pile counts, 1-3 ATK/DEF (white, raised, lowered, with "/"),
// 4 and 5 spares, 6 life lost and 7 life gained (with "+" and "-"), 8 small digits. Each
// number is the strip's glyph count. The pile counts and ATK/DEF are as far apart as the block
// font's letters, so that they read as numbers: the screen sets a monster's ATK three glyphs
// left of its zone's middle and its DEF three right, and a zone's four-digit values then keep
// clear of the next zone's (78 pixels on).
void WriteNumberFont(Datagen::CDataFolder& out)
{
    ScreenList font(out, J("duel/font/number.txt"));
    font.Add("pile_digits", GlyphStrip("0123456789", 6, 14, 0xffffff), 10);
    font.Add("stat_digits", GlyphStrip("0123456789/", 6, 12, 0xf0f0f0), 11);
    font.Add("stat_up_digits", GlyphStrip("0123456789/", 6, 12, 0x60ff60), 11);
    font.Add("stat_down_digits", GlyphStrip("0123456789/", 6, 12, 0xff8080), 11);
    font.Add("spare_digits4", GlyphStrip("0123456789", 8, 12, 0x808080), 10);
    font.Add("spare_digits5", GlyphStrip("0123456789", 8, 12, 0x808080), 10);
    font.Add("loss_digits", GlyphStrip("0123456789+-", 16, 22, 0xff5050), 12);
    font.Add("gain_digits", GlyphStrip("0123456789+-", 16, 22, 0x60ff80), 12);
    font.Add("small_digits", GlyphStrip("0123456789", 6, 8, 0xffff80), 10);
    font.Write();
}

// The life panels: entry 0 the digits (right edge in the millions, the other side's line in
// the thousands, the local side's in the units), 1-2 frames, 3-4 backgrounds, 5-6 gauges (local,
// then the other side); the match marks with their place and bands.
void WriteLifePanels(Datagen::CDataFolder& out)
{
    constexpr int32_t kX = 8, kLocalY = 548, kOtherY = 8, kW = 190;
    ScreenList life(out, J("duel/life/lifepoint.txt"));
    life.Add("life_digits", GlyphStrip("0123456789", 12, 18, 0xffffff),
             (kX + kW - 8) * 1000000 + (kOtherY + 6) * 1000 + kLocalY + 6);
    life.Add("life_frame0", Button(kW, 4, 0x80a0ff, ""), Place(kX, kLocalY + 40));
    life.Add("life_frame1", Button(kW, 4, 0xff8080, ""), Place(kX, kOtherY + 40));
    ScreenPicture local(kW, 44, 0x203050), other(kW, 44, 0x502030);
    life.Add("life_back0", local.Text("YOU", 6, 8, 2, 0xc0d0ff), Place(kX, kLocalY));
    life.Add("life_back1", other.Text("RIVAL", 6, 8, 2, 0xffc0d0), Place(kX, kOtherY));
    life.Add("life_gauge0", Button(kW - 12, 6, 0x40a0ff, ""), Place(kX + 6, kLocalY + 32));
    life.Add("life_gauge1", Button(kW - 12, 6, 0xff4060, ""), Place(kX + 6, kOtherY + 32));
    life.Write();
    ScreenList marks(out, J("duel/life/match.txt"));
    marks.Add("match_none", Button(10, 36, 0x404040, ""), 206 * 1000000 + 10 * 1000 + 550);
    for (int32_t e = 1; e < 9; ++e)
        marks.Add("match_mark" + std::to_string(e), Button(10, 36, Tone(0x31, e), ""),
                  e == 1 ? 12 * 10000 + 24 * 100 + 36 : 0);
    marks.Write();
}

} // namespace

std::string HelpTopicWord(int32_t topic)
{
    // What the player tried that the rules refuse, or what the pick asks, as short as a bubble
    // above a card allows.
    static const char* const kWords[kHelpTopics] = {
        "NEEDS TRIBUTES",        // 0: too few monsters to tribute
        "SET THIS TURN",         // 1: a trap set this turn
        "NORMAL SUMMON USED",    // 2: the turn's normal summon or set is spent
        "POSITION CHANGED",      // 3
        "CANNOT ACTIVATE",       // 4
        "NOT NOW",               // 5: a spell other than a quick-play in the battle phase
        "SUMMON IN MAIN PHASE",  // 6: a hand monster in the battle phase
        "ATTACK POSITION ONLY",  // 7: a face-down or defence monster in the battle phase
        "ALREADY ATTACKED",      // 8
        "PICK A PLACE",          // 9
        "QUICK-PLAY",            // 10
        "NO ROOM",               // 11: no monster zone for the summon
        "NO SPELL/TRAP ROOM",    // 12: no spell and trap zone free
        "NO NORMAL SUMMON",      // 13: a monster that only comes by other ways
        "NEEDS FUSION MATERIAL", // 14: no fusion monster can be made now
        "SET IN MAIN PHASE",     // 15: a trap in the hand in the battle phase
        "NEGATED",               // 16
        "CANNOT SUMMON",         // 17
        "POSITION LOCKED",       // 18
        "CANNOT ATTACK",         // 19
        "RESTRICTED",            // 20
        "NOT IN BATTLE",         // 21
        "WRONG TIMING",          // 22
        "LIFE COST",             // 23
    };
    return topic >= 0 && topic < kHelpTopics ? kWords[topic] : "";
}

namespace {

// The help bubbles, one for every topic the rules name, each saying why the card cannot do what
// was asked, as wide as its words; and the highlight marks (a texture, then five shapes).
void WriteHelpAndHighlights(Datagen::CDataFolder& out)
{
    constexpr int32_t kScale = 2, kHeight = 28;
    ScreenList help(out, J("duel/help/help.txt"));
    for (int32_t t = 0; t < kHelpTopics; ++t) {
        const std::string word = HelpTopicWord(t);
        help.Add("help" + std::to_string(t),
                 Button(ScreenPicture::TextWidth(word, kScale) + 16, kHeight, 0x305060, word));
    }
    help.Write();
    ScreenList affect(out, J("duel/effect/affect.txt"));
    ScreenPicture texture(56, 96);
    for (int32_t y = 0; y < 96; y += 12)
        texture.Fill(0, y, 56, 6, 0x20c0ff);
    affect.Add("affect_texture", texture);
    for (int32_t k = 1; k <= 5; ++k) {
        ScreenPicture mask(56, 64);
        affect.Add("affect_shape" + std::to_string(k),
                   mask.Frame(24 - 4 * k, 28 - 5 * k, 8 + 8 * k, 8 + 10 * k, 3, 0xffffff));
    }
    affect.Write();
}

// A picture of the result scene: a box with its word, and the entry's number.
struct Part {
    const char* word;
    int32_t w, h;
    uint32_t tone;
    int32_t level;
};

// "duel/match/match.txt": the tally is drawn centred on the screen, the marks of the games
// played at entry 1's place a step (entry 3's number) apart, the newest one blinking at the
// centre first, and the match's result (6-8) over the centre at last. So the board keeps its
// label in a band at the top, the centre free for the blink and the result, and the row of
// marks in a band below it.
void WriteMatchTally(Datagen::CDataFolder& out)
{
    constexpr int32_t kBoardW = 480, kBoardH = 300, kLabelY = 52, kMarkY = 380, kFirstMarkX = 280, kMarkStep = 120;
    // Entries 1-8; entry 0 is the board.
    const Part marks[] = {{"WON", 60, 60, 0x2060c0, Place(kFirstMarkX, kMarkY)},
                          {"", 80, 80, 0x601010, 0},
                          {"LOST", 60, 60, 0xc02040, Place(kMarkStep, 0)},
                          {"", 80, 80, 0x102050, 0},
                          {"DRAW", 80, 80, 0x808080, 0},
                          {"MATCH WON", 240, 60, 0x20a0e0, 0},
                          {"MATCH LOST", 240, 60, 0xe02060, 0},
                          {"MATCH DRAWN", 240, 60, 0xa0a0a0, 0}};
    ScreenList tally(out, J("duel/match/match.txt"));
    ScreenPicture board = Button(kBoardW, kBoardH, 0x303050, "");
    tally.Add("match0", board.CentredText("MATCH", kBoardW / 2, kLabelY, 5, kBoardW - 40, 0xffffff));
    int32_t n = 1;
    for (const Part& p : marks)
        tally.Add("match" + std::to_string(n++), Button(p.w, p.h, p.tone, p.word), p.level);
    // The frames either side of the board, a little larger than it.
    for (int32_t f = 0; f < 2; ++f) {
        const int32_t w = kBoardW + 20 + 20 * f, h = kBoardH + 20 + 20 * f;
        ScreenPicture frame(w, h);
        tally.Add("match_frame" + std::to_string(f), frame.Frame(1, 1, w - 2, h - 2, 4, 0x8080c0));
    }
    tally.Write();
}

// The result scene: the card banner and its parts ("duel/get/"), the match tally ("duel/match/").
void WriteResultLists(Datagen::CDataFolder& out)
{
    const Part get[] = {{"YOU GET A CARD", 360, 64, 0xc08020, 90},
                        {"", 360, 64, 0x403010, 0},
                        {"", 40, 64, 0xffffc0, 0},
                        {"YOU GET THREE CARDS", 420, 64, 0xc06020, 80},
                        {"", 420, 64, 0x402010, 0},
                        {"", 40, 64, 0xffffc0, 0},
                        {"", 360, 64, 0xffffff, 0},
                        {"", 16, 16, 0xffff80, 0},
                        {"", 24, 176, 0xe0e0ff, 0},
                        {"NEW", 100, 28, 0xe02020, 330},
                        {"NEW", 100, 28, 0xff6060, 0},
                        {"NEW", 100, 28, 0xff9090, 0},
                        {"TAKE THESE CARDS?", 300, 120, 0x204060, Place(250, 400)},
                        {"REDRAW", 120, 40, 0x40c060, Place(270, 470)},
                        {"REDRAW", 120, 40, 0x208040, 0},
                        {"TAKE", 120, 40, 0xc06040, Place(410, 470)},
                        {"TAKE", 120, 40, 0x804020, 0}};
    ScreenList youget(out, J("duel/get/youget.txt"));
    int32_t n = 0;
    for (const Part& p : get)
        youget.Add("get" + std::to_string(n++), Button(p.w, p.h, p.tone, p.word), p.level);
    youget.Write();
    WriteMatchTally(out);
}

} // namespace

void WriteDuelScreens(Datagen::CDataFolder& out, const CardFaceSize& faces)
{
    WriteDuelWords(out);
    WritePhaseButtons(out);
    WriteDuelDataSet(out, faces);
    WriteNumberFont(out);
    WriteLifePanels(out);
    WriteHelpAndHighlights(out);
    WriteResultLists(out);
}

} // namespace ScreenData
