#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The duel screen's data set for tests, golden images and window runs: the layout lists and
// small pictures of every list the duel screen reads, made so a person can read a screenshot.
// Every card face shows its card index in large digits on a colour of its own, the back is
// plain, zone marks and markers are distinct shapes. Files go below root + "/data/J/", or to a
// sink that takes each file's path below "data/J/" and its bytes.
namespace Writers {
class LayoutFileWriter;
}

namespace ScreenData {

using Writers::LayoutFileWriter;

struct DuelDataOptions {
    int32_t cardCount = 16; // faces 0 (the back) .. cardCount - 1
    int32_t fullWidth = 120;
    int32_t fullHeight = 176;
    int32_t miniWidth = 56;
    int32_t miniHeight = 80;
    int32_t terrains = 3;    // board pictures and captions of terrains 0 .. terrains - 1
    int32_t dieFrames = 8;   // the levels of the die's tumbling and shadow strips
    int32_t coinFrames = 14; // the level of the coin strip
    // The card text panel's background: the top-left corner up to the field's board.
    int32_t detailWidth = 204;
    int32_t detailHeight = 540;
    // Where the phase buttons stand, button i at (phaseButtonX, kPhaseButtonY + 60 i), and
    // how wide each is.
    int32_t phaseButtonX = 740;
    int32_t phaseButtonWidth = 30;
    // Pictures as vlm files rather than bitmaps: their names end in ".vlm" in the lists, and
    // the key colour (black) is their transparent alpha.
    bool vlm = false;
};

// Takes one file of the data set: its path below "data/J/" and its bytes; false on a failure.
using DuelDataSink = std::function<bool(const std::string& path, const std::string& bytes)>;

// Pixels of one picture, top-down 0x00RRGGBB, with the few drawing steps the writer needs.
struct PicturePixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    PicturePixels(int32_t w, int32_t h, uint32_t rgb);
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);
    void FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, uint32_t rgb);
    void FillDisc(int32_t cx, int32_t cy, int32_t r, uint32_t rgb);
    // A ring from radius `inner` (exclusive) out to `r`, its middle the colour key (black).
    void FillRing(int32_t cx, int32_t cy, int32_t r, int32_t inner, uint32_t rgb);
    // Digits and the signs "+-/" in a 3 x 5 block font, each cell `scale` pixels.
    void Text(const std::string& text, int32_t x, int32_t y, int32_t scale, uint32_t rgb);
    static int32_t TextWidth(const std::string& text, int32_t scale);
    // Writes a 24-bit bitmap.
    void Write(const std::string& path) const;
};

class DuelDataWriter {
public:
    explicit DuelDataWriter(std::string root, DuelDataOptions options = {});
    DuelDataWriter(DuelDataSink sink, DuelDataOptions options);

    // Every list below.
    void WriteAll();
    // "cata/card/list_card.txt" and "cata/mini/list_card.txt".
    void WriteCardFaces();
    // "duel/card/card.txt": highlight frames, icon strips, badges, bursts and arrows.
    void WriteCardOverlay();
    // "duel/font/number.txt": digit strips 0 (pile counts), 1-3 (ATK/DEF) and 8 (small).
    void WriteNumberFont();
    // "duel/card/deck.txt": the pile layers and the banished piles with their anchors.
    void WritePiles();
    // "duel/field/field.txt" and "duel/effect/chinka.txt".
    void WriteField();
    // "duel/effect/sacrifice.txt" (outer ring, centre disc, two spark frames) and
    // "duel/effect/fusion.txt" (entry 0 the fusion-material marker, then the fusion summon's).
    void WriteMarkers();
    // "duel/effect/dice.txt" (tumbling and shadow strips, the blank face, faces 1-6 with their
    // pips) and "duel/effect/coin.txt" (coin strip: a gold "1" on frame 6, a silver "0" on
    // 6 + N / 2; shadow strip, landing flash, mask, shine band, sparkle strip).
    void WriteDiceAndCoins();
    // "duel/phase/phase.txt" (six buttons of four quarters at packed places, twelve flip strips)
    // and "duel/phase_name/phase_name.txt" (captions, battle frames, turn-change frames).
    void WritePhaseDisplay();
    // The selection window: "duel/list/" + list name + side digit + ".txt" for the four list
    // names and both digits (window 0 plain, 1 with the bar, 2 the bar's list), the bar list
    // "duel/list/scroll.txt", and "duel/list_icon/list_icon.txt" (owner marks, 11 flag icons).
    void WriteSelectionWindow();
    // The window's geometry: a key border of kListMargin, cards on the line kListRowLevel below
    // the top, the bar's centre line kListBarLevel below it.
    static constexpr int32_t kListWidth = 352;
    static constexpr int32_t kListHeight = 150;
    static constexpr int32_t kListBarHeight = 190;
    static constexpr int32_t kListMargin = 4;
    static constexpr int32_t kListRowLevel = 75;
    static constexpr int32_t kListBarLevel = 165;
    static constexpr int32_t kListTrack = 256;
    static constexpr int32_t kListArrow = 16;
    static constexpr int32_t kListThumb = 32;
    static constexpr int32_t kListIconSize = 12;
    // "duel/card/icon.txt", shared by the icon dialogs and the card text panel: entry 0 the
    // attribute strip of kAttributeIcons frames, entry 1 the type strip of kTypeIcons, frames
    // kIconSize square, each level its frame count.
    void WriteCardIcons();
    static constexpr int32_t kIconSize = 16;
    static constexpr int32_t kAttributeIcons = 9;
    static constexpr int32_t kTypeIcons = 22;
    // The icon and ritual dialogs: the card icons and "duel/dialog/ritualdlg.txt" (a mark
    // given, a mark needed).
    void WriteChoiceDialogs();
    static constexpr int32_t kRitualMarkSize = 12;
    // "duel/effect/duelstart.txt" (the start banner), "duel/effect/duelend.txt" (win, loss,
    // draw), "duel/effect/layerfont.txt" (the demonstration and peer-wait captions) and
    // "duel/effect/attack.txt" (marker pointing up, streak, burst, shine band).
    void WriteBanners();
    // The card arrival and removal effects: "duel/effect/" set, summon, sp_summon, activate,
    // break, explosion, shuffle and exclusion, and "duel/chain/disable.txt".
    void WriteCardEffects();
    // "duel/chain/chain.txt": the link numbers' digit strip (entry 0) and the ring's 25 frames.
    void WriteChainDisplay();
    // The summon strip's height; its row r has the colour SummonStripRow(r).
    static constexpr int32_t kSummonStripHeight = 120;
    static uint32_t SummonStripRow(int32_t r) { return 0x800040 | static_cast<uint32_t>(2 * r) << 8; }

    // "duel/ombrix/ombrix.txt": the piece mark with its spark-free margin, the spark strip and
    // the figure's parts at their packed places (the final pair left of the centre by a
    // negative x).
    void WriteOmbrix();
    static constexpr int32_t kOmbrixMargin = 12;
    static constexpr int32_t kOmbrixSparkFrames = 6;
    // The card text panel: the card icons and "duel/detail/detail.txt" (the background of the top-left corner, the
    // stats line's backing, the bar's three 16-pixel columns kDetailBarHeight tall).
    void WriteDetailPanel();
    static constexpr int32_t kDetailBarHeight = 164;
    // "duel/effect/quelth.txt": the card light, the spark ring, the glyph's moving fill, the five
    // glyph masks (each letter's digit 1-5, white on black) and the texture strip under it.
    void WriteQuelth();
    // The rival's portraits, not part of WriteAll (a duel with them speaks): the reaction
    // scripts "bust_up/reaction01.txt" .. "reaction13.txt", each a kBustupFrameWidth x
    // kBustupFrameHeight frame at kBustupOrigin with the mouth (op 3, pictures 6 and 7) on the
    // first track and the eyes' blink (op 1, pictures 9 and 10) on the second; the interlude's
    // "bust_up/start.txt", "win.txt" (three lines, entering from the right), "lose.txt" (two
    // lines), "draw.txt" (entry 0's y is 0: one line), "summon.txt", "summon2.txt" and
    // "title/trial.txt".
    void WriteBustup();
    static constexpr int32_t kBustupOriginX = 200;
    static constexpr int32_t kBustupOriginY = 120;
    static constexpr int32_t kBustupFrameWidth = 400;
    static constexpr int32_t kBustupFrameHeight = 300;
    // Where the phase buttons stand by default: button i at (kPhaseButtonX, kPhaseButtonY + 60 i).
    static constexpr int32_t kPhaseButtonX = DuelDataOptions{}.phaseButtonX;
    static constexpr int32_t kPhaseButtonY = 120;

    // The duel dialogs: "duel/dialog/dialog.txt" (the frame body kDialogFrameWidth wide with
    // the level kDialogFrameLevel, the bottom cap reaching kDialogCapReach above the bottom
    // edge) and "duel/dialog/button_E.txt" (kinds 0 OK, 1 yes, 2 no: shape, then rest, hover
    // and pressed, each with its word; the option bar's shape and separators, glow and pressed
    // bar; four flash frames).
    void WriteDuelDialogs();
    static constexpr int32_t kDialogFrameWidth = 400;
    static constexpr int32_t kDialogFrameHeight = 600;
    static constexpr int32_t kDialogFrameLevel = 24012;
    static constexpr int32_t kDialogCapReach = 8;
    static constexpr int32_t kDialogButtonWidth = 96;
    static constexpr int32_t kDialogButtonHeight = 28;
    // The yes and no buttons stand this far left and right of the dialog's middle, every button
    // this far above the dialog's bottom edge.
    static constexpr int32_t kDialogButtonSpread = 64;
    static constexpr int32_t kDialogButtonLift = 22;
    static constexpr int32_t kOptionBarWidth = 320;
    static constexpr int32_t kOptionBarHeight = 20;

    // The colour of a card's face, and of the back.
    static uint32_t CardColour(int32_t card);
    static constexpr uint32_t kBackColour = 0x203080;
    // Glyph size of the number-font strips: width and height of digit set 1 and of set 8.
    static constexpr int32_t kDigitScale = 2;
    static constexpr int32_t kSmallDigitScale = 1;
    const DuelDataOptions& Options() const { return options_; }
    std::string DataPath(const std::string& relative) const;

private:
    // Hands a picture, a list or raw bytes to the sink, by their path below "data/J/".
    void Put(const std::string& path, const PicturePixels& picture);
    // A dialog button of a kind (0 OK, 1 yes, 2 no) in a state (0 rest, 1 hover, 2 pressed),
    // with its word as the other screens letter theirs, at the path below "data/J/" without
    // its extension.
    void PutDialogButton(const std::string& stem, int32_t kind, int32_t state);
    void Put(const std::string& path, const LayoutFileWriter& list);
    void PutBytes(const std::string& path, const std::string& bytes);
    void WriteStrip(const std::string& path, int32_t frames, int32_t frameWidth, int32_t height, uint32_t rgb);
    // Entries 1-8 of the fusion list: the swirl, the burst and six spark frames.
    void AppendFusionSummon(LayoutFileWriter& fusion);

    std::string root_;
    DuelDataSink sink_;
    DuelDataOptions options_;
};

} // namespace ScreenData
