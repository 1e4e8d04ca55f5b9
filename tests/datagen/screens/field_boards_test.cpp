// The duel field's board pictures as the generator writes them: a ground and the outlines of
// the places, nothing that reads as a number beside the cards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gfx/image32.h"
#include "support/base_folder_scope.h"
#include "support/demo_folder.h"

namespace {

TEST(FieldBoards, EveryTerrainsBoardHoldsOnlyItsGroundAndThePlacesOutlines)
{
    TestSupport::BaseFolderScope base(TestSupport::DemoFolder());
    for (int t = 0; t < 16; ++t) {
        const std::string name = "data/J/duel/field/board" + std::to_string(t) + ".vlm";
        SCOPED_TRACE(name);
        CImage32 board;
        ASSERT_EQ(board.Load(name, 0), 0);
        int32_t w = 0, h = 0;
        board.GetSize(w, h);
        ASSERT_EQ(w, 570);
        ASSERT_EQ(h, 600);
        // The ground fills the far corner; the outlines are the two sides' frame colours. The
        // top-left pixel may be the key.
        std::set<uint32_t> allowed = {board.Impl()->PixelAt(w - 1, h - 1) & 0xFFFFFF, 0x80A080, 0xA08080};
        std::set<uint32_t> stray;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if ((x != 0 || y != 0) && !allowed.count(board.Impl()->PixelAt(x, y) & 0xFFFFFF))
                    stray.insert(board.Impl()->PixelAt(x, y) & 0xFFFFFF);
        EXPECT_TRUE(stray.empty()) << "a colour drawn on the board: " << std::hex << *stray.begin();
    }
}

} // namespace
