// The screens' bottom layers as the generator writes them: the text panels the card list and
// deck construction copy under their left column, the backdrops that cover a whole screen and
// the duel field's boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "duel/rules/state/duel_state.h"
#include "gfx/image32.h"
#include "screens/duel/field_geometry.h"
#include "support/base_folder_scope.h"
#include "support/demo_folder.h"

namespace {

// The picture of the default generation, loaded; false (with a failure) when it does not load.
bool LoadLayer(CImage32& picture, const std::string& name, int32_t& w, int32_t& h)
{
    w = h = 0;
    EXPECT_EQ(picture.Load(name, 0), 0);
    picture.GetSize(w, h);
    EXPECT_GT(w, 0);
    return w > 0 && h > 0;
}

// Every pixel opaque: a key colour copied with a panel, or a key pixel of a backdrop that lets
// the screen's earlier picture through, would stand in the top-left corner of the screen.
TEST(BottomLayers, PanelsAndBackdropsAreOpaqueEverywhere)
{
    TestSupport::BaseFolderScope base(TestSupport::DemoFolder());
    for (const char* name :
         {"data/J/list/detail_panel.vlm", "data/J/deck_c/kaban_detail_panel.vlm", "data/J/deck_c/kaban_swap_panel.vlm",
          "data/J/title/title_back.vlm", "data/J/title/intro_back.vlm", "data/J/ending/ending_back.vlm"}) {
        SCOPED_TRACE(name);
        CImage32 layer;
        int32_t w = 0, h = 0;
        if (!LoadLayer(layer, name, w, h))
            continue;
        int32_t clear = 0, firstX = -1, firstY = -1;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if ((layer.Impl()->PixelAt(x, y) >> 24) != 0xFF && clear++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(clear, 0) << "the first at " << firstX << "," << firstY;
    }
}

// A board holds its ground and the outlines of the places, nothing that reads as a number
// beside the cards.
TEST(BottomLayers, EveryTerrainsBoardHoldsOnlyItsGroundAndThePlacesOutlines)
{
    TestSupport::BaseFolderScope base(TestSupport::DemoFolder());
    for (int t = 0; t < 16; ++t) {
        const std::string name = "data/J/duel/field/board" + std::to_string(t) + ".vlm";
        SCOPED_TRACE(name);
        CImage32 board;
        int32_t w = 0, h = 0;
        if (!LoadLayer(board, name, w, h))
            continue;
        ASSERT_EQ(w, 570);
        ASSERT_EQ(h, 600);
        // The ground fills the far corner; the outlines are the two sides' frame colours. The
        // top-left pixel may be the key.
        const std::set<uint32_t> allowed = {board.Impl()->PixelAt(w - 1, h - 1) & 0xFFFFFF, 0x80A080, 0xA08080};
        std::set<uint32_t> stray;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if ((x != 0 || y != 0) && !allowed.count(board.Impl()->PixelAt(x, y) & 0xFFFFFF))
                    stray.insert(board.Impl()->PixelAt(x, y) & 0xFFFFFF);
        EXPECT_TRUE(stray.empty()) << "a colour drawn on the board: " << std::hex << *stray.begin();
    }
}

// A bitmap carries no alpha: the screen keys it by its top-left pixel, so that colour must
// stand nowhere else, or the picture lets the last screen through wherever it is drawn.
TEST(BottomLayers, AKeyedBitmapKeysItsCornerAlone)
{
    TestSupport::BaseFolderScope base(TestSupport::DemoFolder());
    for (const char* name : {"data/J/deck_c/wallpaper.bmp"}) {
        SCOPED_TRACE(name);
        CImage32 picture;
        int32_t w = 0, h = 0;
        if (!LoadLayer(picture, name, w, h))
            continue;
        const uint32_t key = picture.Impl()->PixelAt(0, 0) & 0xFFFFFF;
        int32_t keyed = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                keyed += (picture.Impl()->PixelAt(x, y) & 0xFFFFFF) == key;
        EXPECT_EQ(keyed, 1) << "pixels of the corner's colour " << std::hex << key;
    }
}

// Every bitmap and PNG of the generation, whatever screen draws it: without alpha the game keys
// it by its top-left pixel, so that pixel holds the key (black), never a colour the picture
// shows elsewhere.
TEST(BottomLayers, EveryPictureWithoutAlphaHasTheKeyAtItsCorner)
{
    namespace fs = std::filesystem;
    const std::string& root = TestSupport::DemoFolder();
    TestSupport::BaseFolderScope base(root);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (const std::string extension = entry.path().extension().string();
            entry.is_regular_file() && (extension == ".bmp" || extension == ".png"))
            names.push_back(fs::relative(entry.path(), root).generic_string());
    EXPECT_GE(names.size(), 2u) << "the wallpaper and the ending's foreground at least";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CImage32 picture;
        int32_t w = 0, h = 0;
        if (LoadLayer(picture, name, w, h))
            EXPECT_EQ(picture.Impl()->PixelAt(0, 0) & 0xFFFFFF, 0u);
    }
}

// The contrast ratio of two colours as the screen shows them (relative luminance of sRGB).
double Luminance(uint32_t rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = static_cast<double>(rgb >> (16 - 8 * c) & 0xFF) / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour drawn over another at an opacity of alpha / 256.
uint32_t Over(uint32_t top, uint32_t ground, uint32_t alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((top >> shift & 0xFF) * alpha + (ground >> shift & 0xFF) * (256 - alpha)) / 256 << shift;
    return out;
}

// The colour of a digit strip of the number font: its most frequent opaque colour.
uint32_t DigitColour(const std::string& name)
{
    CImage32 strip;
    int32_t w = 0, h = 0;
    if (!LoadLayer(strip, name, w, h))
        return 0;
    std::map<uint32_t, int> counts;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (const uint32_t p = strip.Impl()->PixelAt(x, y); (p >> 24) == 0xFF && (p & 0xFFFFFF) != 0)
                ++counts[p & 0xFFFFFF];
    EXPECT_FALSE(counts.empty()) << name;
    return counts.empty() ? 0 : std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->first;
}

// The numbers the duel screen draws straight on the board stand out of every terrain's ground:
// each monster's ATK and DEF in the band beside its zone (the value of the position the monster
// is not in dimmed to 160/256), the deck's and the graveyard's counts under their piles (raised
// by up to ten pixels as the pile grows). Every board pixel under them, against every colour
// they take, has a contrast ratio of at least 4.5, and 3 for the dimmed ones.
TEST(BottomLayers, TheNumbersOnTheBoardReadOnEveryTerrain)
{
    const std::string& root = TestSupport::DemoFolder();
    TestSupport::BaseFolderScope base(root);
    std::vector<std::string> font;
    {
        std::ifstream in(root + "/data/J/duel/font/number.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.rfind("//", 0) != 0) // a comment line
                font.push_back(line.substr(0, line.find_first_of("\t\r")));
    }
    ASSERT_GE(font.size(), 4u);
    const uint32_t pile = DigitColour("data/J/duel/font/" + font[0]);
    std::vector<uint32_t> stats;
    for (std::size_t entry : {1, 2, 3}) // plain, raised, lowered
        stats.push_back(DigitColour("data/J/duel/font/" + font[entry]));

    struct Area {
        int32_t x0, y0, x1, y1;                          // screen pixels, inclusive
        std::vector<std::pair<uint32_t, uint32_t>> inks; // colour and opacity
    };
    std::vector<Area> areas;
    constexpr int32_t kBoardX = 230, kStatHeight = 12, kMiniHeight = 80;
    for (int side = 0; side < 2; ++side) {
        const bool local = side == LocalSide();
        std::vector<std::pair<uint32_t, uint32_t>> statInks;
        for (uint32_t ink : stats)
            for (uint32_t alpha : {256u, 160u})
                statInks.push_back({ink, alpha});
        for (int zone = 0; zone < 5; ++zone) {
            const ScreenPoint p = DuelZone::Point(side, kPileMonster + zone, 0);
            const int32_t y = local ? p.y + 46 - kStatHeight / 2 : p.y - 46 - kStatHeight / 2;
            areas.push_back({p.x - 45, y, p.x + 45, y + kStatHeight - 1, statInks});
        }
        for (int pileCode : {kPileDeck, kPileGraveyard}) {
            const ScreenPoint p = DuelZone::Point(side, pileCode, 0);
            const int32_t y = p.y + kMiniHeight / 2;
            areas.push_back({p.x + 7, y - 10, p.x + 7 + 3 * 6, y + 14, {{pile, 256u}}});
        }
    }
    for (int t = 0; t < 16; ++t) {
        const std::string name = "data/J/duel/field/board" + std::to_string(t) + ".vlm";
        SCOPED_TRACE(name);
        CImage32 board;
        int32_t w = 0, h = 0;
        if (!LoadLayer(board, name, w, h))
            continue;
        double worst = 100;
        uint32_t worstGround = 0, worstInk = 0;
        bool failed = false;
        for (const Area& a : areas)
            for (int32_t y = std::max(a.y0, 0); y <= std::min(a.y1, h - 1); ++y)
                for (int32_t x = std::max(a.x0, kBoardX); x <= std::min(a.x1, kBoardX + w - 1); ++x) {
                    const uint32_t ground = board.Impl()->PixelAt(x - kBoardX, y) & 0xFFFFFF;
                    for (const auto& [ink, alpha] : a.inks) {
                        const double c = Contrast(Over(ink, ground, alpha), ground);
                        const double needed = alpha == 256 ? 4.5 : 3.0;
                        if (c < needed && c / needed < worst) {
                            failed = true;
                            worst = c / needed;
                            worstGround = ground;
                            worstInk = Over(ink, ground, alpha);
                        }
                    }
                }
        EXPECT_FALSE(failed) << std::hex << "numbers in 0x" << worstInk << " on the ground 0x" << worstGround;
    }
}

} // namespace
