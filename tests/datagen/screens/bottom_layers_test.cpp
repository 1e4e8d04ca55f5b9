// The screens' bottom layers: the text panels the card list and deck construction copy under
// their left column, and the backdrops that cover a whole screen. Every pixel is opaque: a key
// colour copied with a panel, or a key pixel of a backdrop that lets the screen's earlier
// picture through, would stand in the top-left corner of the screen.
#include <gtest/gtest.h>

#include <string>

#include "gfx/image32.h"
#include "support/base_folder_scope.h"
#include "support/demo_folder.h"

namespace {

TEST(BottomLayers, PanelsAndBackdropsAreOpaqueEverywhere)
{
    TestSupport::BaseFolderScope base(TestSupport::DemoFolder());
    for (const char* name :
         {"data/J/list/detail_panel.vlm", "data/J/deck_c/kaban_detail_panel.vlm", "data/J/deck_c/kaban_swap_panel.vlm",
          "data/J/title/title_back.vlm", "data/J/title/intro_back.vlm", "data/J/ending/ending_back.vlm"}) {
        SCOPED_TRACE(name);
        CImage32 panel;
        ASSERT_EQ(panel.Load(name, 0), 0);
        int32_t w = 0, h = 0;
        panel.GetSize(w, h);
        ASSERT_GT(w, 0);
        int32_t clear = 0, firstX = -1, firstY = -1;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if ((panel.Impl()->PixelAt(x, y) >> 24) != 0xFF && clear++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(clear, 0) << "the first at " << firstX << "," << firstY;
    }
}

} // namespace
