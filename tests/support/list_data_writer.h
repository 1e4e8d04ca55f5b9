#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "save/duel_record.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/child_process.h"
#include "support/rules_stand_ins.h"
#include "support/temp_dir.h"

// The card list's and the deck editor's data for tests: the layout lists and small pictures of
// the list scene, its text panel and bar, the deck editor's text panel and bar and the label
// font, with the card faces and icons of the duel screen's data set. Every glyph of a strip is
// a colour of its own, so a test reads what was drawn from the pixels. Files go below
// root + "/data/J/".
namespace TestSupport {

class ListDataWriter {
public:
    // The faces' sizes: a mini face fits its 55 x 87 grid cell.
    static constexpr int32_t kFaceCount = 64;
    static constexpr int32_t kFullWidth = 100;
    static constexpr int32_t kFullHeight = 140;
    static constexpr int32_t kMiniWidth = 50;
    static constexpr int32_t kMiniHeight = 80;

    // "list/list_scene.txt": where things stand.
    static constexpr int32_t kGridX = 240;
    static constexpr int32_t kGridY = 40;
    static constexpr int32_t kBackX = 720, kBackY = 560, kBackW = 60, kBackH = 30;
    static constexpr int32_t kPreviousX = 240, kNextX = 700, kArrowY = 520, kArrowW = 40, kArrowH = 30;
    static constexpr int32_t kThisEditionX = 240, kAllEditionsX = 330, kEditionY = 4, kEditionW = 70;
    static constexpr int32_t kEditionH = 24;
    static constexpr int32_t kPageX = 300, kPageY = 562, kPageCountX = 360;
    static constexpr int32_t kCountX = 790, kCountY = 10;
    static constexpr int32_t kDigitWidth = 8, kDigitHeight = 12;
    // Entry 12: separator, decimal point and percent sign, each a colour of its own.
    static constexpr int32_t kSeparatorWidth = 6, kPointWidth = 4, kPercentWidth = 10, kSignHeight = 8;
    static constexpr uint32_t kSeparatorColour = 0xE0E0E0, kPointColour = 0xA0A0FF, kPercentColour = 0xFFA0A0;
    static constexpr int32_t kMarkFrames = 4, kMarkSize = 12;
    static constexpr uint32_t kMarkColour = 0xFFFF00;
    static constexpr uint32_t kBackgroundColour = 0x304050, kBlinkColours[2] = {0x506070, 0x708090};
    static constexpr uint32_t kFrameColour = 0xFFFFFF;
    // The background's holes (the key colour): the left column for the text panel and the
    // edition buttons' places.
    static constexpr int32_t kPanelWidth = 217;

    // "list/list_detail.txt" and the bar "list/list_bar.txt".
    static constexpr int32_t kFaceX = 7, kFaceY = 89;
    static constexpr uint32_t kListPanelColour = 0x505070;
    static constexpr int32_t kBarThickness = 16, kBarArrow = 16, kBarThumb = 20, kBarTrack = 110;

    // "deck_c/font.txt": entry 0 digits (11 glyphs kGlyphWidth x kGlyphHeight), entry 1 icons
    // (11 glyphs kIconWidth square), entry 2 a button strip of kButtonGlyphs glyphs.
    static constexpr int32_t kGlyphWidth = 8, kGlyphHeight = 12;
    static constexpr int32_t kIconWidth = 16;
    static constexpr int32_t kButtonGlyphs = 4, kButtonWidth = 20, kButtonHeight = 14;
    // "deck_c/kaban_detail.txt", "deck_c/kaban_swap.txt", "deck_c/detail_bar.txt".
    static constexpr uint32_t kDeckPageColours[2] = {0x406080, 0x804060};
    static constexpr uint32_t kDeckBackingColour = 0x806020;
    static constexpr int32_t kDeckBarThickness = 14, kDeckBarArrow = 16, kDeckBarThumb = 20;
    static constexpr uint32_t kDeckThumbColour = 0x20C020, kDeckUpColour = 0xC02020, kDeckDownColour = 0x2020C0;

    explicit ListDataWriter(std::string root);

    // Everything below, with the card faces and icons.
    void WriteAll();
    void WriteListScene();
    void WriteListDetail();
    void WriteGlyphFont();
    void WriteDeckDetail();

    // The colour of glyph g of a digit strip (0..9, 10 the blank); icon and button strips
    // take IconColour.
    static uint32_t GlyphColour(int32_t g) { return 0x100000u * uint32_t(g + 1) + 0x40u + uint32_t(g) * 0x0800u; }
    static uint32_t IconColour(int32_t g) { return 0x0000A0u + 0x001000u * uint32_t(g + 1); }
    std::string DataPath(const std::string& relative) const;

private:
    void WriteDigitStrip(const std::string& path, int32_t glyphs, int32_t width, int32_t height);

    std::string root_;
};

// The cards of the list: indices 1..edition in this edition's pack (the edition is 2, pack
// bit 4), the next `earlier` in an earlier edition's pack (bit 1) and every other index in a
// later edition's pack (bit 8). Sort keys fall as indices rise.
CardDbContent ListCards(int edition, int earlier);

// A save world for the list: the card database loaded, the duel record with its save file at
// folder/system.dat (stored once), the folder as base folder, the named locks kept in it.
struct ListSaveWorld {
    explicit ListSaveWorld(const CardDbContent& cards, const std::string& folder = "");
    ~ListSaveWorld();

    std::string SavePath() const { return base + "/system.dat"; }
    // Writes the block in memory as the save on disk.
    int StoreNow();
    // The save on disk, the block in memory kept as it was.
    uint16_t StoredWord(int card);

    TempDir dir;
    std::string base;
    ScopedEnv runtime;
    MemoryCardFiles files;
    BaseFolderScope baseScope{base};
    CDuelRecord record;
};

} // namespace TestSupport
