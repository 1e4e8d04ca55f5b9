#include <gtest/gtest.h>

#include "deck_scene_fixture.h"
#include "duel/rules/state/card_db.h"
#include "gfx/surface.h"

namespace {

struct TrunkPanelTest : DeckSceneFixture {};

TEST_F(TrunkPanelTest, OpeningSlidesInSixFramesAndDropsTheTabsInFiveMore)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    panel.Toggle();
    std::vector<int32_t> offsets;
    for (int i = 0; i < 11; ++i) {
        Step();
        offsets.push_back(TrunkView::PanelOffset);
    }
    EXPECT_EQ(offsets[5], -100);
    EXPECT_GT(offsets[4], -100);
    EXPECT_EQ(panel.slide, CTrunkPanel::kOpen);
    EXPECT_EQ(panel.direction, CTrunkPanel::kStill);
    // The tabs stand in place once the slide ends, and not before.
    EXPECT_EQ(panel.tabs[0].y, CTrunkPanel::kTabY[0]);
    EXPECT_EQ(panel.tabs[0].x, CTrunkPanel::kTabX[0]);
    // The deck lists were narrowed and their cards glide to the new slots.
    EXPECT_EQ(Editor().rectAdjust[kMainList][2], -100);
    Settle();
    EXPECT_LT(SpriteAt(kMainList, 9).first, 670 - 100);
}

TEST_F(TrunkPanelTest, TheBarShowsPastTenRows)
{
    struct Case {
        int owned;
        uint8_t shown;
        int32_t maximum;
    };
    for (const Case c : {Case{10, 0, 0}, Case{11, 1, 1}, Case{20, 1, 10}}) {
        SCOPED_TRACE(c.owned);
        edit.reset();
        world.reset();
        World(c.owned, {});
        OpenEdit();
        CloseDialogs();
        Step();
        EXPECT_EQ(edit->Trunk().bar.shown, c.shown);
        if (c.shown)
            EXPECT_EQ(edit->Trunk().bar.maximum, c.maximum);
    }
}

TEST_F(TrunkPanelTest, RowLabelsShowFreeCountsAndLimits)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const CDeckCardSprite& row = *Editor().Sprites(kTrunkList).at(static_cast<std::size_t>(r));
        SCOPED_TRACE(row.card);
        EXPECT_EQ(panel.freeCounts[r].visible, row.freeCount != 0 ? 1 : 0);
        const int limit = MaxCopiesInDeck(static_cast<uint16_t>(row.card));
        EXPECT_EQ(panel.limits[r].visible, limit != 3 ? 1 : 0);
        if (limit != 3)
            EXPECT_EQ(panel.limits[r].Value(), limit);
    }
}

TEST_F(TrunkPanelTest, ATabShowsOneFrameKindAndTheRowsFollow)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    const auto before = Editor().ShownTallies(kTrunkList).size();
    edit->Trunk().SetFilter(1, true); // effect monsters
    for (const auto& t : Editor().ShownTallies(kTrunkList))
        EXPECT_EQ(CardFrameKind(t->card), 1);
    EXPECT_LE(Editor().ShownTallies(kTrunkList).size(), before);
    Step();
    const auto& rows = Editor().Sprites(kTrunkList);
    const auto& shown = Editor().ShownTallies(kTrunkList);
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r]->shown != 0, r < shown.size()) << r;
}

// Drawn sprites against the plain blitters: a card's face where it stands, the highlight of
// a marked card brighter, and the band's dashes.
TEST_F(TrunkPanelTest, PixelsOfSpritesAndTheBand)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    const CDeckCardSprite& s = *Editor().Sprites(kMainList).at(10);
    CSurface* face = CardFaceLayouts::MiniList()->GetPicture(s.card);
    ASSERT_NE(face, nullptr);
    CSurface reference;
    reference.Create(50, 80, false, false);
    reference.Blt(face, 0, 0, nullptr, nullptr, nullptr);
    const auto refAt = [&](int32_t x, int32_t y) { return TestSupport::SurfacePixelAt(reference, x, y) & 0xFFFFFF; };
    // A point inside the card not covered by its right neighbour.
    const int32_t left = s.x - 25, top = s.y - 40;
    EXPECT_EQ(Rgb(left + 6, top + 30), refAt(6, 30));

    Editor().sprites[kMainList][10]->mark = 1;
    Step();
    const uint32_t plain = refAt(6, 30), lit = Rgb(left + 6, top + 30);
    for (int shift : {0, 8, 16})
        EXPECT_GE((lit >> shift) & 0xFF, (plain >> shift) & 0xFF) << shift;
    EXPECT_NE(lit, plain);

    Editor().selectionRect.band.SetRect(230, 395, 400, 395, 9999);
    Editor().selectionRect.band.animating = 0;
    Editor().selectionRect.band.Draw(&screen);
    EXPECT_EQ(Rgb(300, 395), 0xFFFFFFu);
}

} // namespace
