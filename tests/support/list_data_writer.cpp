#include "support/list_data_writer.h"

#include "duel/rules/state/card_db.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "support/duel_data_writer.h"
#include "support/layout_writer.h"

namespace TestSupport {

namespace {

constexpr uint32_t kKey = 0x000000; // pixel (0, 0) of every picture: the colour key

int32_t Packed(int32_t x, int32_t y) { return x * 1000 + y; }

// A solid picture with its key pixel in the top-left corner.
void Solid(const std::string& path, int32_t w, int32_t h, uint32_t rgb)
{
    PicturePixels p(w, h, rgb);
    p.FillRect(0, 0, 1, 1, kKey);
    p.Write(path);
}

} // namespace

ListDataWriter::ListDataWriter(std::string root) : root_(std::move(root)) {}

std::string ListDataWriter::DataPath(const std::string& relative) const { return root_ + "/data/J/" + relative; }

void ListDataWriter::WriteAll()
{
    DuelDataOptions options;
    options.cardCount = kFaceCount;
    options.fullWidth = kFullWidth;
    options.fullHeight = kFullHeight;
    options.miniWidth = kMiniWidth;
    options.miniHeight = kMiniHeight;
    DuelDataWriter faces(root_, options);
    faces.WriteCardFaces();
    faces.WriteCardIcons();
    WriteListScene();
    WriteListDetail();
    WriteGlyphFont();
    WriteDeckDetail();
}

void ListDataWriter::WriteDigitStrip(const std::string& path, int32_t glyphs, int32_t width, int32_t height)
{
    // Each glyph its own colour, its left column and top row the key colour.
    PicturePixels p(glyphs * width, height, kKey);
    for (int32_t g = 0; g < glyphs; ++g)
        p.FillRect(g * width + 1, 1, width - 1, height - 1, GlyphColour(g));
    p.Write(path);
}

void ListDataWriter::WriteListScene()
{
    const std::string folder = DataPath("list/");
    LayoutFileWriter list;
    // 0: the background, with holes for the text panel and the edition buttons.
    PicturePixels background(800, 600, kBackgroundColour);
    const auto holes = [&](PicturePixels& p) {
        p.FillRect(0, 0, kPanelWidth, 600, kKey);
        p.FillRect(kThisEditionX, kEditionY, kEditionW, kEditionH, kKey);
        p.FillRect(kAllEditionsX, kEditionY, kEditionW, kEditionH, kKey);
    };
    holes(background);
    background.Write(folder + "back.bmp");
    list.Entry("back.bmp", 0);
    // 1, 2: the back button.
    Solid(folder + "back_button.bmp", kBackW, kBackH, 0xC04040);
    Solid(folder + "back_button_on.bmp", kBackW, kBackH, 0xFF8080);
    list.Entry("back_button.bmp", Packed(kBackX, kBackY)).Entry("back_button_on.bmp", Packed(kBackX, kBackY));
    // 3: page digits; 4: the page count's place.
    WriteDigitStrip(folder + "page_digits.bmp", 10, kDigitWidth, kDigitHeight);
    list.Entry("page_digits.bmp", Packed(kPageX, kPageY));
    Solid(folder + "dot.bmp", 1, 1, kKey);
    list.Entry("dot.bmp", Packed(kPageCountX, kPageY));
    // 5-8: the arrows, normal and pressed.
    Solid(folder + "previous.bmp", kArrowW, kArrowH, 0x40C040);
    Solid(folder + "previous_on.bmp", kArrowW, kArrowH, 0x80FF80);
    Solid(folder + "next.bmp", kArrowW, kArrowH, 0x4040C0);
    Solid(folder + "next_on.bmp", kArrowW, kArrowH, 0x8080FF);
    list.Entry("previous.bmp", Packed(kPreviousX, kArrowY)).Entry("previous_on.bmp", Packed(kPreviousX, kArrowY));
    list.Entry("next.bmp", Packed(kNextX, kArrowY)).Entry("next_on.bmp", Packed(kNextX, kArrowY));
    // 9: the selection frame, its level the grid's corner.
    PicturePixels frame(kMiniWidth + 8, kMiniHeight + 8, kKey);
    frame.FrameRect(0, 0, kMiniWidth + 8, kMiniHeight + 8, 2, kFrameColour);
    frame.FillRect(0, 0, 1, 1, kKey);
    frame.Write(folder + "frame.bmp");
    list.Entry("frame.bmp", Packed(kGridX, kGridY));
    // 10: the new-card mark, kMarkFrames frames.
    PicturePixels mark(kMarkFrames * kMarkSize, kMarkSize, kKey);
    for (int32_t f = 0; f < kMarkFrames; ++f)
        mark.FillRect(f * kMarkSize + 2, 2, kMarkSize - 4, kMarkSize - 4, kMarkColour);
    mark.Write(folder + "new.bmp");
    list.Entry("new.bmp", kMarkFrames);
    // 11: count digits; 12: separator, point and percent side by side.
    WriteDigitStrip(folder + "count_digits.bmp", 10, kDigitWidth, kDigitHeight);
    list.Entry("count_digits.bmp", Packed(kCountX, kCountY));
    PicturePixels signs(kSeparatorWidth + kPointWidth + kPercentWidth, kSignHeight, kKey);
    signs.FillRect(1, 1, kSeparatorWidth - 1, kSignHeight - 1, kSeparatorColour);
    signs.FillRect(kSeparatorWidth + 1, 1, kPointWidth - 1, kSignHeight - 1, kPointColour);
    signs.FillRect(kSeparatorWidth + kPointWidth + 1, 1, kPercentWidth - 1, kSignHeight - 1, kPercentColour);
    signs.Write(folder + "signs.bmp");
    list.Entry("signs.bmp", kSeparatorWidth * 10000 + kPointWidth * 100 + kPercentWidth);
    // 13-18: the edition buttons, normal, highlighted, selected.
    const uint32_t editionColours[6] = {0x606000, 0x909000, 0xFFFF40, 0x006060, 0x009090, 0x40FFFF};
    for (int32_t k = 0; k < 6; ++k) {
        const std::string name = "edition" + std::to_string(k) + ".bmp";
        Solid(folder + name, kEditionW, kEditionH, editionColours[k]);
        list.Entry(name, Packed(k < 3 ? kThisEditionX : kAllEditionsX, kEditionY));
    }
    // 19, 20: the figure's blink frames, whole backgrounds of their own colours.
    for (int32_t k = 0; k < 2; ++k) {
        PicturePixels blink(800, 600, kBlinkColours[k]);
        holes(blink);
        const std::string name = "blink" + std::to_string(k) + ".bmp";
        blink.Write(folder + name);
        list.Entry(name, 0);
    }
    list.Write(folder + "list_scene.txt");
}

void ListDataWriter::WriteListDetail()
{
    const std::string folder = DataPath("list/");
    Solid(folder + "detail.bmp", kPanelWidth, 600, kListPanelColour);
    Solid(folder + "detail_stats.bmp", 170, 16, kDeckBackingColour);
    LayoutFileWriter()
        .Entry("detail.bmp", Packed(kFaceX, kFaceY))
        .Entry("detail_stats.bmp")
        .Write(folder + "list_detail.txt");
    // The bar: track, thumb and arrows in three states, each a colour of its own.
    LayoutFileWriter bar;
    Solid(folder + "bar_track.bmp", kBarThickness, kBarTrack + 2 * kBarArrow, 0x303030);
    bar.Entry("bar_track.bmp", kBarThickness * 10000000 + kBarArrow * 100000 + kBarThumb * 1000 + kBarTrack);
    const char* parts[3] = {"thumb", "up", "down"};
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t state = 0; state < 3; ++state) {
            const std::string name = std::string("bar_") + parts[p] + std::to_string(state) + ".bmp";
            Solid(folder + name, kBarThickness, p == 0 ? kBarThumb : kBarArrow, IconColour(3 * p + state));
            bar.Entry(name, 0);
        }
    bar.Write(folder + "list_bar.txt");
}

void ListDataWriter::WriteGlyphFont()
{
    const std::string folder = DataPath("deck_c/");
    WriteDigitStrip(folder + "digits.bmp", 11, kGlyphWidth, kGlyphHeight);
    PicturePixels icons(11 * kIconWidth, kIconWidth, kKey);
    for (int32_t g = 0; g < 11; ++g)
        icons.FillRect(g * kIconWidth + 1, 1, kIconWidth - 1, kIconWidth - 1, IconColour(g));
    icons.Write(folder + "icons.bmp");
    // The button: a key-coloured hole in the middle of every glyph.
    PicturePixels button(kButtonGlyphs * kButtonWidth, kButtonHeight, kKey);
    for (int32_t g = 0; g < kButtonGlyphs; ++g) {
        button.FillRect(g * kButtonWidth + 1, 1, kButtonWidth - 1, kButtonHeight - 1, IconColour(g));
        button.FillRect(g * kButtonWidth + 8, 5, 4, 4, kKey);
    }
    button.Write(folder + "button.bmp");
    LayoutFileWriter().Entry("digits.bmp").Entry("icons.bmp").Entry("button.bmp").Write(folder + "font.txt");
}

void ListDataWriter::WriteDeckDetail()
{
    const std::string folder = DataPath("deck_c/");
    const char* lists[2] = {"kaban_detail", "kaban_swap"};
    for (int32_t page = 0; page < 2; ++page) {
        const std::string name = lists[page];
        Solid(folder + name + ".bmp", kPanelWidth, 600, kDeckPageColours[page]);
        Solid(folder + name + "_stats.bmp", 170, 16, kDeckBackingColour);
        LayoutFileWriter().Entry(name + ".bmp").Entry(name + "_stats.bmp").Write(folder + name + ".txt");
    }
    Solid(folder + "bar_thumb.bmp", kDeckBarThickness, kDeckBarThumb, kDeckThumbColour);
    Solid(folder + "bar_spare.bmp", kDeckBarThickness, kDeckBarThumb, 0x808080);
    Solid(folder + "bar_up.bmp", kDeckBarThickness, kDeckBarArrow, kDeckUpColour);
    Solid(folder + "bar_down.bmp", kDeckBarThickness, kDeckBarArrow, kDeckDownColour);
    LayoutFileWriter()
        .Entry("bar_thumb.bmp")
        .Entry("bar_spare.bmp")
        .Entry("bar_up.bmp")
        .Entry("bar_down.bmp")
        .Write(folder + "detail_bar.txt");
}

CardDbContent ListCards(int edition, int earlier)
{
    CardDbContent c = CardDbContent::Default();
    for (std::size_t i = 1; i < c.packs.size(); ++i) {
        const int n = static_cast<int>(i);
        c.packs[i] = n <= edition ? 4 : (n <= edition + earlier ? 1 : 8);
    }
    return c;
}

ListSaveWorld::ListSaveWorld(const CardDbContent& cards, const std::string& folder)
    : base(folder.empty() ? dir.Path() : folder), runtime("XDG_RUNTIME_DIR", base), files(WriteCardDbFiles(cards, 1))
{
    CardDb::Load(1);
    SetSaveDefaults();
    GlobalSaveBlock().Refreshed = 1;
    record.SaveData().SetOwnPath(SavePath());
}

ListSaveWorld::~ListSaveWorld() { CardDb::Unload(); }

int ListSaveWorld::StoreNow() { return SaveData::Store(); }

uint16_t ListSaveWorld::StoredWord(int card)
{
    const SaveBlock kept = GlobalSaveBlock();
    record.SaveData().LoadOwn();
    const uint16_t word = GlobalSaveBlock().CardOwn[card];
    GlobalSaveBlock() = kept;
    return word;
}

} // namespace TestSupport
