// The screens' bottom layers as the generator writes them: the text panels the card list and
// deck construction copy under their left column, the backdrops that cover a whole screen and
// the duel field's boards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gfx/image32.h"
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

} // namespace
